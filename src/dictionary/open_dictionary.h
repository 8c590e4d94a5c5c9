#pragma once
// The dictionary as every screen opens it: the bar's dictionary button calls
// Open_Dictionary with the word the screen shows. A screen that knows which
// sense of the word it means sets Wanted_Finnish_Word or Wanted_Base_Form
// right before the call; both are empty again when the call returns.
#include <QString>

#include <cstdint>

// The word, mode and entry number of the present opening. Mode 1 starts in
// the Finnish box, 2 in the Swedish box, any other value in an empty Finnish box.
inline QString Dictionary_Start_Word;
inline std::int16_t Dictionary_Start_Mode = 0;
// The caller's entry number at the opening; later the picture number of the
// shown entry (0 and 9999: no picture).
inline std::int16_t Dictionary_Entry_Number = 0;

// The sense the next Swedish search lands on when the word itself is not in
// the dictionary (honoured during the first ten searches of an opening).
inline QString Wanted_Finnish_Word;
inline QString Wanted_Base_Form;

// Shows the dictionary modally and returns when it has closed: true when its
// window opened (screens charge the dictionary use only then). Does nothing
// and gives false while another aid window is open or when the dictionary is
// not usable (switched off by a failed load, or no entries).
bool Open_Dictionary(const QString& word, std::int32_t mode, std::int16_t entry_number);
