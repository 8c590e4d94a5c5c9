#pragma once
// The sample course's sounds: every clip of sample/sounds/ spoken by espeak-ng,
// encoded by lame and joined into the kind's ".snd" with its ".IND" offsets
// and ".in2" clip table.
#include "course_builder.h"

#include <QString>
#include <QList>

#include <array>

namespace mkcourse {

struct Spoken_Clip {
  int clip_id = 0;
  QString voice;  // espeak-ng voice, "sv" or "fi"
  QString text;
};

// Speaks the clips and writes <stem>.snd, <stem>.IND and <stem>.in2 into the folder.
// Records follow the clips' order, or with by_number each clip lies at the
// record of its own number (1..32767) and the records between stay empty.
void Write_Sound_Package(const QString& folder, const QString& stem, const QList<Spoken_Clip>& clips,
                         const QList<std::array<int, 3>>& ranges, bool by_number = false);
void Write_Sample_Sounds(Course& course);

}  // namespace mkcourse
