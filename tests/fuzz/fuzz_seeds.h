#pragma once
// The seed corpus of every registered target, taken from a sample course folder.
#include <QString>

namespace fuzz {

// Writes the seeds of each target into out/<target>/; returns how many files
// were written in all. A target whose sources match nothing gets none.
int Write_Seeds(const QString& courseFolder, const QString& outFolder);

}  // namespace fuzz
