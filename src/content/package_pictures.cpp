/*
 * Draws pictures held as package entries onto boxes, image controls, memory pictures and forms.
 * Load_Package_Picture picks the decoder by kind and the size by target; the Draw functions turn
 * an index or name into an entry, read its bytes, decode and paint, returning 1 or -1. Image
 * controls are served through the shared Picture_Work_Box, which is made on demand. A JPEG sets
 * Last_Picture_Info at once, while its pixel bytes wait for Settle_Last_Picture_Bits. The rest
 * loads size tables and the exercise index, and looks after temporary picture files.
 */
#include "content/package_pictures.h"

#include "content/jpeg_decode_ahead.h"

#include "core/text_files.h"

#include "content/package_file.h"
#include "core/package_file_names.h"
#include "core/fatal_road.h"
#include "core/program_settings.h"
#include "platform/ansi.h"
#include "platform/cipher.h"
#include "platform/paths.h"
#include "platform/dialogs.h"
#include "platform/le_reader.h"
#include "platform/services.h"
#include "platform/vb.h"
#include "platform/wmf.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>

#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>

using platform::PictureBox;
using platform::Round;

// ---------------------------------------------------------------- targets

Picture_Target::Picture_Target(PictureBox* box) : kind_(box ? Box : Other), box_(box) {}
Picture_Target::Picture_Target(platform::ImageControl* image) : kind_(image ? Image : Other), image_(image) {}
Picture_Target::Picture_Target(cMemoryPic* memory) : kind_(memory ? Memory : Other), memory_(memory) {}

// Boxes and image controls go through their own constructors. A form is kept as the plain widget,
// which Surface casts to Form_Surface again when its image is wanted.
Picture_Target::Picture_Target(QWidget* widget) {
  if (auto* box = qobject_cast<PictureBox*>(widget)) *this = Picture_Target(box);
  else if (auto* image = qobject_cast<platform::ImageControl*>(widget)) *this = Picture_Target(image);
  else if (dynamic_cast<platform::Form_Surface*>(widget)) kind_ = Form, form_ = widget;
}

// An image control gives null here, so the JPEG and BMP functions return -1 for one; its pictures
// have to be drawn on the work box first.
QImage* Picture_Target::Surface() const {
  switch (kind_) {
    case Box: return &box_->hdc();
    case Memory: return memory_->hdc();
    case Form: return &dynamic_cast<platform::Form_Surface*>(form_)->Form_Image();
    default: return nullptr;
  }
}

bool Picture_Target::Replace_Surface(const QImage& picture) const {
  // A box makes no surface only to have it replaced.
  if (kind_ == Box) return box_->Replace_Image(picture);
  QImage* surface = Surface();
  // The pixels are taken over only when size and format agree, so the surface keeps its shape. On
  // false nothing has changed and the caller paints instead.
  if (!surface || surface->size() != picture.size() || surface->format() != picture.format()) return false;
  *surface = picture;
  return true;
}

namespace {

void Show_Load_Failed() {
  platform::Message_Box(Picture_Load_Failed_Text, platform::MsgButtons::Ok, platform::MsgIcon::Critical,
                        QStringLiteral("Virhe"));
}

// The comparison is exact, letter case included. An unknown file name gives an empty path, which
// must not count as equal to an empty package.
bool Is_Start_Up_Package(const QString& package, const QString& fileName) {
  const QString path = Package_File_Path(fileName);
  return !path.isEmpty() && package == path;
}

// Rnd stays below 1, so count 5 gives 1 to 5: 0.99 * 5 = 4.95 is cut to 4, plus 1 is 5.
int Random_Entry(int count) { return static_cast<int>(platform::Int(platform::Generator().Rnd() * count)) + 1; }

// The entry's bytes, or empty when the entry cannot be read. File errors raise.
QByteArray Entry_Bytes(const QString& package, int entry, Package_Entry_Range* where = nullptr) {
  Package_Entry_Range range;
  if (!Package_Entry_Range_Of(package, entry, range)) return {};
  QByteArray bytes;
  // A failed read gives empty bytes instead of raising; errors met while finding the range do
  // raise, and the Draw functions catch them.
  if (Open_Read_Block(package, range.position, range.count, bytes) != 0) return {};
  if (where) *where = range;
  return bytes;
}

// The entry a name stands for; -1 when the search is stopped by a line
// without ";", otherwise the listed slot or, when no line matches, fallback.
int Entry_For_Name(const QString& package, const QString& name, bool wholePath, int fallback) {
  const Package_Name_Match m = Find_Package_Name(Read_Package_Index(package), name, wholePath);
  if (m.state == Package_Name_Match::Stopped) return -1;
  // The slot is 0 when the matching line does not hold exactly one ";". Callers refuse it with
  // their entry <= 0 test.
  if (m.state == Package_Name_Match::Found) return m.slot;
  return fallback;
}

// width and height count only when stretching. Otherwise the picture is painted at its own size
// from the top left corner, and the surface's edges cut off what does not fit.
void Draw(QImage& surface, const QImage& picture, int width, int height, bool stretch) {
  QPainter p(&surface);
  // Stretched exactly as Stretched_Picture stretches, so a picture stretched ahead draws the same.
  if (stretch) p.drawImage(QRect(0, 0, width, height), picture);
  else p.drawImage(0, 0, picture);
}

// Sizes a control to a picture of w x h pixels, as the JPEG decoder does.
void Size_Control_To(PictureBox* box, int w, int h) {
  // A box in another scale mode keeps the size it has.
  if (box->ScaleMode() == PictureBox::Pixels || box->ScaleMode() == PictureBox::Twips) box->Set_Pixel_Size(w, h);
  box->Set_BackColor(0x0000FFFF);
}

// Static, so the box made for callers that bring none stays alive for as long as Picture_Work_Box
// may point to it.
std::unique_ptr<PictureBox>& Own_Work_Box() {
  static std::unique_ptr<PictureBox> box;
  return box;
}

}  // namespace

// A box passed in stays the caller's. Without one, a single box is made on the first such call and
// used again later. Each call also puts the default metafile size back to 300 x 300, including the
// calls the loader makes itself when no work box is set.
void Init_Picture_Loader(PictureBox* workBox) {
  Wmf_Default_Width = 300;
  Wmf_Default_Height = 300;
  if (!workBox) {
    if (!Own_Work_Box()) {
      Own_Work_Box() = std::make_unique<PictureBox>();
      Own_Work_Box()->Set_ScaleMode(PictureBox::Pixels);
    }
    workBox = Own_Work_Box().get();
  }
  Picture_Work_Box = workBox;
}

// The sign goes before the five padded digits: prefix "WP" with 7 gives "WP00007.WMF", with -7
// "WP-00007.WMF".
QString Numbered_Metafile_Name(const QString& prefix, std::int16_t index) {
  const QString digits = QStringLiteral("%1").arg(std::abs(int(index)), 5, 10, QChar(u'0'));
  return prefix + (index < 0 ? QStringLiteral("-") : QStringLiteral("")) + digits + QStringLiteral(".WMF");
}

// ---------------------------------------------------------------- JPEG

namespace {

// The last JPEG's bytes and the header set for its picture, until the DIB is made.
struct Pending_Picture {
  QByteArray jpeg;
  platform::Bitmap_Info_Header header;
};

Pending_Picture& Pending_Last_Picture() {
  static Pending_Picture pending;
  return pending;
}

// The same face is loaded onto several buttons in a row: the last few small
// pictures are kept with their bytes, and the same bytes give the same picture.
QImage Decode_Remembered(const QByteArray& jpeg) {
  // The limit applies to the decoded picture, not to the JPEG: at 4 bytes a pixel, 128 x 128 is
  // exactly 65536 bytes and is kept, while 129 x 128 is not.
  constexpr qsizetype Most_Kept_Bytes = 64 * 1024;
  struct Kept {
    QByteArray jpeg;
    QImage picture;
  };
  // Each thread has its own eight slots, so no lock is needed. next picks them in turn, and the
  // ninth picture kept overwrites the first. Failed decodes are not kept and are tried again.
  thread_local std::array<Kept, 8> kept;
  thread_local std::size_t next = 0;
  for (const Kept& k : kept)
    if (!k.jpeg.isNull() && k.jpeg == jpeg) return k.picture;
  QImage picture = platform::Decode_Jpeg(jpeg);
  if (!picture.isNull() && picture.sizeInBytes() <= Most_Kept_Bytes) kept[next++ % kept.size()] = {jpeg, picture};
  return picture;
}

// Compares the dimensions, depth and byte size, which show whether Last_Picture_Info has been
// given another shape since the JPEG was drawn.
bool Same_Header(const platform::Bitmap_Info_Header& a, const platform::Bitmap_Info_Header& b) {
  return a.biWidth == b.biWidth && a.biHeight == b.biHeight && a.biSizeImage == b.biSizeImage &&
         a.biBitCount == b.biBitCount;
}

}  // namespace

// Draw_Package_Jpeg leaves Last_Picture_Bits empty, so a picture that is only shown costs no DIB;
// code that needs the pixel bytes has to call this first. The exchange empties the pending slot
// before anything else, so a JPEG is settled at most once and a second call does nothing. Bits
// already filled, or a header changed since the draw, are left as they are.
void Settle_Last_Picture_Bits() {
  Pending_Picture pending = std::exchange(Pending_Last_Picture(), Pending_Picture{});
  if (pending.jpeg.isEmpty() || !Last_Picture_Bits.Empty() || !Same_Header(pending.header, Last_Picture_Info.bmiHeader))
    return;
  const QImage picture = platform::Decode_Jpeg(pending.jpeg);
  if (picture.isNull()) return;
  const platform::Packed_Dib dib = platform::Dib_From_Image(picture);
  // The array runs from 1 to biSizeImage, so a size of 0 leaves no first element to copy to; hence
  // the test before the copy.
  Last_Picture_Bits.ReDim(1, dib.header.biSizeImage);
  if (dib.header.biSizeImage > 0) std::memcpy(&*Last_Picture_Bits.begin(), dib.rows.constData(), dib.rows.size());
}

// With width -1 the picture is drawn at its natural size, after a memory picture or box has been
// sized to it. Otherwise stretch -1 fills width x height, and another stretch value draws at
// natural size and records that size in Last_Jpeg_Width and Last_Jpeg_Height. name may be filled
// in for the caller. The Last_Picture values change only once the picture has been drawn.
std::int32_t Draw_Package_Jpeg(Picture_Target target, std::int32_t width, std::int32_t height,
                               const QString& package, std::int16_t index, QString& name, std::int16_t stretch) {
  if (package.isEmpty()) {
    Show_Load_Failed();
    return -1;
  }
  try {
    int entry = index;
    bool search = !name.isEmpty();
    // Without a name, certain packages choose for themselves: a random entry among the first 10, 5
    // or 70 (the last only for index 0), or the menu background's name. In other packages the
    // index is used as it stands.
    if (name.isEmpty()) {
      if (!Background_Look_Package_Path.isEmpty() && package == Background_Look_Package_Path) {
        entry = Random_Entry(10);
      } else if (Is_Start_Up_Package(package, QStringLiteral("AukPin.KIZ")) ||
                 Is_Start_Up_Package(package, QStringLiteral("PalPin.KIZ"))) {
        entry = Random_Entry(5);
      } else if (Is_Start_Up_Package(package, QStringLiteral("VJ") + Product_Code + QStringLiteral(".KIZ"))) {
        if (index == 0) {
          Show_Load_Failed();
          search = true;  // with the empty name, which finds nothing
        }
      } else if (!Menu_Background_Package_Path.isEmpty() && package == Menu_Background_Package_Path) {
        name = Menu_Background_Name + QStringLiteral(".jpg");
        search = true;
      } else if (Is_Start_Up_Package(package, QStringLiteral("pin.kiz"))) {
        if (index == 0) entry = Random_Entry(70);
      }
    }
    // The fallback is the index passed in: index 4 with an unlisted name draws entry 4, while
    // index 0 ends in -1.
    if (search) entry = Entry_For_Name(package, name, true, entry);
    if (entry <= 0) return -1;
    // Drawn from the decoded picture itself; its DIB is made for the picture processing.
    // A picture decoded ahead from the package as it stands is taken without
    // reading its entry again.
    QByteArray bytes;
    Jpeg_Decoded_Ahead ahead = Take_Jpeg_Decoded_Ahead_At(package, entry, bytes);
    // Two chances to avoid decoding: first by package and entry, then, once the entry is read, by
    // its bytes. Only when both find nothing, or the picture found has the wrong stretch, is the
    // JPEG decoded here.
    if (ahead.picture.isNull()) {
      bytes = Entry_Bytes(package, entry);
      if (bytes.isEmpty()) return -1;
      ahead = Take_Jpeg_Decoded_Ahead(package, bytes);
    }
    // One already stretched serves only the same stretch.
    if (ahead.Stretched() && !(width != -1 && stretch == -1 && ahead.picture.size() == QSize(width, height)))
      ahead = {};
    const QImage picture = ahead.picture.isNull() ? Decode_Remembered(bytes) : ahead.picture;
    if (picture.isNull()) return -1;
    // A picture stretched ahead has the target's size, so its natural size travels beside it: a
    // 640 x 480 JPEG stretched to 320 x 240 must still be recorded as 640 x 480 in
    // Last_Picture_Info.
    const QSize natural = ahead.picture.isNull() ? picture.size() : ahead.natural;
    const int pw = natural.width(), ph = natural.height();
    if (width == -1) {
      if (target.kind() == Picture_Target::Memory) target.memory()->EraseToSize(pw, ph);
      else if (target.kind() == Picture_Target::Box) Size_Control_To(target.box(), pw, ph);
    }
    // A picture stretched ahead to the whole surface is the surface's new pixels as it stands.
    const bool replaced = width != -1 && stretch == -1 && ahead.Stretched() && target.Replace_Surface(picture);
    if (!replaced) {
      // Fetched only after the sizing above, because EraseToSize gives a memory picture a new
      // surface and an earlier pointer would dangle.
      QImage* surface = target.Surface();
      if (!surface) return -1;
      if (width == -1) {
        Draw(*surface, picture, pw, ph, false);
      } else if (stretch == -1) {
        Draw(*surface, picture, width, height, true);
      } else {
        Draw(*surface, picture, pw, ph, false);
        Last_Jpeg_Width = pw;
        Last_Jpeg_Height = ph;
      }
    }
    if (target.box()) target.box()->Refresh();
    Last_Picture_Info = platform::Bitmap_Info{};
    Last_Picture_Info.bmiHeader = platform::Dib_Header_For(pw, ph);
    Last_Picture_Bits.Erase();
    // Kept with the header just set, so the two can be compared later. The next JPEG drawn
    // replaces them, and only the latest one can be settled.
    Pending_Last_Picture() = {bytes, Last_Picture_Info.bmiHeader};
    return 1;
  } catch (const std::exception&) {
    return -1;
  }
}

// ---------------------------------------------------------------- metafiles

bool Play_Metafile(QImage& hdc, const QByteArray& metafile, const QRect& rectangle) {
  // Nothing is cleared here, so the background must already be in the image when the metafile is
  // played over it.
  if (metafile.isEmpty()) return false;
  QPainter p(&hdc);
  return platform::Play_Wmf(p, metafile, QRectF(rectangle));
}

namespace {

// What lies under an image control in its container, for the metafile's
// transparent parts.
QImage Background_Under(platform::ImageControl* image) {
  QWidget* parent = image->parentWidget();
  const QRect area = image->geometry();
  if (!parent) return {};
  if (auto* box = qobject_cast<PictureBox*>(parent)) {
    // The control's position counts from the box's outer edge, but the box's image starts inside
    // the border: with a border, x = 10 is column 8 of the image.
    const int inset = box->BorderStyle() ? 2 : 0;
    return box->Image().copy(area.translated(-inset, -inset));
  }
  if (auto* form = dynamic_cast<platform::Form_Surface*>(parent)) return form->Form_Image().copy(area);
  // grab renders the container's children too, so the image control has to be hidden before this
  // call, or its old picture would become part of the background.
  return parent->grab(area).toImage();
}

}  // namespace

// Here a positive index wins over the name, which is searched only for index 0 or below. width -1
// is accepted for memory pictures alone and uses the default metafile size. For an image control
// the result is left in Picture_Work_Box, and the caller has to copy it to the control.
std::int32_t Draw_Package_Wmf(Picture_Target target, std::int32_t width, std::int32_t height,
                              const QString& package, std::int16_t index, QString& name) {
  if (package.isEmpty()) {
    Show_Load_Failed();
    return -1;
  }
  try {
    if (index <= 0 && name.isEmpty()) {
      // Index -3 in PW.KIZ looks for "WP-00003.WMF"; the name made here also goes back to the
      // caller.
      if (Is_Start_Up_Package(package, QStringLiteral("PW.KIZ"))) name = Numbered_Metafile_Name(QStringLiteral("WP"), index);
      else if (Is_Start_Up_Package(package, QStringLiteral("Sovellus.KIZ")))
        name = Numbered_Metafile_Name(QStringLiteral("WS"), index);
    }
    int entry = index;
    if (index <= 0 && !name.isEmpty()) entry = Entry_For_Name(package, name, false, index);
    if (entry <= 0) return -1;
    const QByteArray bytes = Entry_Bytes(package, entry);
    // The placeable header is skipped; the metafile's own header gives its size.
    platform::Le_Reader head(bytes, 22);
    // Six bytes into the metafile's header stands its length in 16-bit words. A length of 500
    // needs 1000 bytes after the 22 skipped, so an entry shorter than 1022 bytes is refused. An
    // empty entry fails the same test.
    head.Skip(6);
    const std::uint32_t words = head.U32();
    if (head.Failed() || qint64(words) * 2 > bytes.size() - 22) return -1;
    const QByteArray metafile = bytes.mid(22, qsizetype(words) * 2);
    if (!platform::Is_Playable_Wmf(metafile)) return -1;

    if (width == -1) {
      if (target.kind() != Picture_Target::Memory) return -1;
      target.memory()->EraseToSize(Wmf_Default_Width, Wmf_Default_Height);
      Play_Metafile(*target.memory()->hdc(), metafile, QRect(0, 0, Wmf_Default_Width, Wmf_Default_Height));
    } else if (target.kind() == Picture_Target::Image) {
      if (!Picture_Work_Box) Init_Picture_Loader();
      platform::ImageControl* image = target.image();
      const bool shown = image->isVisible();
      image->hide();
      Picture_Work_Box->Set_Pixel_Size(width, height);
      const QImage under = Background_Under(image);
      {
        QPainter p(&Picture_Work_Box->hdc());
        if (!under.isNull()) p.drawImage(0, 0, under);
      }
      if (shown) image->show();
      Play_Metafile(Picture_Work_Box->hdc(), metafile, QRect(0, 0, width, height));
    } else {
      QImage* surface = target.Surface();
      if (!surface) return -1;
      Play_Metafile(*surface, metafile, QRect(0, 0, width, height));
      if (target.box()) target.box()->Refresh();
    }
    return 1;
  } catch (const std::exception&) {
    return -1;
  }
}

// ---------------------------------------------------------------- BMP

std::int32_t Draw_Package_Bmp(Picture_Target target, std::int32_t width, std::int32_t height,
                              const QString& package, std::int16_t index, const QString& name) {
  if (package.isEmpty()) {
    Show_Load_Failed();
    return -1;
  }
  try {
    int entry = index;
    // A name outranks the index here, even a positive one; the index serves only when the name is
    // not listed.
    if (!name.isEmpty()) entry = Entry_For_Name(package, name, false, index);
    if (entry <= 0) return -1;
    Package_Entry_Range range;
    const QByteArray bytes = Entry_Bytes(package, entry, &range);
    if (bytes.isEmpty()) return -1;
    // The pixel rows follow the headers (and a full colour table below 16
    // bits); they may run on past the entry, into the rest of the file.
    QFile file(platform::Resolve_Path_Case(package));
    if (!file.open(QIODevice::ReadOnly) || !file.seek(range.position)) return -1;
    const QByteArray heads = file.read(54);
    platform::Le_Reader r(heads);
    if (r.U16() != 0x4D42) return -1;
    // The stored file size and pixel offset are passed over: the rows are taken to follow the
    // headers and colour table directly, and both fields are written anew below.
    r.Skip(12);
    r.U32();  // header size
    const std::int32_t w = r.I32(), h = r.I32();
    r.U16();
    const std::int16_t bits = r.I16();
    const std::uint32_t compression = r.U32();
    // A negative height means rows stored from the top down, so only 0 is refused and the rows are
    // counted by its absolute value. Compressed rows have no fixed length, which the size
    // calculation below depends on.
    if (r.Failed() || w <= 0 || h == 0 || w > 16384 || std::abs(h) > 16384 || compression != 0) return -1;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return -1;
    const QByteArray table = bits < 16 ? file.read(1024) : QByteArray();
    if (bits < 16 && table.size() != 1024) return -1;
    // Rows are padded to whole 4-byte units: 10 pixels of 24 bits are 240 bits, (240 + 31) / 32
    // gives 8 units, so a row takes 32 bytes instead of 30.
    const qint64 stride = ((qint64(w) * bits + 31) / 32) * 4;
    // The sides are checked against the bytes that can hold the rows before
    // anything of their size is allocated.
    if (stride * std::abs(h) > file.size() - file.pos()) return -1;
    QByteArray rows = file.read(stride * std::abs(h));
    rows.append(QByteArray(stride * std::abs(h) - rows.size(), '\0'));
    // A complete BMP is put together in memory for Qt's reader. Its pixel offset becomes 54, or 54
    // + 1024 = 1078 with a colour table.
    QByteArray bmp = heads.left(14) + heads.mid(14, 40) + table + rows;
    qToLittleEndian<std::uint32_t>(static_cast<std::uint32_t>(bmp.size()), bmp.data() + 2);
    qToLittleEndian<std::uint32_t>(static_cast<std::uint32_t>(54 + table.size()), bmp.data() + 10);
    // A full table: the colour count says 256 so the rows are found after it.
    if (bits < 16) qToLittleEndian<std::uint32_t>(256, bmp.data() + 14 + 32);
    const QImage picture = QImage::fromData(bmp, "BMP");
    if (picture.isNull()) return -1;
    // Only a memory picture is sized to the bitmap; another target keeps its size and shows what
    // fits.
    if (width == -1 && target.kind() == Picture_Target::Memory)
      target.memory()->EraseToSize(picture.width(), picture.height());
    QImage* surface = target.Surface();
    if (!surface) return -1;
    if (width == -1) Draw(*surface, picture, picture.width(), picture.height(), false);
    else Draw(*surface, picture, width, height, true);
    if (target.box()) target.box()->Refresh();
    return 1;
  } catch (const std::exception&) {
    return -1;
  }
}

// ---------------------------------------------------------------- the loader

QSize Box_Picture_Size(const PictureBox* box) {
  // Twips are turned into whole pixels. A scale mode other than these two gives a default QSize,
  // which is invalid, and Load_Package_Picture takes that as a failure.
  if (box->ScaleMode() == PictureBox::Twips)
    return QSize(static_cast<int>(Round(box->ScaleWidth() / platform::kTwipsPerPixel)),
                 static_cast<int>(Round(Round(box->ScaleHeight()) / platform::kTwipsPerPixel)));
  if (box->ScaleMode() == PictureBox::Pixels)
    return QSize(static_cast<int>(Round(box->ScaleWidth())), static_cast<int>(Round(box->ScaleHeight())));
  return {};
}

// kind 1 is a JPEG, 2 a metafile and 3 a BMP; another kind draws nothing. The Draw functions'
// results are not passed on, so 0 does not prove that a picture was drawn; -1 comes only from a
// box whose scale mode gives no pixel size.
int Load_Package_Picture(Picture_Target target, const QString& package, std::int16_t index, const QString& name,
                         std::int32_t kind, std::int16_t stretch) {
  // Metafile requests for this package go to the JPEG decoder, so the "WP" names in
  // Draw_Package_Wmf apply only when that function is called directly.
  if (kind == 2 && Is_Start_Up_Package(package, QStringLiteral("PW.KIZ"))) kind = 1;
  // A copy, because the JPEG and metafile functions may fill in the name they are given.
  QString entryName = name;
  switch (target.kind()) {
    case Picture_Target::Box: {
      PictureBox* box = target.box();
      const QSize size = Box_Picture_Size(box);
      if (!size.isValid()) {
        Show_Load_Failed();
        return -1;
      }
      const int w = size.width(), h = size.height();
      box->Set_StretchMode(PictureBox::ColorOnColor);
      if (kind == 1) Draw_Package_Jpeg(box, w, h, package, index, entryName, stretch);
      else if (kind == 2) Draw_Package_Wmf(box, w, h, package, index, entryName);
      else if (kind == 3) Draw_Package_Bmp(box, w, h, package, index, entryName);
      box->Set_Picture_From_Image();
      box->Refresh();
      return 0;
    }
    case Picture_Target::Image: {
      platform::ImageControl* image = target.image();
      if (!Picture_Work_Box) Init_Picture_Loader();
      const int w = platform::Twips_To_Pixels(image->Width());
      const int h = platform::Twips_To_Pixels(image->Height());
      Picture_Work_Box->Set_Pixel_Size(w, h);
      // The JPEG is drawn at its natural size, and the control receives it unscaled; the other two
      // kinds are drawn at the control's own pixel size.
      if (kind == 1) Draw_Package_Jpeg(Picture_Work_Box, -1, -1, package, index, entryName, stretch);
      else if (kind == 2) Draw_Package_Wmf(image, w, h, package, index, entryName);
      else if (kind == 3) Draw_Package_Bmp(Picture_Work_Box, w, h, package, index, entryName);
      image->Set_Picture(Picture_Work_Box->Image());
      // Cleared only after the control has been given the picture, since the next load uses the
      // same box.
      Picture_Work_Box->Clear_Picture();
      return 0;
    }
    case Picture_Target::Memory: {
      cMemoryPic* memory = target.memory();
      if (kind == 1) Draw_Package_Jpeg(memory, -1, -1, package, index, entryName, stretch);
      else if (kind == 2) Draw_Package_Wmf(memory, -1, -1, package, index, entryName);
      else if (kind == 3) Draw_Package_Bmp(memory, -1, -1, package, index, entryName);
      return 0;
    }
    default:
      Show_Load_Failed();
      return 0;
  }
}

// ---------------------------------------------------------------- tables

bool Load_Picture_Tables() {
  // True needs both files. On false the arrays may already be resized or partly filled, so their
  // contents do not count.
  try {
    QFile vk(platform::Resolve_Path_Case(Data_Folder + Product_Code + QStringLiteral(".vk")));
    if (!vk.open(QIODevice::ReadOnly)) return false;
    const QByteArray named = vk.readAll();
    platform::Le_Reader r(named);
    // The stored number is the last index, not the count: 4 announces five records, which need at
    // least 50 bytes, and -1 announces an empty table.
    const std::int32_t n = r.I32();
    // Every record takes at least ten bytes; a count the file cannot hold is damage.
    if (r.Failed() || n < -1 || (qint64(n) + 1) * 10 > r.Left()) return false;
    Named_Picture_Sizes.ReDim(0, n);
    for (std::int32_t i = 0; i <= n; ++i) {
      const std::uint16_t length = r.U16();
      const QByteArray text = r.Bytes(length);
      const std::int32_t w = r.I32(), h = r.I32();
      if (r.Failed()) return false;
      Named_Picture_Sizes[i] = {platform::Ansi_To_Text(text), w, h};
    }
    QFile kk(platform::Resolve_Path_Case(Data_Folder + QStringLiteral("wmf.kk")));
    if (!kk.open(QIODevice::ReadOnly)) return false;
    const QByteArray numbered = kk.readAll();
    platform::Le_Reader k(numbered);
    const std::int32_t m = k.I32();
    // These records are a fixed 8 bytes each, so this one test covers every read in the loop.
    if (k.Failed() || m < -1 || (qint64(m) + 1) * 8 > k.Left()) return false;
    Numbered_Picture_Sizes.ReDim(0, m);
    for (std::int32_t i = 0; i <= m; ++i) {
      const std::int32_t w = k.I32(), h = k.I32();
      Numbered_Picture_Sizes[i] = {w, h};
    }
    return !k.Failed();
  } catch (const std::exception&) {
    return false;
  }
}

void Load_Picture_Index() {
  platform::VbArray<QString> lines;
  Read_Data_Text_File(lines, 1, Data_Folder, QStringLiteral("kuv") + Product_Code + QStringLiteral(".khk"));
  Picture_Index.clear();
  for (int i = lines.LBound(); i < lines.UBound(); ++i) {
    // split gives at least one field even for an empty line, so fields[0] exists; such a line
    // becomes exercise 0 with an empty package.
    const QStringList fields = platform::Trim(lines[i]).split(u';');
    const double number = platform::Val(fields[0]);
    Picture_Index_Entry e;
    // The range is checked on the number as read: a huge one or infinity is never converted.
    e.Exercise_Number = std::isfinite(number) && number > -32768.5 && number < 32767.5 ? platform::CInt(number) : 0;
    e.Package = fields.size() > 1 ? fields[1] : QString();
    Picture_Index.push_back(e);
  }
}

QString Exercise_Picture_Package(std::int16_t exerciseNumber) {
  // When a number is listed twice, the first entry wins. An unknown number gives an empty string,
  // which the Draw functions answer with the load failure message and -1.
  for (const auto& e : Picture_Index)
    if (e.Exercise_Number == exerciseNumber) return e.Package;
  return {};
}

// ---------------------------------------------------------------- temporary pictures

namespace {
// Made on first use. QTemporaryDir replaces the X's to get a unique name and removes the folder
// with its contents when the program ends normally.
QTemporaryDir& Temp_Dir() {
  static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/lumora-XXXXXX"));
  return dir;
}
}  // namespace

// The closing slash lets callers append a file name directly; an empty result means the folder
// could not be made.
QString Temp_Picture_Folder() { return Temp_Dir().isValid() ? Temp_Dir().path() + u'/' : QString(); }

// Takes the lowest free number: with temp(0).jpg and temp(1).jpg present it returns temp(2).jpg.
// The file is not created here, so a second call before it is written returns the same path.
QString Next_Temp_Picture_Path() {
  if (Temp_Picture_Folder().isEmpty()) return {};
  for (int n = 0;; ++n) {
    const QString path = Temp_Picture_Folder() + QStringLiteral("temp(") + QString::number(n) + QStringLiteral(").jpg");
    if (!QFileInfo::exists(path)) return path;
  }
}

void Delete_Temp_Pictures() {
  if (Temp_Picture_Files.isEmpty()) return;
  // Both sides are canonical, so links and ".." are resolved before the comparison. The closing
  // slash keeps a neighbour out: "/tmp/ab/x" does not start with "/tmp/a/".
  const QString folder = QDir(Temp_Picture_Folder()).canonicalPath() + u'/';
  for (const QString& path : Temp_Picture_Files) {
    const QFileInfo info(path);
    // Only our own folder's files: the list never names anything else.
    if (info.isFile() && info.canonicalFilePath().startsWith(folder)) QFile::remove(path);
  }
  // Paths that failed the test leave the list as well, but their files stay on disk.
  Temp_Picture_Files.clear();
}
