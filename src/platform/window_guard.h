#pragma once
// A window that the program waits for must stay where the learner can see it.
// A window manager offers minimising by its own buttons, keys or task list even
// for a dialog; minimising a box that a screen waits for (or the screen below
// it, which the window manager takes along) would leave the learner before a
// program that takes no input and shows nothing to answer. Rolling a window up
// to its title strip (a frame's "^") leaves the same.
#include <QPointer>

class QDialog;
class QObject;
class QWidget;

namespace platform {

// Shows the window where the learner sees it: out of the task list when it
// was minimised, unrolled when the window manager had rolled it up to its
// title strip, raised and with the keyboard.
void Bring_Window_Back(QWidget& window);

// Undoes every minimising, rolling up or hiding from outside of the window for as long as
// the window lives; a second call adds nothing.
void Keep_Window_Shown(QWidget& window);

// The same for the time this object lives (an owner while its dialog is open).
class Kept_Shown_While {
 public:
  explicit Kept_Shown_While(QWidget* window);
  ~Kept_Shown_While();
  Kept_Shown_While(const Kept_Shown_While&) = delete;
  Kept_Shown_While& operator=(const Kept_Shown_While&) = delete;

 private:
  QPointer<QObject> guard_;
};

// Runs a modal dialog of the platform's (a message box, the printer dialog)
// with the box and the window it stands over kept shown while it is open, and
// with them every dialog that opens over the box meanwhile (the file dialog
// behind the printer dialog's "…" button).
int Run_Kept_Shown(QDialog& box);

}  // namespace platform
