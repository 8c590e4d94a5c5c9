#pragma once
// The final feedback of an exercise: how this result compares with the best
// earlier one, the points (and the grade when results are shown as grades) and
// a feedback text that fits the points, with its spoken first line.
#include "platform/vb_array.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

struct Feedback_Text_Row {
  QString Text_1;  // becomes a field that plays the row's clip
  QString Text_2;
  std::int16_t Sound_Number = 0;
  std::int16_t Lowest_Points = 0;
  std::int16_t Highest_Points = 0;
  bool operator==(const Feedback_Text_Row&) const = default;
};

inline platform::VbArray<Feedback_Text_Row> Feedback_Texts;
// The lines of the cumulative feedback table, and its lines counted by their
// category ("1" to "6"): counts, the lines before each category, the total.
inline platform::VbArray<QString> Cumulative_Feedback_Lines;
inline platform::VbArray<std::int32_t> Feedback_Category_Counts{1, 6};
inline platform::VbArray<std::int32_t> Feedback_Category_Starts{1, 6};
inline std::int32_t Feedback_Category_Total = 0;

// The text shown when no row of the table fits the points.
inline const QString Neutral_Feedback_Text = QStringLiteral("Harjoitus on nyt tehty.");

// "pal" + product code + ".khk" of the data folder into Feedback_Texts; a
// missing file ends the program. A line without five fields, or whose numbers
// are none, fits no points.
void Load_Feedback_Texts();
// "KumuPal.khk" of the data folder into Cumulative_Feedback_Lines (a missing file ends the program).
void Load_Cumulative_Feedback();
void Count_Feedback_Categories();

// The whole feedback text for the points of row 0 of the score table and the
// row of Feedback_Texts drawn for them (-1 when none fits).
struct Feedback_Text {
  QString Text;
  int Row = -1;
  QString Field_Text;  // the line that plays the clip; empty without one
  std::int16_t Sound_Number = 0;
};
Feedback_Text Build_Final_Feedback();

// Shows the feedback once per exercise, unless another aid window is open.
void Show_Final_Feedback(std::int16_t unused = -1);

// The feedback file of these rows, one a line, each line ending with CR LF.
QByteArray Feedback_File_Bytes(const QList<Feedback_Text_Row>& rows);
// The cumulative feedback table of these lines.
QByteArray Cumulative_Feedback_Bytes(const QStringList& lines);
