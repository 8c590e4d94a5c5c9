/*
 * Turns the fields of the exercise text into gaps, writes blanks, numbers and answers into them,
 * and keeps stored positions in step with edits. Build_Gap_Table comes first and fills Gap_Fields;
 * Go_To_Gap then walks Open_Gap_List and puts the blanks in. Record_Gap_Selection notes where an
 * edit starts, and Gap_Text_Changed compares the text's length with Text_Length to move the stored
 * ranges from there. Shared flags, raised while the engine itself writes, keep its changes from
 * being stored as the learner's answers.
 */
#include "exercises/gapfill/gap_text.h"

#include "core/package_file_names.h"
#include "content/sound_queue.h"
#include "content/text_pictures.h"
#include "exercise/exercise_loaders.h"
#include "exercises/gapfill/flag_scope.h"
#include "exercises/gapfill/gapfill_rules.h"
#include "platform/text_control.h"
#include "platform/vb.h"

#include <algorithm>

namespace {

// The text is laid out once when the engine has rewritten it.
class Edit_Batch {
 public:
  explicit Edit_Batch(platform::TextControl& t) : t_(t) { t_.Begin_Edit_Batch(); }
  ~Edit_Batch() { t_.End_Edit_Batch(); }
  // A copy would end the same batch a second time.
  Edit_Batch(const Edit_Batch&) = delete;
  Edit_Batch& operator=(const Edit_Batch&) = delete;

 private:
  platform::TextControl& t_;
};

// Start counts from 0. The old selection is dropped before the start moves, so its length never
// applies at the new place.
void Select(platform::TextControl& t, long start, long length) {
  t.SetSelLength(0);
  t.SetSelStart(start);
  t.SetSelLength(length);
}

}  // namespace

// Makes gaps of the fields that are gaps in this mode and plain text of the others, and returns
// the number of gaps. A field's id is also the index of its item and of its entry in Gap_Fields.
std::int16_t Build_Gap_Table(Gap_Window& w, std::int16_t mode) {
  platform::TextControl& t = w.Text();
  // The table reaches the last item that a field of the text stands for: a
  // record's stored bounds alone say nothing of how many items are there.
  int last = 0;
  for (int id = t.FieldNext(0, 0); id != 0; id = t.FieldNext(id, 0))
    if (Gap_Item_Of(id)) last = std::max(last, id);
  Gap_Fields = {};
  Gap_Fields.ReDim(0, last);
  Flag_Scope busy(Text_Update_Busy, -1);
  Text_Length = t.TextLength();
  Edit_Batch batch(t);
  const bool wasFormatting = t.FormatSelection();
  t.SetFormatSelection(true);
  int count = 0;
  // Asks for the first field each time, because every pass deletes the field it handled; the loop
  // ends when none is left.
  for (int id = t.FieldNext(0, 0); id != 0; id = t.FieldNext(0, 0)) {
    t.SetFieldCurrent(id);
    // FieldStart counts from 1, the selection and the stored ranges from 0.
    const long start = t.FieldStart() - 1;
    const QString fieldText = t.FieldText();
    const long length = fieldText.size();
    const Gap_Item* item = Gap_Item_Of(id);
    // All conditions must hold, an empty field is never a gap, and once the list's limit is
    // reached the remaining fields become plain text.
    const bool gap = item && mode != No_Gap_Mode && item->Is_Gap_In_Mode.In_Range(mode) &&
                     item->Is_Gap_In_Mode[mode] != 0 && !Gap_Item_Excluded(*item) && count < Open_Gap_List_Limit &&
                     length > 0;
    if (gap) {
      Gap_Field& f = Gap_Fields[id];
      f.Closed = 0;
      ++count;
      f.Start = static_cast<std::int32_t>(start);
      // End is the position after the last character: a four-letter word at 10 gives 10 and 14.
      f.End = static_cast<std::int32_t>(start + length);
      Select(t, start, 1);
      f.Font_Size = platform::CInt(std::clamp(t.FontSize(), 1.0, 1000.0));
      // Link text and code must be read before FieldDelete below, since they go with the field.
      f.Bank_Word = t.FieldLinkText(id);
      f.Answer_Text = fieldText;
      f.Code = t.FieldData(id);
      // Start and length both zero mean no context. The sum is taken in 64 bits so that large
      // stored values cannot overflow.
      if (static_cast<long long>(item->Context_Start) + item->Context_Length != 0) {
        const long now = t.TextLength();
        const long cs = std::clamp<long>(item->Context_Start, 0, now);
        const long ce = std::clamp<long>(static_cast<long>(item->Context_Start) + item->Context_Length, cs, now);
        const QString current = t.Text();
        // Both parts are cut to the text and leave the gap out. With context 10 to 30 and a gap at
        // 15 of length 4, the part before is 10 to 15 and the part after 19 to 30.
        f.Context_Before = current.mid(cs, std::max(0L, std::min(ce, start) - cs));
        const long after = std::max(cs, start + length);
        f.Context_After = current.mid(after, std::max(0L, ce - after));
      }
      // Removes the field but keeps its characters, so the same range can be formatted next.
      t.FieldDelete(true);
      Select(t, start, length);
      t.SetForeColor(Gap_Text_Colour);
      if (mode != 5) t.SetFontUnderline(2);
    } else {
      // A field that is no gap takes the look of the text around it.
      const long now = t.TextLength();
      // Samples the look two characters past the field, or two before it near the text's end: a
      // field at 20 of length 5 samples at 27; one at 98 in a text of 100 samples at 96.
      const long sample = start + 2 < now ? std::min(start + length + 2, now) : std::max(0L, start - 2);
      Select(t, sample, 0);
      const long background = t.TextBkColor();
      const int underline = t.FontUnderline();
      Select(t, start, length);
      t.SetForeColor(0);
      // -1 stands for no background, which has to be removed rather than set as a colour.
      if (background == -1) t.RemoveSelectionBackground();
      else t.SetTextBkColor(background);
      t.SetFontUnderline(underline);
      // A field holding a lone hyphen goes together with its text. That shortens the text, so
      // Text_Length is taken again.
      if (fieldText == QStringLiteral("-")) {
        t.FieldDelete(false);
        Text_Length = t.TextLength();
      } else {
        t.FieldDelete(true);
      }
    }
    t.SetSelLength(0);
  }
  t.SetFormatSelection(wasFormatting);
  return static_cast<std::int16_t>(count);
}

// One blank for all gaps: the widths of the items' first answers are averaged, and the average is
// turned into a number of marks. Items that are excluded, no gap in this mode or without a first
// answer do not count.
QString Gap_Blank(Gap_Window& w, std::int16_t mode) {
  double d = 0;
  int i = 0;
  const auto& items = Current_Exercise_Record.Items;
  for (int b = std::max(1, items.LBound()); b <= items.UBound(); ++b) {
    const Gap_Item& item = items[b];
    if (Gap_Item_Excluded(item) || !item.Is_Gap_In_Mode.In_Range(mode) || item.Is_Gap_In_Mode[mode] == 0) continue;
    if (item.Alternatives.Empty() || item.Alternatives[item.Alternatives.LBound()].Answer.isEmpty()) continue;
    // i is the number of widths already in the average, so it is raised after the call.
    d = Next_Average_Width(d, i, w.Measure_Width(item.Alternatives[item.Alternatives.LBound()].Answer.trimmed()));
    ++i;
  }
  const double mark = platform::Round(w.Measure_Width(QString(Gap_Mark)));
  return QString(Blank_Mark_Count(d, mark), Gap_Mark);
}

// Replaces the gap's text and puts the caller's selection and formatting state back. The stored
// range must be right beforehand, as it decides which characters are replaced.
void Write_Gap_Text(platform::TextControl& t, int gap, const QString& text) {
  if (!Gap_Fields.In_Range(gap)) return;
  const long selStart = t.SelStart(), selLength = t.SelLength();
  const bool formatting = t.FormatSelection();
  t.SetFormatSelection(true);
  Gap_Field& f = Gap_Fields[gap];
  Select(t, f.Start, f.End - f.Start);
  const long background = t.TextBkColor();
  {
    // While the flag is up, Record_Gap_Selection leaves Edit_Position alone and Gap_Text_Changed
    // does not call Store_Gap_Answer, which would mark the gap as typed in.
    Flag_Scope writing(Writing_Gap_Text, -1);
    t.SetSelText(text);
  }
  f.Answer_Text = text;
  // Uses End as it stands after the write, so the range must have followed the new length by now.
  Select(t, f.Start, f.End - f.Start);
  t.SetFontUnderline(1);
  if (background == -1) t.RemoveSelectionBackground();
  else t.SetTextBkColor(background);
  t.SetSelLength(0);
  // The new text may be shorter, so the old caret position is held inside it.
  t.SetSelStart(std::min(selStart, t.TextLength()));
  t.SetSelLength(selLength);
  t.SetFormatSelection(formatting);
  // The selection moved unrecorded while the gap was written.
  Record_Gap_Selection(t);
}

// Prepares every open gap for answering: writes its blank, resets its typed and changed marks and
// puts its number in front. In mode 5 the words stay as they are, and the marks reset are those of
// the item named in the gap's code.
void Go_To_Gap(Gap_Window& w, std::int16_t mode) {
  platform::TextControl& t = w.Text();
  Flag_Scope busy(Text_Update_Busy, -1);
  Edit_Batch batch(t);
  const bool formatting = t.FormatSelection();
  t.SetFormatSelection(true);
  int n = 0;
  QString blank;
  bool blankMade = false;
  for (int k = 1; k <= Open_Gap_List.UBound(); ++k) {
    const int g = Open_Gap_List[k];
    if (!Gap_Fields.In_Range(g) || Gap_Fields[g].Closed != 0) continue;
    Gap_Field& f = Gap_Fields[g];
    t.SetSelStart(f.Start);
    Text_Length = t.TextLength();
    bool numbered = Gap_Option(mode) != 0;
    // r is the entry whose state is reset: the gap itself, or in mode 5 the number parsed from the
    // code; -1 means there is none.
    int r = g;
    if (mode == 5) {
      if (f.Code.contains(QStringLiteral("O#"))) r = Parse_Hash_Number(f.Code);
      else numbered = false, r = -1;
    } else {
      // Made once, when first needed, since measuring all answers gives the same blank for each
      // gap.
      if (!blankMade) {
        blank = Gap_Blank(w, mode);
        blankMade = true;
      }
      // The size is read from the gap's first character before the blank replaces it; the number
      // is later set in the same size.
      Select(t, f.Start, 1);
      f.Font_Size = platform::CInt(std::clamp(t.FontSize(), 1.0, 1000.0));
      Select(t, f.Start, 0);
      if (mode == 6) {
        Write_Gap_Text(t, g, blank);
      } else {
        if (mode == 9) numbered = false;
        // One mark more at each end than in mode 6: a blank of 8 marks becomes 10.
        Write_Gap_Text(t, g, Gap_Mark + blank + Gap_Mark);
      }
    }
    if (r != -1 && Gap_Fields.In_Range(r)) {
      Gap_Field& rf = Gap_Fields[r];
      rf.Has_Number_Text = 0;
      rf.Typed = 0;
      rf.Changed = 0;
      // Write_Gap_Text has just put the blank into Answer_Text, so this keeps a copy of the
      // untouched state. In mode 5 it is the word already there.
      rf.Blank_Text = rf.Answer_Text;
      if (numbered) {
        rf.Has_Number_Text = -1;
        if (mode != 5) {
          ++n;
          Select(t, rf.Start, 0);
          const QString number = QStringLiteral(" (%1)").arg(n) + Gap_Mark + Gap_Mark;
          {
            Flag_Scope inserting(Engine_Inserting_Text, -1);
            t.SetSelText(number);
          }
          // The number stands just before Start, hence the minus: " (3)" and two marks are 6
          // characters, giving offset -6 and length 6. The selection below counts on Start having
          // moved on behind the inserted text.
          rf.Number_Offset = -static_cast<std::int32_t>(number.size());
          rf.Number_Length = static_cast<std::int32_t>(number.size());
          Select(t, rf.Start + rf.Number_Offset, rf.Number_Length);
          t.SetFontSize(rf.Font_Size);
          t.SetFontBold(false);
          t.SetFontUnderline(0);
          t.SetForeColor(0);
          t.SetFontItalic(false);
          t.SetSelLength(0);
        }
      }
    }
    Text_Length = t.TextLength();
  }
  t.SetFormatSelection(formatting);
}

// Moves the highlight to the gap and the caret into it. Gap 0 means none and changes nothing.
void Select_Gap(platform::TextControl& t, int gap) {
  if (gap == 0 || !Gap_Fields.In_Range(gap)) return;
  Flag_Scope busy(Text_Update_Busy, -1);
  const bool formatting = t.FormatSelection();
  t.SetFormatSelection(true);
  if (Gap_Fields.In_Range(Highlighted_Gap) && Highlighted_Gap != 0) {
    const Gap_Field& h = Gap_Fields[Highlighted_Gap];
    // An entry whose start and end are both zero was never filled, so there is nothing to repaint.
    if (static_cast<long long>(h.Start) + h.End > 0) {
      Select(t, h.Start, h.End - h.Start);
      // In mode 5 a choice not yet answered right goes back to its own colour; elsewhere the
      // background is simply removed.
      if (Gap_Mode == 5 && h.Answered_Right == 0) t.SetTextBkColor(Choice_Colour);
      else t.RemoveSelectionBackground();
    }
  }
  const Gap_Field& f = Gap_Fields[gap];
  Select(t, f.Start, f.End - f.Start);
  std::int32_t colour = Gap_Highlight_Colour;
  if (Gap_Mode == 5) {
    const int item = Parse_Hash_Number(f.Code);
    if (Gap_Fields.In_Range(item) && Gap_Fields[item].Answered_Right == 0) colour = Active_Choice_Colour;
  }
  t.SetTextBkColor(colour);
  t.SetSelLength(0);
  // One past the start, so the caret stands inside the gap and not on its border: a gap at 40 puts
  // it at 41.
  t.SetSelStart(f.Start + 1);
  t.SetFormatSelection(formatting);
  Highlighted_Gap = static_cast<std::int16_t>(gap);
}

// Reads the answer out of the text by the gap's range, so the range must already have been shifted
// for the edit. The typed and changed marks are set even when the text turns out the same; the
// timer restarts only for a different text, in modes 0, 2, 3 and 4.
void Store_Gap_Answer(Gap_Window& w, int gap) {
  if (!Gap_Fields.In_Range(gap)) return;
  Gap_Field& f = Gap_Fields[gap];
  f.Typed = -1;
  f.Changed = -1;
  const QString text = w.Text().Text().mid(f.Start, std::max(0, f.End - f.Start));
  if (text == f.Answer_Text) return;
  if (Gap_Mode == 0 || Gap_Mode == 2 || Gap_Mode == 3 || Gap_Mode == 4) w.Restart_Timer1(1500);
  f.Answer_Text = text;
}

long Gap_Screen_Position(platform::TextControl& t, int gap, int what) {
  if (!Gap_Fields.In_Range(gap)) return 0;
  Flag_Scope busy(Text_Update_Busy, -1);
  const long selStart = t.SelStart(), selLength = t.SelLength();
  t.SetSelLength(0);
  t.SetSelStart(Gap_Fields[gap].Start + 1);
  const QPoint caret = t.CaretPosition();
  const long line = t.CurrentInputPosition()[1];
  const int height = t.LineGeometry(line).second;
  t.SetSelStart(selStart);
  t.SetSelLength(selLength);
  switch (what) {
    case 1: return caret.x() * 15L;
    case 2: return caret.y() * 15L;
    case 3: return (caret.y() + height) * 15L;
    default: return 0;
  }
}

void Finish_Gap_Exercise(Gap_Window& w) {
  // Set before the two calls, so both already find the count at -1.
  Solved_Gap_Count = -1;
  w.AsetaINFO();
  w.Arm_Deferred_Close();
}

// Gives the table's entries their object ids by order, not by name, and stops at the end of the
// table or of the objects.
void List_Text_Objects(platform::TextControl& t) {
  auto& table = Current_Exercise_Record.Settings.Text_Objects;
  if (table.Empty()) return;
  int i = std::max(1, table.LBound());
  for (int id = t.ObjectNext(0, 0); id != 0 && i <= table.UBound(); id = t.ObjectNext(0, id)) {
    t.SetObjectCurrent(id);
    table[i].Object_Id = static_cast<std::int16_t>(id);
    table[i].Window = id;
    // An object of kind 0 does not use up its entry; the next object overwrites it. Ids 3, 4, 5
    // with kinds 0, 1, 1 leave 4 in the first entry and 5 in the second.
    if (t.ObjectKind() != 0) ++i;
  }
}

// Matches objects to picture references by name, ignoring case and outer spaces. Each reference is
// used once, so two objects of the same name take two references in turn.
void Load_Text_Object_Pictures(int type, platform::TextControl& t) {
  auto& settings = Current_Exercise_Record.Settings;
  struct Ref { QString name, reference; bool taken = false; };
  std::vector<Ref> refs;
  if (type == 1)
    for (int i = settings.Object_Picture_Refs.LBound(); i <= settings.Object_Picture_Refs.UBound(); ++i)
      refs.push_back({settings.Object_Picture_Refs[i].Object_Name, settings.Object_Picture_Refs[i].Picture_Reference});
  else
    for (int i = settings.Object_Pictures.LBound(); i <= settings.Object_Pictures.UBound(); ++i)
      refs.push_back({settings.Object_Pictures[i].Object_Name, settings.Object_Pictures[i].Picture_Reference});
  for (int id = t.ObjectNext(type, 0); id != 0; id = t.ObjectNext(type, id)) {
    t.SetObjectCurrent(id);
    const QString name = t.ObjectName().toLower().trimmed();
    for (Ref& r : refs) {
      if (r.taken || r.name.toLower().trimmed() != name) continue;
      r.taken = true;
      QString reference = r.reference.trimmed();
      // A longer reference holding this word is cut down to it, and the test below then loads no
      // picture for it.
      if (type == 2 && reference.contains(QStringLiteral("opettaja"), Qt::CaseInsensitive)) reference = "opettaja";
      if (reference.isEmpty()) continue;
      if (reference != QStringLiteral("opettaja")) {
        // A reference with a number value is a picture index, any other a name: "12" gives
        // selector 2 and index 12, "kuva" selector 1 and the name.
        std::int32_t selector = platform::Val(reference) == 0 ? 1 : 2;
        std::int16_t index = selector == 1 ? 0 : platform::CInt(platform::Val(reference));
        QString pictureName = selector == 1 ? reference : QString();
        QString package;
        Load_Package_Picture_To_Text(selector, index, pictureName, package, t);
      }
      break;
    }
  }
}

// Stores the ids of kind 0 objects in the first picture entry of the same name, whatever the case
// of the letters.
void Bind_Gap_Text_Objects(platform::TextControl& t) {
  auto& table = Current_Exercise_Record.Settings.Object_Pictures;
  for (int id = t.ObjectNext(0, 0); id != 0; id = t.ObjectNext(0, id)) {
    t.SetObjectCurrent(id);
    if (t.ObjectKind() != 0) continue;
    const QString name = t.ObjectName().toLower();
    for (int i = table.LBound(); i <= table.UBound(); ++i)
      if (table[i].Object_Name.toLower() == name) {
        table[i].Window = id;
        break;
      }
  }
}

// `before` is the length ahead of the edit. With 100 before, 106 now and the edit at 40, an object
// at 40 moves to 46 and one at 39 stays.
void Shift_Text_Objects(platform::TextControl& t, long before) {
  const long d = t.TextLength() - before;
  if (d == 0) return;
  auto& table = Current_Exercise_Record.Settings.Text_Objects;
  for (int i = std::max(1, table.LBound()); i <= table.UBound(); ++i) {
    Embedded_Object& o = table[i];
    if (o.Position == 0 || o.Position >= Edit_Position) o.Position = static_cast<std::int32_t>(o.Position + d);
  }
}

// Text_Length still holds the length before the change, so it is renewed only after both shifts
// have used it. The ranges move before Store_Gap_Answer, which reads the answer through them.
void Gap_Text_Changed(Gap_Window& w) {
  if (Text_View_Busy == -1) return;
  platform::TextControl& t = w.Text();
  Shift_Text_Objects(t, Text_Length);
  const long now = t.TextLength();
  if (now != Text_Length && Text_Length > 0) Shift_Ranges_After_Edit(Edit_Position, Text_Length, now);
  if (now != Text_Length && Writing_Gap_Text == 0 && Engine_Inserting_Text == 0)
    if (const int g = Gap_At_Position(t.SelStart()); g != 0) Store_Gap_Answer(w, g);
  Text_Length = static_cast<std::int32_t>(now);
  w.Set_Scroll_Bar();
}

// Skipped while Write_Gap_Text writes, so that Edit_Position keeps pointing at the place of the
// edit; that method calls this itself when it is done.
void Record_Gap_Selection(platform::TextControl& t) {
  if (Writing_Gap_Text == -1) return;
  Edit_Position = static_cast<std::int32_t>(t.SelStart());
  Selection_Length = static_cast<std::int32_t>(t.SelLength());
}
