// The formatted-text reader, on plain texts and on enciphered templates as the
// course stores them.
#include "../fuzz_support.h"

#include "platform/cipher.h"
#include "platform/rtf.h"

#include <QTextDocument>

LUMORA_FUZZ_TARGET(rtf, {{QStringLiteral("data/*.TX")}}) {
  fuzz::Start();
  QByteArray bytes = fuzz::Bytes(data, size);
  {
    QTextDocument doc;
    platform::Read_Rtf(bytes, doc);
  }
  platform::PuraSalaus(bytes);
  QTextDocument doc;
  platform::Read_Rtf(bytes, doc);
  return 0;
}
