#pragma once
// The sample course for tests that read it: built once per test program, in
// its own temporary folder; tests that change files copy what they change.
#include <QString>

namespace test_support {

// The course folder (ends in "/").
QString Shared_Sample_Course();
// Copies a folder with everything under it (both paths end in "/").
void Copy_Folder(const QString& from, const QString& to);

}  // namespace test_support
