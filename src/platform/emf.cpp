/*
 * Reads and writes Windows enhanced metafiles made of a small set of record types. Run walks the
 * records one by one: without a painter it checks them, with one it also hands them to a Gdi_State
 * that draws. Play_Emf makes both passes in that order, so a malformed file leaves the painter
 * untouched. EmfWriter goes the other way: its methods append records and hand out object handles,
 * and Bytes puts the header before them and the end record after. The layouts written there must
 * stay in step with the fields Run reads.
 */
#include "platform/emf.h"

#include "platform/le_reader.h"
#include "platform/metafile_state.h"

#include <map>
#include <optional>

namespace platform {
namespace {

using namespace metafile_detail;

enum : std::uint32_t {
  EMR_HEADER = 1, EMR_POLYGON = 3, EMR_POLYLINE = 4, EMR_SETWINDOWEXTEX = 9, EMR_SETWINDOWORGEX = 10,
  EMR_EOF = 14, EMR_SETBKMODE = 18, EMR_SETTEXTALIGN = 22, EMR_SETTEXTCOLOR = 24, EMR_SETBKCOLOR = 25,
  EMR_MOVETOEX = 27, EMR_SELECTOBJECT = 37, EMR_CREATEPEN = 38, EMR_CREATEBRUSHINDIRECT = 39,
  EMR_DELETEOBJECT = 40, EMR_ELLIPSE = 42, EMR_RECTANGLE = 43, EMR_ROUNDRECT = 44, EMR_LINETO = 54,
  EMR_EXTCREATEFONTINDIRECTW = 82, EMR_EXTTEXTOUTW = 84, EMR_POLYGON16 = 86, EMR_POLYLINE16 = 87,
};

constexpr std::uint32_t Max_Handles = 4096;

// False means a bad header or a malformed record; drawing done before that record stays on the
// painter, which is why Play_Emf checks first. The cases read and test their fields before they
// look at state, so both passes accept the same files.
bool Run(const QByteArray& emf, QPainter* painter, const QRectF& target) {
  Le_Reader head(emf);
  const std::uint32_t firstType = head.U32();
  const std::uint32_t headerSize = head.U32();
  const int bl = head.I32(), bt = head.I32(), br = head.I32(), bb = head.I32();
  head.Skip(16);  // frame
  const std::uint32_t signature = head.U32();
  head.U32();  // version
  const std::uint32_t bytes = head.U32();
  if (head.Failed() || firstType != EMR_HEADER || signature != Emf_Signature) return false;
  // Ties header, declared length and array together, so the walk from headerSize to end stays
  // inside emf; bytes after the declared length are ignored.
  if (headerSize < 88 || headerSize % 4 || headerSize > bytes || bytes > std::uint32_t(emf.size())) return false;
  const qsizetype end = bytes;

  std::optional<Gdi_State> state;
  // The bounds are inclusive; the one past them is taken in floating point, where INT_MAX + 1 fits.
  if (painter) state.emplace(painter, target, QRectF(QPointF(bl, bt), QPointF(br + 1.0, bb + 1.0)));
  std::map<std::uint32_t, Gdi_Object> objects;
  auto create = [&](std::uint32_t handle, const Gdi_Object& object) {
    if (handle == 0 || handle >= Max_Handles) return false;
    objects[handle] = object;
    return true;
  };
  auto points = [&](Le_Reader& p, bool wide, QVector<QPointF>& out) {
    p.Skip(16);  // bounds
    const std::uint32_t count = p.U32();
    // The count is held against the bytes left in the record before memory is reserved: 1000 wide
    // points need 8000 bytes, 1000 narrow ones 4000.
    if (p.Failed() || !p.Has(qsizetype(count) * (wide ? 8 : 4))) return false;
    out.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
      if (wide) {
        const int x = p.I32(), y = p.I32();
        out << QPointF(x, y);
      } else {
        const int x = p.I16(), y = p.I16();
        out << QPointF(x, y);
      }
    }
    return true;
  };

  qsizetype pos = headerSize;
  while (pos < end) {
    Le_Reader rec(emf, pos, end);
    const std::uint32_t type = rec.U32();
    const std::uint32_t size = rec.U32();
    // The size counts the record's own 8-byte head, so the lower limit of 8 also makes pos advance
    // each time round.
    if (rec.Failed() || size < 8 || size % 4 || qint64(size) > end - pos) return false;
    // The body reader ends with the record: a short one fails instead of reading into the next.
    Le_Reader p(emf, pos + 8, pos + size);
    // Text offsets count from here, and pos is about to move on.
    const qsizetype recordStart = pos;
    pos += size;
    switch (type) {
      case EMR_EOF:
        return true;
      case EMR_SETWINDOWEXTEX:
      case EMR_SETWINDOWORGEX:
      case EMR_MOVETOEX:
      case EMR_LINETO: {
        const int x = p.I32(), y = p.I32();
        if (p.Failed()) return false;
        if (!state) break;
        if (type == EMR_SETWINDOWEXTEX) state->Set_Window_Ext(x, y);
        else if (type == EMR_SETWINDOWORGEX) state->Set_Window_Org(x, y);
        else if (type == EMR_MOVETOEX) state->Move_To(x, y);
        else state->Line_To(x, y);
        break;
      }
      case EMR_SETBKMODE:
      case EMR_SETTEXTALIGN:
      case EMR_SETTEXTCOLOR:
      case EMR_SETBKCOLOR: {
        const std::uint32_t v = p.U32();
        if (p.Failed()) return false;
        if (!state) break;
        if (type == EMR_SETBKMODE) state->Set_Bk_Mode(int(v));
        else if (type == EMR_SETTEXTALIGN) state->Set_Text_Align(int(v));
        else if (type == EMR_SETTEXTCOLOR) state->Set_Text_Color(v & 0xFFFFFF);
        else state->Set_Bk_Color(v & 0xFFFFFF);
        break;
      }
      case EMR_CREATEPEN: {
        const std::uint32_t handle = p.U32();
        const int style = int(p.U32() & 0xFF);
        const int width = p.I32();
        // The pen's width is stored as a point, whose y is read past.
        p.I32();
        const std::uint32_t color = p.U32() & 0xFFFFFF;
        if (p.Failed() || !create(handle, Pen_Object{style, width, color})) return false;
        break;
      }
      case EMR_CREATEBRUSHINDIRECT: {
        const std::uint32_t handle = p.U32();
        const int style = int(p.U32());
        const std::uint32_t color = p.U32() & 0xFFFFFF;
        const int hatch = int(p.U32());
        if (p.Failed() || !create(handle, Brush_Object{style, color, hatch})) return false;
        break;
      }
      case EMR_EXTCREATEFONTINDIRECTW: {
        const std::uint32_t handle = p.U32();
        Font_Object f;
        f.height = p.I32();
        p.Skip(12);
        f.weight = p.I32();
        f.italic = p.U8();
        f.underline = p.U8();
        f.strikeout = p.U8();
        p.Skip(5);
        const QByteArray face = p.Bytes(64);
        if (p.Failed()) return false;
        f.face = QString::fromUtf16(reinterpret_cast<const char16_t*>(face.constData()), 32);
        // A name that fills all 32 places has no closing zero and is kept whole.
        f.face.truncate(f.face.indexOf(QChar(0)) < 0 ? 32 : f.face.indexOf(QChar(0)));
        if (!create(handle, f)) return false;
        break;
      }
      case EMR_SELECTOBJECT:
      case EMR_DELETEOBJECT: {
        const std::uint32_t handle = p.U32();
        if (p.Failed()) return false;
        if (!state && type == EMR_SELECTOBJECT) break;
        if (type == EMR_SELECTOBJECT) {
          // The flag bit marks a stock object, which needs no create record; an unknown handle
          // leaves the selection as it is without failing the file.
          if (handle & Emf_Stock) state->Select_Stock(handle & ~Emf_Stock);
          else if (auto it = objects.find(handle); it != objects.end()) state->Select(it->second);
        } else {
          objects.erase(handle);
        }
        break;
      }
      case EMR_RECTANGLE:
      case EMR_ELLIPSE:
      case EMR_ROUNDRECT: {
        const int l = p.I32(), t = p.I32(), r = p.I32(), b = p.I32();
        int w = 0, h = 0;
        if (type == EMR_ROUNDRECT) w = p.I32(), h = p.I32();
        if (p.Failed()) return false;
        if (!state) break;
        if (type == EMR_RECTANGLE) state->Rectangle(l, t, r, b);
        else if (type == EMR_ELLIPSE) state->Ellipse(l, t, r, b);
        else state->Round_Rect(l, t, r, b, w, h);
        break;
      }
      case EMR_POLYGON:
      case EMR_POLYLINE:
      case EMR_POLYGON16:
      case EMR_POLYLINE16: {
        QVector<QPointF> pts;
        if (!points(p, type == EMR_POLYGON || type == EMR_POLYLINE, pts)) return false;
        if (!state) break;
        if (type == EMR_POLYGON || type == EMR_POLYGON16) state->Polygon(pts);
        else state->Polyline(pts);
        break;
      }
      case EMR_EXTTEXTOUTW: {
        p.Skip(16 + 4 + 8);  // bounds, graphics mode, scales
        const int x = p.I32(), y = p.I32();
        const std::uint32_t chars = p.U32();
        const std::uint32_t offset = p.U32();
        // The offset is from the record's start, its head included. Five characters at offset 76
        // end at 86, which fits a record of 88 bytes.
        if (p.Failed() || chars > size || offset > size || qint64(offset) + qint64(chars) * 2 > size) return false;
        if (!state) break;
        const QByteArray text = emf.mid(recordStart + offset, qsizetype(chars) * 2);
        state->Text_Out(x, y, QString::fromUtf16(reinterpret_cast<const char16_t*>(text.constData()), chars));
        break;
      }
      default:
        break;  // not one of ours: skipped
    }
  }
  // Reaching the declared end without an EMR_EOF counts as success too.
  return true;
}

void Put32(QByteArray& b, std::uint32_t v) {
  char c[4];
  qToLittleEndian<std::uint32_t>(v, c);
  b.append(c, 4);
}
void PutI32(QByteArray& b, int v) { Put32(b, static_cast<std::uint32_t>(v)); }

}  // namespace

bool Is_Playable_Emf(const QByteArray& emf) { return Run(emf, nullptr, QRectF()); }

bool Play_Emf(QPainter& painter, const QByteArray& emf, const QRectF& target) {
  // The checking pass comes before save, so a refused file costs the painter nothing; restore then
  // undoes the painter state that playing changed.
  if (!Run(emf, nullptr, target)) return false;
  painter.save();
  Run(emf, &painter, target);
  painter.restore();
  return true;
}

// The two window records come first, so drawing calls can use the full width and height at once; a
// later Set_Window adds records of its own.
EmfWriter::EmfWriter(int width, int height) : width_(width), height_(height) { Set_Window(0, 0, width, height); }

// Gives the lowest free handle before growing the table: with 1, 2 and 3 in use, deleting 2 makes
// the next one 2. Slot 0 is passed over because Run refuses handle 0.
int EmfWriter::New_Handle() {
  for (std::size_t i = 1; i < handles_.size(); ++i)
    if (!handles_[i]) {
      handles_[i] = true;
      return static_cast<int>(i);
    }
  handles_.push_back(true);
  return static_cast<int>(handles_.size() - 1);
}

// Run refuses sizes that are not a multiple of 4, so the body is filled up with zeros: 6 bytes
// become 8, and with the head the size field says 16. The count goes into the header in Bytes.
void EmfWriter::Record(std::uint32_t type, const QByteArray& body) {
  QByteArray padded = body;
  while (padded.size() % 4) padded.append('\0');
  Put32(records_, type);
  Put32(records_, 8 + static_cast<std::uint32_t>(padded.size()));
  records_ += padded;
  ++count_;
}

void EmfWriter::Raw_Record(std::uint32_t type, const QByteArray& body) { Record(type, body); }

// Creating does not select: the caller passes the returned handle to Select before drawing with
// it, and to Delete to free it. The field order is that of Run's EMR_CREATEPEN case.
int EmfWriter::Create_Pen(int style, int width, std::uint32_t bgr) {
  const int h = New_Handle();
  QByteArray b;
  Put32(b, h);
  Put32(b, style);
  PutI32(b, width);
  PutI32(b, 0);
  Put32(b, bgr);
  Record(EMR_CREATEPEN, b);
  return h;
}

int EmfWriter::Create_Brush(int style, std::uint32_t bgr, int hatch) {
  const int h = New_Handle();
  QByteArray b;
  Put32(b, h);
  Put32(b, style);
  Put32(b, bgr);
  Put32(b, hatch);
  Record(EMR_CREATEBRUSHINDIRECT, b);
  return h;
}

int EmfWriter::Create_Font(int height, int weight, bool italic, const QString& face) {
  const int h = New_Handle();
  QByteArray b;
  Put32(b, h);
  PutI32(b, height);
  PutI32(b, 0);
  PutI32(b, 0);
  PutI32(b, 0);
  PutI32(b, weight);
  b.append(char(italic ? 1 : 0)).append(char(0)).append(char(0)).append(char(1));
  b.append(4, '\0');
  // 31 characters at most leave a zero in the last of the 32 places, so the name is closed.
  const QString name = face.left(31);
  QByteArray wide(64, '\0');
  for (qsizetype i = 0; i < name.size(); ++i) qToLittleEndian<std::uint16_t>(name[i].unicode(), wide.data() + 2 * i);
  b += wide;
  Record(EMR_EXTCREATEFONTINDIRECTW, b);
  return h;
}

void EmfWriter::Select(std::uint32_t handle) {
  QByteArray b;
  Put32(b, handle);
  Record(EMR_SELECTOBJECT, b);
}

void EmfWriter::Delete(int handle) {
  QByteArray b;
  Put32(b, handle);
  Record(EMR_DELETEOBJECT, b);
  // Frees the slot for New_Handle; a number outside the table is still written to the record but
  // frees nothing.
  if (handle > 0 && std::size_t(handle) < handles_.size()) handles_[handle] = false;
}

void EmfWriter::Set_Window(int left, int top, int width, int height) {
  QByteArray org, ext;
  PutI32(org, left);
  PutI32(org, top);
  PutI32(ext, width);
  PutI32(ext, height);
  Record(EMR_SETWINDOWORGEX, org);
  Record(EMR_SETWINDOWEXTEX, ext);
}

void EmfWriter::Set_Text_Color(std::uint32_t bgr) {
  QByteArray b;
  Put32(b, bgr);
  Record(EMR_SETTEXTCOLOR, b);
}

void EmfWriter::Set_Bk_Mode(int mode) {
  QByteArray b;
  Put32(b, mode);
  Record(EMR_SETBKMODE, b);
}

void EmfWriter::Set_Text_Align(int align) {
  QByteArray b;
  Put32(b, align);
  Record(EMR_SETTEXTALIGN, b);
}

void EmfWriter::Move_To(int x, int y) {
  QByteArray b;
  PutI32(b, x);
  PutI32(b, y);
  Record(EMR_MOVETOEX, b);
}

void EmfWriter::Line_To(int x, int y) {
  QByteArray b;
  PutI32(b, x);
  PutI32(b, y);
  Record(EMR_LINETO, b);
}

static QByteArray Box(int l, int t, int r, int b) {
  QByteArray out;
  PutI32(out, l);
  PutI32(out, t);
  PutI32(out, r);
  PutI32(out, b);
  return out;
}

void EmfWriter::Rectangle(int l, int t, int r, int b) { Record(EMR_RECTANGLE, Box(l, t, r, b)); }
void EmfWriter::Ellipse(int l, int t, int r, int b) { Record(EMR_ELLIPSE, Box(l, t, r, b)); }
void EmfWriter::Round_Rect(int l, int t, int r, int b, int w, int h) {
  QByteArray out = Box(l, t, r, b);
  PutI32(out, w);
  PutI32(out, h);
  Record(EMR_ROUNDRECT, out);
}

// Adding a 1 x 1 rectangle per point gives inclusive bounds: (2, 3) and (10, 7) yield 2, 3, 10, 7.
// With no points the null QRect yields 0, 0, -1, -1, the same empty box Text_Out writes.
static QByteArray Points(const QVector<QPoint>& points) {
  QRect bounds;
  for (const QPoint& p : points) bounds |= QRect(p, QSize(1, 1));
  QByteArray out = Box(bounds.left(), bounds.top(), bounds.right(), bounds.bottom());
  Put32(out, static_cast<std::uint32_t>(points.size()));
  for (const QPoint& p : points) {
    PutI32(out, p.x());
    PutI32(out, p.y());
  }
  return out;
}

void EmfWriter::Polygon(const QVector<QPoint>& points) { Record(EMR_POLYGON, Points(points)); }
void EmfWriter::Polyline(const QVector<QPoint>& points) { Record(EMR_POLYLINE, Points(points)); }

void EmfWriter::Text_Out(int x, int y, const QString& text) {
  QByteArray b = Box(0, 0, -1, -1);
  Put32(b, 1);  // compatible graphics mode
  Put32(b, 0);
  Put32(b, 0);
  PutI32(b, x);
  PutI32(b, y);
  Put32(b, static_cast<std::uint32_t>(text.size()));
  // b holds 40 bytes here, so this is 8 + 40 + 4 + 4 + 16 + 4 = 76: the head, what is written so
  // far, then offset, options, a box and the spacing field. A field added before the text must be
  // counted here.
  const std::uint32_t offset = 8 + static_cast<std::uint32_t>(b.size()) + 4 + 4 + 16 + 4;
  Put32(b, offset);
  Put32(b, 0);  // options
  b += Box(0, 0, -1, -1);
  Put32(b, 0);  // no spacing array
  for (QChar c : text) {
    char w[2];
    qToLittleEndian<std::uint16_t>(c.unicode(), w);
    b.append(w, 2);
  }
  Record(EMR_EXTTEXTOUTW, b);
}

// Builds the file afresh from the records so far and changes nothing, so more may be added and
// Bytes called again.
QByteArray EmfWriter::Bytes() const {
  QByteArray eof;
  Put32(eof, 0);
  Put32(eof, 16);
  Put32(eof, 20);
  const std::uint32_t total = 88 + static_cast<std::uint32_t>(records_.size()) + 20;
  QByteArray h;
  Put32(h, EMR_HEADER);
  Put32(h, 88);
  h += Box(0, 0, width_ - 1, height_ - 1);
  // The frame is in hundredths of a millimetre at 96 pixels to the inch: 960 pixels give 25400, or
  // 254 mm.
  h += Box(0, 0, width_ * 2540 / 96, height_ * 2540 / 96);
  Put32(h, Emf_Signature);
  Put32(h, 0x10000);
  Put32(h, total);
  // The header and the end record do not pass through Record, so they are added to the count here.
  Put32(h, count_ + 2);
  Put32(h, static_cast<std::uint32_t>(handles_.size()));  // handles (16 bits) and reserved
  Put32(h, 0);
  Put32(h, 0);
  Put32(h, 0);
  PutI32(h, 1024);
  PutI32(h, 768);
  PutI32(h, 320);
  PutI32(h, 240);
  QByteArray out = h;
  out += records_;
  Put32(out, EMR_EOF);
  Put32(out, 20);
  out += eof.left(12);
  return out;
}

}  // namespace platform
