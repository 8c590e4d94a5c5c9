#pragma once
// The dialogue as loaded: its two speakers and its lines, built once per opening
// of the dialogue screen from the loaded exercise. Row 0 of the line table is
// not a line; lines 1..L are rows 1..L.
#include "exercise/exercise_data.h"
#include "platform/vb_array.h"

#include <QString>

#include <cstdint>

struct DialogueSpeaker {
  QString Name;                // as the header writes it before its colon, spaces kept
  std::int16_t Portrait = 0;   // picture "<number>.jpg" of the dialogue package; 0 none
};

struct DialogueAlternative {
  QString Text;
  std::int16_t Sound = 0;
};
using DialogueVariant = DialogueAlternative;

struct DialogueLine {
  std::int16_t State = 0;  // 0 plain; 1 task line of speaker 1; 2 of speaker 2
  QString Text;
  platform::VbArray<DialogueAlternative> Alternatives{1, 3};
  QString Cue;
  std::int16_t Sound = 0;
  platform::VbArray<DialogueVariant> Variants;  // from 0
};

inline platform::VbArray<DialogueSpeaker> Dialogue_Speakers{1, 2};
inline platform::VbArray<DialogueLine> Dialogue_Lines;

// Rebuilds the speakers and the lines from the loaded exercise and the current
// sub-type; returns the number of task lines.
std::int16_t Build_Dialogue_Lines();
std::int16_t Build_Dialogue_Lines(const Exercise_Header& header, int subtype);

// The speaker header "name1:portrait1 name2:portrait2" into Dialogue_Speakers;
// a part the header lacks stays empty or 0.
void Parse_Speaker_Header(const QString& header);

// The text without one leading "name:" of either speaker (case ignored, name1 first).
QString Strip_Speaker_Prefix(const QString& name1, const QString& name2, const QString& text);

// A portrait or clip number written as text: its leading number, rounded; none,
// or one outside 16 bits, is 0.
std::int16_t Number_Text_Value(const QString& text);
