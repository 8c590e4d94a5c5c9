/*
 * Writes the wrong choices of mode 5 into the text around each answer and handles the choice the
 * user takes. Build_Inline_Choices registers each wrong choice through Add_Gap and ties it to its
 * item by Code: "O#k" for the answer, "V#k#i" for choice i of item k. Accept_Inline_Choice reads
 * that code to score the pick, and on a right one retires the item's V gaps and cuts the group
 * down to the answer. Chars_Before and Chars_After on the answer's gap measure the group, so they
 * must change with each insertion.
 */
#include "exercises/gapfill/inline_choices.h"

#include "content/clip_player.h"
#include "content/sound_queue.h"
#include "core/display_settings.h"
#include "exercise/exercise_loaders.h"
#include "exercise/scoring.h"
#include "exercises/gapfill/flag_scope.h"
#include "exercises/gapfill/gap_answers.h"
#include "exercises/gapfill/gapfill_rules.h"
#include "platform/services.h"
#include "platform/text_control.h"
#include "platform/vb.h"

#include <algorithm>

namespace {

// Text of the engine's own at a position: gaps that start there move behind it.
void Insert(platform::TextControl& t, long position, const QString& text) {
  // The selection is collapsed first, so that SetSelText inserts at the position instead of
  // overwriting selected text.
  t.SetSelLength(0);
  t.SetSelStart(position);
  Edit_Position = static_cast<std::int32_t>(position);
  Flag_Scope inserting(Engine_Inserting_Text, -1);
  t.SetSelText(text);
}

}  // namespace

void Build_Inline_Choices(Gap_Window& w) {
  platform::TextControl& t = w.Text();
  w.Hide_Snapshot();
  const bool numbered = Gap_Option(5) == -1;
  Flag_Scope busy(Text_Update_Busy, -1);
  const bool formatting = t.FormatSelection();
  t.SetFormatSelection(true);
  const auto& items = Current_Exercise_Record.Items;
  // The list is walked as it stood: the wrong choices added below are not listed.
  const platform::VbArray<std::int16_t> listed = Open_Gap_List;
  int n = 0;
  for (int e = 1; e <= listed.UBound(); ++e) {
    // The same number indexes the item and its answer's gap; the wrong choices get their numbers
    // from Add_Gap.
    const int k = listed[e];
    if (!items.In_Range(k) || k < 1 || !Gap_Fields.In_Range(k)) continue;
    const Gap_Item& item = items[k];
    if (Gap_Item_Excluded(item) || Gap_Fields[k].Closed != 0) continue;
    if (!item.Is_Gap_In_Mode.In_Range(5) || item.Is_Gap_In_Mode[5] != 1) continue;
    // An item without choices still gets its group, of the answer alone, so that it can be chosen.
    ++n;
    if (numbered) {
      const QString number = QStringLiteral(" (%1)").arg(n) + Gap_Mark + Gap_Mark;
      Insert(t, Gap_Fields[k].Start, number);
      Gap_Fields[k].Has_Number_Text = -1;
      // Negative because the number stands in front of the gap: Start plus the offset is its first
      // character.
      Gap_Fields[k].Number_Offset = -static_cast<std::int32_t>(number.size());
      Gap_Fields[k].Number_Length = static_cast<std::int32_t>(number.size());
    } else {
      Gap_Fields[k].Has_Number_Text = 0;
    }
    // The 2 is a fixed base that the sums below take off again, as the group starts at Start -
    // Chars_Before + 2. With "katt" on the left, 2 + 4 + 3 makes 9, so it starts 7 characters
    // before the answer, where "katt / " begins.
    Gap_Fields[k].Chars_Before = 2;
    Gap_Fields[k].Chars_After = 0;
    Gap_Fields[k].Code = QStringLiteral("O#%1").arg(k);
    for (int i = item.Choices.LBound(); i <= item.Choices.UBound(); ++i) {
      if (i < 1) continue;
      const QString alt = platform::Trim(item.Choices[i].Text);
      if (alt.isEmpty()) continue;
      const int side = static_cast<int>(platform::Int(platform::Generator().Rnd() * 2)) + 1;
      long at = 0;
      // A new choice lands directly beside the answer on its side. Two on the left therefore keep
      // their order, while two on the right come out reversed: answer / second / first.
      if (side == 1) {
        at = Gap_Fields[k].Start;
        Gap_Fields[k].Chars_Before += static_cast<std::int32_t>(alt.size()) + 3;
      } else {
        at = Gap_Fields[k].End;
        Gap_Fields[k].Chars_After += static_cast<std::int32_t>(alt.size()) + 3;
      }
      Insert(t, at, alt);
      const int u = Add_Gap(alt, static_cast<std::int32_t>(at));
      Gap_Fields[u].Code = QStringLiteral("V#%1#%2").arg(k).arg(i);
      // Both positions are the point where answer and choice meet: after the answer when the
      // choice follows it, after the choice when it comes first. The separator's three characters
      // are already counted above.
      Insert(t, side == 2 ? Gap_Fields[k].End : Gap_Fields[u].End, QStringLiteral(" / "));
    }
    // The reference is taken after the loop, because Add_Gap adds elements and may move the array
    // under an earlier one.
    Gap_Field& f = Gap_Fields[k];
    Insert(t, f.Start - f.Chars_Before + 2, QStringLiteral("(") + Gap_Mark);
    f.Chars_Before += 2;
    Insert(t, f.End + f.Chars_After, Gap_Mark + QStringLiteral(") "));
    f.Chars_After += 2;
    t.SetSelLength(0);
    t.SetSelStart(f.Start - f.Chars_Before + 2);
    t.SetSelLength(f.End + f.Chars_After - (f.Start - f.Chars_Before + 2));
    t.SetForeColor(0xFFFFFF);
    t.SetTextBkColor(Choice_Colour);
    Edit_Position = f.Start;
    Shift_Text_Objects(t, Text_Length);
  }
  t.SetSelLength(0);
  t.SetFormatSelection(formatting);
}

void Retire_Wrong_Choices(int item) {
  for (int i = 1; i <= Gap_Fields.UBound(); ++i) {
    Gap_Field& f = Gap_Fields[i];
    // The answer's own "O" gap has the same item number and must stay open, hence the test of the
    // first letter.
    if (Parse_Hash_Number(f.Code) != item || !f.Code.startsWith(u'V')) continue;
    f.Closed = -1;
    // Zero bounds keep the retired gap from pointing into text that is about to be replaced, and
    // Restore_Choice_Highlight passes over such a gap.
    f.Start = 0;
    f.End = 0;
  }
}

namespace {

std::int16_t Score_Row(int item) {
  const Gap_Item* it = Gap_Item_Of(item);
  return it ? it->Order_Number() : 0;
}

// Works through the selection and leaves it empty near the range, so a caller that needs the caret
// must save and restore it.
void Colour_Range(platform::TextControl& t, long start, long length, std::int32_t colour) {
  t.SetSelLength(0);
  t.SetSelStart(std::max(0L, start));
  t.SetSelLength(std::max(0L, length));
  t.SetTextBkColor(colour);
  t.SetSelLength(0);
}

}  // namespace

void Accept_Inline_Choice(Gap_Window& w, int gap) {
  if (!Gap_Fields.In_Range(gap) || gap == 0) return;
  platform::TextControl& t = w.Text();
  // For the answer this is the gap itself; for a wrong choice it is the gap of the answer it
  // belongs to.
  const int item = Parse_Hash_Number(Gap_Fields[gap].Code);
  // A code that names no item changes and scores nothing.
  if (item < 1 || !Gap_Fields.In_Range(item) || !Gap_Item_Of(item)) return;
  const QString code = Gap_Fields[gap].Code;
  if (code.contains(u'O') && Gap_Fields[gap].Answered_Right == -1) {
    std::int16_t alternative = 1;
    QString none;
    QString key = Gap_Sound_Key(static_cast<std::int16_t>(item), 3, alternative, none);
    // Sounds switched off stay off.
    if (!key.isEmpty() && Display_Settings.Sound_Settings.Feedback_Sounds == 1)
      Play_Sound_Clip(frmNappikuvat::Instance().MCISoitin, key, -2, 1, 1);
    return;
  }
  if (Gap_Fields[gap].Answered_Right != 0) return;
  const bool formatting = t.FormatSelection();
  t.SetFormatSelection(true);
  if (code.startsWith(u'O')) {
    List_Open_Gaps();
    Score_Event(Score_Row(item), Score_Solved, -1, 100.0f);
    w.AsetaINFO();
    Play_Gap_Sound(w, item, QString());
    w.Stop_Timer1();
    {
      Flag_Scope busy(Text_Update_Busy, -1);
      Gap_Field& f = Gap_Fields[gap];
      Colour_Range(t, f.Start, f.End - f.Start, Right_Colour);
      if (!w.Snapshot_Shown()) w.Snapshot_Text_View();
      Retire_Wrong_Choices(item);
      // The whole group, from "(" through the space after ")", becomes the answer.
      const long len = t.TextLength();
      // With "katt" left of "hund" and the group at 10, "hund" runs from 19 to 23. Chars_Before 11
      // gives 10, and Chars_After 2 gives 26, just past the closing space. The clamps keep both
      // ends inside the text.
      const long s = std::clamp<long>(f.Start - f.Chars_Before + 2, 0, len);
      const long end = std::clamp<long>(static_cast<long>(f.End) + f.Chars_After + 1, s, len);
      t.SetSelLength(0);
      t.SetSelStart(s);
      t.SetSelLength(end - s);
      const QString answer = f.Answer_Text;
      {
        Flag_Scope writing(Writing_Gap_Text, -1);
        t.SetSelText(answer);
      }
      // The write replaced the gap's own text, so its bounds are set by hand: 10 to 14 in the
      // example. No group is left, so the counts drop to zero before the answer is checked.
      Gap_Fields[gap].Start = static_cast<std::int32_t>(s);
      Gap_Fields[gap].End = static_cast<std::int32_t>(s + answer.size());
      Gap_Fields[gap].Chars_Before = 0;
      Gap_Fields[gap].Chars_After = 0;
      QString empty;
      Check_Gap_Answer(w, gap, empty);
      Selected_Item = 0;
      ++Solved_Gap_Count;
      t.SetSelLength(0);
    }
    t.SetFormatSelection(formatting);
    w.Hide_Snapshot();
    // The result line was written with the score, before the gap counted as solved.
    w.AsetaINFO();
    if (Solved_Gap_Count == Gap_Count && Gap_Count > 0) {
      Finish_Gap_Exercise(w);
      return;
    }
    if (const std::int16_t next = Next_Open_Gap(Active_Gap); next != 0) {
      w.Vaihda_AktiivinenAukkokohta(next);
      Flag_Scope busy(Text_Update_Busy, -1);
      t.SetSelLength(0);
      // Active_Gap is read again here, as the gap change above may have moved it; the caret goes
      // one character inside.
      t.SetSelStart(Gap_Fields[Active_Gap].Start + 1);
    }
    return;
  }
  List_Open_Gaps();
  Score_Event(Score_Row(item), Score_Wrong, -1, 100.0f);
  w.AsetaINFO();
  {
    Flag_Scope busy(Text_Update_Busy, -1);
    // The choice's fields stay as they are, so the same wrong choice can be taken again.
    const Gap_Field& f = Gap_Fields[gap];
    Colour_Range(t, f.Start, f.End - f.Start, Wrong_Colour);
  }
  t.SetFormatSelection(formatting);
  w.Restart_Timer1(1000);
}

void Restore_Choice_Highlight(platform::TextControl& t) {
  if (Highlighted_Gap == 0 || !Gap_Fields.In_Range(Highlighted_Gap)) return;
  Flag_Scope busy(Text_Update_Busy, -1);
  const bool formatting = t.FormatSelection();
  t.SetFormatSelection(true);
  const long caret = t.SelStart();
  const Gap_Field& h = Gap_Fields[Highlighted_Gap];
  if (h.Answered_Right == 0 && h.Start + h.End > 0) Colour_Range(t, h.Start, h.End - h.Start, Gap_Highlight_Colour);
  // Painted second, so that the active colour wins when the highlighted and the active gap are the
  // same.
  if (Gap_Fields.In_Range(Active_Gap) && Active_Gap != 0) {
    const Gap_Field& a = Gap_Fields[Active_Gap];
    if (a.Answered_Right == 0 && a.Start + a.End > 0) Colour_Range(t, a.Start, a.End - a.Start, Active_Choice_Colour);
  }
  t.SetSelStart(caret);
  t.SetFormatSelection(formatting);
}
