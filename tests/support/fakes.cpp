/*
 * Test doubles that register themselves with the platform when built and set its pointer back to
 * null when destroyed. The destructors clear whatever is registered, so two fakes of one kind must
 * not overlap in life.
 */
#include "support/fakes.h"

#include <QPrinter>

#include <gtest/gtest.h>

#include <cmath>

namespace test_support {

ScriptedDialogs::ScriptedDialogs() { platform::Set_Dialogs(this); }
ScriptedDialogs::~ScriptedDialogs() { platform::Set_Dialogs(nullptr); }

platform::MsgResult ScriptedDialogs::Message_Box(const QString& text, platform::MsgButtons buttons,
                                                 platform::MsgIcon icon, const QString& title, QWidget*) {
  shown_.push_back({text, buttons, icon, title});
  // Queued answers go first, one per box, then the standing one: after Answer(No) and
  // Answer_All(Yes) the first box gets No, later ones Yes.
  if (!script_.empty()) {
    const auto r = script_.front();
    script_.pop_front();
    return r;
  }
  if (hasAlways_) return always_;
  ADD_FAILURE() << "unscripted message box: " << text.toStdString();
  switch (buttons) {
    case platform::MsgButtons::YesNo:
    case platform::MsgButtons::YesNoCancel: return platform::MsgResult::Yes;
    case platform::MsgButtons::AbortRetryIgnore: return platform::MsgResult::Abort;
    case platform::MsgButtons::RetryCancel: return platform::MsgResult::Retry;
    default: return platform::MsgResult::Ok;
  }
}

bool ScriptedDialogs::Print_Dialog(QPrinter& printer, const QString& title, QWidget*) {
  printTitles_ << title;
  if (!confirmPrints_) {
    ADD_FAILURE() << "unscripted printer dialog: " << title.toStdString();
    return false;
  }
  // A printer already set to a file format keeps its own output. The title was added above, so a
  // first dialog gives "print 1.pdf"; the folder needs its trailing slash.
  if (printer.outputFormat() == QPrinter::NativeFormat) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printFolder_ + QStringLiteral("print %1.pdf").arg(printTitles_.size()));
  }
  return true;
}

QStringList ScriptedDialogs::Texts() const {
  QStringList out;
  for (const auto& s : shown_) out << s.text;
  return out;
}

FakeClock::FakeClock() : now_(QDate(2026, 3, 14), QTime(9, 30, 0)) { platform::Set_Clock(this); }
FakeClock::~FakeClock() { platform::Set_Clock(nullptr); }

FixedTextMeasure::FixedTextMeasure() { platform::Set_Text_Measure(this); }
FixedTextMeasure::~FixedTextMeasure() { platform::Set_Text_Measure(nullptr); }

QSize FixedTextMeasure::Label_Size(const QString& text, const QFont& font, int borderStyle) const {
  // A font sized in pixels reports -1 points, hence the 8. "abcd" at 10 points measures 20 by 13
  // (12.5 rounded), or 22 by 15 with border style 1.
  const double pt = font.pointSizeF() > 0 ? font.pointSizeF() : 8.0;
  QSize s(static_cast<int>(std::lround(text.size() * pt * 0.5)), static_cast<int>(std::lround(pt * 1.25)));
  if (borderStyle == 1) s += QSize(2, 2);
  return s;
}

}  // namespace test_support
