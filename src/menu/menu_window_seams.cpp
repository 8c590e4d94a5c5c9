/*
 * Routes a few calls of the menu windows through one shared set of replaceable functions: a call
 * goes to the function set for it, or to the program's own one (a fixed number for the strip
 * height) when none is set. The setter swaps the whole set and returns the former one, so a caller
 * can put it back.
 */
#include "menu/menu_window_seams.h"

#include "frame/bar_tables.h"
#include "frame/dialog_frame.h"
#include "frame/info_line.h"
#include "core/menu_data.h"
#include <QWidget>

namespace {

Menu_Window_Seams& Seams() {
  static Menu_Window_Seams seams;
  return seams;
}

}  // namespace

Menu_Window_Seams& Current_Menu_Window_Seams() { return Seams(); }

Menu_Window_Seams Set_Menu_Window_Seams(Menu_Window_Seams seams) {
  // The old set has to be moved out before the next line overwrites it.
  Menu_Window_Seams old = std::move(Seams());
  Seams() = std::move(seams);
  return old;
}

QString Seam_Grade_For_Value(std::int32_t value) {
  auto& f = Seams().grade_for_value;
  return f ? f(value) : Grade_For_Value(value);
}

std::int16_t Seam_Section_Running_Number(std::int16_t section) {
  auto& f = Seams().section_running_number;
  return f ? f(section) : Section_Running_Number(section);
}

void Seam_Draw_Dialog_Frame(int close, int back, int play, int fourth, QWidget& window, int print) {
  if (auto& f = Seams().draw_dialog_frame) f(close, back, play, fourth, window, print);
  else
    Draw_Dialog_Frame(static_cast<std::int16_t>(close), static_cast<std::int16_t>(back),
                      static_cast<std::int16_t>(play), static_cast<std::int16_t>(fourth), window,
                      static_cast<std::int16_t>(print));
}

std::int32_t Seam_Dialog_Strip_Height() {
  auto& f = Seams().dialog_strip_height;
  return f ? f() : 53;
}

void Seam_Set_Info_Text(const QString& text, QWidget* form) {
  // A set function gets the call even when form is null or carries no bars.
  if (auto& f = Seams().set_info_text) f(text, form);
  // Only a window that carries the bars has an info line.
  else if (form && form->findChild<QWidget*>(QStringLiteral("picPalkki"))) Set_Info_Text(text, *form);
}

void Seam_Set_Close_Hints(const QString& hint, const QString& sentence) {
  if (auto& f = Seams().set_close_hints) f(hint, sentence);
  else Set_Close_Hints(hint, sentence);
}
