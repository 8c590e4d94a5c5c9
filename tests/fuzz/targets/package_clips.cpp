// A sound kind's offset file (".IND") over its clip file (".snd"): every clip
// it names cut out of a clip file of fixed bytes.
#include "../fuzz_support.h"

#include "content/package_clips.h"

#include <QFile>

LUMORA_FUZZ_TARGET(package_clips, {{QStringLiteral("aanet/*.IND")}}) {
  fuzz::Start();
  const QString folder = fuzz::Fresh_Folder();
  fuzz::Write_Input(QStringLiteral("clips.IND"), data, size);
  const QByteArray snd(64 * 1024, '\x55');
  const QString sndPath = fuzz::Write_Input(QStringLiteral("clips.snd"), reinterpret_cast<const std::uint8_t*>(snd.constData()),
                                            static_cast<std::size_t>(snd.size()));
  fuzz::Guarded([&] {
    for (int n : {0, 1, 2, 3, 100, 32767, -1}) Read_Package_Clip(sndPath, n);
  });
  return 0;
}
