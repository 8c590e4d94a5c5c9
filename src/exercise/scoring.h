#pragma once
// Scoring events of the open exercise: every wrong try, help view, dictionary
// look-up, listening and solved item is counted in Score_Items and costs the
// item what the penalty table sets for the exercise's type, sub-type and variant.
#include "platform/vb_array.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <cstdint>

// Columns 0 type, 1 sub-type, 2 variant, 3 to 6 the percent of event kinds 3 to 6; one row a line.
inline platform::VbArray2<std::int16_t> Penalty_Table;
// 0 during the listening phase of picture-word variant 3, -1 otherwise.
inline std::int16_t Picture_Word_Match_Phase = 0;

// Event kinds.
enum : std::int16_t {
  Score_Wrong = 3,
  Score_Help = 4,
  Score_Dictionary = 5,
  Score_Listening = 6,
  Score_Solved = 7
};

// apply -1 deducts, 0 only counts; percent is the share of the table's deduction.
void Score_Event(std::int16_t item, std::int16_t kind, std::int16_t apply, float percent);
// The deduction fraction of an event kind for the open exercise; 0 without a row.
float Penalty_Factor(std::int16_t kind);
// Fills Penalty_Table from the enciphered file; a missing file ends the program.
// A line that is not seven whole numbers leaves its row at zeros.
void Load_Score_Table(const QString& path);

struct Penalty_Row {
  std::int16_t Type = 0, Subtype = 0, Variant = 0;
  std::array<std::int16_t, 4> Percent{};  // kinds 3 to 6
};
// The penalty file of these rows, one a line.
QByteArray Penalty_File_Bytes(const QList<Penalty_Row>& rows);
