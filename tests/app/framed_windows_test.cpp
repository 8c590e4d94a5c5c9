// The secondary windows with the painted button strip, opened in the running
// program from the bar as a learner opens them: each is left with one click at
// the centre of the arrow that is drawn on it, as a pointer gives it to the
// window, and its print button prints (into a PDF file where no printer is set
// up). No printer dialog opens unless the print button was clicked.
#include "app/program_flow.h"
#include "core/exercise_screens.h"
#include "core/message_table.h"
#include "exercise/message_window.h"
#include "menu/info_flash.h"
#include "content/memory_pic.h"
#include "core/program_settings.h"
#include "dictionary/dictionary_window.h"
#include "exercises/dictation/dictation_screen.h"
#include "exercise/frm_apu.h"
#include "frame/bar_drawing.h"
#include "frame/bar_tables.h"
#include "frame/dialog_frame.h"
#include "frame/pdf_output.h"
#include "menu/main_menu_window.h"
#include "platform/text_control.h"
#include "platform/vb_timer.h"
#include "support/pointer.h"
#include "support/sample_program_test.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

using test_support::Bar_Button_Point;
using test_support::Pointer_Click;

// The centre of the icon drawn on a button face.
QPoint Icon_Centre(const QRect& face) {
  return face.topLeft() + QPoint(Icon_Offset_X_Up + Icon_Cell.Width / 2, Icon_Offset_Y_Up + Icon_Cell.Height / 2);
}

// The button face of the bar picture is drawn at the rectangle: the rows below the icon match it.
bool Face_Drawn(const QImage& shot, const QRect& face) {
  const QImage& bar = *Memory_Pic(Bar_Picture).hdc();
  for (int x : {3, 28, 52})
    if (shot.pixel(face.x() + x, face.y() + 48) != bar.pixel(Button_Up_Piece.Source_X + x, Button_Up_Piece.Source_Y + 48))
      return false;
  return true;
}

QWidget* Shown_Window(const QString& name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == name && w->isVisible()) return w;
  return nullptr;
}

struct Framed_Window {
  const char* name;
  int bar_button;  // the bar button that opens it
  bool prints;     // its strip offers the print button
};

class FramedWindows : public test_support::Sample_Program_Test {
 protected:
  void SetUp() override {
    Sample_Program_Test::SetUp();
    home = qgetenv("HOME");
    // Where a print without a printer goes: the test's own folder.
    qputenv("HOME", dir.Path().toLocal8Bit());
    dialogs.Confirm_Prints(dir.Path());
  }
  void TearDown() override {
    qputenv("HOME", home);
    Sample_Program_Test::TearDown();
  }

  // Runs `open` and, once the window of that name shows, `inside` on it; false when it never showed.
  bool While_Open(const QString& name, const std::function<void()>& open, const std::function<void(QWidget&)>& inside) {
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      QWidget* w = Shown_Window(name);
      if (!w || seen) return;
      seen = true;
      poll.stop();
      inside(*w);
    });
    poll.start(20);
    open();
    return seen;
  }

  QByteArray home;

  // Checks that the window shows its exit arrow on its close box and leaves it with one click there.
  void Leave_By_The_Arrow(QWidget& w, const Framed_Window& row) {
    const Dialog_Frame_Layout layout = Dialog_Frame_Buttons(w.size(), 0, 2, 2, 0, row.prints ? 0 : 2);
    const QImage shot = w.grab().toImage();
    EXPECT_TRUE(Face_Drawn(shot, layout.Exit)) << row.name;
    EXPECT_EQ(layout.Exit.topLeft(), QPoint(15, w.height() - 53)) << row.name;
    if (row.prints) {
      EXPECT_TRUE(Face_Drawn(shot, layout.Print)) << row.name;
      EXPECT_EQ(layout.Print.x(), 15 + 57) << row.name;
    }
    // Every point of the drawn face takes the click, its top rows too.
    for (QPoint p : {layout.Exit.topLeft() + QPoint(8, 2), layout.Exit.center(), layout.Exit.bottomRight() - QPoint(8, 4)})
      EXPECT_EQ(test_support::Widget_At(w, p)->objectName(), u"IM_poistu") << row.name;
    if (row.prints) {
      EXPECT_EQ(test_support::Widget_At(w, Icon_Centre(layout.Print))->objectName(), u"Im_Tulosta") << row.name;
    }
    QPointer<QWidget> window = &w;
    Pointer_Click(w, Icon_Centre(layout.Exit));
    EXPECT_TRUE(!window || !window->isVisible()) << row.name << ": one click on the arrow closes it";
  }
};

TEST_F(FramedWindows, EachWindowOfTheMainMenuClosesFromItsDrawnArrowAndPrintsFromItsPrintButton) {
  frmPaavalikko* menu = Start_At_Section_One();
  ASSERT_TRUE(menu);
  const std::vector<Framed_Window> windows{
      {"frmPalaute", 2, false},      // the screen help
      {"frmSanakirja", 4, false},    // the dictionary
      {"frmRaportti", 10, true},     // the report and diploma
      {"frmOhjelmaInfo", 11, true},  // the course contents page
  };
  for (const Framed_Window& row : windows) {
    SCOPED_TRACE(row.name);
    ASSERT_EQ(Bar_Buttons[row.bar_button].State, 0) << "the bar offers the window";
    const bool opened = While_Open(
        QString::fromLatin1(row.name), [&] { Pointer_Click(*menu, Bar_Button_Point(*menu, row.bar_button)); },
        [&](QWidget& w) {
          // Behind the window the bar offers nothing, the opening button neither.
          EXPECT_EQ(Bar_Buttons[row.bar_button].State, -1);
          Leave_By_The_Arrow(w, row);
        });
    EXPECT_TRUE(opened);
    EXPECT_TRUE(dialogs.Print_Dialog_Titles().isEmpty()) << "the arrow opens no printer dialog";
    EXPECT_FALSE(Shown_Window(QString::fromLatin1(row.name)));
    EXPECT_EQ(Bar_Buttons[row.bar_button].State, 0) << "the bar is given back";
  }

  // The print buttons print: the printer dialog, then the pages, into a file where no printer is set up.
  for (const Framed_Window& row : windows) {
    if (!row.prints) continue;
    SCOPED_TRACE(row.name);
    const int before = static_cast<int>(dialogs.Print_Dialog_Titles().size());
    QString file;
    While_Open(
        QString::fromLatin1(row.name), [&] { Pointer_Click(*menu, Bar_Button_Point(*menu, row.bar_button)); },
        [&](QWidget& w) {
          const Dialog_Frame_Layout layout = Dialog_Frame_Buttons(w.size(), 0, 2, 2, 0, 0);
          Pointer_Click(w, Icon_Centre(layout.Print));
          EXPECT_EQ(dialogs.Print_Dialog_Titles().size(), before + 1);
          EXPECT_TRUE(Shown_Window(QString::fromLatin1(row.name))) << "printing keeps the window";
          Pointer_Click(w, Icon_Centre(layout.Exit));
        });
    ASSERT_EQ(dialogs.Print_Dialog_Titles().size(), before + 1);
    EXPECT_EQ(dialogs.Print_Dialog_Titles().back(), u"Tulosta");
    const QString pdf = QString::fromLatin1(row.name) == u"frmRaportti"
                            ? Default_Pdf_Path(QStringLiteral("Kivo-Lumora diplomi.pdf"))
                            : Default_Pdf_Path(QStringLiteral("Kivo-Lumora sisältö.pdf"));
    // A machine with a printer gets the test's own file in its place.
    const QString printed = QFileInfo::exists(pdf) ? pdf : dir.Path() + QStringLiteral("print %1.pdf").arg(before + 1);
    EXPECT_GT(QFileInfo(printed).size(), 1000) << printed.toStdString();
    EXPECT_FALSE(Shown_Window(QString::fromLatin1(row.name)));
  }
}

}  // namespace

namespace {

// An exercise's own aid windows: its screen help (the message window) when it
// opens, and the help view from the bar's light bulb, each left by its arrow.
TEST_F(FramedWindows, TheExercisesScreenHelpAndHelpViewCloseFromTheirDrawnArrows) {
  frmPaavalikko* menu = Start_At_Section_One();
  ASSERT_TRUE(menu);
  int screenHelps = 0, helpViews = 0;
  bool left = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (QWidget* w = Shown_Window(QStringLiteral("frmPalaute")); w && !w->property("seen").toBool()) {
      w->setProperty("seen", true);
      ++screenHelps;
      Leave_By_The_Arrow(*w, {"frmPalaute", 0, false});
      return;
    }
    QWidget* screen = Active_Exercise_Form();
    if (!screen || !screen->isVisible() || screenHelps == 0 || left) return;
    if (helpViews == 0) {
      ASSERT_EQ(Bar_Buttons[5].State, 0) << "the exercise offers its help view";
      poll.stop();
      const bool opened = While_Open(
          QStringLiteral("frmApu"), [&] { Pointer_Click(*screen, Bar_Button_Point(*screen, 5)); },
          [&](QWidget& w) {
            ++helpViews;
            EXPECT_EQ(Bar_Buttons[5].State, -1);
            // Esc is no way past the arrow test: only the click is given.
            Leave_By_The_Arrow(w, {"frmApu", 0, false});
          });
      EXPECT_TRUE(opened);
      EXPECT_FALSE(frmApu::Loaded());
      EXPECT_EQ(Bar_Buttons[5].State, 0) << "the bar is given back";
      poll.start(20);
      return;
    }
    left = true;
    Pointer_Click(*screen, Bar_Button_Point(*screen, 1));  // back to the menu
  });
  poll.start(20);
  menu->Nappain_MouseReleased(1);  // the first exercise; returns when it is closed
  EXPECT_EQ(screenHelps, 1);
  EXPECT_EQ(helpViews, 1);
  EXPECT_TRUE(left);
  EXPECT_TRUE(dialogs.Print_Dialog_Titles().isEmpty());
}

}  // namespace

namespace {

// The main menu's screen help tells what to do in the menu shown: the course
// menu, a section's exercises, the section's info flash.
TEST_F(FramedWindows, TheMainMenusScreenHelpShowsTheTextOfEachState) {
  frmPaavalikko* menu = Start_At_Section_One();
  ASSERT_TRUE(menu);
  struct Row {
    int state, message;
    std::function<void()> go;
  };
  const std::vector<Row> rows{
      {2, 80, [] {}},
      {1, 75, [&] { menu->ppPalaa(); }},
      {3, 470, [&] {
         menu->Nappain_MouseReleased(5);  // the first section again
         menu->Info_Flash->Show_Info_Flash();
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.state);
    row.go();
    ASSERT_EQ(Menu_State, row.state);
    // The menu is the window in front, as the desktop makes it again after an aid window.
    menu->activateWindow();
    QApplication::setActiveWindow(menu);
    ASSERT_TRUE(QTest::qWaitForWindowActive(menu));
    const QString expected = Get_Message_Text(row.message);
    ASSERT_FALSE(expected.trimmed().isEmpty()) << "the sample course has the text";
    QString shown;
    const bool opened = While_Open(
        QStringLiteral("frmPalaute"), [&] { Pointer_Click(*menu, Bar_Button_Point(*menu, 2)); },
        [&](QWidget& w) {
          shown = static_cast<frmPalaute&>(w).TXohje->Text();
          Leave_By_The_Arrow(w, {"frmPalaute", 2, false});
        });
    EXPECT_TRUE(opened);
    EXPECT_EQ(shown.simplified(), expected.simplified());
  }
}

}  // namespace

namespace {

// While a window opened from the bar is open, the bar behind it stays as the
// empty preset drew it, also while the pointer moves over and rests on the
// button that opened it.
TEST_F(FramedWindows, TheBarBehindAnOpenWindowOffersNothingWhileThePointerRestsOnIt) {
  frmPaavalikko* menu = Start_At_Section_One();
  ASSERT_TRUE(menu);
  auto* bar = menu->findChild<platform::PictureBox*>(QString::fromLatin1(Button_Bar_Name));
  ASSERT_TRUE(bar);
  for (int button : {10, 11}) {
    SCOPED_TRACE(button);
    const QImage offered = bar->grab().toImage();
    QImage empty, rested;
    const QPoint at = Bar_Button_Point(*menu, button);
    const bool opened = While_Open(
        button == 10 ? QStringLiteral("frmRaportti") : QStringLiteral("frmOhjelmaInfo"),
        [&] { Pointer_Click(*menu, at); },
        [&](QWidget& w) {
          empty = bar->grab().toImage();
          for (int dx : {1, 2, 3, 2}) {
            QTest::mouseMove(menu, at + QPoint(dx, 1));
            QTest::qWait(30);
          }
          QTest::qWait(600);  // the pointer rests
          rested = bar->grab().toImage();
          Pointer_Click(w, Icon_Centre(Dialog_Frame_Buttons(w.size(), 0, 2, 2, 0, 0).Exit));
        });
    ASSERT_TRUE(opened);
    EXPECT_NE(empty, offered) << "the empty preset is drawn behind the window";
    EXPECT_EQ(rested, empty) << "no button comes back while the window is open";
  }
}

}  // namespace

namespace {

// The keys a child types go to the window in front and there to its focused
// control, wherever the pointer is.
void Type_To_The_Focus(const QString& keys) {
  for (QChar c : keys) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus) << "no control has the keyboard";
    QTest::keyClicks(focus, QString(c));
  }
}

// The dictionary opened from a dictation's bar while the child is typing a
// word: the dictionary has the keyboard, a word typed over the one in its
// Swedish box is searched (a letter that begins no word is taken back), and
// when the dictionary is left by its drawn arrow the answer box has the
// keyboard again, so the child types on and Enter judges at once.
TEST_F(FramedWindows, TheDictionaryOverADictationSearchesWhatIsTypedAndGivesTheAnswerBoxBackTheKeyboard) {
  platform::VirtualTime time;
  frmPaavalikko* menu = Start_At_Section_One();
  ASSERT_TRUE(menu);
  const Screen_Run run = Play_Screen<frmSanelu>(*menu, 3, QStringLiteral("frmSanelu"), [&](frmSanelu* s) {
    time.Advance(600);
    s->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(s));
    int index = -1;
    for (int i = 0; i < Dictation_Entry_Count; ++i)
      if (Dictation_List[i].Model_Text == u"en katt") index = i;
    ASSERT_GE(index, 0);
    platform::TextControl* box = s->Teksti[index];
    Pointer_Click(*s, box->mapTo(s, QPoint(4, box->height() / 2)));
    ASSERT_EQ(QApplication::focusWidget(), box);
    Type_To_The_Focus(QStringLiteral("en k"));
    ASSERT_EQ(Bar_Buttons[4].State, 0) << "the dictation offers the dictionary";

    QString searched, kept, finnish;
    const bool opened = While_Open(
        QStringLiteral("frmSanakirja"), [&] { Pointer_Click(*s, Bar_Button_Point(*s, 4)); },
        [&](QWidget& window) {
          auto& d = static_cast<frmSanakirja&>(window);
          ASSERT_TRUE(QTest::qWaitFor(
              [&] { return QApplication::focusWidget() && QApplication::focusWidget()->window() == &d; }, 5000))
              << "the dictionary has the keyboard";
          // A double click on the Swedish box where it is drawn selects its word; "hund" is typed over it.
          const QPoint at = d.Englantilainen_teksti->mapTo(&d, QPoint(6, d.Englantilainen_teksti->height() / 2));
          QWidget* hit = test_support::Widget_At(d, at);
          ASSERT_EQ(hit, d.Englantilainen_teksti);
          QTest::mouseDClick(hit, Qt::LeftButton, {}, hit->mapFrom(&d, at));
          ASSERT_EQ(QApplication::focusWidget(), d.Englantilainen_teksti);
          Type_To_The_Focus(QStringLiteral("hund"));
          searched = d.Englantilainen_teksti->text();
          finnish = d.Lista_suomi->count() > 0 ? d.Lista_suomi->item(0)->text() : QString();
          Type_To_The_Focus(QStringLiteral("x"));
          kept = d.Englantilainen_teksti->text();
          Leave_By_The_Arrow(d, {"frmSanakirja", 4, false});
        });
    ASSERT_TRUE(opened);
    EXPECT_EQ(searched, u"hund");
    EXPECT_EQ(finnish, u"koira");
    EXPECT_EQ(kept, u"hund") << "a letter that begins no word is taken back";

    // The window manager makes the dictation the active window again; its answer box has the keyboard.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == box; }, 2000))
        << "the answer box has the keyboard again";
    Type_To_The_Focus(QStringLiteral("att"));
    EXPECT_EQ(box->Learner_Text(), u"en katt");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(s->Box_Done(index)) << "Enter judges the box at once";
    s->ppPalaa();
  });
  EXPECT_TRUE(run.played);
  test_support::Flush_Deletes();
}

}  // namespace
