/*
 * Applies one text function in place to the enciphered strings of an exercise record, then to its
 * rich text byte by byte. Deciphering and enciphering differ only in the function they hand to the
 * walk, so a field added to the walk changes both directions together. A throw partway leaves the
 * texts already visited changed, which is why Load_Exercise_Record deciphers a local record.
 */
#include "exercise/decipher_exercise_texts.h"

#include "core/decipher_text.h"
#include "exercise/exercise_data.h"
#include "exercise/exercise_loaders.h"
#include "platform/ansi.h"
#include "platform/cipher.h"
#include "platform/vb.h"

#include <algorithm>

namespace {

// A list walked "from index 0" skips what lies below its lower bound.
template <class T, class F>
void From_Index(VbArray<T>& list, int first, F&& step) {
  // A list from 0 walked from 1 skips entry 0; a list that begins at 2 starts at 2.
  for (int i = std::max(first, list.LBound()); i <= list.UBound(); ++i) step(list[i]);
}

void Walk_Four(QString& a, QString& b, QString& c, QString& d, const Exercise_Text_Pass& pass) {
  pass(a);
  pass(b);
  pass(d);
  pass(c);
}

}  // namespace

void Walk_Exercise_Texts(Exercise_Record& record, const Exercise_Text_Pass& pass) {
  Exercise_Settings& s = record.Settings;
  pass(s.Text_F);
  pass(s.Text_E);
  pass(s.Text_D);
  pass(s.Text_B);
  pass(s.Text_A);
  pass(s.Text_C);
  From_Index(s.Text_Pairs, 0, [&](Text_Pair& p) { pass(p.Second); pass(p.First); });
  From_Index(s.Object_Picture_Refs, 0, [&](Text_Object_Extra& o) {
    Walk_Four(o.Object_Name, o.Picture_Reference, o.Text_3, o.Text_4, pass);
  });
  From_Index(s.Object_Pictures, 0, [&](Text_Object& o) {
    Walk_Four(o.Object_Name, o.Picture_Reference, o.Text_3, o.Text_4, pass);
  });
  for (Gap_Family_Options& f : s.Family_Options) pass(f.Text);
  From_Index(s.Distractor_Pairs, 0, [&](Text_Pair& p) { pass(p.First); pass(p.Second); });

  From_Index(record.Items, 1, [&](Gap_Item& item) {
    // Ends this item only; the walk goes on with the next one. Mode0_Label_Text and
    // Cloze_Label_Texts are not passed for any item, so both directions keep them as they are.
    if (item.Leading_Value != 0) return;
    pass(item.Gap_Prompt);
    for (QString& t : item.Cloze_Prompts) pass(t);
    From_Index(item.Pairs, 1, [&](Text_Pair& p) { pass(p.First); pass(p.Second); });
    pass(item.Extra_Hint);
    From_Index(item.Translations, 0, [&](QString& t) { pass(t); });
    From_Index(item.Alternatives, 0, [&](Gap_Alternative& a) { pass(a.Answer); });
    From_Index(item.Texts_2, 0, [&](QString& t) { pass(t); });
    From_Index(item.Choices, 0, [&](Gap_Choice& c) { pass(c.Text); });
  });

  for (std::uint8_t& byte : record.Rich_Text) {
    QString one = platform::Ansi_To_Text(QByteArray(1, static_cast<char>(byte)));
    pass(one);
    const QByteArray back = platform::Text_To_Ansi(one);
    // One byte has room for one ANSI byte only. The check comes before the store, so the failing
    // byte keeps its old value while the earlier ones are already changed.
    if (back.size() != 1) throw platform::VbError(platform::VbError::InvalidCall, "rich text byte changed its length");
    byte = static_cast<std::uint8_t>(back[0]);
  }
}

void Decipher_Exercise_Texts(Exercise_Record& record) {
  Walk_Exercise_Texts(record, [](QString& t) { Decipher_Text(t); });
}

void Decipher_Exercise_Texts() { Decipher_Exercise_Texts(Current_Exercise_Record); }

void Encipher_Exercise_Texts(Exercise_Record& record) {
  Walk_Exercise_Texts(record, [](QString& t) { t = platform::SalaaTeksti(t); });
}
