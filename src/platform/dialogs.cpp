#include "platform/dialogs.h"

#include "platform/window_guard.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTranslator>

namespace platform {
namespace {

// The texts of Qt's own dialogs (the printer dialog and the file dialog it
// opens) in Finnish, as the program speaks; put in place when the first such
// dialog opens, so that starting the program does not wait for them.
void Install_Dialog_Texts() {
  static const bool installed = [] {
    auto* texts = new QTranslator(QCoreApplication::instance());
    if (texts->load(QLocale(QLocale::Finnish, QLocale::Finland), QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(texts))
      return true;
    delete texts;
    return false;
  }();
  (void)installed;
}

class RealDialogs final : public Dialogs {
 public:
  MsgResult Message_Box(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                        QWidget* parent) override {
    QMessageBox box(parent ? parent : QApplication::activeWindow());
    // A box without a title of its own is titled by the program's name.
    box.setWindowTitle(title.isEmpty() ? QCoreApplication::applicationName() : title);
    box.setText(text);
    switch (icon) {
      case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
      case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
      case MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
      case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
      case MsgIcon::None: break;
    }
    struct Choice { const char* label; MsgResult result; QMessageBox::ButtonRole role; };
    std::vector<Choice> choices;
    switch (buttons) {
      case MsgButtons::Ok: choices = {{"OK", MsgResult::Ok, QMessageBox::AcceptRole}}; break;
      case MsgButtons::OkCancel: choices = {{"OK", MsgResult::Ok, QMessageBox::AcceptRole}, {"Peruuta", MsgResult::Cancel, QMessageBox::RejectRole}}; break;
      case MsgButtons::AbortRetryIgnore: choices = {{"Keskeytä", MsgResult::Abort, QMessageBox::RejectRole}, {"Yritä uudelleen", MsgResult::Retry, QMessageBox::AcceptRole}, {"Ohita", MsgResult::Ignore, QMessageBox::ActionRole}}; break;
      case MsgButtons::YesNoCancel: choices = {{"Kyllä", MsgResult::Yes, QMessageBox::YesRole}, {"Ei", MsgResult::No, QMessageBox::NoRole}, {"Peruuta", MsgResult::Cancel, QMessageBox::RejectRole}}; break;
      case MsgButtons::YesNo: choices = {{"Kyllä", MsgResult::Yes, QMessageBox::YesRole}, {"Ei", MsgResult::No, QMessageBox::NoRole}}; break;
      case MsgButtons::RetryCancel: choices = {{"Yritä uudelleen", MsgResult::Retry, QMessageBox::AcceptRole}, {"Peruuta", MsgResult::Cancel, QMessageBox::RejectRole}}; break;
    }
    std::vector<std::pair<QAbstractButton*, MsgResult>> made;
    for (const auto& c : choices) made.emplace_back(box.addButton(QString::fromUtf8(c.label), c.role), c.result);
    box.setDefaultButton(static_cast<QPushButton*>(made.front().first));
    Run_Kept_Shown(box);
    for (const auto& [button, result] : made)
      if (box.clickedButton() == button) return result;
    // Closed from the window frame: the answer of the cancelling button, if any.
    for (const auto& c : choices)
      if (c.result == MsgResult::Cancel || c.result == MsgResult::No) return c.result;
    return choices.front().result;
  }

  bool Print_Dialog(QPrinter& printer, const QString& title, QWidget* parent) override {
    Install_Dialog_Texts();
    QPrintDialog dialog(&printer, parent ? parent : QApplication::activeWindow());
    dialog.setWindowTitle(title);
    dialog.setMinMax(printer.fromPage(), printer.toPage());
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintPageRange;
    // A printer that writes a file (no printer set up) keeps its file choice.
    if (printer.outputFormat() == QPrinter::PdfFormat) options |= QAbstractPrintDialog::PrintToFile;
    dialog.setOptions(options);
    return Run_Kept_Shown(dialog) == QDialog::Accepted;
  }
};

}  // namespace

bool Dialogs::Print_Dialog(QPrinter&, const QString&, QWidget*) { return false; }

namespace {

RealDialogs& Real() {
  static RealDialogs real;
  return real;
}

Dialogs* g_current = nullptr;

}  // namespace

Dialogs& Current_Dialogs() { return g_current ? *g_current : Real(); }
void Set_Dialogs(Dialogs* dialogs) { g_current = dialogs; }

}  // namespace platform
