// The manual and the wait window's pictures of the sample course, read as the program reads them.
#include "core/program_settings.h"
#include "course_builder.h"
#include "frame/bar_commands.h"
#include "frame/manual_window.h"
#include "frame/wait_window.h"
#include "support/fakes.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QFile>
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
