#pragma once
// The program's ini file: the defaults set at start, the switches and folders
// read once from the ini file (never written), and the small folder routines
// that the rest of the program shares. The globals live in program_settings.h.
#include "core/program_settings.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// Sets the program-wide defaults; first thing at start.
void Init_Program_Defaults();

// Reads the ini file named by "/INI:<path>" on the command line (any letter case,
// up to the next space) or the program folder's "lumora.ini". A missing file and
// a missing exercise folder end the program after their message.
void Read_Ini_File(const QString& commandLine);
// The program's arguments without the program name, joined as one command line.
void Read_Ini_File(const QStringList& arguments);

// A value of the ini file in use; "unknown" when absent or empty.
QString Read_Ini_Entry(const QString& section, const QString& key);
// A value of any ini file; "unknown" when absent or empty.
QString Read_Ini_Key(const QString& section, const QString& key, const QString& file);
// The key's number from "Yhteiset", else from the language section; the target
// keeps its value when the key is absent or its number does not fit the target.
void Read_Ini_Number(std::int16_t& target, const QString& key);
void Read_Ini_Number(float& target, const QString& key);

// The message of a missing folder key; severity 1 ends the program, any other goes on.
void Report_Ini_Error(const QString& section, const QString& key, std::int16_t severity);

// Trimmed, "\" turned into "/", with one trailing "/".
QString Add_Trailing_Backslash(const QString& text);
// True when a file could be created, written, closed and deleted in the folder.
bool Test_Folder_Writable(const QString& folder);
// Creates every missing folder along the path (an existing folder of another
// letter case is used as it is); false when a level cannot be made.
bool Resolve_Folder_Path(const QString& path);
