/*
 * Turns a loaded exercise into the speaker and line tables that the dialogue screen reads.
 * Build_Dialogue_Lines parses the speaker header first, because the names found there decide which
 * items become task lines and which prefixes are cut from their texts. It then walks the items
 * once, appending rows to the shared Dialogue_Lines. A call replaces what the one before left in
 * both tables.
 */
#include "exercises/dialogue/dialogue_data.h"

#include "core/current_exercise.h"
#include "exercise/exercise_loaders.h"
#include "platform/vb.h"

#include <cmath>

using platform::Trim;

std::int16_t Number_Text_Value(const QString& text) {
  const double value = platform::Round(platform::Val(text));
  // The range test stands before the cast, since converting a double beyond 16 bits is undefined
  // in C++: "40000" gives 0.
  if (!std::isfinite(value) || value < -32768 || value > 32767) return 0;
  return static_cast<std::int16_t>(value);
}

// States 0 and 2 collect a name up to its colon, states 1 and 3 a number. "Anna:3 Ben:4" stores
// "Anna", collects "3", skips the space, stores portrait 3 at the "B", stores "Ben" and takes 4 at
// the last character.
void Parse_Speaker_Header(const QString& header) {
  // A header that lacks a part must not inherit it from the dialogue before.
  Dialogue_Speakers.ReDim(1, 2);
  QString buffer;
  int state = 0;
  const int last = static_cast<int>(header.size()) - 1;
  for (int i = 0; i <= last; ++i) {
    const QChar c = header[i];
    switch (state) {
      case 0:
      case 2:
        if (c == u':') {
          Dialogue_Speakers[state == 0 ? 1 : 2].Name = buffer;
          buffer.clear();
          state += 1;
        } else {
          buffer += c;
        }
        break;
      case 1:
      case 3:
        if (c.unicode() >= 65) {
          // The letter that ends a number starts the next name.
          if (state == 1) Dialogue_Speakers[1].Portrait = Number_Text_Value(buffer);
          buffer.clear();
          state = 2;
          buffer += c;
        } else if (c != u' ') {
          buffer += c;
          if (i == last) Dialogue_Speakers[2].Portrait = Number_Text_Value(buffer);
        }
        break;
    }
  }
}

// Both sides are lowered for the comparison, but the rest comes from the original text with its
// case and leading space: "ANNA: Hi" gives " Hi", so callers trim the result.
QString Strip_Speaker_Prefix(const QString& name1, const QString& name2, const QString& text) {
  for (const QString* name : {&name1, &name2}) {
    const QString prefix = name->toLower() + u':';
    if (text.left(prefix.size()).toLower() == prefix) return text.mid(prefix.size());
  }
  return text;
}

namespace {

struct Item_View {
  QString T, C;
  std::int16_t S = 0;
  std::int16_t F = 0;
  // Points into the item, so a view must not outlive it.
  const platform::VbArray<Item_Variant>* V = nullptr;
};

Item_View View_Of(const Exercise_Item& item) {
  Item_View v;
  if (item.Parts.In_Range(0)) {
    const auto& texts = item.Parts[0].Texts;
    if (texts.In_Range(1)) v.T = texts[1];
    if (texts.In_Range(3)) v.C = texts[3];
    if (texts.In_Range(4)) v.S = Number_Text_Value(texts[4]);
  }
  v.F = item.Value;
  v.V = &item.Variants;
  return v;
}

QString Stripped(const QString& text) {
  return Trim(Strip_Speaker_Prefix(Dialogue_Speakers[1].Name, Dialogue_Speakers[2].Name, text));
}

void Fill_Line_Common(DialogueLine& line, const Item_View& v) {
  const int upper = v.V->UBound();
  // A stored list counts its alternatives from 0 or 1; one whose bounds claim
  // places far beyond its elements (a damaged file) gives the line none.
  if (upper >= 0 && v.V->LBound() <= 1) {
    line.Variants.ReDim(0, upper);
    for (int i = 0; i <= upper; ++i) {
      // A list counted from 1 leaves slot 0 with an empty text, which the judging skips.
      if (!v.V->In_Range(i)) continue;
      line.Variants[i].Text = Stripped((*v.V)[i].Text);
      line.Variants[i].Sound = (*v.V)[i].Sound;
    }
  } else {
    line.Variants.ReDim(0, -1);
  }
  line.Cue = Trim(v.C);
  line.Sound = v.S;
}

bool Starts_With_Exactly(const QString& text, const QString& prefix) { return text.left(prefix.size()) == prefix; }

}  // namespace

// In sub-type 1 an item is a line of its own. Otherwise an item valued 1 opens a line and the
// items after it fill its alternatives: values 1, 0, 0, 1, 0 give two lines, with two alternatives
// and one.
std::int16_t Build_Dialogue_Lines(const Exercise_Header& header, int subtype) {
  Parse_Speaker_Header(header.Speaker_Text);
  const QString name1 = Dialogue_Speakers[1].Name;
  const QString name2 = Dialogue_Speakers[2].Name;

  Dialogue_Lines.Erase();
  Dialogue_Lines.ReDim(0, 1);
  std::int16_t count = 0;
  int k = 0;
  int b = 1;
  const auto& items = header.Items;
  const int upper = items.UBound();
  for (int j = std::max(1, items.LBound()); j <= upper; ++j) {
    const Item_View v = View_Of(items[j]);
    if (subtype == 1) {
      ++k;
      Dialogue_Lines.ReDim_Preserve(std::max(k, 1));
      DialogueLine& line = Dialogue_Lines[k];
      line.Text = v.T;
      Fill_Line_Common(line, v);
      b = 1;
      if (v.F == 0) {
        line.State = 0;
      } else {
        // A text that starts with neither name falls to speaker 2.
        line.State = Starts_With_Exactly(v.T, name1) ? 1 : 2;
        line.Text = Stripped(v.T);
        ++count;
      }
    } else if (v.F == 1) {
      ++k;
      Dialogue_Lines.ReDim_Preserve(std::max(k, 1));
      DialogueLine& line = Dialogue_Lines[k];
      line.Text = v.T;
      if (line.Text.endsWith(u'>')) line.Text = Trim(line.Text.left(line.Text.size() - 1));
      if (line.Text.endsWith(u"&gt;")) line.Text = Trim(line.Text.left(line.Text.size() - 4));
      Fill_Line_Common(line, v);
      b = 1;
      // A line followed by another line or by the end has no alternatives to choose from, so it
      // stays plain, as does one whose text and cue name no speaker.
      const int next = j < upper ? items[j + 1].Value : -1;
      const bool prefixed = Starts_With_Exactly(v.T, name1 + u':') || Starts_With_Exactly(v.T, name2 + u':') ||
                            Starts_With_Exactly(line.Cue, name1 + u':') ||
                            Starts_With_Exactly(line.Cue, name2 + u':');
      if (next == 1 || next == -1 || !prefixed) {
        line.State = 0;
      } else {
        line.State = Starts_With_Exactly(line.Text, name1) ? 1 : 2;
        line.Text = Stripped(line.Text);
        if (v.C.isEmpty() && subtype == 3)
          line.State = 0;
        else
          ++count;
      }
    } else {
      // A line has three alternative slots; further alternative items are dropped.
      if (b <= 3) {
        DialogueAlternative& alt = Dialogue_Lines[k].Alternatives[b];
        alt.Text = Stripped(v.T);
        alt.Sound = v.S;
      }
      ++b;
    }
  }
  return count;
}

std::int16_t Build_Dialogue_Lines() { return Build_Dialogue_Lines(Current_Exercise_Header, Current_Exercise_Subtype); }
