#pragma once
// What the scoring and the aid windows (final feedback, screen help) call of
// the button bar, the secondary window frame and the main menu. The bar and
// the frame lie below and are the real ones when unset (tests put their own in
// place to watch the calls); the main menu's state lies above and is put in
// place by the program's start-up. The flag that keeps a second aid window from
// opening over the first is Aid_Window_Open of aid_window.h.
#include "exercise/aid_window.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>

class QWidget;

enum class Bar_Preset { Empty, Exercise, Main_Menu };

// One step of the grade scale: a value up to the threshold gets the label.
struct Grade_Step {
  double Threshold = 0;
  QString Label;
};

struct Aid_Services {
  // The result display of the form's button bar (unset: Draw_Progress on a form with bars).
  std::function<void(QWidget* form, double value, double total)> draw_progress;
  // The bar of the form set to a preset and drawn (unset: Bar_State's preset and Piirrä).
  std::function<void(Bar_Preset preset, QWidget* form)> show_bar;
  // The skinned frame of a secondary window with its close button in the state
  // (0 up, 1 pressed) and its other buttons not offered (unset: Draw_Dialog_Frame once
  // the bar pictures are loaded, else a plain close button).
  std::function<void(QWidget* window, int closeState)> draw_dialog_frame;
  // The state of the main window: 1 course menu, 2 section menu, 3 info flash (default 0).
  std::function<int()> menu_state;
};

Aid_Services& Current_Aid_Services();
// Puts services in place and gives back the old ones (tests restore them).
Aid_Services Set_Aid_Services(Aid_Services services);
