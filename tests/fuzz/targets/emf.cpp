// The enhanced metafile player of the progress tree's pictures.
#include "../fuzz_support.h"

#include "platform/emf.h"

#include <QImage>
#include <QPainter>

LUMORA_FUZZ_TARGET(emf, {{QStringLiteral("kuvat/*.emf")}}) {
  fuzz::Start();
  const QByteArray bytes = fuzz::Bytes(data, size);
  QImage image(64, 48, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  if (platform::Is_Playable_Emf(bytes)) platform::Play_Emf(painter, bytes, QRectF(0, 0, 64, 48));
  return 0;
}
