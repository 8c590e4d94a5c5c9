/*
 * Reads and writes 16-bit metafiles as a flat run of word-sized records. Run walks the records
 * once, either only checking them or also drawing them through a Gdi_State. The Play functions
 * call it twice, first without a painter, so that a broken file is refused before the first
 * stroke. WmfWriter works the other way round: its calls append records to one buffer, and the
 * header is worked out only when the finished bytes are asked for. Player and writer must number
 * objects by the same rule, since a record names a pen, brush or font only by its slot.
 */
#include "platform/wmf.h"

#include "platform/ansi.h"
#include "platform/le_reader.h"
#include "platform/metafile_state.h"

#include <optional>

namespace platform {
namespace {

using namespace metafile_detail;

enum : std::uint16_t {
  META_EOF = 0x0000, META_SETBKCOLOR = 0x0201, META_SETBKMODE = 0x0102, META_SETMAPMODE = 0x0103,
  META_SETTEXTCOLOR = 0x0209, META_SETWINDOWORG = 0x020B, META_SETWINDOWEXT = 0x020C,
  META_SETTEXTALIGN = 0x012E, META_SELECTOBJECT = 0x012D, META_DELETEOBJECT = 0x01F0,
  META_CREATEPENINDIRECT = 0x02FA, META_CREATEBRUSHINDIRECT = 0x02FC, META_CREATEFONTINDIRECT = 0x02FB,
  META_MOVETO = 0x0214, META_LINETO = 0x0213, META_RECTANGLE = 0x041B, META_ROUNDRECT = 0x061C,
  META_ELLIPSE = 0x0418, META_POLYGON = 0x0324, META_POLYLINE = 0x0325, META_TEXTOUT = 0x0521,
};

// Fewer objects than this fit no course picture; a table beyond it is damage.
constexpr std::size_t Max_Objects = 4096;

// With a null painter this only checks. Nothing that decides the result depends on the painter, so
// a file that passed the check takes the same path when drawn. False comes at the first record
// that does not fit; when drawing, whatever came before it would already be painted.
bool Run(const QByteArray& mf, QPainter* painter, const QRectF& target, const QRectF& defaultWindow) {
  Le_Reader head(mf);
  const std::uint16_t type = head.U16();
  const std::uint16_t headerWords = head.U16();
  head.U16();  // version
  const std::uint32_t sizeWords = head.U32();
  const std::uint16_t objectCount = head.U16();
  head.U32();  // largest record
  head.U16();
  if (head.Failed() || (type != 1 && type != 2) || headerWords != 9) return false;
  // Widened before doubling, since a damaged size such as 0x80000001 words would wrap to 2 bytes
  // in 32 bits and pass. Bytes after the declared size are allowed and not read.
  if (sizeWords < 9 || qint64(sizeWords) * 2 > mf.size()) return false;
  const qsizetype end = qsizetype(sizeWords) * 2;

  // Filled only when drawing. Each case reads and checks its values before it looks at the state,
  // so both passes refuse the same records.
  std::optional<Gdi_State> state;
  if (painter) state.emplace(painter, target, defaultWindow);
  std::vector<std::optional<Gdi_Object>> objects(objectCount);
  // Gives the object the lowest free slot and grows the table when none is free. With slots 0, 1
  // and 2 filled and 1 deleted, the next object becomes 1 again; any other choice would make later
  // selections pick the wrong object.
  auto create = [&](const Gdi_Object& object) {
    for (auto& slot : objects)
      if (!slot) {
        slot = object;
        return true;
      }
    if (objects.size() >= Max_Objects) return false;
    objects.push_back(object);
    return true;
  };

  qsizetype pos = 18;
  // Records that end exactly at the declared size are accepted even without a META_EOF.
  while (pos < end) {
    Le_Reader rec(mf, pos, end);
    const std::uint32_t words = rec.U32();
    const std::uint16_t function = rec.U16();
    // The size counts its own two words and the function number, so 3 is the least. A size of 0
    // would leave pos where it is and the loop would never end.
    if (rec.Failed() || words < 3 || qint64(words) * 2 > end - pos) return false;
    // Bounded by this record, so that one too short for its values fails instead of taking them
    // from the next.
    Le_Reader p(mf, pos + 6, pos + qsizetype(words) * 2);
    // Moved on before the switch: a case may leave values unread or break early and the next
    // record is still found.
    pos += qsizetype(words) * 2;
    switch (function) {
      case META_EOF:
        return true;
      case META_SETWINDOWORG: {
        // Values are stored last parameter first, so y comes before x, here and in most records
        // below.
        const int y = p.I16(), x = p.I16();
        if (p.Failed()) return false;
        if (state) state->Set_Window_Org(x, y);
        break;
      }
      case META_SETWINDOWEXT: {
        const int y = p.I16(), x = p.I16();
        if (p.Failed()) return false;
        if (state) state->Set_Window_Ext(x, y);
        break;
      }
      case META_SETMAPMODE:
        // Read only so that a record without its value counts as broken; the mode itself does not
        // reach the state.
        p.U16();
        if (p.Failed()) return false;
        break;
      case META_SETBKMODE: {
        const int mode = p.U16();
        if (p.Failed()) return false;
        if (state) state->Set_Bk_Mode(mode);
        break;
      }
      case META_SETTEXTALIGN: {
        const int align = p.U16();
        if (p.Failed()) return false;
        if (state) state->Set_Text_Align(align);
        break;
      }
      case META_SETTEXTCOLOR:
      case META_SETBKCOLOR: {
        const std::uint32_t color = p.U32() & 0xFFFFFF;
        if (p.Failed()) return false;
        if (state) function == META_SETTEXTCOLOR ? state->Set_Text_Color(color) : state->Set_Bk_Color(color);
        break;
      }
      case META_CREATEPENINDIRECT: {
        const int style = p.U16() & 0xFF;
        const int width = p.I16();
        // The width is stored as a point; its second half carries nothing for a pen.
        p.I16();
        const std::uint32_t color = p.U32() & 0xFFFFFF;
        // The object is created in the checking pass too, otherwise the slots would differ between
        // the passes.
        if (p.Failed() || !create(Pen_Object{style, width, color})) return false;
        break;
      }
      case META_CREATEBRUSHINDIRECT: {
        const int style = p.U16();
        const std::uint32_t color = p.U32() & 0xFFFFFF;
        const int hatch = p.U16();
        if (p.Failed() || !create(Brush_Object{style, color, hatch})) return false;
        break;
      }
      case META_CREATEFONTINDIRECT: {
        Font_Object f;
        f.height = p.I16();
        // Width, escapement and orientation are passed over, as are the five bytes from character
        // set to pitch further down.
        p.I16();
        p.I16();
        p.I16();
        f.weight = p.I16();
        f.italic = p.U8();
        f.underline = p.U8();
        f.strikeout = p.U8();
        p.Skip(5);
        if (p.Failed()) return false;
        // A record may stop short of the full 32-byte name field, so what is left of it is taken,
        // up to the first zero byte.
        QByteArray face = p.Bytes(std::min<qsizetype>(32, p.Left()));
        if (const qsizetype nul = face.indexOf('\0'); nul >= 0) face.truncate(nul);
        f.face = Ansi_To_Text(face);
        if (!create(f)) return false;
        break;
      }
      case META_SELECTOBJECT:
      case META_DELETEOBJECT: {
        const std::uint16_t index = p.U16();
        if (p.Failed()) return false;
        // An index with no object behind it fails in the old interface too; nothing happens.
        if (index >= objects.size() || !objects[index]) break;
        if (function == META_DELETEOBJECT) objects[index].reset();
        else if (state) state->Select(*objects[index]);
        break;
      }
      case META_MOVETO:
      case META_LINETO: {
        const int y = p.I16(), x = p.I16();
        if (p.Failed()) return false;
        if (state) function == META_MOVETO ? state->Move_To(x, y) : state->Line_To(x, y);
        break;
      }
      case META_RECTANGLE:
      case META_ELLIPSE: {
        const int b = p.I16(), r = p.I16(), t = p.I16(), l = p.I16();
        if (p.Failed()) return false;
        if (state) function == META_RECTANGLE ? state->Rectangle(l, t, r, b) : state->Ellipse(l, t, r, b);
        break;
      }
      case META_ROUNDRECT: {
        const int h = p.I16(), w = p.I16(), b = p.I16(), r = p.I16(), t = p.I16(), l = p.I16();
        if (p.Failed()) return false;
        if (state) state->Round_Rect(l, t, r, b, w, h);
        break;
      }
      case META_POLYGON:
      case META_POLYLINE: {
        const int count = p.I16();
        // Four bytes a point: 3 points need 12. Checked before the reserve, so a damaged count
        // never asks for memory the record cannot back.
        if (p.Failed() || count < 0 || !p.Has(qsizetype(count) * 4)) return false;
        QVector<QPointF> points;
        points.reserve(count);
        for (int i = 0; i < count; ++i) {
          // Points in a list keep x before y, unlike the single coordinates of other records.
          const int x = p.I16(), y = p.I16();
          points << QPointF(x, y);
        }
        if (state) function == META_POLYGON ? state->Polygon(points) : state->Polyline(points);
        break;
      }
      case META_TEXTOUT: {
        const int length = p.I16();
        if (p.Failed() || length < 0) return false;
        const QByteArray text = p.Bytes(length);
        // Text is padded to a whole word: 5 characters take 6 bytes, and y and x follow the pad.
        p.Skip(length & 1);
        const int y = p.I16(), x = p.I16();
        if (p.Failed()) return false;
        if (state) state->Text_Out(x, y, Ansi_To_Text(text));
        break;
      }
      default:
        break;  // not one of ours: skipped
    }
  }
  return true;
}

}  // namespace

bool Is_Playable_Wmf(const QByteArray& metafile) { return Run(metafile, nullptr, QRectF(), QRectF()); }

bool Play_Wmf(QPainter& painter, const QByteArray& metafile, const QRectF& target) {
  if (!Run(metafile, nullptr, target, QRectF())) return false;
  painter.save();
  // The result needs no look, as the same bytes have just passed. Until a record sets a window, it
  // is the target's size from the origin.
  Run(metafile, &painter, target, QRectF(QPointF(0, 0), target.size()));
  painter.restore();
  return true;
}

// The box is stored left, top, right, bottom. Units per inch, the reserved bytes and the checksum
// are passed over with the rest of the 22 bytes; data that ends there leaves an empty metafile,
// which Run refuses.
bool Play_Placeable_Wmf(QPainter& painter, const QByteArray& placeable, const QRectF& target) {
  Le_Reader r(placeable);
  if (r.U32() != Placeable_Wmf_Key) return false;
  r.U16();
  const int l = r.I16(), t = r.I16(), rt = r.I16(), b = r.I16();
  if (r.Failed()) return false;
  const QByteArray metafile = placeable.mid(22);
  if (!Run(metafile, nullptr, target, QRectF())) return false;
  painter.save();
  Run(metafile, &painter, target, QRectF(QPointF(l, t), QPointF(rt, b)));
  painter.restore();
  return true;
}

WmfWriter::WmfWriter(int width, int height, int unitsPerInch)
    : width_(width), height_(height), unitsPerInch_(unitsPerInch) {
  Set_Window(0, 0, width, height);
}

// Follows the same lowest-free rule as create in Run and must be called once for each creation
// record, in the order written. The list never shrinks, so its length is the largest number of
// objects alive at once.
int WmfWriter::New_Slot() {
  for (std::size_t i = 0; i < slots_.size(); ++i)
    if (!slots_[i]) {
      slots_[i] = true;
      return static_cast<int>(i);
    }
  slots_.push_back(true);
  return static_cast<int>(slots_.size() - 1);
}

// The size is in words and includes the three of the head: a Move_To with two values has size 5
// and takes 10 bytes.
void WmfWriter::Record(std::uint16_t function, const QVector<std::uint16_t>& words) {
  const std::uint32_t size = 3 + static_cast<std::uint32_t>(words.size());
  char head[6];
  qToLittleEndian<std::uint32_t>(size, head);
  qToLittleEndian<std::uint16_t>(function, head + 4);
  records_.append(head, 6);
  for (std::uint16_t w : words) {
    char b[2];
    qToLittleEndian<std::uint16_t>(w, b);
    records_.append(b, 2);
  }
  largest_ = std::max(largest_, size);
}

// Leaves the slots alone: an object created this way is not counted, and later Create calls would
// return numbers the player does not use.
void WmfWriter::Raw_Record(std::uint16_t function, const QVector<std::uint16_t>& words) { Record(function, words); }

// Keeps the low 16 bits, so -1 becomes 0xFFFF and is read back as -1. Coordinates outside the
// signed 16-bit range wrap.
static std::uint16_t W(int v) { return static_cast<std::uint16_t>(static_cast<std::int16_t>(v)); }

int WmfWriter::Create_Pen(int style, int width, std::uint32_t bgr) {
  // The colour goes out low word first, since the player reads both words as one little-endian
  // value: 0x00FF8000 becomes 0x8000, 0x00FF.
  Record(META_CREATEPENINDIRECT, {W(style), W(width), 0, W(bgr & 0xFFFF), W(bgr >> 16)});
  return New_Slot();
}

int WmfWriter::Create_Brush(int style, std::uint32_t bgr, int hatch) {
  Record(META_CREATEBRUSHINDIRECT, {W(style), W(bgr & 0xFFFF), W(bgr >> 16), W(hatch)});
  return New_Slot();
}

int WmfWriter::Create_Font(int height, int weight, bool italic, const QString& face) {
  QByteArray bytes;
  auto put16 = [&](int v) {
    char b[2];
    qToLittleEndian<std::int16_t>(static_cast<std::int16_t>(v), b);
    bytes.append(b, 2);
  };
  put16(height);
  put16(0);
  put16(0);
  put16(0);
  put16(weight);
  bytes.append(char(italic ? 1 : 0)).append(char(0)).append(char(0)).append(char(0));
  bytes.append(4, '\0');
  // At most 31 bytes, leaving room for the closing zero in the 32-byte field. A 5-letter name
  // gives 18 + 5 + 1 = 24 bytes, 12 words; a 4-letter one gives 23 and needs the pad byte.
  bytes += Text_To_Ansi(face).left(31);
  bytes.append('\0');
  if (bytes.size() & 1) bytes.append('\0');
  QVector<std::uint16_t> words;
  for (qsizetype i = 0; i < bytes.size(); i += 2) words << qFromLittleEndian<std::uint16_t>(bytes.constData() + i);
  Record(META_CREATEFONTINDIRECT, words);
  return New_Slot();
}

void WmfWriter::Select(int slot) { Record(META_SELECTOBJECT, {W(slot)}); }

void WmfWriter::Delete(int slot) {
  Record(META_DELETEOBJECT, {W(slot)});
  // The slot is free from here on, and the next Create call may return the same number for another
  // object.
  if (slot >= 0 && std::size_t(slot) < slots_.size()) slots_[slot] = false;
}

void WmfWriter::Set_Window(int left, int top, int width, int height) {
  Record(META_SETWINDOWORG, {W(top), W(left)});
  Record(META_SETWINDOWEXT, {W(height), W(width)});
}

void WmfWriter::Set_Text_Color(std::uint32_t bgr) { Record(META_SETTEXTCOLOR, {W(bgr & 0xFFFF), W(bgr >> 16)}); }
void WmfWriter::Set_Bk_Mode(int mode) { Record(META_SETBKMODE, {W(mode)}); }
void WmfWriter::Set_Text_Align(int align) { Record(META_SETTEXTALIGN, {W(align)}); }
void WmfWriter::Move_To(int x, int y) { Record(META_MOVETO, {W(y), W(x)}); }
void WmfWriter::Line_To(int x, int y) { Record(META_LINETO, {W(y), W(x)}); }
void WmfWriter::Rectangle(int l, int t, int r, int b) { Record(META_RECTANGLE, {W(b), W(r), W(t), W(l)}); }
void WmfWriter::Round_Rect(int l, int t, int r, int b, int w, int h) {
  Record(META_ROUNDRECT, {W(h), W(w), W(b), W(r), W(t), W(l)});
}
void WmfWriter::Ellipse(int l, int t, int r, int b) { Record(META_ELLIPSE, {W(b), W(r), W(t), W(l)}); }

void WmfWriter::Polygon(const QVector<QPoint>& points) {
  // The player reads the count as signed, so a list can hold at most 32767 points; a larger count
  // comes back negative and the file is refused.
  QVector<std::uint16_t> words{W(static_cast<int>(points.size()))};
  for (const QPoint& p : points) words << W(p.x()) << W(p.y());
  Record(META_POLYGON, words);
}

void WmfWriter::Polyline(const QVector<QPoint>& points) {
  QVector<std::uint16_t> words{W(static_cast<int>(points.size()))};
  for (const QPoint& p : points) words << W(p.x()) << W(p.y());
  Record(META_POLYLINE, words);
}

void WmfWriter::Text_Out(int x, int y, const QString& text) {
  QByteArray bytes = Text_To_Ansi(text);
  // The count is taken before the pad byte is added, so the pad is not drawn as text. Three
  // single-byte characters give count 3, two words of text, then y and x.
  QVector<std::uint16_t> words{W(static_cast<int>(bytes.size()))};
  if (bytes.size() & 1) bytes.append('\0');
  for (qsizetype i = 0; i < bytes.size(); i += 2) words << qFromLittleEndian<std::uint16_t>(bytes.constData() + i);
  words << W(y) << W(x);
  Record(META_TEXTOUT, words);
}

QByteArray WmfWriter::Metafile() const {
  // Nine header words, the records, and three for the closing one. A writer just constructed holds
  // two window records of 5 words each: 9 + 10 + 3 = 22 words, 44 bytes.
  const std::uint32_t total = 9 + static_cast<std::uint32_t>(records_.size() / 2) + 3;
  QByteArray out(18, '\0');
  char* h = out.data();
  qToLittleEndian<std::uint16_t>(1, h);
  qToLittleEndian<std::uint16_t>(9, h + 2);
  qToLittleEndian<std::uint16_t>(0x0300, h + 4);
  qToLittleEndian<std::uint32_t>(total, h + 6);
  qToLittleEndian<std::uint16_t>(static_cast<std::uint16_t>(slots_.size()), h + 10);
  qToLittleEndian<std::uint32_t>(std::max<std::uint32_t>(largest_, 3), h + 12);
  // The closing record goes into the copy, not into records_, so drawing can go on after this call
  // and a later one returns the longer picture.
  out += records_;
  out += QByteArray("\x03\x00\x00\x00\x00\x00", 6);
  return out;
}

// The box is the size given to the constructor; a later Set_Window does not change it.
QByteArray WmfWriter::Placeable() const {
  QByteArray head(22, '\0');
  char* h = head.data();
  qToLittleEndian<std::uint32_t>(Placeable_Wmf_Key, h);
  qToLittleEndian<std::int16_t>(0, h + 6);
  qToLittleEndian<std::int16_t>(0, h + 8);
  qToLittleEndian<std::int16_t>(static_cast<std::int16_t>(width_), h + 10);
  qToLittleEndian<std::int16_t>(static_cast<std::int16_t>(height_), h + 12);
  qToLittleEndian<std::uint16_t>(static_cast<std::uint16_t>(unitsPerInch_), h + 14);
  // The checksum is the XOR of the ten words before it, so it must come after every other field.
  // For a 200 by 100 box at 96 units: 0xCDD7 ^ 0x9AC6 ^ 0x00C8 ^ 0x0064 ^ 0x0060 = 0x57DD.
  std::uint16_t sum = 0;
  for (int i = 0; i < 10; ++i) sum ^= qFromLittleEndian<std::uint16_t>(h + 2 * i);
  qToLittleEndian<std::uint16_t>(sum, h + 20);
  return head + Metafile();
}

}  // namespace platform
