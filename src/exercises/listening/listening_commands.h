#pragma once
// What the listening family's screens share of the bar commands: the result
// line and the help view's reset. Back, leave and exit are the screen base's.
#include <QString>

#include <cstdint>

class QWidget;

namespace listening {

// "Tulos: …   Paras tulos: …   Yritykset: right   wrong   ¤Aihe: title" of the open exercise.
void Show_Listening_Result_Line(QWidget& screen, std::int16_t exerciseNumber, int right, int wrong);
// The help view's inputs emptied, so that nothing of an earlier screen shows.
void Reset_Help_Inputs();
// The points still available on a score row (0 outside the table).
float Available_Points(int row);

}  // namespace listening
