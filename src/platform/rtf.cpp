/*
 * Turns RTF bytes into a QTextDocument and back, with private words added for fields and embedded
 * objects. Reading is one forward pass over a stack of group states: characters gather in a
 * pending run, which goes to the document before its formatting changes, while objects and
 * pictures are placed when their groups close. Fields and objects live in the document as custom
 * properties of the character formats, and writing finds them there. Writing makes the body first,
 * because that fills the font and colour tables that must stand ahead of it. The two directions
 * must stay in step: a word written for a property has to be understood by the reader.
 */
#include "platform/rtf.h"

#include <QSet>

#include "platform/ansi.h"

#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <cctype>
#include <map>
#include <vector>

namespace platform {

// The lowest byte is red: 0x0000FF gives pure red and 0xFF0000 pure blue. Bits above the lowest 24
// are dropped.
QColor Colour_From_Bgr(long bgr) {
  return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// The inverse of Colour_From_Bgr for opaque colours; transparency has no place in the number and
// is lost.
long Colour_To_Bgr(const QColor& colour) {
  return long(colour.red()) | (long(colour.green()) << 8) | (long(colour.blue()) << 16);
}

namespace {

// 1440 twips to the inch at 96 pixels to the inch. Reader divides by it and Writer multiplies, so
// sizes survive a round trip up to rounding to whole twips.
constexpr int kTwipsPerPixel = 15;
// RTF counts font sizes in half points, so this is 12 points.
constexpr int kDefaultHalfPoints = 24;

// Where the characters of a group go. Skip, Object and Pict keep ordinary characters out of the
// document; in Object they are dropped, while in Pict the hexadecimal digits among them are
// picture data.
enum class Dest { Text, Skip, FontTable, ColourTable, FieldInst, LumLink, LumData, ObjName, Object, Pict };

// Font is a number from the font table, with -1 meaning the document's default font. The colours
// are indexes into the colour table, where 0 stands for no colour of its own.
struct CharProps {
  bool bold = false, italic = false;
  int underline = 0;  // 0 none, 1 single, 2 double
  int font = -1, halfPoints = kDefaultHalfPoints, fore = 0, back = 0;
};

// Kept in twips as read; Block_Format turns them into pixels when a paragraph ends.
struct ParaProps {
  Qt::Alignment align = Qt::AlignLeft;
  int left = 0, right = 0, first = 0;  // twips
};

struct FieldCtx {
  QString inst;
  int kind = 0, group = 0;
  QString link;
  int id = 0;     // given when the first shown character arrives
  int stored = 0;  // the id the text stored (\lumidN), kept when it is free
};

// One embedded object, filled while its group is read. The placed flag makes sure it enters the
// document once: with its first picture, or without one when its group closes.
struct ObjectCtx {
  QString name, data;
  int type = 2, kind = 0, width = 0, height = 0;  // size in twips
  bool placed = false;
};

// Hexadecimal digits and sizes of one picture. Goal sizes are in twips and scales in percent; the
// bytes are decoded when the picture's group closes.
struct PictCtx {
  QByteArray hex;
  QString format;
  int picw = 0, pich = 0, goalw = 0, goalh = 0, scalex = 100, scaley = 100;
};

// Everything an RTF group inherits from the group around it and gives up at its closing brace.
// Fields, objects and pictures are named by index, not by pointer, because their vectors may move
// in memory as they grow.
struct State {
  Dest dest = Dest::Text;
  CharProps chr;
  ParaProps para;
  int uc = 1;
  int field = -1;     // index into the field list whose shown text this group holds
  int fieldCtx = -1;  // the field whose \field group this is in
  int object = -1;     // index into the object list
  int objectOwn = -1;  // the object this group opened with \object
  int pict = -1;       // index into the picture list this group opened
  int pictData = -1;   // the picture whose data this group holds: its own or its parent's
  bool inResult = false;
};

// Single-use parser: Run walks the bytes, Control and Word interpret commands, Char routes
// characters by destination, and Flush, Paragraph and Place_Object change the document through one
// cursor.
class Reader {
 public:
  Reader(const QByteArray& in, QTextDocument& doc) : in_(in), doc_(doc), cursor_(&doc) {}

  void Run() {
    // A base state lies under the document's own group. Close_Group refuses to remove it, so S()
    // has an element to return throughout the run.
    stack_.push_back(State{});
    while (pos_ < in_.size() && !done_) {
      const char c = in_[pos_++];
      if (c == '{') {
        Flush();
        stack_.push_back(stack_.back());
        State& s = stack_.back();
        // The copy inherits the object and picture it lies in, but not their ownership. Otherwise
        // closing any nested group would place the object or picture too early.
        s.objectOwn = s.pict = -1;
      } else if (c == '}') {
        Close_Group();
      } else if (c == '\\') {
        Control();
      } else if (c == '\r' || c == '\n') {
        // line ends in the file mean nothing
      } else {
        Char(Ansi_Char(static_cast<unsigned char>(c)));
      }
    }
    // A damaged file may leave groups open: close them as if it ended well.
    while (stack_.size() > 1) Close_Group();
    Flush();
  }

 private:
  State& S() { return stack_.back(); }

  // Pending text goes in before the state is dropped. Pictures and objects are placed after the
  // pop, so they take the formatting of the surrounding group and not of their own.
  void Close_Group() {
    Flush();
    if (stack_.size() <= 1) return;  // a stray closing brace
    State closing = stack_.back();
    // Depth 2 is the base state plus the document's group. The last paragraph has no \par after
    // it, so its block format has to be applied here.
    if (stack_.size() == 2) {
      // The document's own group ends: what follows it is not ours.
      cursor_.setBlockFormat(Block_Format(closing.para));
      done_ = true;
    }
    stack_.pop_back();
    if (closing.pict >= 0) Place_Picture(closing);
    if (closing.objectOwn >= 0 && !objects_[closing.objectOwn].placed) Place_Object(closing.objectOwn, nullptr);
    // Covers a font entry that ends with its group and lacks the closing semicolon.
    if (closing.dest == Dest::FontTable && !fontName_.isEmpty() && fontIndex_ >= 0) End_Font_Entry();
  }

  // Called with the position just after a backslash. A non-letter is a one-character control
  // symbol; letters form a word with an optional signed number.
  void Control() {
    if (pos_ >= in_.size()) return;
    const char c = in_[pos_];
    if (!std::isalpha(static_cast<unsigned char>(c))) {
      ++pos_;
      switch (c) {
        case '\\': case '{': case '}': Char(QChar(c)); break;
        case '~': Char(QChar(0x00A0)); break;
        case '_': Char(QChar(0x2011)); break;
        case '-': break;  // optional hyphen
        // Returns early so that the star survives until the next control word, which decides
        // whether the group is known or to be passed over. Other symbols clear it.
        case '*': starred_ = true; return;
        case '\'': {
          const int h = Hex_Value(2);
          if (h >= 0) Char(Ansi_Char(h));
          break;
        }
        // A backslash before a line end means a new paragraph. With CR LF the CR makes the
        // paragraph, and Run then ignores the LF, so there is one break and not two.
        case '\r': case '\n': Paragraph(); break;
        default: break;
      }
      starred_ = false;
      return;
    }
    const qsizetype start = pos_;
    while (pos_ < in_.size() && std::isalpha(static_cast<unsigned char>(in_[pos_]))) ++pos_;
    const QByteArray word = in_.mid(start, pos_ - start);
    bool hasParam = false;
    long param = 0;
    const qsizetype numStart = pos_;
    // At most 11 characters are taken, sign included, which bounds what is converted. A lone minus
    // sign fails the conversion and leaves hasParam false and the number 0.
    if (pos_ < in_.size() && (in_[pos_] == '-' || std::isdigit(static_cast<unsigned char>(in_[pos_])))) {
      ++pos_;
      while (pos_ < in_.size() && std::isdigit(static_cast<unsigned char>(in_[pos_])) && pos_ - numStart < 11) ++pos_;
      param = in_.mid(numStart, pos_ - numStart).toLong(&hasParam);
    }
    // One space after a word is its delimiter and not text: "\b x" shows "x", while a second space
    // would be kept.
    if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
    const bool starred = starred_;
    starred_ = false;
    Word(word, hasParam, param, starred);
  }

  // Reads exactly that many hexadecimal digits: "e9" gives 14 * 16 + 9 = 233. Gives -1 at the end
  // of the input or at a character that is no digit; digits before it stay consumed.
  int Hex_Value(int digits) {
    int v = 0;
    for (int i = 0; i < digits; ++i) {
      if (pos_ >= in_.size()) return -1;
      const char ch = in_[pos_];
      const int d = ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                    : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10 : -1;
      if (d < 0) return -1;
      ++pos_;
      v = v * 16 + d;
    }
    return v;
  }

  // Tests run in a fixed order: words that choose a destination, then the skip check, then words
  // that mean something inside a particular destination, and last text and formatting. A word that
  // matches nothing has no effect.
  void Word(const QByteArray& w, bool hasParam, long p, bool starred) {
    State& s = S();
    // A toggle without a number switches on, as does any number but 0: \b and \b1 start bold, \b0
    // ends it.
    const int on = hasParam ? (p != 0) : 1;
    // Destinations first: they decide where the group's text goes.
    if (w == "fonttbl") { Flush(); s.dest = Dest::FontTable; return; }
    if (w == "colortbl") { Flush(); s.dest = Dest::ColourTable; colourSeen_ = false; return; }
    // Outside a field there is no record to hold the instruction, so its text is dropped. The
    // link, object name and object data words below follow the same rule.
    if (w == "fldinst") { Flush(); s.dest = s.fieldCtx >= 0 ? Dest::FieldInst : Dest::Skip; return; }
    if (w == "fldrslt") {
      Flush();
      // From here on Char_Format marks the group's text as belonging to the field. The instruction
      // should have been read by then, since its values are copied into the format of each run.
      if (s.fieldCtx >= 0) s.field = s.fieldCtx;
      s.dest = Dest::Text;
      return;
    }
    if (w == "field") { Flush(); fields_.push_back(FieldCtx{}); s.fieldCtx = int(fields_.size()) - 1; return; }
    if (w == "lumlink") { Flush(); s.dest = s.fieldCtx >= 0 ? Dest::LumLink : Dest::Skip; return; }
    if (w == "object") { Flush(); objects_.push_back(ObjectCtx{}); s.objectOwn = s.object = int(objects_.size()) - 1; s.dest = Dest::Object; return; }
    if (w == "objname") { Flush(); s.dest = s.object >= 0 ? Dest::ObjName : Dest::Skip; return; }
    if (w == "lumdata") { Flush(); s.dest = s.object >= 0 ? Dest::LumData : Dest::Skip; return; }
    if (w == "result") { Flush(); s.dest = Dest::Text; s.inResult = true; return; }
    if (w == "pict") {
      Flush();
      picts_.push_back(PictCtx{});
      s.pict = s.pictData = int(picts_.size()) - 1;
      s.dest = Dest::Pict;
      return;
    }
    // Returns before the star is looked at, so the picture inside a starred \shppict group is
    // still read. The known destinations above come first for the same reason: \fldinst and
    // \objname are written with a star.
    if (w == "shppict") return;
    if (starred || w == "nonshppict" || Is_Skipped_Destination(w)) {
      // An ignorable destination we do not know: its group is passed over.
      Flush();
      s.dest = Dest::Skip;
      return;
    }
    if (s.dest == Dest::Skip) return;

    if (s.dest == Dest::FontTable) {
      if (w == "f" && hasParam) { fontIndex_ = int(p); fontName_.clear(); }
      return;
    }
    // colourSeen_ tells an entry with components from an empty one, even when all components are
    // 0: black is a colour, a bare semicolon is none.
    if (s.dest == Dest::ColourTable) {
      if (w == "red") red_ = int(p); else if (w == "green") green_ = int(p); else if (w == "blue") blue_ = int(p);
      colourSeen_ = true;
      return;
    }
    if (s.dest == Dest::Pict) {
      // A group nested in a picture adds to that picture.
      if (s.pictData < 0) return;
      // Scales that are zero or negative are ignored and leave 100 percent. For \bin the number
      // counts raw bytes, which are jumped over so that braces and backslashes among them are not
      // parsed; the jump is capped at the end of the input.
      PictCtx& pc = picts_[s.pictData];
      if (w == "jpegblip") pc.format = QStringLiteral("jpeg");
      else if (w == "pngblip") pc.format = QStringLiteral("png");
      else if (w == "picw") pc.picw = int(p);
      else if (w == "pich") pc.pich = int(p);
      else if (w == "picwgoal") pc.goalw = int(p);
      else if (w == "pichgoal") pc.goalh = int(p);
      else if (w == "picscalex" && p > 0) pc.scalex = int(p);
      else if (w == "picscaley" && p > 0) pc.scaley = int(p);
      else if (w == "bin" && p > 0) pos_ = std::min<qsizetype>(in_.size(), pos_ + p);  // binary data is not ours
      return;
    }
    // Our own words on fields and objects.
    if (w == "lumkind" || w == "lumgroup" || w == "lumtype" || w == "lumid") {
      // Both fields and objects use \lumkind, so the destination decides which record it belongs
      // to. A negative \lumid is clamped to 0, which Char_Format takes as no stored id.
      if (s.dest == Dest::FieldInst && s.fieldCtx >= 0) {
        if (w == "lumid") fields_[s.fieldCtx].stored = int(std::clamp<long long>(p, 0, 32767));
        else if (w == "lumkind") fields_[s.fieldCtx].kind = int(p);
        else if (w == "lumgroup") fields_[s.fieldCtx].group = int(p);
      } else if (s.object >= 0) {
        if (w == "lumkind") objects_[s.object].kind = int(p);
        else if (w == "lumtype") objects_[s.object].type = int(p);
      }
      return;
    }
    // Sizes met inside the object's \result belong to its shown content and must not replace the
    // object's own.
    if (s.object >= 0 && !s.inResult && (w == "objw" || w == "objh")) {
      (w == "objw" ? objects_[s.object].width : objects_[s.object].height) = int(p);
      return;
    }
    // These destinations collect plain strings, so character formatting is ignored and just tabs
    // and Unicode characters get through.
    if (s.dest == Dest::FieldInst || s.dest == Dest::ObjName || s.dest == Dest::LumLink || s.dest == Dest::LumData) {
      if (w == "tab") Char(QChar('\t'));
      else if (w == "u" && hasParam) Unicode(p);
      return;
    }

    // Text and its formatting.
    CharProps& c = s.chr;
    if (w == "par") { Paragraph(); }
    else if (w == "line") { Char(QChar(0x2028)); }
    else if (w == "tab") { Char(QChar('\t')); }
    else if (w == "u" && hasParam) { Unicode(p); }
    else if (w == "uc" && hasParam) { s.uc = std::clamp(int(p), 0, 10); }
    else if (w == "emdash") { Char(QChar(0x2014)); }
    else if (w == "endash") { Char(QChar(0x2013)); }
    else if (w == "lquote") { Char(QChar(0x2018)); }
    else if (w == "rquote") { Char(QChar(0x2019)); }
    else if (w == "ldblquote") { Char(QChar(0x201C)); }
    else if (w == "rdblquote") { Char(QChar(0x201D)); }
    else if (w == "bullet") { Char(QChar(0x2022)); }
    else if (w == "b") { Flush(); c.bold = on; }
    else if (w == "i") { Flush(); c.italic = on; }
    else if (w == "ul") { Flush(); c.underline = on ? 1 : 0; }
    else if (w == "uldb") { Flush(); c.underline = on ? 2 : 0; }
    else if (w == "ulnone") { Flush(); c.underline = 0; }
    else if (w == "plain") { Flush(); c = CharProps{}; c.font = defaultFont_; }
    else if (w == "cf") { Flush(); c.fore = int(p); }
    else if (w == "cb" || w == "highlight") { Flush(); c.back = int(p); }
    else if (w == "fs" && hasParam && p > 0) { Flush(); c.halfPoints = std::clamp(int(p), 2, 3276); }
    else if (w == "f" && hasParam) { Flush(); c.font = int(p); }
    else if (w == "deff" && hasParam) { defaultFont_ = int(p); if (c.font < 0) c.font = defaultFont_; }
    else if (w == "pard") { s.para = ParaProps{}; }
    else if (w == "ql") { s.para.align = Qt::AlignLeft; }
    else if (w == "qc") { s.para.align = Qt::AlignHCenter; }
    else if (w == "qr") { s.para.align = Qt::AlignRight; }
    else if (w == "qj") { s.para.align = Qt::AlignJustify; }
    else if (w == "li") { s.para.left = int(p); }
    else if (w == "ri") { s.para.right = int(p); }
    else if (w == "fi") { s.para.first = int(p); }
  }

  // Destinations that may come without a star but whose contents must not show up as document
  // text.
  static bool Is_Skipped_Destination(const QByteArray& w) {
    static const char* const kWords[] = {"stylesheet", "info", "header", "footer", "headerl", "headerr", "headerf",
                                         "footerl", "footerr", "footerf", "listtable", "listoverridetable",
                                         "revtbl", "rsidtbl", "generator", "xmlnstbl", "themedata",
                                         "colorschememapping", "latentstyles", "datastore", "pntext", "pntxta",
                                         "pntxtb", "footnote", "annotation", "objdata", "objclass", "fldtype"};
    for (const char* k : kWords)
      if (w == k) return true;
    return false;
  }

  // RTF writes code units as signed 16-bit numbers: -255 becomes 65281, U+FF01. A character beyond
  // 16 bits comes as two such words, whose halves follow each other in the pending text.
  void Unicode(long p) {
    if (p < 0) p += 65536;
    Char(QChar(char16_t(p & 0xFFFF)));
    // Skip the stand-in characters that follow for readers without Unicode.
    for (int n = S().uc; n > 0 && pos_ < in_.size(); --n) {
      if (in_[pos_] == '\\' && pos_ + 1 < in_.size() && in_[pos_ + 1] == '\'') pos_ += 4;
      else if (in_[pos_] == '{' || in_[pos_] == '}' || in_[pos_] == '\\') break;
      else ++pos_;
    }
  }

  // Sends one character to the place its group's destination names. Only Text reaches the
  // document.
  void Char(QChar ch) {
    State& s = S();
    switch (s.dest) {
      case Dest::Skip: return;
      case Dest::FontTable:
        if (ch == ';') End_Font_Entry(); else fontName_ += ch;
        return;
      case Dest::ColourTable:
        if (ch == ';') {
          colours_.push_back(colourSeen_ ? QColor(red_ & 255, green_ & 255, blue_ & 255) : QColor());
          red_ = green_ = blue_ = 0;
          colourSeen_ = false;
        }
        return;
      case Dest::FieldInst: if (s.fieldCtx >= 0) fields_[s.fieldCtx].inst += ch; return;
      case Dest::LumLink: if (s.fieldCtx >= 0) fields_[s.fieldCtx].link += ch; return;
      case Dest::Object: return;
      case Dest::ObjName: if (s.object >= 0) objects_[s.object].name += ch; return;
      case Dest::LumData: if (s.object >= 0) objects_[s.object].data += ch; return;
      case Dest::Pict:
        // Filtering to hexadecimal digits lets spaces stand between the digits without harming the
        // picture data.
        if (s.pictData >= 0 && std::isxdigit(static_cast<unsigned char>(ch.toLatin1())))
          picts_[s.pictData].hex += ch.toLatin1();
        return;
      case Dest::Text: break;
    }
    // The format is fixed by the first character of a run. A word that changes character
    // formatting must therefore call Flush first, or later characters would take the old look.
    if (pending_.isEmpty()) pendingFormat_ = Char_Format(s);
    pending_ += ch;
  }

  // Resetting the index to -1 keeps stray characters after the semicolon from overwriting the font
  // just stored.
  void End_Font_Entry() {
    if (fontIndex_ >= 0) fonts_[fontIndex_] = fontName_.trimmed();
    fontName_.clear();
    fontIndex_ = -1;
  }

  // The format goes on the finished paragraph at its end, so alignment or indent words count
  // wherever they stand in it. The new block starts with the same format, because RTF keeps
  // paragraph settings until \pard.
  void Paragraph() {
    if (S().dest != Dest::Text) return;
    Flush();
    cursor_.setBlockFormat(Block_Format(S().para));
    cursor_.insertBlock(Block_Format(S().para), Char_Format(S()));
  }

  void Flush() {
    if (pending_.isEmpty()) return;
    cursor_.insertText(pending_, pendingFormat_);
    pending_.clear();
  }

  // Builds the format for text in this state. It is not a pure lookup: the first call for a field
  // also gives that field its id.
  QTextCharFormat Char_Format(const State& s) {
    const CharProps& c = s.chr;
    QTextCharFormat f;
    const int font = c.font >= 0 ? c.font : defaultFont_;
    const auto it = fonts_.find(font);
    // A font number missing from the table leaves the family unset, so the document's default font
    // applies.
    if (it != fonts_.end() && !it->second.isEmpty()) f.setFontFamilies({it->second});
    f.setFontPointSize(c.halfPoints / 2.0);
    f.setFontWeight(c.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(c.italic);
    f.setUnderlineStyle(c.underline == 0 ? QTextCharFormat::NoUnderline
                        : c.underline == 1 ? QTextCharFormat::SingleUnderline
                                           : QTextCharFormat::DashUnderline);
    if (c.underline == 2) f.setProperty(Underline_Style_2, true);
    // Index 0 and indexes beyond the table set no colour, nor does an empty table entry.
    if (c.fore > 0 && c.fore < int(colours_.size()) && colours_[c.fore].isValid()) f.setForeground(colours_[c.fore]);
    if (c.back > 0 && c.back < int(colours_.size()) && colours_[c.back].isValid()) f.setBackground(colours_[c.back]);
    if (s.field >= 0 && s.field < int(fields_.size())) {
      FieldCtx& fc = fields_[s.field];
      // A stored id is kept if no earlier field took it; otherwise the counter moves to the next
      // free number. Two fields that both store 5 become 5 and 1.
      if (fc.id == 0) {
        if (fc.stored > 0 && !usedFieldIds_.contains(fc.stored)) {
          fc.id = fc.stored;
        } else {
          do ++fieldIds_;
          while (usedFieldIds_.contains(fieldIds_));
          fc.id = fieldIds_;
        }
        usedFieldIds_.insert(fc.id);
      }
      f.setProperty(Field_Id, fc.id);
      f.setProperty(Field_Kind, fc.kind);
      f.setProperty(Field_Group, fc.group);
      f.setProperty(Field_Data, fc.inst);
      f.setProperty(Field_Link, fc.link);
    }
    return f;
  }

  // Converts twips to pixels: \li720 becomes a left margin of 720 / 15 = 48.
  static QTextBlockFormat Block_Format(const ParaProps& p) {
    QTextBlockFormat b;
    b.setAlignment(p.align);
    b.setLeftMargin(p.left / double(kTwipsPerPixel));
    b.setRightMargin(p.right / double(kTwipsPerPixel));
    b.setTextIndent(p.first / double(kTwipsPerPixel));
    return b;
  }

  // The owner is the object whose group encloses the picture, or -1 for a picture standing alone,
  // which Place_Object then gives default object properties.
  void Place_Picture(const State& closing) {
    const PictCtx& pc = picts_[closing.pict];
    const QByteArray bytes = QByteArray::fromHex(pc.hex);
    const int owner = closing.object;
    if (owner >= 0 && objects_[owner].placed) return;  // one picture per object
    Place_Object(owner, &pc, bytes);
  }

  // Inserts one object replacement character whose image format carries all that Writer needs. The
  // picture is null for an object that closes without one.
  void Place_Object(int owner, const PictCtx* pc, const QByteArray& bytes = {}) {
    QTextImageFormat f;
    // Starting from the surrounding character format keeps the field properties, so an object
    // inside a field's shown text stays part of that field.
    f.merge(Char_Format(S()));
    const int id = ++objectIds_;
    // The name ties the inserted character to the image resource added below; the counter keeps it
    // distinct within the document.
    const QString url = QStringLiteral("lumora-object:%1").arg(id);
    f.setName(url);
    f.setProperty(Object_Id, id);
    // Sizes in twips, worked out in floating point: the words' numbers may be
    // anything a file holds, and their products must not overflow.
    double wTw = 0, hTw = 0;
    if (owner >= 0) {
      ObjectCtx& o = objects_[owner];
      o.placed = true;
      f.setProperty(Object_Name, o.name.trimmed());
      f.setProperty(Object_Type, o.type);
      f.setProperty(Object_Kind, o.kind);
      f.setProperty(Object_Data, o.data);
      wTw = o.width;
      hTw = o.height;
    } else {
      f.setProperty(Object_Name, QString());
      f.setProperty(Object_Type, 2);
      f.setProperty(Object_Kind, 0);
      f.setProperty(Object_Data, QString());
    }
    QImage image;
    if (pc) {
      // Bytes that cannot be decoded leave the image null, yet bytes and format are stored all the
      // same, so the picture data is still there for saving.
      if (!bytes.isEmpty() && !pc->format.isEmpty()) image = QImage::fromData(bytes, pc->format == QLatin1String("png") ? "PNG" : "JPEG");
      f.setProperty(Picture_Bytes, bytes);
      f.setProperty(Picture_Format, pc->format);
      // The picture's goal size wins over the object's own: a goal of 3000 twips at 50 percent
      // gives 1500 twips, or 100 pixels. Without a goal the decoded image's pixels are used, and
      // without either the object's size stands.
      if (pc->goalw > 0 && pc->goalh > 0) {
        wTw = std::trunc(double(pc->goalw) * pc->scalex / 100);
        hTw = std::trunc(double(pc->goalh) * pc->scaley / 100);
      } else if (!image.isNull()) {
        wTw = std::trunc(double(image.width()) * kTwipsPerPixel * pc->scalex / 100);
        hTw = std::trunc(double(image.height()) * kTwipsPerPixel * pc->scaley / 100);
      }
    }
    if (!image.isNull()) doc_.addResource(QTextDocument::ImageResource, QUrl(url), image);
    f.setWidth(wTw / double(kTwipsPerPixel));
    f.setHeight(hTw / double(kTwipsPerPixel));
    Flush();
    cursor_.insertText(QString(QChar::ObjectReplacementCharacter), f);
  }

  // Held by reference, so the bytes must outlive the reader.
  const QByteArray& in_;
  QTextDocument& doc_;
  QTextCursor cursor_;
  qsizetype pos_ = 0;
  std::vector<State> stack_;
  bool starred_ = false;
  bool done_ = false;
  // Text not yet in the document, all of it sharing pendingFormat_.
  QString pending_;
  QTextCharFormat pendingFormat_;
  std::map<int, QString> fonts_;
  int fontIndex_ = -1, defaultFont_ = 0;
  QString fontName_;
  std::vector<QColor> colours_;
  int red_ = 0, green_ = 0, blue_ = 0;
  bool colourSeen_ = false;
  std::vector<FieldCtx> fields_;
  int fieldIds_ = 0;
  QSet<int> usedFieldIds_;
  std::vector<ObjectCtx> objects_;
  int objectIds_ = 0;
  std::vector<PictCtx> picts_;
};

// Writes one UTF-16 unit so that Reader gives the same unit back. The space after \tab and \line
// is the delimiter that Reader consumes, not text.
void Append_Escaped_Char(QByteArray& out, QChar ch) {
  const char16_t u = ch.unicode();
  switch (u) {
    case '\\': out += "\\\\"; return;
    case '{': out += "\\{"; return;
    case '}': out += "\\}"; return;
    case '\t': out += "\\tab "; return;
    case 0x2028: out += "\\line "; return;
    case 0x00A0: out += "\\~"; return;
    case 0x2011: out += "\\_"; return;
    default: break;
  }
  if (u >= 0x20 && u < 0x7F) {
    out += char(u);
  } else if (Is_Ansi_Representable(ch)) {
    // Padded to two digits because Hex_Value(2) expects exactly two: code 11 is written as \'0b.
    out += "\\'" + QByteArray::number(Ansi_Code(ch), 16).rightJustified(2, '0');
  } else {
    out += "\\u" + QByteArray::number(qint16(u)) + '?';
  }
}

QByteArray Escape_Plain(const QString& text) {
  QByteArray out;
  out.reserve(text.size() + 8);
  for (QChar ch : text) Append_Escaped_Char(out, ch);
  return out;
}

// Font and colour tables grow as runs are formatted, so one Writer serves one Run.
class Writer {
 public:
  explicit Writer(const QTextDocument& doc) : doc_(doc) {}

  QByteArray Run() {
    QByteArray body;
    // Id of the field whose group is open in the output, 0 when none is.
    int openField = 0;
    bool firstBlock = true;
    for (QTextBlock block = doc_.begin(); block.isValid(); block = block.next()) {
      if (!firstBlock) {
        // A field's braces are closed before \par, so groups do not reach across paragraphs; if
        // the field goes on, the next block opens a group with the same id. \par stands between
        // blocks, which keeps reading from adding an empty paragraph at the end.
        if (openField) { body += "}}"; openField = 0; }
        body += "\\par\n";
      }
      firstBlock = false;
      body += Para(block.blockFormat());
      for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment frag = it.fragment();
        const QTextCharFormat f = frag.charFormat();
        const int fid = f.intProperty(Field_Id);
        // Neighbouring fragments with the same id share one field group, so a format change inside
        // a field does not split it. The two closing braces end \fldrslt and \field.
        if (fid != openField) {
          if (openField) body += "}}";
          openField = fid;
          if (fid) {
            body += "{\\field{\\*\\fldinst{" + Escape_Plain(f.stringProperty(Field_Data)) + "}";
            // Written inside the \fldinst group because Reader accepts \lumid there. Kind and
            // group are left out when 0, the value Reader starts from.
            body += "\\lumid" + QByteArray::number(fid) + ' ';
            if (f.intProperty(Field_Kind)) body += "\\lumkind" + QByteArray::number(f.intProperty(Field_Kind)) + ' ';
            if (f.intProperty(Field_Group)) body += "\\lumgroup" + QByteArray::number(f.intProperty(Field_Group)) + ' ';
            if (!f.stringProperty(Field_Link).isEmpty())
              body += "{\\*\\lumlink " + Escape_Plain(f.stringProperty(Field_Link)) + "}";
            body += "}{\\fldrslt ";
          }
        }
        if (f.isImageFormat()) {
          // A fragment may hold several equal images side by side, one character for each, so the
          // object is written once per character.
          for (int i = 0; i < frag.length(); ++i) body += Object(f.toImageFormat());
        } else {
          body += Run_Format(f);
          body += Escape_Plain(frag.text());
        }
      }
    }
    if (openField) body += "}}";

    // Assembled last, since the body has by now collected its fonts and colours. \deff0 names the
    // first font the body used.
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl";
    for (int i = 0; i < fonts_.size(); ++i)
      out += "{\\f" + QByteArray::number(i) + "\\fnil " + Escape_Plain(fonts_[i]) + ";}";
    // The lone semicolon is the empty entry 0, which is why Colour_Index counts from 1.
    out += "}\n{\\colortbl;";
    for (const QColor& c : colours_)
      out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue" +
             QByteArray::number(c.blue()) + ';';
    out += "}\n";
    out += body;
    out += "}\n";
    return out;
  }

 private:
  int Font_Index(const QString& family) {
    int i = fonts_.indexOf(family);
    if (i < 0) { fonts_.push_back(family); i = int(fonts_.size()) - 1; }
    return i;
  }

  // Compares opaque RGB values, so colours that differ just in transparency share an entry. The
  // first colour stored gets number 1.
  int Colour_Index(const QColor& c) {
    const QColor plain = c.toRgb();
    for (int i = 0; i < colours_.size(); ++i)
      if (colours_[i].rgb() == plain.rgb()) return i + 1;
    colours_.push_back(plain);
    return int(colours_.size());
  }

  // Begins with \pard, so nothing carries over from the paragraph before and default values, left
  // alignment among them, need no word.
  static QByteArray Para(const QTextBlockFormat& b) {
    QByteArray out = "\\pard";
    const Qt::Alignment a = b.alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignHCenter) out += "\\qc";
    else if (a & Qt::AlignRight) out += "\\qr";
    else if (a & Qt::AlignJustify) out += "\\qj";
    auto twips = [](double px) { return QByteArray::number(qRound(px * kTwipsPerPixel)); };
    if (b.leftMargin() != 0) out += "\\li" + twips(b.leftMargin());
    if (b.rightMargin() != 0) out += "\\ri" + twips(b.rightMargin());
    if (b.textIndent() != 0) out += "\\fi" + twips(b.textIndent());
    return out + ' ';
  }

  // Begins with \plain and then states the run's whole format, so a run does not depend on the one
  // before it. The closing space separates the last word from the text.
  QByteArray Run_Format(const QTextCharFormat& f) {
    QByteArray out = "\\plain";
    const QStringList families = f.fontFamilies().toStringList();
    if (!families.isEmpty()) out += "\\f" + QByteArray::number(Font_Index(families.first()));
    // Half points, rounded: 10.5 points become \fs21.
    if (f.hasProperty(QTextFormat::FontPointSize))
      out += "\\fs" + QByteArray::number(qRound(f.fontPointSize() * 2));
    if (f.fontWeight() >= QFont::DemiBold) out += "\\b";
    if (f.fontItalic()) out += "\\i";
    // Tested before the ordinary underline, because a double underline has an underline style set
    // as well and would be written as single.
    if (f.boolProperty(Underline_Style_2)) out += "\\uldb";
    else if (f.underlineStyle() != QTextCharFormat::NoUnderline || f.fontUnderline()) out += "\\ul";
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
      out += "\\cf" + QByteArray::number(Colour_Index(f.foreground().color()));
    if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
      out += "\\cb" + QByteArray::number(Colour_Index(f.background().color()));
    return out + ' ';
  }

  // Writes the object's properties and, when it has picture bytes and a format, the picture as its
  // \result. Reader puts these back together in Place_Object.
  QByteArray Object(const QTextImageFormat& f) {
    QByteArray out = "{\\object";
    const auto wTw = QByteArray::number(qRound(f.width() * kTwipsPerPixel));
    const auto hTw = QByteArray::number(qRound(f.height() * kTwipsPerPixel));
    out += "\\objw" + wTw + "\\objh" + hTw;
    out += "\\lumtype" + QByteArray::number(f.intProperty(Object_Type));
    out += "\\lumkind" + QByteArray::number(f.intProperty(Object_Kind));
    out += "{\\*\\objname " + Escape_Plain(f.stringProperty(Object_Name)) + "}";
    if (!f.stringProperty(Object_Data).isEmpty()) out += "{\\*\\lumdata " + Escape_Plain(f.stringProperty(Object_Data)) + "}";
    const QByteArray bytes = f.property(Picture_Bytes).toByteArray();
    const QString format = f.stringProperty(Picture_Format);
    if (!bytes.isEmpty() && !format.isEmpty()) {
      out += "{\\result{\\pict" + QByteArray(format == QLatin1String("png") ? "\\pngblip" : "\\jpegblip");
      // The goal is the size as shown, with any scaling already worked in. No scale words are
      // written, so reading takes 100 percent and does not scale twice.
      out += "\\picwgoal" + wTw + "\\pichgoal" + hTw + "\n";
      const QByteArray hex = bytes.toHex();
      // Broken into lines of 128 digits, or 64 bytes; Reader passes over the line ends.
      for (qsizetype i = 0; i < hex.size(); i += 128) out += hex.mid(i, 128) + '\n';
      out += "}}";
    }
    return out + "}";
  }

  const QTextDocument& doc_;
  QStringList fonts_;
  QList<QColor> colours_;
};

}  // namespace

// Replaces the document's whole content. Undo is off while it fills, so the loading cannot be
// undone step by step, and the former setting is put back at the end.
void Read_Rtf(const QByteArray& bytes, QTextDocument& doc) {
  const bool undo = doc.isUndoRedoEnabled();
  doc.setUndoRedoEnabled(false);
  doc.clear();
  // White space ahead of the signature does not stop the bytes from being taken as RTF.
  int start = 0;
  while (start < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[start]))) ++start;
  if (bytes.mid(start, 5) == "{\\rtf") {
    Reader(bytes, doc).Run();
  } else {
    // Not formatted: the bytes are the text itself.
    QString text = Ansi_To_Text(bytes);
    // CR LF pairs go first; replacing lone CRs before them would turn each pair into two line
    // breaks. Each remaining line feed starts a new paragraph when inserted.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QChar('\r'), QChar('\n'));
    QTextCursor(&doc).insertText(text);
  }
  doc.setUndoRedoEnabled(undo);
}

QByteArray Write_Rtf(const QTextDocument& doc) { return Writer(doc).Run(); }

QByteArray Rtf_Escape(const QString& text) {
  QString t = text;
  t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  t.replace(QChar('\r'), QChar('\n'));
  QByteArray out;
  for (QChar ch : t) {
    if (ch == '\n' || ch == QChar::ParagraphSeparator) out += "\\par ";
    else Append_Escaped_Char(out, ch);
  }
  return out;
}

}  // namespace platform
