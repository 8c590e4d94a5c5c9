// A sound kind's clip table (".in2"): the exercise ranges and clip times.
#include "../fuzz_support.h"

#include "content/clip_tables.h"
#include "content/sound_queue.h"
#include "core/program_settings.h"

LUMORA_FUZZ_TARGET(clip_tables, {{QStringLiteral("aanet/*.in2")}}) {
  fuzz::Start();
  Sound_Folder = fuzz::Fresh_Folder();
  Sound_Stem_Folder = Sound_Folder;
  fuzz::Write_Input(QStringLiteral("clips.in2"), data, size);
  fuzz::Guarded([] {
    QString name = QStringLiteral("clips.in2");
    ClipTableFile table;
    Read_Record_File(name, table);
  });
  return 0;
}
