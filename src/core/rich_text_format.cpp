#include "core/rich_text_format.h"

#include "platform/text_control.h"

#include <cmath>

namespace {

constexpr int kFindFlags = 16;

bool Ends_With_Line_End(const QString& s, bool tabToo) {
  if (s.isEmpty()) return false;
  const QChar c = s.back();
  return c == QChar('\n') || c == QChar('\r') || c == QChar('\v') || (tabToo && c == QChar('\t'));
}

// Takes the line end after the marker into the selection. A marker that ends
// the text has none: its selection never grows, and stepping back would leave
// the marker's last character behind, so it is never cut below the marker.
void Widen_Over_Line_End(platform::TextControl& t) {
  const long marker = t.SelLength();
  for (int i = 0; i < 4; ++i) {
    t.SetSelLength(t.SelLength() + 1);
    if (Ends_With_Line_End(t.SelText(), false)) break;
  }
  for (int i = 0; i < 4; ++i) {
    if (!Ends_With_Line_End(t.SelText(), true)) {
      t.SetSelLength(t.SelLength() - 1);
      break;
    }
    t.SetSelLength(t.SelLength() + 1);
  }
  if (t.SelLength() < marker) t.SetSelLength(marker);
}

void Put_Field(platform::TextControl& t, const QString& search, const QString& replacement, std::int16_t fieldKind,
               const QString& fieldData) {
  t.FieldInsert(search);
  const int id = t.FieldCurrent();
  t.SetFieldKind(id, fieldKind == -1 ? 2 : 1);
  t.SetFieldData(id, fieldData);
  t.SetFieldText(replacement);
}

}  // namespace

void Format_Rich_Text_Ranges(platform::TextControl& t, const QString& search, const QString& replacement,
                             std::int16_t mode, std::int16_t reach, std::int16_t& fieldKind, std::int32_t& colour,
                             std::int16_t& closing, const QString& fieldData, std::int16_t lineEnd,
                             std::int16_t switchB) {
  t.SetFormatSelection(true);
  if (reach == -1) {
    // Each pass finds the marker from the start again; a replacement that holds
    // the marker itself would be found for ever, so then one pass is all.
    const bool once = replacement.contains(search);
    for (;;) {
      const long position = t.Find(search, 0, kFindFlags);
      if (lineEnd != 0 && position != -1) Widen_Over_Line_End(t);
      const long noted = t.ForeColor();
      if (position == -1) break;
      if (mode != -1) {
        if (switchB == -1) t.SetFontBold(true);
        t.SetForeColor(colour != 0 ? colour : noted);
        t.SetSelText(replacement);
      } else {
        Put_Field(t, search, replacement, fieldKind, fieldData);
      }
      if (once || search.isEmpty()) break;
    }
  } else {
    long position;
    if (search.size() < 100) {
      position = t.Find(search, 0, kFindFlags);
    } else {
      position = t.Find(search.left(10), 0, kFindFlags);
      if (position != -1) t.SetSelLength(search.size());
    }
    if (position == -1) return;
    const long noted = t.ForeColor();
    if (lineEnd != 0) Widen_Over_Line_End(t);
    if (t.SelLength() > 0) {
      if (mode == -1) {
        if (colour != 0) t.SetForeColor(colour);
        if (closing == -1) t.SetFontUnderline(1);
        if (switchB == -1) t.SetFontBold(true);
        Put_Field(t, search, replacement, fieldKind, fieldData);
      } else {
        if (switchB == -1) t.SetFontBold(true);
        const long use = colour != 0 ? colour : noted;
        t.SetForeColor(use);
        const long start = t.SelStart();
        t.SetSelText(replacement);
        t.SetSelStart(start);
        t.SetSelLength(replacement.size());
        t.SetForeColor(use);
      }
    }
  }
  if (colour != 0) t.SetForeColor(colour);
  if (closing == -1) t.SetFontUnderline(1);
  if (switchB == -1) t.SetFontBold(true);
  t.SetSelLength(0);
}

void Replace_Marker_With_Tabs(platform::TextControl& t, QString& marker, std::int16_t& count) {
  QString font;
  if (t.Find(marker, 1, kFindFlags) != -1) {
    font = t.FontName();
    t.SetSelLength(t.SelLength() + 1);
  }
  for (int i = 0; i < count; ++i) {
    t.SetFontName(font);
    t.SetFontUnderline(0);
    t.SetSelText(QStringLiteral("\t"));
    t.SetFontUnderline(1);
  }
}

void Format_Feedback_Text(platform::TextControl& t, const QString& text) {
  t.SetText(text);
  const long room = long(t.height()) * 15 - long(t.y()) * 15;
  constexpr double smallest = 9;
  const double start = t.FontSize();
  auto height_at = [&](double size) {
    if (t.FontSize() != size) {
      t.SetFormatSelection(false);
      t.SetFontSize(size);
      t.SetFormatSelection(true);
    }
    return t.TextHeight();
  };
  // The largest size a whole point at a time below the start, down to the
  // first at or below the smallest, at which the text fits: halving the
  // sizes left lays the text out five times or so, not once a point.
  if (start > smallest && height_at(start) > room) {
    const int last = static_cast<int>(std::ceil(start - smallest));
    int found = last, low = 1, high = last;
    while (low <= high) {
      const int mid = (low + high) / 2;
      if (height_at(start - mid) <= room) found = mid, high = mid - 1;
      else low = mid + 1;
    }
    height_at(start - found);
  }
  t.SetSelLength(0);
}
