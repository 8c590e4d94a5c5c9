#pragma once
// What the report window and the info flash call below them: the grade scale
// and section numbers of the menu data, the secondary window frame, the info
// line and the caption bar's hints. Unset, each is the real routine; tests put
// their own in place to watch the calls.
#include <QString>

#include <cstdint>
#include <functional>

class QWidget;

struct Menu_Window_Seams {
  // In place of Grade_For_Value of the loaded grade scale (tests; unset: the real one).
  std::function<QString(std::int32_t value)> grade_for_value;
  // Section_Running_Number of a section of the current course (unset: the real one).
  std::function<std::int16_t(std::int16_t section)> section_running_number;
  // Draw_Dialog_Frame(close, back, play, fourth, window, print); states 0 normal,
  // 1 pressed, 2 not offered (unset: the real one).
  std::function<void(int close, int back, int play, int fourth, QWidget& window, int print)> draw_dialog_frame;
  // Dialog_Strip_Height in pixels (default 53).
  std::function<std::int32_t()> dialog_strip_height;
  // In place of Set_Info_Text(text, form) of the button bar (unset: the real one on a
  // window that carries the bars).
  std::function<void(const QString& text, QWidget* form)> set_info_text;
  // The two hint texts of the caption bar's close button, Caption_Objects(3) (unset: the real one).
  std::function<void(const QString& hint, const QString& sentence)> set_close_hints;
};

Menu_Window_Seams& Current_Menu_Window_Seams();
// Puts seams in place and gives back the old ones (tests restore them).
Menu_Window_Seams Set_Menu_Window_Seams(Menu_Window_Seams seams);

// The seams with their defaults.
QString Seam_Grade_For_Value(std::int32_t value);
std::int16_t Seam_Section_Running_Number(std::int16_t section);
void Seam_Draw_Dialog_Frame(int close, int back, int play, int fourth, QWidget& window, int print);
std::int32_t Seam_Dialog_Strip_Height();
void Seam_Set_Info_Text(const QString& text, QWidget* form);
void Seam_Set_Close_Hints(const QString& hint, const QString& sentence);
