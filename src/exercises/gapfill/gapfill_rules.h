#pragma once
// The rules of the gap table that need no text control: options, codes,
// searches in text order, the shift of ranges after an edit, clip keys and
// the normalisation of answers. They work on the table in gapfill_data.h and
// the loaded exercise record.
#include "exercises/gapfill/gapfill_data.h"

#include <QString>

#include <cstdint>

// -1 when the key of the mode's section of "Aukkocfg.ini" in the data folder is
// a number other than 0; 0 otherwise, also without file, section or key.
std::int16_t Read_Gap_Config(std::int16_t mode, const QString& key);
// -1 when the gaps of the mode are numbered.
std::int16_t Gap_Option(std::int16_t mode);
// An item excluded by its flags and the overrides.
bool Gap_Item_Excluded(const Gap_Item& item);

// The number after the first "#" of a code (up to a "%").
std::int16_t Parse_Hash_Number(const QString& code);

// -1 when the record is a live gap (state not -1); 0 when not or out of range.
std::int16_t Gap_Is_Open(int record);
// The gap holding a caret position; 0 none.
std::int16_t Gap_At_Position(long position);
// The next / previous open gap in text order, wrapping round; 0 none.
std::int16_t Next_Open_Gap(int gap);
std::int16_t Previous_Open_Gap(int gap);
// A record for a new runtime gap over the text at start; its number.
std::int16_t Add_Gap(const QString& text, std::int32_t start);
// Open_Gap_List in text order, and each listed item's order number.
void List_Open_Gaps();

// The first range of kind 1, 3 or 5 holding the position (both ends inside); 0 none.
std::int16_t Find_Range_At_Caret(int kind, long position);
// Start (which = 1) or end of range entry i of the kind.
std::int32_t Range_Bound(int kind, int entry, int which);
// Moves the ranges and the gaps after an edit at p that took the text from
// `before` to `after` characters.
void Shift_Ranges_After_Edit(long p, long before, long after);
void Shift_Clip_Ranges(long p, long d);
void Shift_Link_Ranges(long p, long d);

// The key of a gap's clip: kind 1 the sentence clip of range `item`, 2 the
// context clip, 3 and 4 the answer clip. A typed answer picks the nearest
// accepted form and leaves its number in `alternative`; character 160 is
// removed from `answer`.
QString Gap_Sound_Key(std::int16_t item, std::int32_t kind, std::int16_t& alternative, QString& answer);

// A typed or dropped answer as it is compared: trimmed, gap marks as spaces,
// no "*" or character 160, single spaces, apostrophes normalised.
QString Normalise_Gap_Answer(const QString& answer);
// -1 when the answer equals an accepted further form, the form's index when it
// equals an off-level one, 0 when none.
std::int16_t Check_Alternatives(const QString& answer, int gap);

// The number of gap marks of a blank: the average width d of the answers over
// the width of one mark, halves to even (d / w + 0.5).
int Blank_Mark_Count(double averageWidth, double markWidth);
// The running average of Gap_Blank, each step a whole number (halves to even).
double Next_Average_Width(double average, int count, double width);

// The zoom at which the page line fits the text column 25 points short.
int Gap_Text_Zoom(double columnWidth, double pageWidth, double marginLeft, double marginRight);
// Where the scroll bar's value puts the text (twips); -1: the text stays.
long Scroll_Target(long barValue, long textPosition, bool barVisible);
// Where the text's scroll position (twips) puts the bar: the nearest whole
// hundredth, or, at or past the bar's end, the end, with the text brought back
// to it (text is then the end x 100; otherwise -1, the text stays).
struct Bar_Position {
  int value = 0;
  long text = -1;
  bool operator==(const Bar_Position&) const = default;
};
Bar_Position Bar_For_Text(long textPosition, int barMax);
