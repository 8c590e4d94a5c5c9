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

// Ties a window to the one it belongs to (ICCCM's WM_TRANSIENT_FOR), so that
// the window manager keeps it above that one: a click on the owner's task
// button raises the owner with the window still over it. For a plain window,
// which Qt ties to nothing, it is set after each time the window is shown.
void Set_Owner(WId window, WId owner);

// The place among the desktop's layers that the program asks for a window.
// The freedesktop hints have no layer above the panels; IceWM's own layer hint
// has, and a window manager that does not offer that hint is asked nothing.
enum class Desk_Layer {
  Among_Others,  // where the window manager puts a window by itself
  Above_Panels,  // above the panels and task bars
  Full_Screen,   // IceWM's layer of the full-screen window that has the keyboard
};
void Ask_Layer(WId window, Desk_Layer layer);
// Takes the hint off a window that is no longer shown, so that it does not
// come back in that layer when it is shown again.
void Forget_Layer(WId window);

// Whether the window manager has given the window the keyboard by its own
// account (the root's active window), which it may set a moment after the
// program has been told; off X11, or with a window manager that keeps no such
// account, always.
bool Active_For_Window_Manager(WId window);

// Asks the window manager to give the window the keyboard and raise it, as
// the direct result of the learner's own click: a window manager that gives a
// new window nothing while a full-screen one has the keyboard (Fluxbox) would
// leave a screen opened from the full-screen menu behind the menu.
void Activate_By_Learner(WId window);

// The window whose window-manager state has just changed, read from a native
// event; 0 for every other event.
WId Window_State_Changed(const QByteArray& eventType, void* message);

}  // namespace platform
