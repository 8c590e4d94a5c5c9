#include "content/memory_pic.h"

#include <QImageReader>

// Larger than any screen; a request beyond it (a damaged size) fails like a
// failed bitmap creation instead of taking gigabytes.
static constexpr std::int32_t Max_Side = 16384;

cMemoryPic::cMemoryPic() { Create_Memory_Bitmap(0, 0); }

void cMemoryPic::Create_Memory_Bitmap(std::int32_t width, std::int32_t height) {
  const bool usable = width > 0 && height > 0 && width <= Max_Side && height <= Max_Side;
  // The new surface is made before the old one goes, so hdc always changes.
  auto fresh = std::make_unique<QImage>(usable ? width : 1, usable ? height : 1, QImage::Format_RGB32);
  const bool empty = width == 0 || height == 0;
  descriptionSize_ = fresh->isNull() || (!usable && !empty) ? 0 : 24;
  if (fresh->isNull()) fresh = std::make_unique<QImage>(1, 1, QImage::Format_RGB32);
  fresh->fill(Qt::black);
  surface_ = std::move(fresh);
}

void cMemoryPic::EraseToSize(std::int32_t width, std::int32_t height) {
  width_ = width;
  height_ = height;
  Create_Memory_Bitmap(width, height);
}

void cMemoryPic::LoadPicture(const QString& file, bool monochrome) {
  QImageReader reader(file, "BMP");
  QImage loaded = reader.read();
  if (!loaded.isNull() && monochrome) loaded = loaded.convertToFormat(QImage::Format_Mono);
  width_ = loaded.isNull() ? 0 : loaded.width();
  height_ = loaded.isNull() ? 0 : loaded.height();
  Create_Memory_Bitmap(width_, height_);
  if (!loaded.isNull() && surface_->size() == loaded.size())
    *surface_ = loaded.convertToFormat(QImage::Format_RGB32);
}

cMemoryPic& Memory_Pic(std::unique_ptr<cMemoryPic>& reference) {
  if (!reference) reference = std::make_unique<cMemoryPic>();
  return *reference;
}
