/*
 * Lightens and darkens rectangles of the last decoded JPEG directly in its stored bytes, and draws
 * the result onto a target. The region and gradient functions differ only in the amount they give
 * Change_Region for each pixel, and their effects add up in call order. Nothing shows until
 * Draw_Image_Buffer is called. Tiling a package picture over a box is separate and draws at once.
 */
#include "content/picture_processing.h"

#include "core/package_file_names.h"
#include "platform/vb.h"

#include <QPainter>

#include <cmath>

namespace {

// Null rows mean there is no usable picture, and callers then do nothing. Otherwise rows points
// into Last_Picture_Bits itself, so it holds only while that array keeps its storage.
struct Buffer_Shape {
  std::int32_t w = 0, h = 0, stride = 0;
  std::uint8_t* rows = nullptr;
};

Buffer_Shape Shape() {
  Buffer_Shape s;
  Settle_Last_Picture_Bits();
  const auto& hd = Last_Picture_Info.bmiHeader;
  if (hd.biWidth <= 0 || hd.biHeight <= 0 || Last_Picture_Bits.Empty()) return s;
  const qint64 line = qint64(3) * hd.biWidth;
  // The padding of a stored line is worked out from the total size: 5 by 2 pixels in 32 bytes
  // leave (32 - 30) / 2 = 1, so the stride is 16. A size of 0 gives a negative result, which
  // counts as no padding.
  const qint64 padding = static_cast<qint64>(platform::Int(double(hd.biSizeImage - line * hd.biHeight) / hd.biHeight));
  const qint64 stride = line + std::max<qint64>(0, padding);
  if (stride * hd.biHeight > Last_Picture_Bits.Count()) return s;
  s.w = hd.biWidth;
  s.h = hd.biHeight;
  s.stride = static_cast<std::int32_t>(stride);
  s.rows = &*Last_Picture_Bits.begin();
  return s;
}

// Moves a colour value towards 255 by the share a, as Darker moves it towards 0: with 0.2, 55
// becomes 95 here and 44 there.
std::uint8_t Lighter(std::uint8_t v, float a) {
  return static_cast<std::uint8_t>(std::clamp(std::nearbyint(float(v) + a * (255.0f - float(v))), 0.0f, 255.0f));
}
std::uint8_t Darker(std::uint8_t v, float a) {
  return static_cast<std::uint8_t>(std::clamp(std::nearbyint(float(v) - a * float(v)), 0.0f, 255.0f));
}

// Applies an amount per pixel over the part of the region inside the picture.
template <class Amount>
void Change_Region(bool lighten, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, Amount amount) {
  const Buffer_Shape s = Shape();
  if (!s.rows) return;
  // Only the loop bounds are cut to the picture. The amount still gets coordinates measured
  // against the full region, so a gradient partly outside keeps its slope. Both end columns and
  // rows are included, and a region wholly outside gives empty loops.
  const std::int32_t cx1 = std::max(x1, 0), cx2 = std::min(x2, s.w - 1);
  const std::int32_t cy1 = std::max(y1, 0), cy2 = std::min(y2, s.h - 1);
  // Stored lines run bottom-up; walking rows from the bottom keeps the stored order.
  for (std::int32_t y = cy2; y >= cy1; --y) {
    std::uint8_t* line = s.rows + qint64(s.h - 1 - y) * s.stride;
    for (std::int32_t x = cx1; x <= cx2; ++x) {
      const float a = amount(x, y);
      std::uint8_t* px = line + 3 * x;
      for (int c = 0; c < 3; ++c) px[c] = lighten ? Lighter(px[c], a) : Darker(px[c], a);
    }
  }
}

// Brings the caller's amount to a share of 1: 40 becomes 0.4, while 1 stays 1 and means the full
// effect. Amounts over 100 or under 0.001, negative ones included, are refused.
bool Usable_Amount(float& amount) {
  if (amount > 100) return false;
  if (amount > 1) amount /= 100;
  return amount >= 0.001f;
}

void Gradient(bool lighten, float start, float end, std::int16_t direction, std::int32_t x1, std::int32_t y1,
              std::int32_t x2, std::int32_t y2) {
  const float d = end - start;
  const bool across = direction == 1 || direction == 2;
  // The width or height is the divisor below, so a region whose two edges coincide is left
  // unchanged.
  if ((direction < 1 || direction > 4) || (across ? x2 == x1 : y2 == y1)) return;
  Change_Region(lighten, x1, y1, x2, y2, [&](std::int32_t x, std::int32_t y) {
    // Directions 1 and 3 are strongest at the left or top edge and fade to nothing at the other; 2
    // and 4 run the opposite way. With d 0.6 over columns 0 to 10, column 5 gets 0.3.
    switch (direction) {
      case 1: return d * float(x2 - x) / float(x2 - x1);
      case 2: return d * float(x - x1) / float(x2 - x1);
      case 3: return d * float(y2 - y) / float(y2 - y1);
      default: return d * float(y - y1) / float(y2 - y1);
    }
  });
}

std::int32_t R(double v) { return static_cast<std::int32_t>(platform::Round(v)); }

}  // namespace

void Lighten_Region(float amount, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  if (!Usable_Amount(amount)) return;
  Change_Region(true, x1, y1, x2, y2, [amount](std::int32_t, std::int32_t) { return amount; });
}

void Darken_Region(float amount, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  if (!Usable_Amount(amount)) return;
  Change_Region(false, x1, y1, x2, y2, [amount](std::int32_t, std::int32_t) { return amount; });
}

void Lighten_Gradient(float start, float end, std::int16_t direction, std::int32_t x1, std::int32_t y1,
                      std::int32_t x2, std::int32_t y2) {
  Gradient(true, start, end, direction, x1, y1, x2, y2);
}

void Darken_Gradient(float start, float end, std::int16_t direction, std::int32_t x1, std::int32_t y1,
                     std::int32_t x2, std::int32_t y2) {
  Gradient(false, start, end, direction, x1, y1, x2, y2);
}

void Shade_Picture_Band(float left, float width, float amount, std::int16_t edges) {
  const std::int32_t W = Last_Picture_Info.bmiHeader.biWidth, H = Last_Picture_Info.bmiHeader.biHeight;
  // Left and width are shares of the picture width: 0.25 and 0.5 of 400 pixels give columns 100 to
  // 299.
  const double x1 = double(left) * W;
  const double x2 = x1 + double(width) * W - 1;
  if (amount >= 0) Lighten_Region(amount, R(x1), 0, R(x2), H - 1);
  else Darken_Region(-amount, R(x1), 0, R(x2), H - 1);
  if (edges != -1) return;
  const double D = x2 - x1;
  // The edge steps overlap and each works on bytes the one before has changed, so their order
  // matters. Column x1 first turns white, is then darkened by 0.6 to 102, and by the outer left
  // shadow, if there is room for it, to 71.
  Lighten_Gradient(0, 1, 1, R(x1), 0, R(x1 + D / 4), H - 1);
  Darken_Gradient(0, 0.6f, 2, R(x1 + 4 * (D / 5)), 0, R(x2), H - 1);
  Darken_Gradient(0, 0.6f, 1, R(x1), 0, R(x1 + D / 10), H - 1);
  if (x1 - D / 8 > 0) Darken_Gradient(0, 0.3f, 2, R(x1 - D / 8), 0, R(x1), H - 1);
  if (x2 + D / 8 < W) Darken_Gradient(0, 0.3f, 1, R(x2 + 1), 0, R(x2 + D / 8), H - 1);
}

void Draw_Image_Buffer(Picture_Target target) {
  const Buffer_Shape s = Shape();
  if (!s.rows) return;
  const QImage picture = platform::Image_From_Dib(Last_Picture_Info.bmiHeader, s.rows, Last_Picture_Bits.Count());
  if (picture.isNull()) return;
  auto stretch = [&](QImage& surface, int w, int h) {
    QPainter p(&surface);
    p.drawImage(QRect(0, 0, w, h), picture);
  };
  switch (target.kind()) {
    case Picture_Target::Box: {
      platform::PictureBox* box = target.box();
      stretch(box->hdc(), platform::Twips_To_Pixels(box->Width()), platform::Twips_To_Pixels(box->Height()));
      box->Refresh();
      break;
    }
    case Picture_Target::Image: {
      if (!Picture_Work_Box) Init_Picture_Loader();
      // An image control has no drawing surface, so the picture is drawn at its own size in the
      // work box and handed over as that box's picture.
      Picture_Work_Box->Set_Pixel_Size(s.w, s.h);
      stretch(Picture_Work_Box->hdc(), s.w, s.h);
      Picture_Work_Box->Set_Picture_From_Image();
      target.image()->Set_Picture(Picture_Work_Box->Picture());
      break;
    }
    case Picture_Target::Memory:
      stretch(*target.memory()->hdc(), target.memory()->Width(), target.memory()->Height());
      break;
    case Picture_Target::Form: {
      QWidget* form = target.form();
      stretch(*target.Surface(), form->width(), form->height());
      form->update();
      break;
    }
    default:
      break;
  }
}

void Tile_Package_Picture(platform::PictureBox* box, std::int16_t index, const QString& name) {
  if (!box) return;
  Load_Package_Picture(box, Package_File_Path(QStringLiteral("pin.kiz")), index, name, 1, 0);
  const std::int32_t tw = Last_Jpeg_Width, th = Last_Jpeg_Height;
  // Besides meaning there is no tile, a zero size would keep the loops below from ever advancing.
  if (tw == 0 || th == 0) return;
  // The copy owns its pixels, so painting over the box does not alter the tile.
  const QImage tile = box->Picture().copy(0, 0, tw, th);
  QPainter p(&box->hdc());
  for (double y = 0; y <= box->ScaleHeight(); y += th)
    for (double x = 0; x <= box->ScaleWidth(); x += tw) p.drawImage(QPointF(x, y), tile);
  p.end();
  box->Refresh();
}
