#include "exercises/gapfill/inline_choices.h"

#include "exercise/exercise_loaders.h"
#include "exercises/gapfill/gapfill_rules.h"
#include "platform/services.h"
#include "platform/text_control.h"
#include "platform/vb.h"

namespace {

class Flag_Scope {
 public:
  Flag_Scope(std::int16_t& flag, std::int16_t value) : flag_(flag), saved_(flag) { flag_ = value; }
  ~Flag_Scope() { flag_ = saved_; }
  Flag_Scope(const Flag_Scope&) = delete;
  Flag_Scope& operator=(const Flag_Scope&) = delete;

 private:
  std::int16_t& flag_;
  std::int16_t saved_;
};

// Text of the engine's own at a position: gaps that start there move behind it.
void Insert(platform::TextControl& t, long position, const QString& text) {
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
      Gap_Fields[k].Number_Offset = -static_cast<std::int32_t>(number.size());
      Gap_Fields[k].Number_Length = static_cast<std::int32_t>(number.size());
    } else {
      Gap_Fields[k].Has_Number_Text = 0;
    }
    Gap_Fields[k].Chars_Before = 2;
    Gap_Fields[k].Chars_After = 0;
    Gap_Fields[k].Code = QStringLiteral("O#%1").arg(k);
    for (int i = item.Choices.LBound(); i <= item.Choices.UBound(); ++i) {
      if (i < 1) continue;
      const QString alt = platform::Trim(item.Choices[i].Text);
      if (alt.isEmpty()) continue;
      const int side = static_cast<int>(platform::Int(platform::Generator().Rnd() * 2)) + 1;
      long at = 0;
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
      Insert(t, side == 2 ? Gap_Fields[k].End : Gap_Fields[u].End, QStringLiteral(" / "));
    }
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
    if (Parse_Hash_Number(f.Code) != item || !f.Code.startsWith(u'V')) continue;
    f.Closed = -1;
    f.Start = 0;
    f.End = 0;
  }
}
