#pragma once
// Fakes of the platform services for tests: scripted dialogs, a settable clock
// and text metrics that do not depend on the fonts of the machine.
#include "platform/dialogs.h"
#include "platform/services.h"
#include "platform/text_measure.h"

#include <QStringList>

#include <deque>

namespace test_support {

// Answers message boxes from a script; a box nobody scripted fails the test
// and is answered with its first button.
class ScriptedDialogs : public platform::Dialogs {
 public:
  struct Shown {
    QString text;
    platform::MsgButtons buttons;
    platform::MsgIcon icon;
    QString title;
  };
  ScriptedDialogs();
  ~ScriptedDialogs() override;

  void Answer(platform::MsgResult result) { script_.push_back(result); }
  // Answers every box, however many come.
  void Answer_All(platform::MsgResult result) { always_ = result; hasAlways_ = true; }

  platform::MsgResult Message_Box(const QString& text, platform::MsgButtons buttons, platform::MsgIcon icon,
                                  const QString& title, QWidget* parent) override;

  const std::vector<Shown>& Shown_Boxes() const { return shown_; }
  QStringList Texts() const;

  // The printer dialog: its titles are kept; unscripted it fails the test and
  // cancels. Confirm_Prints makes it confirm each print as it comes, where a
  // printer of the machine is swapped for a PDF file into the folder, so
  // that no test reaches a real printer.
  bool Print_Dialog(QPrinter& printer, const QString& title, QWidget* parent) override;
  void Confirm_Prints(const QString& folderForRealPrinters) { printFolder_ = folderForRealPrinters; confirmPrints_ = true; }
  const QStringList& Print_Dialog_Titles() const { return printTitles_; }

 private:
  std::deque<platform::MsgResult> script_;
  platform::MsgResult always_ = platform::MsgResult::Ok;
  bool hasAlways_ = false;
  std::vector<Shown> shown_;
  bool confirmPrints_ = false;
  QString printFolder_;
  QStringList printTitles_;
};

class FakeClock : public platform::Clock {
 public:
  FakeClock();
  ~FakeClock() override;
  std::uint32_t Tick_Count() const override { return ticks_; }
  QDateTime Now() const override { return now_; }
  void Set_Now(const QDateTime& now) { now_ = now; }
  void Advance(std::uint32_t ms) { ticks_ += ms; now_ = now_.addMSecs(ms); }

 private:
  std::uint32_t ticks_ = 1000;
  QDateTime now_;
};

// Every character is 0.5 x point size wide, the line 1.25 x point size high
// (rounded), plus the border.
class FixedTextMeasure : public platform::TextMeasure {
 public:
  FixedTextMeasure();
  ~FixedTextMeasure() override;
  QSize Label_Size(const QString& text, const QFont& font, int borderStyle) const override;
};

}  // namespace test_support
