#pragma once
// "Extra.ini" beside the program: silent loading, and a data store shared by
// the programs of the family into which the learners' files move.
#include "core/program_settings.h"

#include <QString>

// Reads "Extra.ini" of the program folder, if there is one. Shows nothing.
void Read_Extra_Ini();
// A value of the file; "unknown" when absent or empty.
QString Read_Extra_Ini_Key(const QString& file, const QString& section, const QString& key);
// Writes the warning text "LueMinut.txt" into the folder (ending in "/"); false
// when it cannot be written, which also tells that the folder is not usable.
bool Write_Read_Me_File(const QString& folder);
// Creates every missing level of the path; true when all exist afterwards.
// The current folder of the process stays where it was.
bool Create_Folder_Path(const QString& path);
