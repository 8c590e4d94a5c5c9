#pragma once
// What the desktop's window manager does with the program's windows, asked
// and told through the freedesktop window-manager hints on X11. Off X11 (the
// offscreen tests, a Wayland session) every answer is the plain one: a window
// gets the place it asks for and nothing rolls it up.
#include <QByteArray>
#include <QRect>
#include <QWidget>
#include <QWindow>

namespace platform {

// The area that a full-screen window really gets: the whole screen where the
// window manager offers the full-screen state (or where there is no window
// manager to fit it anywhere), else the work area beside its panels.
QRect Full_Screen_Area();

// Whether the window manager has rolled the window up to its title strip.
bool Is_Rolled_Up(WId window);
// Asks the window manager to unroll the window.
void Unroll(WId window);

// Minimises the window to the task list, asked of the window manager as
// ICCCM's iconic state alone. Qt's own minimise of a full-screen window also
// takes the full-screen state off and puts it back in the same breath, and
// IceWM carries the second out as a restore: the window stayed where it was.
void Minimise(QWidget& window);

// Asks the window manager to give the window the keyboard and raise it, as
// the direct result of the learner's own click: a window manager that gives a
// new window nothing while a full-screen one has the keyboard (Fluxbox) would
// leave a screen opened from the full-screen menu behind the menu.
void Activate_By_Learner(WId window);

// The window whose window-manager state has just changed, read from a native
// event; 0 for every other event.
WId Window_State_Changed(const QByteArray& eventType, void* message);

}  // namespace platform
