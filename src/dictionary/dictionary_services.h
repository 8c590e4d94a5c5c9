#pragma once
// What other screens ask of the dictionary without opening its window: the
// sound number of a Swedish word, one field of its entry, and the entry as a
// line of coloured text with its base form as a link.
#include <QString>

#include <cstdint>

namespace platform {
class TextControl;
}
struct Measuring_Label;

// The position in Dictionary_Entries of the first entry whose whole Swedish
// word equals the word (case and surrounding blanks aside), however the table
// is ordered; 0 when there is none. For a sound, when that entry has none (or
// there is no such entry), the first entry with a sound whose word is the
// same once articles are removed ("hund" finds "en hund").
enum class Locate_Purpose { Sound_Number, Field };
int Locate_Foreign_Word(const QString& word, Locate_Purpose purpose);

// The entry's sound number; 0 when the word is no entry of its own.
std::int16_t Foreign_Word_Sound_Number(const QString& word);

// One field of the word's entry: 0 and 1 the Finnish word, 2 the sound-number
// text, 3 the position (" 12"), 4 the picture-number text, 5 "True" or "False"
// for the row flag; "" for any other selector and when the word is no entry.
QString Find_Foreign_Word(const QString& word, std::int16_t selector);

// Writes "Sana: word = translation Lisätieto: ... Taivutus: ... Perusmuoto:
// base" into the entry text control, each part in its colour and bold, the
// base form a link (kind 1) whose data is the entry number, every "£" of the
// translation a white " = "; then fits the control's top and height to the
// text as the measuring label finds it (10 points on one line, else 8).
void Format_Dictionary_Entry(platform::TextControl& SKinfo, Measuring_Label& lSovitus, const QString& word,
                             const QString& translation, const QString& inflection, const QString& base_form,
                             const QString& extra, std::int16_t number, std::int16_t rebuild = -1);

// The colours of the entry text (&HBBGGRR).
namespace entry_colours {
constexpr long Label = 0xFFFFFF;
constexpr long Word = 0x80C0FF;
constexpr long Translation = 0x80C0FF;
constexpr long Inflection = 0xE0FFFF;
constexpr long Extra = 0x00FF00;
constexpr long Base_Form = 0xFF0000;
}  // namespace entry_colours
