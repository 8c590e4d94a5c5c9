// An MP3 clip decoded from its bytes, as every clip is before it plays.
#include "../fuzz_support.h"

#include "platform/sound/mp3_decoder.h"

LUMORA_FUZZ_TARGET(mp3_clip, {{QStringLiteral("aanet/*.snd")}}) {
  fuzz::Start();
  QByteArray pcm;
  platform::Pcm_Format format;
  fuzz::Guarded([&] { platform::Decode_Mp3(fuzz::Bytes(data, size), pcm, format); });
  return 0;
}
