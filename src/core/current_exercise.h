#pragma once
// Where the learner is and the open exercise, as the menu and the launcher set
// them; the loaders, the scoring and every screen read them.
#include <QString>

#include <cstdint>

inline std::int16_t Current_Course = 1;             // 1 to 6
inline std::int16_t Current_Section = 1;            // section of the current course
inline std::int16_t Current_Running_Section = 1;    // 1 to 24 over all courses
inline std::int16_t Current_Exercise_Number = 0;    // exercise number of the open exercise
inline std::int16_t Current_Exercise_Type = 0;      // 1 to 18, -1 for an unknown name, 0 after an exercise
inline std::int16_t Current_Exercise_Subtype = 1;
inline std::int16_t Current_Exercise_Variant = 0;   // 1, 2 or 3; carried into the next launch
inline QString Current_Type_Name;                   // the dispatch type name of the open exercise
inline QString Current_Exercise_Title;              // kept after the exercise for the result lines
inline bool Inside_Exercise = false;                // from the start of a launch until the menu is back
inline bool Leaving_Exercise = false;               // set by a screen's back command before it unloads
// Where the open exercise came from: 1 after a ".tht" load, 2 after a named or
// ".EAT" load (set whatever the result).
inline std::int16_t Exercise_Source_Kind = 0;
// -1 after a successful ".EAT" load; the launcher clears it before loading.
inline std::int16_t Eat_File_Loaded = 0;

// The caption bar's title: the exercise's list position and name while it runs,
// else the program's fixed notice line.
inline QString Window_Title;
inline QString Fixed_Notice_Line() { return QStringLiteral("Ruotsin kielen harjoituksia 3.–6. luokalle"); }

// The exercise number each screen reads, set by the launcher before it shows the screen.
inline std::int16_t Screen_Exercise_Number = 0;        // crossword, which-one, comprehension
inline std::int16_t Dictation_Exercise_Number = 0;
inline std::int16_t Picture_Word_Exercise_Number = 0;
inline std::int16_t Hidden_Word_Exercise_Number = 0;
inline std::int16_t Dialogue_Exercise_Number = 0;
inline std::int16_t Matching_Exercise_Number = 0;
