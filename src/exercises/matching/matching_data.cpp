/*
 * Turns the loaded exercise into the items the matching screen shows, and requests their clips.
 * Load_Matching_Exercise filters the source items, copies their texts and then lets two builders
 * derive the answer text and the gapped sentence by index. The results live in the shared
 * Matching_Items, whose element 0 is a placeholder. The play functions read the same array, so
 * they find an item's own clips only after a load.
 */
#include "exercises/matching/matching_data.h"

#include "content/package_clips.h"
#include "content/sound_queue.h"
#include "exercise/exercise_end.h"
#include "exercise/exercise_loaders.h"
#include "exercise/score_items.h"
#include "platform/vb.h"

#include <cmath>

namespace {

// A clip number written as text: its leading number to the nearest whole one;
// no number, or one beyond 16 bits, is 0 (no clip).
std::int16_t Clip_Number(const QString& text) {
  const double value = platform::Round(platform::Val(platform::LTrim(text)));
  // The finite test comes first because converting an infinite or NaN double to an integer is
  // undefined in C++.
  if (!std::isfinite(value) || !platform::Fits_Int16(static_cast<long long>(value))) return 0;
  return static_cast<std::int16_t>(value);
}

bool Valid(int k) { return Matching_Items.In_Range(k) && k >= 1; }

// Flag 1: a later item request takes this clip's place in the queue. The words
// of an answer of several words are asked for with flag 0, so that each joins
// the queue after the one before instead of replacing it: all of them are heard.
void Play(std::int16_t clip, std::int32_t flag = 1) {
  std::int32_t kind = 1;
  Play_Sound_Item(kind, clip, flag);
}

}  // namespace

void Reset_Matching_Data() {
  Matching_Items = platform::VbArray<MatchingItem>(0, 0);
  Matching_Item_Count = 0;
}

bool Load_Matching_Exercise(std::int16_t selector) {
  Reset_Matching_Data();
  if (Current_Exercise_Header.Type_Name.toLower() != QStringLiteral("yhdistely")) return false;
  const auto& items = Current_Exercise_Header.Items;
  for (int i = std::max(1, items.LBound()); i <= items.UBound(); ++i) {
    const Exercise_Item& source = items[i];
    // Selector 0 drops items with Flag_1 set to 1, selector -1 those with Flag_2 set to 1; other
    // selectors keep both kinds.
    if (selector == 0 && source.Flag_1 == 1) continue;
    if (selector == -1 && source.Flag_2 == 1) continue;
    if (source.Parts.Count() == 0) continue;
    MatchingItem item;
    item.Full_Sentence = source.Texts[1];
    item.Marked_Sentence = source.Texts[2];
    item.Sentence_Tooltip = source.Texts[3];
    item.Sentence_Sound = Clip_Number(source.Texts[4]);
    item.Spare_Text = source.Texts[5];
    item.Words = platform::VbArray<MatchingWord>(0, source.Parts.Count() - 1);
    for (int p = 0; p < source.Parts.Count(); ++p) {
      const Exercise_Item_Part& part = source.Parts[source.Parts.LBound() + p];
      MatchingWord& w = item.Words[p];
      w.Word = part.Texts[1];
      w.Dictionary_Hint = part.Texts[5];
      w.Inflection_Copy = part.Texts[2];
      w.Sentence_Tooltip_Copy = source.Texts[3];
      w.Inflection = part.Texts[2];
      w.Sound_Number = Clip_Number(part.Texts[4]);
    }
    item.Word_Count = static_cast<std::int16_t>(source.Parts.Count());
    item.Unscored_Flag = source.Flag_2;
    item.Picture_Number = source.Value;
    item.Left_Out_Flag = source.Flag_1;
    // The item goes in before its two texts are built, since the builders look it up by index.
    Matching_Items.Push_Back(item);
    const int k = Matching_Items.UBound();
    Matching_Items[k].Answer_Text = Build_Answer_Words(k);
    Matching_Items[k].Gapped_Sentence = Build_Gapped_Sentence(k);
  }
  Matching_Item_Count = static_cast<std::int16_t>(Matching_Items.UBound());
  if (Matching_Item_Count == 0) return false;
  // Rows for every item, unscored ones too, so a perfect run reaches 100.
  Init_Score_Items(Matching_Item_Count);
  const float w = 100.0f / Matching_Item_Count;
  for (Score_Item& row : Score_Items) row.Available = w;
  return true;
}

QString Build_Gapped_Sentence(int k) {
  if (!Valid(k)) return QString();
  const MatchingItem& item = Matching_Items[k];
  QString s = item.Marked_Sentence;
  for (int n = 1; n <= item.Word_Count; ++n) {
    const QString m = QStringLiteral("(%1)").arg(n);
    // p counts from 1. In "Se on (1) (2) nyt" the first marker becomes a gap; the second then has
    // an underscore three places before it, so it is removed and the doubled blank shrinks to one:
    // "Se on _____ nyt".
    const int p = s.indexOf(m) + 1;
    QString r = QStringLiteral("_____");
    // A marker right behind a gap joins that gap.
    if (p > m.size() + 1 && s.at(p - 4) == QLatin1Char('_')) r.clear();
    s.replace(m, r);
    while (s.contains(QStringLiteral("  "))) s.replace(QStringLiteral("  "), QStringLiteral(" "));
  }
  return s;
}

QString Build_Answer_Words(int k) {
  if (!Valid(k)) return QString();
  const MatchingItem& item = Matching_Items[k];
  if (item.Word_Count == 1) return item.Words[0].Word;
  QString a;
  int p = 0;
  for (int n = 1; n <= item.Word_Count; ++n) {
    if (p < 1) p = 1;
    p = item.Marked_Sentence.indexOf(QStringLiteral("(%1)").arg(n), p - 1) + 1;
    // A marker at position 4 or earlier starts the text, a later one appends its word after a
    // blank. With the words a and b, "(1) (2)" gives "a b", but "Minä (1) (2)" gives " a b", which
    // is why the screen trims the result.
    if (p <= 4) a = item.Words[n - 1].Word;
    else a += QLatin1Char(' ') + item.Words[n - 1].Word;
  }
  return a;
}

bool Play_Word_Sounds(int k, std::int16_t clip) {
  Stop_Playback();
  if (clip > 0) {
    Play(clip);
    return true;
  }
  if (!Valid(k) || Matching_Items[k].Words.Count() == 0) return false;
  const MatchingItem& item = Matching_Items[k];
  if (item.Words.UBound() <= 0) {
    const std::int16_t c = item.Words[0].Sound_Number;
    if (c < 1) return false;
    Play(c);
    return true;
  }
  for (int j = 0; j < item.Word_Count; ++j) {
    const std::int16_t c = item.Words[j].Sound_Number;
    // A word without a clip ends the request with false; the clips of the words before it have
    // been requested already.
    if (c <= 0) return false;
    Play(c, 0);
  }
  return true;
}

bool Play_Sentence_Sound(int k, std::int16_t clip) {
  const std::int16_t c = clip > 0 ? clip : (Valid(k) ? Matching_Items[k].Sentence_Sound : std::int16_t{0});
  // Without a clip the queue is left as it is. Stopping a clip that is still playing is up to the
  // caller.
  if (c <= 0) return false;
  Sound_Queue = platform::VbArray<SoundQueueEntry>(0, 0);
  Play(c);
  return true;
}
