/*
 * Turns a list of exercise items into a table of word pairs, copying the texts, picture numbers
 * and sound numbers of two neighbouring items into one record. Index 0 holds an empty record, so
 * real pairs count from 1. Two builders run the same conversion into separate global tables, and
 * only the listening table gets variant labels.
 */
#include "exercise/word_pairs.h"

#include "exercise/exercise_loaders.h"
#include "platform/vb.h"

#include <cmath>

namespace {

// A missing part or text reads as empty, so an item with few texts still makes a pair. The static
// string outlives the call, as the returned reference requires.
const QString& Part0_Text(const Exercise_Item& item, int text) {
  static const QString none;
  if (!item.Parts.In_Range(0)) return none;
  const auto& texts = item.Parts[0].Texts;
  return texts.In_Range(text) ? texts[text] : none;
}

const QString& Item_Text(const Exercise_Item& item, int text) {
  static const QString none;
  return item.Texts.In_Range(text) ? item.Texts[text] : none;
}

// A sound number that does not fit 16 bits plays nothing.
std::int16_t Sound_Number(const QString& text) {
  const double value = platform::Round(platform::Val(text));
  // Tested before the cast, which is undefined for a double outside the range: "40000" gives 0.
  if (!std::isfinite(value) || value < -32768.0 || value > 32767.0) return 0;
  return static_cast<std::int16_t>(value);
}

QString Variant_Label(const QString& word) {
  // The label replaces the whole word, not just the mark; "(rr)" wins when both marks occur.
  if (word.contains(QLatin1String("(rr)"))) return QStringLiteral("riikinruotsi");
  if (word.contains(QLatin1String("(sr)"))) return QStringLiteral("suomenruotsi");
  return word;
}

}  // namespace

platform::VbArray<WordPair> Make_Word_Pairs(const platform::VbArray<Exercise_Item>& items, bool variantLabels) {
  platform::VbArray<WordPair> pairs(0, 0);
  const int last = items.UBound();
  for (int i = 1; i + 1 <= last; i += 2) {
    if (!items.In_Range(i)) continue;
    const Exercise_Item& a = items[i];
    const Exercise_Item& b = items[i + 1];
    WordPair p;
    p.Marker = 1;
    p.CueA = Part0_Text(a, 3);
    p.WordA = Part0_Text(a, 1);
    p.WordB = Part0_Text(b, 1);
    p.PictureA = QString::number(a.Value);
    p.PictureB = QString::number(b.Value);
    p.SoundA = Sound_Number(Part0_Text(a, 4));
    p.SoundB = Sound_Number(Part0_Text(b, 4));
    p.TranslationA = Item_Text(a, 5);
    p.TranslationB = Item_Text(b, 5);
    if (variantLabels) {
      p.WordA = Variant_Label(p.WordA);
      p.WordB = Variant_Label(p.WordB);
    }
    pairs.Push_Back(p);
  }
  return pairs;
}

bool Build_Listening_Pairs() {
  Listening_Pairs = Make_Word_Pairs(Current_Exercise_Header.Items, true);
  return true;
}

bool Build_Speed_Game_Pairs() {
  Speed_Game_Pairs = Make_Word_Pairs(Current_Exercise_Header.Items, false);
  return true;
}
