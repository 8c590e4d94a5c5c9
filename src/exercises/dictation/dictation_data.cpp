#include "exercises/dictation/dictation_data.h"

#include "core/learner_data.h"
#include "platform/services.h"
#include "platform/vb.h"

#include <QVector>

void Reset_Dictation_Data() {
  Dictation_Items = platform::VbArray<DictationItem>(0, 0);
  Dictation_Header_Text.clear();
}

QString Inflection_Mark_From_Text(const QString& w) {
  const int n = static_cast<int>(w.size());
  if (n == 0) return {};
  const QChar last = w[n - 1];
  if (w.endsWith(QStringLiteral(" I")) || (last >= QLatin1Char('1') && last <= QLatin1Char('9')) ||
      last == QLatin1Char('V'))
    return w.right(2).trimmed();
  if (w.endsWith(QStringLiteral(" II"))) return w.right(2);
  if (w.endsWith(QStringLiteral(" III"))) return w.right(3);
  return {};
}

std::int16_t Leading_Number(const QString& text) {
  const double v = platform::Val(text);
  if (!(v > -32768.5 && v < 32767.5)) return 0;
  return static_cast<std::int16_t>(platform::Round(v));
}

void Shuffle_Dictation_Items() {
  const int n = Dictation_Items.UBound();
  if (n < 3) return;
  platform::Reseed_From_Clock();
  QVector<int> p(n + 1, 0);
  QVector<bool> taken(n + 1, false);
  for (int i = 2; i <= n; ++i) {
    // The draws among the values still free: the same chances as drawing again on a repeat, but bounded.
    QVector<int> open;
    for (int v = 2; v <= n; ++v)
      if (!taken[v]) open.push_back(v);
    const int pick = open[std::min(static_cast<int>(open.size()) - 1,
                                   static_cast<int>(platform::Generator().Rnd() * open.size()))];
    p[i] = pick;
    taken[pick] = true;
  }
  p[1] = 1;
  platform::VbArray<DictationItem> shuffled(0, n);
  for (int j = 0; j <= n; ++j) shuffled[j] = Dictation_Items[p[j]];
  Dictation_Items = shuffled;
}

namespace {

bool Is_Duplicate(const DictationItem& item, std::int16_t subtype, int count) {
  for (int e = 0; e <= std::max(0, count - 1); ++e) {
    const DictationListEntry& entry = Dictation_List[e];
    if (item.Model_Text == entry.Model_Text) return true;
    if ((subtype == 3 || subtype == 4) && item.Picture_Number == entry.Picture_Number) return true;
  }
  return false;
}

}  // namespace

bool Load_Dictation_Items(const Exercise_Header& header, std::int16_t subtype, std::int16_t flag) {
  Reset_Dictation_Data();
  Dictation_Header_Text = header.Title;
  const bool pictures = subtype == 3 || subtype == 4;
  for (int i = 1; i <= header.Items.UBound(); ++i) {
    const Exercise_Item& source = header.Items[i];
    if ((flag == -1 && source.Flag_1 == 0) || (flag == 0 && source.Flag_1 == 1)) continue;
    if (pictures && source.Value == 0) continue;
    const bool hasPart = source.Parts.Count() > 0;
    if (subtype != 2 && !hasPart) {
      Append_Run_Log(QStringLiteral("Sanelu: kohta %1 ilman osaa jätettiin pois").arg(i));
      continue;
    }
    auto part = [&](int k) { return hasPart ? source.Parts[source.Parts.LBound()].Texts[k] : QString(); };
    DictationItem d;
    d.Not_Scored = source.Flag_2;
    d.Selection_Flag = source.Flag_1;
    d.Picture_Number = source.Value;
    d.Translation = source.Texts[5];
    if (subtype == 2) {
      d.Model_Text = source.Texts[1];
      d.Sound_Number = Leading_Number(source.Texts[4]);
      d.Hint = source.Texts[3];
    } else if (pictures) {
      d.Model_Text = part(1);
      d.Sound_Number = Leading_Number(part(4));
      d.Inflection_Mark = part(2).trimmed();
      d.Inflection_Text = part(3).trimmed();
    } else {
      d.Model_Text = part(1);
      d.Sound_Number = Leading_Number(part(4));
      d.Inflection_Mark = part(5).trimmed();
      d.Inflection_Text = part(2).trimmed();
      if (d.Inflection_Mark.isEmpty()) d.Inflection_Mark = Inflection_Mark_From_Text(d.Inflection_Text);
    }
    if (source.Variants.Count() > 0) {
      d.Alternatives = platform::VbArray<DictationAlternative>(source.Variants.LBound(), source.Variants.UBound());
      for (int k = source.Variants.LBound(); k <= source.Variants.UBound(); ++k)
        d.Alternatives[k] = {source.Variants[k].Text, source.Variants[k].Sound};
    }
    Dictation_Items.ReDim_Preserve(Dictation_Items.UBound() + 1);
    Dictation_Items[Dictation_Items.UBound()] = d;
  }
  if (subtype != 2) Shuffle_Dictation_Items();

  const int maximum = Dictation_Mode == 2 ? 12 : 18;
  Dictation_List = platform::VbArray<DictationListEntry>(0, 0);
  Dictation_Entry_Count = 0;
  const int n = Dictation_Items.UBound();
  if (n == 0) return false;
  const std::int16_t wanted = flag != 0 ? 1 : 0;
  int count = 0;
  for (int k = 1; k <= n && count < maximum; ++k) {
    const DictationItem& item = Dictation_Items[k];
    if (item.Selection_Flag != wanted) continue;
    if (Is_Duplicate(item, subtype, count)) continue;
    if (count > 0) Dictation_List.ReDim_Preserve(count);
    DictationListEntry& e = Dictation_List[count];
    e.Item_Index = static_cast<std::int16_t>(k);
    e.Model_Text = item.Model_Text.trimmed();
    e.Translation = item.Translation.trimmed();
    e.Hint = item.Hint.trimmed();
    e.Picture_Number = item.Picture_Number;
    e.Sound_Number = item.Sound_Number;
    ++count;
  }
  Dictation_Entry_Count = static_cast<std::int16_t>(count);
  return count > 0;
}

const DictationItem* Entry_Item(int position) {
  if (position < 0 || position >= Dictation_Entry_Count || !Dictation_List.In_Range(position)) return nullptr;
  const int index = Dictation_List[position].Item_Index;
  if (index < 1 || !Dictation_Items.In_Range(index)) return nullptr;
  return &Dictation_Items[index];
}
