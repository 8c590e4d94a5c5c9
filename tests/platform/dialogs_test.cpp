#include "platform/dialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace {

// The real dialogs for one test; the suite's own replacement, if any, comes back after.
struct Real_Dialogs {
  Real_Dialogs() { platform::Set_Dialogs(nullptr); }
  ~Real_Dialogs() { platform::Set_Dialogs(nullptr); }
};

bool Minimised_And_Back(QWidget& window) {
  window.setWindowState(window.windowState() | Qt::WindowMinimized);
  return QTest::qWaitFor([&] { return !(window.windowState() & Qt::WindowMinimized) && window.isVisible(); }, 2000);
}

}  // namespace

// "Game Over" and every other message: a box that the window manager minimises
// (by its frame's button), or minimises together with the screen below it,
// comes back, so that the learner always has the box to answer.
TEST(PlatformDialogs, AMessageBoxAndTheScreenItStandsOverCannotBeMinimisedAway) {
  Real_Dialogs real;
  QWidget screen;
  screen.resize(400, 300);
  screen.show();
  bool boxBack = false, screenBack = false;
  QString title;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    title = box->windowTitle();
    boxBack = Minimised_And_Back(*box);
    screenBack = Minimised_And_Back(screen);
    box->buttons().front()->click();
  });
  const platform::MsgResult answer =
      platform::Message_Box(QStringLiteral("Vastasit väärit. Parempi onni seuraavassa pelissä."),
                            platform::MsgButtons::Ok, platform::MsgIcon::None, QStringLiteral("Game Over"), &screen);
  EXPECT_EQ(title, QStringLiteral("Game Over"));
  EXPECT_TRUE(boxBack) << "the message box stays to be answered";
  EXPECT_TRUE(screenBack) << "the screen below the box stays too";
  EXPECT_EQ(answer, platform::MsgResult::Ok);
  // Once the box is answered the screen is the program's own again.
  screen.setWindowState(Qt::WindowMinimized);
  QTest::qWait(50);
  EXPECT_TRUE(screen.windowState() & Qt::WindowMinimized);
}

// A message without a title (the gap-fill's "Hyvä, ratkaisusi on periaatteessa
// aivan oikein!") is titled by the program's name, as the system titles it.
TEST(PlatformDialogs, AMessageWithoutATitleIsTitledByTheProgramsName) {
  Real_Dialogs real;
  const QString before = QCoreApplication::applicationName();
  QCoreApplication::setApplicationName(QStringLiteral("Kivo-Lumora"));
  QString title = QStringLiteral("?");
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    title = box->windowTitle();
    box->buttons().front()->click();
  });
  platform::Message_Box(QStringLiteral("Hyvä, ratkaisusi on periaatteessa aivan oikein!"), platform::MsgButtons::Ok,
                        platform::MsgIcon::None, QString());
  QCoreApplication::setApplicationName(before);
  EXPECT_EQ(title, QStringLiteral("Kivo-Lumora"));
}

// The printer dialog (the report, the diploma, the contents page) speaks Finnish
// like the rest of the program, and cannot be minimised away either.
TEST(PlatformDialogs, ThePrinterDialogIsInFinnish) {
  Real_Dialogs real;
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QDir::tempPath() + QStringLiteral("/lumora-dialogs-test.pdf"));
  QStringList buttons, labels;
  bool back = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    for (auto* b : dialog->findChildren<QAbstractButton*>()) buttons << b->text().remove(QLatin1Char('&'));
    for (auto* l : dialog->findChildren<QLabel*>()) labels << l->text().remove(QLatin1Char('&'));
    back = Minimised_And_Back(*dialog);
    dialog->reject();
  });
  EXPECT_FALSE(platform::Current_Dialogs().Print_Dialog(printer, QStringLiteral("Tulosta")));
  EXPECT_TRUE(buttons.contains(QStringLiteral("Tulosta"))) << buttons.join(QLatin1Char('|')).toStdString();
  for (const char* english : {"Print", "Cancel", "Options >>"})
    EXPECT_FALSE(buttons.contains(QLatin1String(english))) << english;
  for (const char* english : {"Name:", "Output file:", "Location:"})
    EXPECT_FALSE(labels.contains(QLatin1String(english))) << english;
  EXPECT_TRUE(back);
}

// The file dialog behind the printer dialog's "…" button, opened by Qt inside
// the printer dialog, cannot be minimised away either (taking the printer
// dialog along, it would leave the learner with nothing to answer).
TEST(PlatformDialogs, TheFileDialogOverThePrinterDialogCannotBeMinimisedAway) {
  Real_Dialogs real;
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QDir::tempPath() + QStringLiteral("/lumora-dialogs-test.pdf"));
  bool opened = false, back = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    auto* browse = dialog ? dialog->findChild<QAbstractButton*>(QStringLiteral("fileBrowser")) : nullptr;
    if (!browse) {
      if (dialog) dialog->reject();
      return;
    }
    QTimer::singleShot(0, [&, dialog] {
      auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      opened = files != nullptr;
      if (files) {
        back = Minimised_And_Back(*files);
        files->reject();
      }
      QTimer::singleShot(0, dialog, &QDialog::reject);
    });
    browse->click();
  });
  EXPECT_FALSE(platform::Current_Dialogs().Print_Dialog(printer, QStringLiteral("Tulosta")));
  EXPECT_TRUE(opened) << "the printer dialog's file button opens the file dialog";
  EXPECT_TRUE(back);
}
