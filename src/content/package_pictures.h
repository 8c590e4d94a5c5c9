#pragma once
// Pictures of picture packages drawn onto picture boxes, image controls and
// memory pictures: JPEG (kind 1), placeable metafile (kind 2) and BMP (kind 3)
// entries, chosen by number, by name or at random. Also the picture size
// tables, the picture index and the temporary picture files.
#include "content/memory_pic.h"
#include "platform/dib.h"
#include "platform/picture_box.h"
#include "platform/vb_array.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>

#include <cstdint>

// Where a picture goes: a picture box, an image control, a memory picture, a
// form that paints from its own image, or anything else (refused).
class Picture_Target {
 public:
  enum Kind { Other, Box, Image, Memory, Form };
  Picture_Target(platform::PictureBox* box);
  Picture_Target(platform::ImageControl* image);
  Picture_Target(cMemoryPic* memory);
  Picture_Target(cMemoryPic& memory) : Picture_Target(&memory) {}
  // A widget is sorted by what it is; a plain widget is "anything else".
  Picture_Target(QWidget* widget);
  Picture_Target(std::nullptr_t) {}

  Kind kind() const { return kind_; }
  platform::PictureBox* box() const { return box_; }
  platform::ImageControl* image() const { return image_; }
  cMemoryPic* memory() const { return memory_; }
  QWidget* form() const { return form_; }
  // The drawing surface of a box, a memory picture or a form; null otherwise.
  QImage* Surface() const;
  // The picture as the whole surface, as it stands, when it has the surface's
  // size and format; false otherwise (and for a target without a surface).
  bool Replace_Surface(const QImage& picture) const;

 private:
  Kind kind_ = Other;
  platform::PictureBox* box_ = nullptr;
  platform::ImageControl* image_ = nullptr;
  cMemoryPic* memory_ = nullptr;
  QWidget* form_ = nullptr;
};

struct Named_Picture_Size {
  QString Name;  // a picture file name with ".jpg"
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  bool operator==(const Named_Picture_Size&) const = default;
};
struct Picture_Size {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  bool operator==(const Picture_Size&) const = default;
};
struct Picture_Index_Entry {
  std::int16_t Exercise_Number = 0;
  QString Package;
  bool operator==(const Picture_Index_Entry&) const = default;
};

// The scratch box for pictures bound for image controls (the hidden work box).
inline platform::PictureBox* Picture_Work_Box = nullptr;
inline std::int32_t Wmf_Default_Width = 300;
inline std::int32_t Wmf_Default_Height = 300;
// The natural size of the last JPEG drawn unstretched into a sized target.
inline std::int32_t Last_Jpeg_Width = 0;
inline std::int32_t Last_Jpeg_Height = 0;
// The last JPEG decoded, as a bottom-up 24-bit DIB (bytes 1..biSizeImage).
// Few loads are followed by picture processing, so the header is set at the
// load and the bytes are made from the picture when Settle_Last_Picture_Bits
// first asks for them.
inline platform::VbArray<std::uint8_t> Last_Picture_Bits;
inline platform::Bitmap_Info Last_Picture_Info;
// Fills Last_Picture_Bits from the last JPEG decoded, unless the header or the
// bytes were set by other code since.
void Settle_Last_Picture_Bits();
inline QStringList Temp_Picture_Files;
inline platform::VbArray<Named_Picture_Size> Named_Picture_Sizes;
inline platform::VbArray<Picture_Size> Numbered_Picture_Sizes;
inline QVector<Picture_Index_Entry> Picture_Index;

inline const QString Picture_Load_Failed_Text = QStringLiteral("Kuvan lataaminen epäonnistui.");

// Sets the metafile default size and the work box: the given box, or a hidden
// one of the loader's own.
void Init_Picture_Loader(platform::PictureBox* workBox = nullptr);

// The size a picture box's inside has for a load: its scale width and height
// in pixels; an invalid size for a scale mode a load cannot use.
QSize Box_Picture_Size(const platform::PictureBox* box);

// Draws one picture of a package onto the target. stretch -1 stretches a JPEG
// to a picture box's inside. Gives -1 when a picture box has an unusable scale
// mode, else 0; a picture that cannot be drawn is silent or tells the load's
// own message.
int Load_Package_Picture(Picture_Target target, const QString& package, std::int16_t index, const QString& name,
                         std::int32_t kind, std::int16_t stretch);

// The three decoders: width and height -1 size the target to the picture.
// 1 when drawn, -1 when not.
std::int32_t Draw_Package_Jpeg(Picture_Target target, std::int32_t width, std::int32_t height,
                               const QString& package, std::int16_t index, QString& name, std::int16_t stretch);
std::int32_t Draw_Package_Wmf(Picture_Target target, std::int32_t width, std::int32_t height,
                              const QString& package, std::int16_t index, QString& name);
std::int32_t Draw_Package_Bmp(Picture_Target target, std::int32_t width, std::int32_t height,
                              const QString& package, std::int16_t index, const QString& name);

// Plays a metafile (from its 18-byte header on) fitted to the rectangle.
bool Play_Metafile(QImage& hdc, const QByteArray& metafile, const QRect& rectangle);

// The ".vk" and "wmf.kk" tables; false on any error (what was read stays).
bool Load_Picture_Tables();
// The picture index "kuv" + product code + ".khk"; a missing or damaged file
// ends the program after its message.
void Load_Picture_Index();
// The picture package listed for an exercise, or empty.
QString Exercise_Picture_Package(std::int16_t exerciseNumber);

// The program's private folder for temporary pictures (ends in "/"), made
// for this run with only its owner's rights; empty when it could not be made.
QString Temp_Picture_Folder();
// The first free "temp(n).jpg" there; empty without the folder.
QString Next_Temp_Picture_Path();
void Delete_Temp_Pictures();

// The name of a numbered metafile entry: prefix + at least five digits + ".WMF".
QString Numbered_Metafile_Name(const QString& prefix, std::int16_t index);
