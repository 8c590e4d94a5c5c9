/*
 * Turns readable crossword placements into the stored layout text. The header's words are loaded
 * into the shared Crossword_Data first, because a placement names its word only by number. The
 * finished text is read back as a check, and the shared data is cleared before the text is
 * returned.
 */
#include "crossword_sources.h"

#include "exercises/crossword/crossword_data.h"
#include "exercises/crossword/crossword_layout.h"

#include <stdexcept>

QString Crossword_Layout_Text(const Exercise_Header& header, const QJsonArray& placements) {
  using namespace crossword;
  Load_Crossword_Words(header, 0);
  // Slot 0 is left unfilled: placement k goes to slot k + 1, so three placements fill slots 1 to
  // 3.
  platform::VbArray<Crossword_Layout_Word> layout(0, static_cast<int>(placements.size()));
  for (qsizetype k = 0; k < placements.size(); ++k) {
    const QJsonArray p = placements[k].toArray();
    Crossword_Layout_Word& r = layout[static_cast<int>(k) + 1];
    r.Word_Index = static_cast<std::int16_t>(p.at(0).toInt());
    if (r.Word_Index < 1 || r.Word_Index > Word_Count())
      throw std::runtime_error("crossword layout: no item " + std::to_string(r.Word_Index));
    r.Word = Drawn_Word(Crossword_Data.Crossword_Words[r.Word_Index].Word);
    r.Length = static_cast<std::int16_t>(r.Word.size());
    r.Column = static_cast<std::int16_t>(p.at(1).toInt());
    r.Row = static_cast<std::int16_t>(p.at(2).toInt());
    r.Direction = static_cast<std::int16_t>(p.at(3).toInt());
    r.Picture_Number = Crossword_Data.Crossword_Words[r.Word_Index].Picture_Number;
  }
  const QString text = Stored_Layout_Text(layout, static_cast<int>(placements.size()));
  if (!Read_Stored_Layout(text)) throw std::runtime_error("crossword layout: the placements do not fit the board");
  Clear_Crossword_Data();
  return text;
}
