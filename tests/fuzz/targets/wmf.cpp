// The metafile player of the word and program pictures.
#include "../fuzz_support.h"

#include "platform/wmf.h"

#include <QImage>
#include <QPainter>

LUMORA_FUZZ_TARGET(wmf, {{QStringLiteral("kuvat/*.KIZ"), QStringLiteral("wmf")}, {QStringLiteral("kuvat/*.kiz"), QStringLiteral("wmf")}, {QStringLiteral("kuvat/*.ppz"), QStringLiteral("wmf")}}) {
  fuzz::Start();
  const QByteArray bytes = fuzz::Bytes(data, size);
  QImage image(64, 48, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  platform::Is_Playable_Wmf(bytes);
  // Both players get the bytes whatever the check above answers, so input it would turn down still
  // reaches the playing code; all drawing lands on the 64 by 48 picture in memory.
  platform::Play_Wmf(painter, bytes, QRectF(0, 0, 64, 48));
  platform::Play_Placeable_Wmf(painter, bytes, QRectF(0, 0, 64, 48));
  return 0;
}
