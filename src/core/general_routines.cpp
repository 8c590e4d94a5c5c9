/*
 * Holds stateless text and path helpers beside routines that work on shared globals. Font fitting
 * and word finding set up a measuring label and read back the size it takes for each trial
 * caption. The type lookup depends on the table that Init_Exercise_Types fills, so that must run
 * first. The mouse pointer code remembers whether its own override is active, and variant addition
 * chooses between joining, whole-number and floating-point sums.
 */
#include "core/general_routines.h"

#include "core/text_files.h"
#include "platform/ansi.h"
#include "platform/key_toggles.h"
#include "platform/paths.h"
#include "platform/text_measure.h"
#include "platform/vb.h"

#include <QApplication>
#include <QCursor>
#include <QFileInfo>
#include <QFont>

#include <cmath>
#include <limits>

using platform::VbArray;
using platform::VbError;

// The position in the list is the type number that Exercise_Form_Name switches on, so the order
// must not change: "Sanelu" is third and type 3 opens frmSanelu.
void Init_Exercise_Types() {
  static const char* const names[] = {"Osuma",     "Ristikko",      "Sanelu",       "Järjestys",
                                      "Yhdistely", "Aukko",         "Cloze",        "Valinta",
                                      "Muunnos",   "Sääntö",        "Tripla",       "Kuvasana",
                                      "Piilosana", "Kumman kuulet", "Tutustuminen", "Isokuva",
                                      "Dialogi",   "L/K ymmärtäminen"};
  Exercise_Type_Codes.ReDim(1, 18);
  for (int i = 1; i <= 18; ++i) Exercise_Type_Codes[i] = QString::fromUtf8(names[i - 1]);
}

std::int16_t Exercise_Type_Number(const QString& name) {
  const QString wanted = name.toLower();
  // The range test makes a lookup before Init_Exercise_Types return -1 instead of reading outside
  // the array. After it, "aukko" gives 6.
  for (int i = 1; i <= 18; ++i)
    if (Exercise_Type_Codes.In_Range(i) && Exercise_Type_Codes[i].toLower() == wanted) return static_cast<std::int16_t>(i);
  return -1;
}

void Measuring_Label::Set_Caption(const QString& caption) {
  Caption = caption;
  if (Auto_Size) Measure();
}

void Measuring_Label::Measure() {
  QFont font(Font_Name);
  // Qt accepts only point sizes above 0, so a size of 0 or less is measured as 1.
  font.setPointSizeF(Font_Size > 0 ? Font_Size : 1);
  font.setBold(Font_Bold);
  font.setItalic(Font_Italic);
  const QSize size = platform::Current_Text_Measure().Label_Size(Caption, font, Border_Style);
  Width = size.width();
  Height = size.height();
}

// Bisects between a size taken as fitting and one taken as too large. If 20 is the largest that
// fits in 8 to 48, it tries 28, 18, 23, 20 and 21 and returns 20. The label is left at the last
// size tried, here 21. When nothing fits, the result is still the smallest size, so a return value
// does not prove a fit.
float Fit_Font_Size(QString text, const QString& fontName, std::int32_t widthLimit, std::int32_t heightLimit,
                    std::int16_t smallest, std::int16_t largest, std::int16_t borderStyle, std::int16_t appearance,
                    bool bold) {
  if (smallest == 0) smallest = 8;
  if (largest == 0) largest = 48;
  Measuring_Label& label = fonttilabel;
  label.Font_Name = fontName;
  label.Border_Style = borderStyle;
  label.Appearance = appearance;
  label.Font_Bold = bold;
  label.Auto_Size = true;
  label.Word_Wrap = false;

  // A bisection over whole sizes: each round narrows low..high, so it ends.
  int low = smallest, high = largest;
  int size = (low + high) / 2;
  do {
    label.Font_Size = static_cast<float>(size);
    label.Set_Caption(text);
    // Reaching a limit exactly already counts as too large.
    if ((widthLimit != 0 && label.Width >= widthLimit) || (heightLimit != 0 && label.Height >= heightLimit))
      high = size;
    else if (high - low > 1)
      low = size;
    size = (low + high) / 2;
  } while (high - low >= 2);
  return static_cast<float>(size);
}

// Finds the word by growing a caption in the helper label word by word until its width reaches x.
// The label's own Width and Height are read as they stand, because setting Auto_Size does not
// measure, so the caller must have them up to date.
QString Word_At_Label_Point(std::int32_t x, std::int32_t y, Measuring_Label& label) {
  Measuring_Label& help = lblAPU;
  help.Font_Size = label.Font_Size;
  help.Font_Bold = label.Font_Bold;
  help.Font_Italic = label.Font_Italic;
  help.Font_Name = label.Font_Name;
  help.Auto_Size = true;
  help.Word_Wrap = false;
  help.Set_Caption(QString());
  label.Auto_Size = true;

  VbArray<QString> words;
  Split_Text(platform::Trim(label.Caption), words, QStringLiteral(" "));
  // A blank caption or a single word ends here with an empty result.
  if (words.UBound() < 1) return QString();

  // Where the first line would break: the second line begins below half the height.
  std::int32_t lineLimit = 0;
  QString caption;
  for (int i = 0; i <= words.UBound(); ++i) {
    caption += words[i];
    if (i < words.UBound()) caption += u' ';
    help.Set_Caption(caption);
    if (help.Width > label.Width) {
      lineLimit = platform::CLng(label.Height / 2.0);
      break;
    }
  }
  // lineLimit stays 0 when everything fits on one line, and then y plays no part. With a label
  // height of 40 the limit is 20, so y = 25 lies on the second line.
  const bool onSecondLine = lineLimit >= 1 && lineLimit < y;

  QString found;
  bool secondStarted = false;
  help.Set_Caption(QString());
  for (int i = 0; i <= words.UBound(); ++i) {
    caption = help.Caption;
    if (!caption.isEmpty()) caption += u' ';
    caption += words[i];
    help.Set_Caption(caption);
    // The word that brings the text to the label's width starts the second line. Measuring
    // restarts from it, so x is then compared with widths counted from the left edge again.
    if (onSecondLine && !secondStarted && help.Width >= label.Width) {
      secondStarted = true;
      help.Set_Caption(words[i]);
    }
    // On the second line, first-line words must not match, even when they reach x. A point beyond
    // the last word leaves the result empty.
    if ((!onSecondLine || secondStarted) && help.Width >= x) {
      found = words[i];
      break;
    }
  }
  return Strip_End_Mark(found);
}

void Split_Text(const QString& text, VbArray<QString>& pieces, const QString& separator) {
  constexpr int kMaxUpper = 10000;
  // An empty separator gives the whole text, untrimmed, as one piece; Qt's split would cut between
  // the characters instead.
  if (platform::Trim(text).isEmpty() || separator.isEmpty()) {
    pieces.ReDim(0, 0);
    pieces[0] = platform::Trim(text).isEmpty() ? QString() : text;
    return;
  }
  // Neighbouring separators keep their empty pieces: "a", two spaces and "b" give three pieces
  // with bounds 0 to 2.
  const QStringList parts = text.split(separator, Qt::KeepEmptyParts, Qt::CaseSensitive);
  // Checked before ReDim, so the caller's array is unchanged when this throws.
  if (parts.size() - 1 > kMaxUpper) throw VbError(VbError::Subscript, "Subscript out of range: more than 10001 pieces");
  pieces.ReDim(0, static_cast<int>(parts.size()) - 1);
  for (int i = 0; i < parts.size(); ++i) pieces[i] = parts[i];
}

bool Path_Exists(QString& path, std::int32_t mode) {
  // Any exception while testing counts as "does not exist", though the caller's path may already
  // have been rewritten.
  try {
    path = platform::To_Slashes(platform::Trim(path));
    if (path.isEmpty()) return false;
    if (mode == 1) {
      if (path.endsWith(u'/') || platform::Is_Drive_Letter_Path(path)) return false;
      const QFileInfo info(platform::Resolve_Path_Case(path));
      return info.isFile() && !info.fileName().startsWith(u'.');
    }
    // The slash is added before the tests below, so the caller's path keeps it even when the
    // answer is false.
    if (!path.endsWith(u'/')) path += u'/';
    if (platform::Is_Drive_Letter_Path(path)) return false;
    return QFileInfo(platform::Resolve_Path_Case(path)).isDir();
  } catch (...) {
    return false;
  }
}

QString Strip_Leading_Article(const QString& phrase, std::int16_t length) {
  if (length < 0) throw VbError(VbError::InvalidCall, "Invalid procedure call: negative length");
  QString result = platform::Trim(phrase);
  // A phrase of one word is only cut to length, so an article standing alone is kept.
  if (!result.contains(u' ')) return result.left(length);
  // The list lower-cased once for as long as it stays the same.
  static QString source, list;
  if (source != Excluded_Words || source.isNull() != Excluded_Words.isNull()) {
    source = Excluded_Words;
    list = Excluded_Words.toLower();
  }
  // Goes from the last space to the first, so the longest listed group wins. With only "the"
  // listed, "the big dog" tries "the big", then "the", and becomes "big dog".
  for (qsizetype space = result.lastIndexOf(u' '); space >= 0; space = result.lastIndexOf(u' ', space - 1)) {
    const QString prefix = result.left(space).toLower();
    // The line breaks on both sides force a whole-entry match, so the first and last entries of
    // Excluded_Words need them too.
    if (list.contains(QStringLiteral("\r\n") + prefix + QStringLiteral("\r\n"))) {
      const QString rest = result.mid(space + 1);
      if (!rest.isEmpty()) result = rest;
      break;
    }
    // A start position of -1 would make lastIndexOf search from the end again, and the loop would
    // not finish.
    if (space == 0) break;
  }
  return result.left(length);
}

bool Is_Accented_Capital(const QString& text) {
  if (text.size() != 1 || !platform::Is_Ansi_Representable(text[0])) return false;
  const int c = platform::Ansi_Code(text[0]);
  // The gaps leave out 198 and 199, 208, and 215 and 216, so Æ, Ç, Ð, × and Ø do not count.
  return (c >= 192 && c <= 197) || (c >= 200 && c <= 207) || (c >= 209 && c <= 214) || (c >= 217 && c <= 221);
}

QString Normalise_Apostrophes(const QString& text) {
  QString out = text;
  // Each replacement is one character for one, so length and positions stay the same.
  for (const QChar c : {platform::Ansi_Char(180), QChar(u'`'), platform::Ansi_Char(146), platform::Ansi_Char(145)})
    out.replace(c, u'\'');
  return out;
}

QString Format_Code(std::int32_t code, std::int32_t flag) {
  if (code < 0 || code > 255) throw VbError(VbError::InvalidCall, "Invalid procedure call: character code");
  QString out = QStringLiteral("#") + platform::Ansi_Char(code);
  // Highest bit first: code 65 with flag 5 gives "#A101". A flag outside 0 to 7 adds no digits.
  if (flag >= 0 && flag <= 7)
    for (int bit = 2; bit >= 0; --bit) out += (flag >> bit) & 1 ? u'1' : u'0';
  return out;
}

namespace {

// The classic pointer numbers as Qt cursors; 0 (and any unknown number) is the default.
bool Pointer_Shape(std::int16_t value, Qt::CursorShape& shape) {
  switch (value) {
    case 1: shape = Qt::ArrowCursor; return true;
    case 2: shape = Qt::CrossCursor; return true;
    case 3: shape = Qt::IBeamCursor; return true;
    case 4: shape = Qt::ArrowCursor; return true;
    case 5: shape = Qt::SizeAllCursor; return true;
    case 6: shape = Qt::SizeBDiagCursor; return true;
    case 7: shape = Qt::SizeVerCursor; return true;
    case 8: shape = Qt::SizeFDiagCursor; return true;
    case 9: shape = Qt::SizeHorCursor; return true;
    case 10: shape = Qt::UpArrowCursor; return true;
    case 11: shape = Qt::WaitCursor; return true;
    case 12: shape = Qt::ForbiddenCursor; return true;
    case 13: shape = Qt::BusyCursor; return true;
    case 14: shape = Qt::WhatsThisCursor; return true;
    case 15: shape = Qt::SizeAllCursor; return true;
    default: return false;
  }
}

bool g_pointer_set = false;  // whether our override is on the cursor stack

}  // namespace

// Keeps at most one override of its own on Qt's cursor stack. Later shapes replace it, so a single
// restore is enough to return to the default. Without a GUI application nothing happens.
void Set_Screen_Mouse_Pointer(std::int16_t value) {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
  Qt::CursorShape shape;
  if (!Pointer_Shape(value, shape)) {
    if (g_pointer_set) QGuiApplication::restoreOverrideCursor();
    g_pointer_set = false;
  } else if (g_pointer_set) {
    QGuiApplication::changeOverrideCursor(QCursor(shape));
  } else {
    QGuiApplication::setOverrideCursor(QCursor(shape));
    g_pointer_set = true;
  }
}

void Set_Mouse_Pointer(std::int16_t value) { Set_Screen_Mouse_Pointer(value); }

bool Key_Is_Toggled(std::int32_t key) {
  constexpr std::int32_t kCapsLock = 20;
  return key == kCapsLock && platform::Current_Key_Toggles().Caps_Lock_On();
}

namespace {

bool Is_Text(const QVariant& v) { return v.typeId() == QMetaType::QString; }
bool Is_Integral(const QVariant& v) {
  // Unsigned long and unsigned long long are not listed, so Add_To_Variant rejects them with a
  // Type mismatch when both values are present.
  switch (v.typeId()) {
    case QMetaType::Bool: case QMetaType::Int: case QMetaType::UInt: case QMetaType::Short:
    case QMetaType::UShort: case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar:
    case QMetaType::Long: case QMetaType::LongLong: return true;
    default: return false;
  }
}
bool Is_Number(const QVariant& v) {
  return Is_Integral(v) || v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}
// True counts as -1 in arithmetic.
long long Whole(const QVariant& v) { return v.typeId() == QMetaType::Bool ? (v.toBool() ? -1 : 0) : v.toLongLong(); }
double Number(const QVariant& v) {
  if (v.typeId() == QMetaType::Bool) return v.toBool() ? -1 : 0;
  if (Is_Text(v)) {
    // A number written either way: with a decimal point or the Finnish comma.
    const QString s = platform::Trim(v.toString());
    bool ok = false;
    double d = s.toDouble(&ok);
    // "3,5" fails the first conversion and is read as 3.5 here.
    if (!ok) d = QString(s).replace(u',', u'.').toDouble(&ok);
    if (!ok) throw VbError(VbError::TypeMismatch, "Type mismatch");
    return d;
  }
  return v.toDouble();
}

}  // namespace

// Settles empty values first, then two texts, then whole numbers, and leaves the rest to floating
// point. Two texts join even when both look like numbers, so "2" and "3" give "23", while "2" and
// the number 3 give 5.
void Add_To_Variant(QVariant& first, const QVariant& second) {
  if (!second.isValid()) {
    // Two empty values add up to the number 0, not to an empty value.
    if (!first.isValid()) first = QVariant(0);
    return;
  }
  if (!first.isValid()) {
    first = second;
    return;
  }
  if (Is_Text(first) && Is_Text(second)) {
    first = first.toString() + second.toString();
    return;
  }
  if (!(Is_Number(first) || Is_Text(first)) || !(Is_Number(second) || Is_Text(second)))
    throw VbError(VbError::TypeMismatch, "Type mismatch");
  if (Is_Integral(first) && Is_Integral(second)) {
    const long long a = Whole(first), b = Whole(second);
    long long sum;
    // A sum keeps the int type while it fits: 2147483647 + 1 becomes a 64-bit 2147483648. Only a
    // sum beyond 64 bits falls through to the floating-point addition below.
    if (!__builtin_add_overflow(a, b, &sum)) {
      if (sum >= std::numeric_limits<int>::min() && sum <= std::numeric_limits<int>::max())
        first = QVariant(static_cast<int>(sum));
      else
        first = QVariant(sum);
      return;
    }
  }
  first = QVariant(Number(first) + Number(second));
}

QString Strip_End_Mark(QString& text) {
  if (!text.isEmpty()) {
    const QChar last = text.back();
    // Only one mark goes: "Ei?!" becomes "Ei?".
    if (last == u'?' || last == u'!' || last == u'.' || last == u',') text.chop(1);
  }
  return text;
}
