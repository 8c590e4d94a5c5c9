#pragma once
// Every modal question the program asks goes through one service, so that
// tests can script the answers and never meet an unscripted box.
#include <QString>

class QPrinter;
class QWidget;

namespace platform {

enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgButtons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
// The answers keep their classic numbers.
enum class MsgResult { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  virtual MsgResult Message_Box(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                                QWidget* parent = nullptr) = 0;
  // The printer dialog over the printer's settings (its page range included);
  // true when the learner confirms it. Without a dialog of its own a
  // replacement cancels.
  virtual bool Print_Dialog(QPrinter& printer, const QString& title, QWidget* parent = nullptr);
};

// The dialogs in use: the real ones unless a test has put its own in place.
Dialogs& Current_Dialogs();
// Puts a replacement in place (nullptr restores the real dialogs); the caller keeps ownership.
void Set_Dialogs(Dialogs* dialogs);

// The message box in its usual shape.
inline MsgResult Message_Box(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                             QWidget* parent = nullptr) {
  return Current_Dialogs().Message_Box(text, buttons, icon, title, parent);
}

}  // namespace platform
