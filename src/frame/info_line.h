#pragma once
// The info line of the button bar and the result display beside it. Info texts
// carry their own markup: five-character format codes ("#", a colour letter of
// Info_Colours, then bold, italic and underline as "0" off or anything else
// on), lit-icon codes ("#@" and three characters) and part marks "¤" that
// split a line into a left, a middle and a right part; when the line is too
// long, the middle part is shortened with "...".
#include <QImage>
#include <QString>
#include <QWidget>

#include <cstdint>

inline constexpr QChar Info_Part_Mark = QChar(0xA4);  // "¤"

// Sets, lays out and paints the info line; does nothing unless the learner's
// status row is on.
void Set_Info_Text(const QString& text, QWidget& form);
// The same, and the laid-out text becomes the one the line returns to after a hover.
void Set_Base_Info_Text(const QString& text, QWidget& form);
inline void Set_Info_Text_No_Redraw(const QString& text, QWidget& form) { Set_Base_Info_Text(text, form); }
inline void Set_Resting_Info_Text(const QString& text, QWidget& form) { Set_Base_Info_Text(text, form); }

// The info icon slot and the info field with its text, then a refresh.
void Draw_Info_Line(QWidget& form);
// Fits Info_Text into the field as last painted, shortening its middle part.
void Layout_Info_Line(QWidget& form);
// The painted width of the text in pixels, its codes applied to the bar's font.
std::int32_t Measure_Info_Text(QWidget& form, const QString& text);
// The text without format codes and part marks.
QString Strip_Format_Codes(QString text);
// The gauge level from the value and its total, then the whole button bar
// repainted; a total of 0 changes nothing.
void Draw_Progress(QWidget& form, float value, float total);

// Steps of the bar painting: the runs of Info_Text over the empty field, and
// the gauge lines with the display's middle starting at x.
void Draw_Info_Runs(QWidget& form);
void Draw_Gauge_Lines(QImage& hdc, int x);
