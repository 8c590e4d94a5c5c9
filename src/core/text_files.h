#pragma once
// The readers of the program's own text files: the two line readers of the
// enciphered files (a missing or damaged file ends the program with a message),
// the plain whole-file reader, an exercise's extra text and the excluded-words list.
#include "platform/vb_array.h"

#include <QString>

#include <cstdint>
#include <functional>

// The lines of folder + name (joined as they stand; the folder may hold the whole
// path with an empty name), split at CR LF into a 0-based array. The flag is 1
// for a file stored enciphered whole. Data files read at start-up: a failure ends
// the program at once, saving nothing.
void Read_Data_Text_File(platform::VbArray<QString>& lines, std::int16_t flag, const QString& folder,
                         const QString& name);
// The same for the program's menu text files read after login: a failure ends
// the program through Exit_Program, which saves the learner's data first.
void Read_Program_Text_File(platform::VbArray<QString>& lines, std::int16_t flag, const QString& folder,
                            const QString& name);

// The ends of the two readers for a file that was read but whose content is
// damaged (a count, a number or a line missing): the message of a damaged file,
// then the same end as the reader takes.
[[noreturn]] void End_On_Damaged_Data_Text_File(const QString& folder, const QString& name);
[[noreturn]] void End_On_Damaged_Program_Text_File(const QString& folder, const QString& name);

// A program text file at path read whole and enciphered (Read_Program_Text_File)
// and handed to parse; anything parse throws is a damaged file and takes that end.
void Load_Program_Text_File(const QString& path, const std::function<void(const platform::VbArray<QString>&)>& parse);

// The whole file as ANSI text; empty when it is missing or cannot be read.
QString Read_Whole_File(const QString& path);

// Reads exercise folder + product code + number (at least three digits) +
// extension into text when the file exists (True), else leaves text as it was
// (False); either way the text is then deciphered in place.
bool Read_Exercise_Extra_Text(std::int16_t number, QString& text, const QString& extension);

// The leading words that Strip_Leading_Article removes: one lower-case entry a
// line, the text beginning with CR LF. Empty when the file is missing.
inline QString Excluded_Words;
inline QString Excluded_Words_Path;
void Load_Excluded_Words();
