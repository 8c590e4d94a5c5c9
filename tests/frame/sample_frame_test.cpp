// The manual and the wait window's pictures of the sample course, read as the program reads them.
#include "core/program_settings.h"
#include "course_builder.h"
#include "frame/bar_commands.h"
#include "frame/manual_window.h"
#include "frame/wait_window.h"
#include "support/fakes.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>

namespace {

TEST(SampleFrame, ManualBesideTheIniAndTheWaitWindowPictures) {
  test_support::TempFolder tmp;
  const QString course = tmp.File(QStringLiteral("course/"));
  mkcourse::Build_Course(mkcourse::Default_Sample_Dir(), course);
  ASSERT_TRUE(QFile::exists(course + QStringLiteral("lumora.ini")));

  const QString saved_program = Program_Folder, saved_ini = Ini_Path, saved_pictures = Picture_Folder;
  // The program lives apart from the course, as an installed one does.
  Program_Folder = tmp.File(QStringLiteral("ohjelma/"));
  Ini_Path = course + QStringLiteral("lumora.ini");
  Picture_Folder = course + QStringLiteral("kuvat/");

  Manual_Command();
  frmOhjekirja* manual = Loaded_Manual_Window();
  ASSERT_NE(manual, nullptr);
  EXPECT_TRUE(manual->isVisible());
  EXPECT_TRUE(manual->Browser()->toPlainText().contains(QStringLiteral("Painikepalkin painikkeet")));
  // Only pages of the manual's own folder are followed.
  const QUrl page = manual->Browser()->source();
  for (const char* link : {"https://example.com/", "../lumora.ini", "/etc/passwd", "file:///etc/passwd"}) {
    manual->Follow_Link(QUrl(QString::fromLatin1(link)));
    EXPECT_EQ(manual->Browser()->source(), page) << link;
  }
  // Another page of the folder is followed as written and as the browser resolves it.
  {
    QFile other(manual->Folder() + QStringLiteral("/toinen.html"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("<html><body><p>Toinen sivu</p></body></html>");
  }
  for (const QUrl& link : {QUrl(QStringLiteral("toinen.html")), QUrl::fromLocalFile(manual->Folder() + QStringLiteral("/toinen.html"))}) {
    manual->Follow_Link(link);
    EXPECT_TRUE(manual->Browser()->toPlainText().contains(QStringLiteral("Toinen sivu"))) << link.toString().toStdString();
    manual->Open_Page(page.toLocalFile());
  }

  // Each link of the contents, clicked where it is drawn, brings its chapter to
  // the top of the view, or as near as the page's end lets it.
  manual->resize(760, 600);
  manual->show();
  QTextBrowser& view = *manual->Browser();
  QScrollBar& bar = *view.verticalScrollBar();
  // Clicks the first place of the text where it is drawn; gives where it ends.
  const auto click_text = [&](const QString& text) {
    QApplication::processEvents();
    const QTextCursor found = view.document()->find(text);
    EXPECT_FALSE(found.isNull()) << text.toStdString();
    QTextCursor inside = found;
    inside.setPosition(found.selectionStart() + 2);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.cursorRect(inside).center());
    QApplication::processEvents();
    return found.selectionEnd();
  };
  for (const char* chapter : {"Kirjautuminen", "Harjoitukset", "Oman äänen äänittäminen", "Opettajalle"}) {
    SCOPED_TRACE(chapter);
    bar.setValue(0);
    const int after = click_text(QString::fromUtf8(chapter));
    EXPECT_GT(bar.value(), 0) << "the page moved";
    const QTextCursor heading = view.document()->find(QString::fromUtf8(chapter), after);
    ASSERT_FALSE(heading.isNull());
    const int top = view.cursorRect(heading).top();
    EXPECT_GE(top, 0);
    if (bar.value() < bar.maximum()) EXPECT_LT(top, 30) << "the chapter's heading stands at the top";
    else EXPECT_LT(top, view.viewport()->height()) << "at the page's end the heading is in view";
  }
  // The link at the page's end goes back to its top.
  bar.setValue(bar.maximum());
  click_text(QStringLiteral("Takaisin alkuun"));
  EXPECT_EQ(bar.value(), 0);
  manual->close();

  // A missing manual is told, not opened.
  {
    test_support::ScriptedDialogs boxes;
    boxes.Answer(platform::MsgResult::Ok);
    Show_Manual(course + QStringLiteral("puuttuu.html"));
    ASSERT_EQ(boxes.Shown_Boxes().size(), 1u);
    EXPECT_TRUE(boxes.Shown_Boxes()[0].text.contains(QStringLiteral("puuttuu.html")));
  }

  clOdotusDlg wait;
  ASSERT_TRUE(wait.Avaa(QStringLiteral("Odota"), QStringLiteral("-1"), -1, -1, QStringLiteral("-1")));
  const QImage& frames = wait.Loaded_Form()->pcFrames;
  EXPECT_EQ(frames.width() % Wait_Frame_Count, 0);
  EXPECT_GT(frames.height(), 0);
  EXPECT_NE(wait.Loaded_Form()->Frame_Cell(0), wait.Loaded_Form()->Frame_Cell(1));
  EXPECT_EQ(wait.Loaded_Form()->Frame_Cell(0), wait.Loaded_Form()->Frame_Cell(0));
  wait.Sulje(-1);

  Program_Folder = saved_program;
  Ini_Path = saved_ini;
  Picture_Folder = saved_pictures;
}

}  // namespace
