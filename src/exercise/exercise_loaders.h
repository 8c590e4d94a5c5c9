#pragma once
// Loading the exercise files of the exercise folder into the one loaded record
// of each kind. A load that fails at any step (missing file, damaged record,
// a list or count out of its bounds, a failed decipher) returns false and
// leaves the loaded record as it was.
#include "core/current_exercise.h"
#include "exercise/decipher_exercise_texts.h"
#include "exercise/exercise_data.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

inline Exercise_Record Current_Exercise_Record;
inline Exercise_Header Current_Exercise_Header;


// A number padded with zeros to at least three digits (7 -> "007", 1234 -> "1234").
QString Format_000(long long number);

// The file names of the loaders (the letter case of the disk is found by lookup).
QString Exercise_Record_Path(std::int16_t number);
QString Exercise_File_Path(const QString& name);
QString Eat_Series_Code(std::int16_t series);
QString Eat_File_Path(const QString& seriesCode, std::int16_t number);

bool Load_Exercise_Record(std::int16_t number);
bool Load_Exercise_File(const QString& name);
bool Load_Eat_File(std::int16_t series);

// The decipher passes over the loaded header: named files, and ".EAT" files
// (which keep their pairs as stored and expect part and variant lists from 0).
void Decipher_Exercise_Items();
void Decipher_Eat_Items();
// The same walks over any header with any pass (the writers encipher with them).
// Decipher_Eat_Items' walk throws VbError on a part or variant list that does not start at 0.
void Walk_Exercise_Items(Exercise_Header& header, const Exercise_Text_Pass& pass);
void Walk_Eat_Items(Exercise_Header& header, const Exercise_Text_Pass& pass);

// A record from file bytes, with the checks of the loaders; throws VbError on
// damage or on an item list that cannot be used from index 1.
void Read_Exercise_Record(const QByteArray& bytes, Exercise_Record& record);
void Read_Exercise_Header(const QByteArray& bytes, Exercise_Header& header);
