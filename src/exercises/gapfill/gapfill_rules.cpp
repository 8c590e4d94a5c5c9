/*
 * Answers questions about the gap table and the loaded exercise record without touching the text
 * control: which gap holds a position, which one comes next, how ranges move after an edit, and
 * which clip belongs to an answer. List_Open_Gaps derives text order and item numbers from the
 * table, and must run again when gaps are added, retired or moved past each other.
 * Shift_Ranges_After_Edit keeps the places in step with the text, and the searches rely on that.
 * The last functions are plain arithmetic for blanks, zoom and scrolling.
 */
#include "exercises/gapfill/gapfill_rules.h"

#include "core/display_settings.h"
#include "core/general_routines.h"
#include "core/ini_settings.h"
#include "core/program_settings.h"
#include "exercise/exercise_loaders.h"
#include "exercise/sentence_checker.h"
#include "platform/vb.h"

#include <algorithm>
#include <limits>

namespace {

// A value out of range stops at the nearest limit instead of wrapping: 40000 becomes 32767, not a
// negative place.
std::int16_t Saturate16(long long v) {
  return static_cast<std::int16_t>(std::clamp<long long>(v, std::numeric_limits<std::int16_t>::min(),
                                                         std::numeric_limits<std::int16_t>::max()));
}

std::int32_t Saturate32(long long v) {
  return static_cast<std::int32_t>(std::clamp<long long>(v, std::numeric_limits<std::int32_t>::min(),
                                                         std::numeric_limits<std::int32_t>::max()));
}

bool Is_Listed_Open(const Gap_Field& f) { return f.Closed == 0 && f.Answered_Right == 0; }

template <class Table>
void Shift_Table(Table& t, long p, long d) {
  // An edit inside a range or at either end changes its length, and an edit before it moves it
  // whole. With p = 10 and d = 2, the range 5 to 10 becomes 5 to 12, and 11 to 15 becomes 13 to
  // 17.
  for (int i = t.LBound(); i <= t.UBound(); ++i) {
    auto& r = t[i];
    if (r.Start <= p && p <= r.End) r.End = Saturate16(r.End + d);
    else if (p < r.Start) {
      r.Start = Saturate16(r.Start + d);
      r.End = Saturate16(r.End + d);
    }
  }
}

}  // namespace

std::int16_t Read_Gap_Config(std::int16_t mode, const QString& key) {
  const QString section = Gap_Mode_Section(mode);
  if (section.isEmpty()) return 0;
  const QString value = Read_Ini_Key(section, key, Data_Folder + QStringLiteral("Aukkocfg.ini"));
  return platform::Val(value) != 0 ? -1 : 0;
}

// The display setting decides first: 1 numbers the gaps, 0 does not. Other values leave it to the
// exercise, whose option 2 hands the choice on to Numbering_Default.
std::int16_t Gap_Option(std::int16_t mode) {
  const std::int16_t setting = Display_Settings.Number_Items;
  if (setting == 1) return -1;
  if (setting == 0) return 0;
  if (mode < 0 || mode > 6) return 0;
  auto& options = Current_Exercise_Record.Settings.Family_Options;
  // Modes 0 and 1 form family 0, modes 2 to 4 family 1, modes 5 and 6 family 2. Mode 3 therefore
  // reads place 1 of family 1.
  const int family = mode <= 1 ? 0 : mode <= 4 ? 1 : 2;
  const int inFamily = mode <= 1 ? mode : mode <= 4 ? mode - 2 : mode - 5;
  if (!options.In_Range(family)) return 0;
  const std::int16_t option = options[family].Numbering_Option(inFamily);
  if (option == 1) return -1;
  if (option == 2) return Numbering_Default;
  return 0;
}

// With the overrides as Reset_Gap_Engine leaves them, only the first flag excludes an item,
// because the second override is on.
bool Gap_Item_Excluded(const Gap_Item& item) {
  return (item.Exclusion_Flag_1 == 1 && !Gap_Exclusion_Override_1) ||
         (item.Exclusion_Flag_2 == 1 && !Gap_Exclusion_Override_2);
}

// "o#12%5" gives 12 and a bare "7" gives 7. A "%" that stands before the "#", or without one,
// gives 0.
std::int16_t Parse_Hash_Number(const QString& code) {
  const qsizetype h = code.indexOf(u'#');
  const qsizetype p = code.indexOf(u'%');
  double value = 0;
  if (h >= 0) {
    const QString after = code.mid(h + 1);
    value = platform::Val(p > h ? code.mid(h + 1, p - h - 1) : after);
    if (p >= 0 && p < h) value = 0;
  } else if (p < 0) {
    value = platform::Val(code);
  }
  return Saturate16(static_cast<long long>(platform::Round(value)));
}

std::int16_t Gap_Is_Open(int record) {
  if (!Gap_Fields.In_Range(record)) return 0;
  return Gap_Fields[record].Closed != -1 ? -1 : 0;
}

// Outside mode 5 the caret at Start is still outside the gap: for a gap from 10 to 15, positions
// 11 to 15 count. Closed records are not passed over, and where ranges overlap the lowest record
// number wins.
std::int16_t Gap_At_Position(long position) {
  for (int i = 1; i <= Gap_Fields.UBound(); ++i) {
    const Gap_Field& f = Gap_Fields[i];
    const bool inside = Gap_Mode == 5 ? (f.Start <= position && position <= f.End)
                                      : (f.Start < position && position <= f.End);
    if (inside) return static_cast<std::int16_t>(i);
  }
  return 0;
}

// The first pass wants a start strictly after this gap's, and the second takes the earliest start
// of all. With open gaps at 10, 40 and 70, the one after 70 is the one at 10. A gap that is the
// only open one gets itself back, so callers can't take a result other than 0 as a different gap.
std::int16_t Next_Open_Gap(int gap) {
  const long from = Gap_Fields.In_Range(gap) ? Gap_Fields[gap].Start : 0;
  int best = 0;
  long bestStart = 100000;
  for (int i = 1; i <= Gap_Fields.UBound(); ++i) {
    const Gap_Field& f = Gap_Fields[i];
    if (Is_Listed_Open(f) && f.Start > from && f.Start < bestStart) best = i, bestStart = f.Start;
  }
  if (best == 0) {
    for (int i = 1; i <= Gap_Fields.UBound(); ++i) {
      const Gap_Field& f = Gap_Fields[i];
      if (Is_Listed_Open(f) && f.Start < bestStart) best = i, bestStart = f.Start;
    }
  }
  return static_cast<std::int16_t>(best);
}

std::int16_t Previous_Open_Gap(int gap) {
  const long from = Gap_Fields.In_Range(gap) ? Gap_Fields[gap].Start : 0;
  int best = 0;
  long bestStart = 0;
  // Runs from the last record down, so of several gaps with the same start the highest number is
  // returned, where Next_Open_Gap returns the lowest.
  for (int i = Gap_Fields.UBound(); i >= 1; --i) {
    const Gap_Field& f = Gap_Fields[i];
    if (Is_Listed_Open(f) && f.Start < from && f.Start > bestStart) best = i, bestStart = f.Start;
  }
  if (best == 0) {
    for (int i = Gap_Fields.UBound(); i >= 1; --i) {
      const Gap_Field& f = Gap_Fields[i];
      if (Is_Listed_Open(f) && f.Start > bestStart) best = i, bestStart = f.Start;
    }
  }
  return static_cast<std::int16_t>(best);
}

std::int16_t Add_Gap(const QString& text, std::int32_t start) {
  int used = 0;
  for (int i = 1; i <= Gap_Fields.UBound(); ++i)
    if (static_cast<long long>(Gap_Fields[i].Start) + Gap_Fields[i].End == 0) {
      used = i;
      break;
    }
  if (used == 0) {
    // Record 0 has to exist before the table grows, so that the first gap becomes number 1.
    if (!Gap_Fields.Allocated() || Gap_Fields.Empty()) Gap_Fields.ReDim(0, 0);
    Gap_Fields.ReDim_Preserve(Gap_Fields.UBound() + 1);
    used = Gap_Fields.UBound();
  }
  // Only the place, the text and Closed are set here; a reused record keeps its other fields. End
  // is the place after the last character: five characters at 20 give 20 to 25.
  Gap_Field& f = Gap_Fields[used];
  f.Start = start;
  f.End = Saturate32(static_cast<long long>(start) + text.size());
  f.Answer_Text = text;
  f.Closed = 0;
  return static_cast<std::int16_t>(used);
}

void List_Open_Gaps() {
  auto& items = Current_Exercise_Record.Items;
  std::vector<std::int16_t> listed;
  for (int k = 1; k <= Gap_Fields.UBound() && int(listed.size()) < Open_Gap_List_Limit; ++k) {
    // Answered_Right is not looked at, so a gap answered right keeps its place and number as long
    // as Closed does not become -1.
    if (!Gap_Is_Open(k)) continue;
    if (items.In_Range(k)) {
      // An item with a leading value is left out of the list and is given no number in this pass.
      if (items[k].Leading_Value != 0) continue;
      items[k].Order_Number() = static_cast<std::int16_t>(listed.size() + 1);
    }
    listed.push_back(static_cast<std::int16_t>(k));
  }
  // Text order; equal starts keep their table order.
  std::stable_sort(listed.begin(), listed.end(),
                   [](std::int16_t a, std::int16_t b) { return Gap_Fields[a].Start < Gap_Fields[b].Start; });
  Open_Gap_List.ReDim(0, static_cast<int>(listed.size()));
  for (std::size_t i = 0; i < listed.size(); ++i) Open_Gap_List[int(i) + 1] = listed[i];

  std::int16_t number = 0;
  for (int k = 1; k <= Open_Gap_List.UBound(); ++k) {
    const int g = Open_Gap_List[k];
    if (Gap_Mode != 5) {
      if (items.In_Range(g)) items[g].Order_Number() = static_cast<std::int16_t>(k);
    } else if (Gap_Fields[g].Code.contains(u'o', Qt::CaseInsensitive)) {
      // In mode 5 only records with an "o" in the code are counted, and the number goes to the
      // item named after the "#". If "o#3" is the second such record in the text, item 3 gets
      // number 2.
      ++number;
      const int item = Parse_Hash_Number(Gap_Fields[g].Code);
      if (items.In_Range(item) && item >= 1) items[item].Order_Number() = number;
    }
  }
}

std::int16_t Find_Range_At_Caret(int kind, long position) {
  const Exercise_Ranges& r = Current_Exercise_Record.Ranges;
  // For an unknown kind the upper bound stays 0, so the loop never runs and the answer is 0.
  int lower = 1, upper = 0;
  if (kind == 1) upper = std::min<int>(r.First_Range_Count, r.First_Ranges.UBound());
  else if (kind == 3) upper = r.Clip_Ranges.UBound();
  else if (kind == 5) upper = std::min<int>(r.Link_Range_Count, r.Link_Ranges.UBound());
  for (int i = lower; i <= upper; ++i)
    if (Range_Bound(kind, i, 1) <= position && position <= Range_Bound(kind, i, 0)) return static_cast<std::int16_t>(i);
  return 0;
}

std::int32_t Range_Bound(int kind, int entry, int which) {
  const Exercise_Ranges& r = Current_Exercise_Record.Ranges;
  auto bound = [&](const auto& table) -> std::int32_t {
    if (!table.In_Range(entry)) return 0;
    return which == 1 ? table[entry].Start : table[entry].End;
  };
  if (kind == 1) return bound(r.First_Ranges);
  if (kind == 3) return bound(r.Clip_Ranges);
  if (kind == 5) return bound(r.Link_Ranges);
  return 0;
}

void Shift_Clip_Ranges(long p, long d) { Shift_Table(Current_Exercise_Record.Ranges.Clip_Ranges, p, d); }
void Shift_Link_Ranges(long p, long d) { Shift_Table(Current_Exercise_Record.Ranges.Link_Ranges, p, d); }

void Shift_Ranges_After_Edit(long p, long before, long after) {
  const long d = after - before;
  if (d == 0) return;
  Exercise_Ranges& r = Current_Exercise_Record.Ranges;
  // The range holding p is looked up before anything moves. Only entries after it are shifted, so
  // First_Ranges must lie in text order.
  const int g = Find_Range_At_Caret(1, p);
  if (g != 0) r.First_Ranges[g].End = Saturate16(r.First_Ranges[g].End + d);
  const int count = std::min<int>(r.First_Range_Count, r.First_Ranges.UBound());
  for (int i = g + 1; i <= count; ++i) {
    if (!r.First_Ranges.In_Range(i)) continue;
    Text_Range& f = r.First_Ranges[i];
    if (f.Start >= p && f.End >= p) {
      f.Start = Saturate16(f.Start + d);
      f.End = Saturate16(f.End + d);
    }
  }
  Shift_Clip_Ranges(p, d);
  Shift_Link_Ranges(p, d);

  for (int i = 1; i <= Gap_Fields.UBound(); ++i) {
    Gap_Field& f = Gap_Fields[i];
    // A record whose places are both 0 was never put in the text and must stay so, since Add_Gap
    // takes it for a free one.
    if (static_cast<long long>(f.Start) + f.End <= 0) continue;
    // The flag decides who gets text inserted exactly at a gap's edge. Four characters at 10 move
    // the gap 10 to 15 to 14 to 19 when the engine inserts them, but stretch it to 10 to 19 when
    // they are typed.
    if (Engine_Inserting_Text == -1) {
      if (p <= f.Start && p <= f.End) {
        f.Start = Saturate32(f.Start + d);
        f.End = Saturate32(f.End + d);
      }
      if (f.Start < p && p < f.End) f.End = Saturate32(f.End + d);
    } else {
      if (p < f.Start && p < f.End) {
        f.Start = Saturate32(f.Start + d);
        f.End = Saturate32(f.End + d);
      }
      if (f.Start <= p && p <= f.End) f.End = Saturate32(f.End + d);
    }
  }
}

QString Gap_Sound_Key(std::int16_t item, std::int32_t kind, std::int16_t& alternative, QString& answer) {
  const Exercise_Record& r = Current_Exercise_Record;
  QString key = Format_000(r.Settings.Sound_Key_Base);
  if (kind == 1) return key + QStringLiteral("%1").arg(item, 4, 10, QChar(u'0'));
  key += Format_000(item);
  // This also changes the caller's string, which then goes into the comparisons below.
  answer.remove(QChar(0xA0));
  const Gap_Item* it = r.Items.In_Range(item) && item >= 1 ? &r.Items[item] : nullptr;
  if (!answer.isEmpty() && it) {
    double best = -1000;
    for (int i = it->Alternatives.LBound(); i <= it->Alternatives.UBound(); ++i) {
      const Gap_Alternative& a = it->Alternatives[i];
      if (a.Off_Level != 0) continue;
      // An equal form ends the search. Otherwise the best Check_Sentence score wins, the earlier
      // form on a tie, and the number is stored counted from 1, so table entry 0 gives 1.
      if (a.Answer == answer) {
        alternative = static_cast<std::int16_t>(i + 1);
        break;
      }
      QString codes, display;
      std::int16_t missing = 0;
      const double score = Check_Sentence(a.Answer, answer, codes, display, missing);
      if (score > best) {
        best = score;
        alternative = static_cast<std::int16_t>(i + 1);
      }
    }
  }
  // Numbers from 200 up stand for the item's choices: 203 is choice 3. Its own clip number is used
  // if it has one, otherwise the key is built from the numbers.
  if (alternative >= 200) {
    if (it && it->Choices.In_Range(alternative - 200) && it->Choices[alternative - 200].Clip != 0)
      return QString::number(it->Choices[alternative - 200].Clip);
    return key + Format_000(alternative);
  }
  if (item != 0 && it && it->Alternatives.In_Range(alternative - 1)) {
    const Gap_Alternative& a = it->Alternatives[alternative - 1];
    const std::int32_t A = a.Answer_Clip, B = a.Context_Clip;
    // Kind 2 needs a context clip and kind 3 an answer clip. Kind 4 needs both to be set and then
    // returns the answer clip; when the test fails the built key is used.
    if ((kind == 2 || A != 0) && (kind == 3 || B != 0)) return QString::number(kind == 2 ? B : A);
  }
  return key + Format_000(alternative);
}

QString Normalise_Gap_Answer(const QString& answer) {
  QString s = platform::Trim(answer);
  // Marks become spaces before character 160 is removed. With the mark at its reset value of 160,
  // the other order would join the words on either side of it.
  s.replace(Gap_Mark, u' ');
  s.remove(u'*');
  s.remove(QChar(0xA0));
  s = platform::Trim(s);
  // Each round halves a run of spaces, so four become two and then one; the loop ends when a round
  // changes nothing.
  for (;;) {
    QString next = platform::Trim(s);
    next.replace(QStringLiteral("  "), QStringLiteral(" "));
    if (next == s) break;
    s = next;
  }
  return Normalise_Apostrophes(s);
}

// Entry 0 is not compared here. The first equal form decides, and its index comes back only when
// it is off-level, so test for -1 and not just for a result other than 0.
std::int16_t Check_Alternatives(const QString& answer, int gap) {
  const Gap_Item* item = Gap_Item_Of(gap);
  if (!item) return 0;
  const QString typed = Normalise_Apostrophes(answer);
  for (int n = 1; n <= item->Alternatives.UBound(); ++n) {
    const Gap_Alternative& a = item->Alternatives[n];
    if (a.Answer.isEmpty()) continue;
    if (Normalise_Apostrophes(a.Answer) == typed) return a.Off_Level == 0 ? -1 : static_cast<std::int16_t>(n);
  }
  return 0;
}

// Adding a half makes the blank round upwards: 100 over 30 is 3.33, becomes 3.83 and gives 4
// marks. At an exact multiple the tie goes to the even number, so 3 gives 4, and 4 stays 4.
int Blank_Mark_Count(double averageWidth, double markWidth) {
  if (markWidth <= 0) return 0;
  return std::max(0, static_cast<int>(platform::Round(averageWidth / markWidth + 0.5)));
}

// An average of 100 over two answers and a new width of 160 give (160 + 200) / 3 = 120.
double Next_Average_Width(double average, int count, double width) {
  return platform::Round((width + average * count) / (count + 1));
}

// A page of 12038.4 with margins 1152 and 576 has a line of 10310. A column of 15000 then gives
// 145, less 25, so 120.
int Gap_Text_Zoom(double columnWidth, double pageWidth, double marginLeft, double marginRight) {
  const double line = platform::Round(pageWidth) - platform::Round(marginLeft) - platform::Round(marginRight);
  if (line <= 0) return 100;
  return static_cast<int>(platform::Int(columnWidth / line * 100)) - 25;
}

// Within one percent the text counts as being in place, which keeps bar and text from correcting
// each other. For bar value 5, a text at 503 stays, while one at 520 is sent to 500.
long Scroll_Target(long barValue, long textPosition, bool barVisible) {
  if (!barVisible || barValue == 0) return 0;
  const double r = static_cast<double>(textPosition) / (static_cast<double>(barValue) * 100);
  if (r > 1.01 || r < 0.99) return barValue * 100;
  return -1;
}

// Position 1234 gives bar value 12 and leaves the text alone. With a bar that ends at 10 it gives
// 10 and sends the text back to 1000.
Bar_Position Bar_For_Text(long textPosition, int barMax) {
  const double p = textPosition / 100.0;
  if (p >= barMax) return {barMax, barMax * 100L};
  return {platform::CInt(p), -1};
}
