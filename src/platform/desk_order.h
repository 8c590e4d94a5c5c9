#pragma once
// How the program's windows stand among each other and the desktop's panels.
//
// An exercise screen belongs to the menu that opened it: the window manager is
// told so, and keeps the screen over the menu whatever raises the menu (a click
// on the menu's task button).
//
// A full-screen window covers the panels and task bars only while it has the
// keyboard: IceWM puts its task bar back over it as soon as another window is
// active, even one of the same program standing in front of it. A child who
// sees the task bar over the screen's bar while a help window is open may click
// it; so while one of the program's smaller windows stands in front, the
// full-screen window at the front is kept above the panels.
#include <Qt>

#include <vector>

class QWidget;

namespace platform {

// Ties the window to its owner for the window manager for as long as the
// window lives; nullptr unties it. Qt ties only its dialogs to a window and
// takes the tie off a plain window each time it maps it, so the tie is put on
// again right after each showing.
void Tie_To_Owner(QWidget& window, QWidget* owner);
// The owner the window was tied to; nullptr when none.
QWidget* Tied_Owner(const QWidget& window);

// One of the program's top-level windows as the rule sees it.
struct Program_Window {
  Qt::WindowType type = Qt::Window;
  bool shown = false;
  bool full_screen = false;
  bool minimised = false;
  int owner = -1;  // the index of the window it is tied to; -1 for none
};

// For each window, whether it is to stand above the panels: a shown
// full-screen window that no other shown full-screen window is tied to (the
// one at the front), while a window or dialog of the program that is shown,
// neither full-screen nor minimised, stands in front of it. Tooltips, pop-up
// menus and the like come and go with the pointer and count for nothing.
std::vector<bool> Above_Panels(const std::vector<Program_Window>& windows);

// Watches the program's top-level windows from now on and asks the window
// manager to keep them above the panels as the rule says; a second call adds
// nothing.
void Keep_Full_Screen_Above_Panels();

}  // namespace platform
