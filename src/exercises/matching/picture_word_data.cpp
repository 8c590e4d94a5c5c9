/*
 * Turns the open exercise into a round of picture-word entries. Loading copies the wanted items of
 * the exercise header into Picture_Word_Items from index 1 on, shuffling reorders them with the
 * pictured ones first, and choosing copies the acceptable ones into Picture_Word_Round from index
 * 0 on. The steps must run in that order, because choosing takes the items in sequence and its
 * caps count on the pictured ones leading. Splitting then rewrites the chosen entries in place.
 * The results stay in globals, which the layout and the listening phase read.
 */
#include "exercises/matching/picture_word_data.h"

#include "exercise/exercise_loaders.h"
#include "platform/services.h"
#include "platform/vb.h"

#include <cmath>

namespace {

std::int16_t Clip_Number(const QString& text) {
  const double value = platform::Round(platform::Val(platform::LTrim(text)));
  if (!std::isfinite(value) || !platform::Fits_Int16(static_cast<long long>(value))) return 0;
  return static_cast<std::int16_t>(value);
}

}  // namespace

bool Load_Picture_Word_Items(std::int16_t, std::int16_t selector) {
  // Element 0 is a blank filler and Push_Back appends after it, so the items count from 1 and
  // UBound is their number.
  Picture_Word_Items = platform::VbArray<PictureWordItem>(0, 0);
  const auto& items = Current_Exercise_Header.Items;
  for (int i = std::max(1, items.LBound()); i <= items.UBound(); ++i) {
    const Exercise_Item& source = items[i];
    if (selector == -1 && source.Flag_2 == 1) continue;
    if (selector == 0 && source.Flag_1 == 1) continue;
    PictureWordItem item;
    item.Not_Scored = source.Flag_2;
    item.Exclusion_Flag = source.Flag_1;
    item.Picture_Number = source.Value;
    item.Item_Text = source.Texts[5];
    if (source.Parts.Count() > 0) {
      const Exercise_Item_Part& part = source.Parts[source.Parts.LBound()];
      item.Word = part.Texts[1];
      item.Inflection = platform::Trim(part.Texts[2]);
      item.Inflection_2 = platform::Trim(part.Texts[3]);
      item.Sound_Number = Clip_Number(part.Texts[4]);
      item.Part_Text_5 = part.Texts[5];
    }
    Picture_Word_Items.Push_Back(item);
  }
  return true;
}

void Shuffle_Picture_Word_Items() {
  platform::Reseed_From_Clock();
  const int n = Picture_Word_Items.UBound();
  std::vector<int> perm(static_cast<std::size_t>(n) + 1, 0);
  std::vector<bool> taken(static_cast<std::size_t>(n) + 1, false);
  taken[0] = true;
  for (int i = 1; i <= n; ++i) {
    int v = 0;
    // The product rounds to 0..n+1; 0 (marked as taken) and n+1 are drawn again, which leaves 1..n
    // equally likely. With n = 3, Rnd 0.2 gives 0.8 and so 1, while 0.9 gives 3.6, so 4, and a new
    // draw.
    do v = static_cast<int>(platform::Round((n + 1) * static_cast<float>(platform::Generator().Rnd())));
    while (v > n || taken[static_cast<std::size_t>(v)]);
    taken[static_cast<std::size_t>(v)] = true;
    perm[static_cast<std::size_t>(i)] = v;
  }
  platform::VbArray<PictureWordItem> shuffled(0, 0);
  // Both passes walk the same permutation, so each group keeps its random order.
  for (bool pictured : {true, false})
    for (int i = 1; i <= n; ++i) {
      const PictureWordItem& item = Picture_Word_Items[perm[static_cast<std::size_t>(i)]];
      if ((item.Picture_Number != 0) == pictured) shuffled.Push_Back(item);
    }
  Picture_Word_Items = shuffled;
}

void Choose_Picture_Word_Items(std::int16_t variant) {
  Round_Size = 0;
  Answered_Picture_Count = 0;
  const int n = Picture_Word_Items.UBound();
  int limit = variant >= 1 && variant <= 3 ? 16 : variant == 4 ? 35 : variant == 5 ? 24 : 22;
  limit = std::min(limit, n);
  Picture_Word_Round = platform::VbArray<PictureWordRound>(0, limit + 1);
  Picture_Positions.ReDim(0, 2, 0, limit + 1);
  Label_Order = platform::VbArray<std::int16_t>(0, limit + 1);
  Round_Sound_Numbers = platform::VbArray<std::int16_t>(0, limit + 1);
  int d = 0, c = 0;
  for (int k = 1; k <= n && d < limit; ++k) {
    const PictureWordItem& item = Picture_Word_Items[k];
    PictureWordRound entry;
    entry.Item_Number = static_cast<std::int16_t>(k);
    entry.Word = platform::Trim(item.Word);
    entry.Display_Word = entry.Word;
    entry.Answer_Text = variant == 2 ? entry.Word : platform::Trim(item.Answer_Source);
    entry.Picture_Text = platform::Trim(item.Item_Text);
    entry.Picture_Number = item.Picture_Number;
    bool rejected = entry.Word.isEmpty();  // no label to give, so the round could never end
    // Compares with the accepted entries only, ignoring case. Picture number 0 means no picture,
    // so two such entries do not clash.
    for (int j = 0; j < d && !rejected; ++j)
      rejected = Picture_Word_Round[j].Word.toUpper() == entry.Word.toUpper() ||
                 (entry.Picture_Number != 0 && Picture_Word_Round[j].Picture_Number == entry.Picture_Number);
    if (!entry.Answer_Text.contains(QLatin1Char('[')) && entry.Picture_Number == 0 && variant != 4 && variant != 5)
      rejected = true;
    if (variant == 4 || variant == 5) {
      if (entry.Picture_Number == 0 && !entry.Word.isEmpty()) ++c;
      // Once c passes the cap, later candidates are turned away whether pictured or not. This
      // works because the shuffle has put the pictured items ahead.
      if ((variant == 4 && c > 10) || (variant == 5 && c > 8)) rejected = true;
    }
    if (rejected) continue;
    Picture_Word_Round[d] = entry;
    Round_Sound_Numbers[d] = item.Sound_Number;
    Round_Size = static_cast<std::int16_t>(++d);
  }
  if (Round_Size < limit) {
    // Keeps two blank entries after the round, as a full round has. With limit 16 and 12 accepted,
    // the upper bound becomes 13 and entries 12 and 13 are blank.
    Picture_Word_Round.ReDim_Preserve(Round_Size + 1);
    Label_Order.ReDim_Preserve(Round_Size + 1);
    Round_Sound_Numbers.ReDim_Preserve(Round_Size + 1);
  }
  Picture_Count = 0;
}

void Split_Marked_Words() {
  for (PictureWordRound& entry : Picture_Word_Round) {
    entry.Display_Word.remove(QLatin1Char('|'));
    // Positions count from 1, with 0 for no mark. «bil|en|» gives a = 4 and b = 7: mid(4, 2) is
    // «en» and left(3) is «bil». The same positions cut Answer_Text, so it must still equal the
    // marked word.
    const int a = entry.Word.indexOf(QLatin1Char('|')) + 1, b = entry.Word.lastIndexOf(QLatin1Char('|')) + 1;
    if (a == 0 || a == b) continue;
    const QString answer = entry.Answer_Text;
    entry.Word = entry.Word.mid(a, b - a - 1);
    entry.Answer_Text = answer.left(a - 1) + QStringLiteral(" _ ") + answer.right(answer.size() - b);
  }
}
