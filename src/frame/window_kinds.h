#pragma once
// How the window manager is to treat the program's windows. A window that
// draws its own frame gets none from the window manager. An aid window stays
// above the screen that opened it and modal to it, and it cannot be minimised
// or hidden while that screen waits for it. The title the window manager
// shows (its task list, Alt+Tab) is the caption as the program draws it,
// "Kivo-Lumora - ...", while the window's own caption stays as it is set.
#include <QPointer>
#include <QString>

class QDialog;
class QWidget;

// The window manager's title for a caption: the product name before it.
QString Window_Manager_Title(const QString& caption);

// Frameless; the caption goes to the window manager with the product name.
void Own_Frame_Window(QWidget& window);
// Frameless and covering the whole screen.
void Full_Screen_Window(QWidget& window);
// A frameless dialog over the screen that opens it, never minimised.
void Aid_Window(QDialog& window);

// The window that is active, and the control in it that has the keys, while
// this lives; when it ends, that window is made active again and the control
// has the keys again (where both are still shown and the control enabled).
class Keys_Given_Back {
 public:
  // `opening` is the window about to open, never taken for the owner.
  explicit Keys_Given_Back(const QWidget* opening = nullptr);
  ~Keys_Given_Back();
  Keys_Given_Back(const Keys_Given_Back&) = delete;
  Keys_Given_Back& operator=(const Keys_Given_Back&) = delete;

  QWidget* Owner() const { return owner_.data(); }

  // A screen gives its keys to one of its controls: at once, and, while a
  // window that gives its owner the keys back stands over the control's
  // window, to that control when the window closes (in place of the control
  // that had them when it opened).
  static void Give_Keys(QWidget& control);

 private:
  QPointer<QWidget> owner_;
  QPointer<QWidget> keys_;
};

// Shows the aid window modally over the window that has the keyboard and
// gives that window back the keyboard when the aid window closes.
int Run_Aid_Window(QDialog& window);
