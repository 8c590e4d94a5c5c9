// The screen help by window, type and sub-type, and the message window's keys and close button.
#include "core/current_exercise.h"
#include "core/exercise_screens.h"
#include "content/form_locking.h"
#include "core/message_table.h"
#include "core/program_settings.h"
#include "exercise/aid_services.h"
#include "exercise/message_window.h"
#include "exercise/screen_help.h"
#include "platform/picture_box.h"
#include "platform/text_control.h"
#include "support/fakes.h"
#include "support/found_inputs.h"
#include "support/modal_window.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QtTest/QTest>
#include <QTest>

#include <chrono>
#include <cmath>
#include <stdexcept>
#include <thread>

namespace {

// Tests the screen help by putting one plain window on the screen under different names, and tests
// message choice, font fitting and the message window's own keys separately. SetUp fills the
// globals that the help reads and replaces the aid services with recorders. Shown_Help then opens
// the modal help and copies what it sees into the fixture's fields for the test to compare.
// Message table, services and screen registrations are shared by the whole program, so TearDown
// has to undo them.
class ScreenHelpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Exercise_Folder = dir.Path();
    Product_Code = QStringLiteral("qal");
    oldMessages_ = Message_Texts;
    Message_Texts.ReDim(0, 500);
    // The # is shown as a blank. Message 131 belongs to type 3, sub-type 1, the exercise selected
    // at the end of SetUp, so a test that changes nothing gets this text.
    Message_Texts[131] = QStringLiteral("Kuuntele#sana ja kirjoita se.");
    Message_Texts[80] = QStringLiteral("Valitse harjoitus.");
    Message_Texts[460] = QStringLiteral("Pelaa nopeasti!");
    Message_Texts[162] = QStringLiteral("Kirjoita puuttuva sana.");
    Aid_Window_Open = 0;
    Aid_Services services;
    services.show_bar = [this](Bar_Preset p, QWidget*) { bars.push_back(p); };
    services.menu_state = [this] { return menuState; };
    old_ = Set_Aid_Services(services);
    // The one test window stands for the screen of every type it is shown as.
    for (const QString& name : Screen_Names) {
      // Each name's factory hands out the address of the fixture's own window, so the names must
      // be unregistered before the fixture is destroyed.
      Register_Exercise_Screen(name, [this] { return &screen; });
      Get_Exercise_Screen(name);
    }
    // The window owns the button as its Qt parent and deletes it, so the fixture never does.
    button = new QPushButton(&screen);
    button->setObjectName(QStringLiteral("cmdValmis"));
    Show_As(QStringLiteral("frmSanelu"));
    Inside_Exercise = true;
    Current_Exercise_Number = 3;
    Current_Exercise_Type = 3;
    Current_Exercise_Subtype = 1;
  }
  void TearDown() override {
    Set_Aid_Services(old_);
    for (const QString& name : Screen_Names) Unregister_Exercise_Screen(name);
    Message_Texts = oldMessages_;
    Inside_Exercise = false;
  }
  void Show_As(const QString& name) {
    screen.setObjectName(name);
    screen.show();
    QApplication::setActiveWindow(&screen);
    // A failed ASSERT returns from this function only; the calling test carries on with a window
    // that is not active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
  }
  // The help shown, or "(none)" when no window opened.
  QString Shown_Help() {
    // The window in front comes back after a message window has closed.
    Show_As(screen.objectName());
    // An opened but empty help gives an empty string, so this value keeps "no window" apart from
    // "no text".
    QString text = QStringLiteral("(none)");
    // The watch has to be in place before the call below, because the help is modal and the call
    // returns only once the window is closed.
    test_support::ModalWindowWatch watch(QStringLiteral("frmPalaute"), [&](QWidget& w) {
      // The cast is unchecked and rests on the watched name belonging to frmPalaute windows alone.
      auto& window = static_cast<frmPalaute&>(w);
      text = window.TXohje->Text();
      caption = window.windowTitle();
      fontSize = window.TXohje->FontSize();
      // The button and the aid flag must be read in here: both are back to their normal state by
      // the time the help returns.
      buttonWhileOpen = button->isEnabled();
      aidWhileOpen = Aid_Window_Open;
      EXPECT_FALSE(window.TXpalaute->isVisible());
    });
    Show_Screen_Help();
    return text;
  }

  test_support::TempFolder dir;
  QWidget screen;
  QPushButton* button;
  int menuState = 0;
  std::vector<Bar_Preset> bars;
  QString caption;
  double fontSize = 0;
  // This and the flag below start at the opposite of what an open help gives, so a callback that
  // never ran cannot pass for a good result.
  bool buttonWhileOpen = true;
  std::int16_t aidWhileOpen = 0;

 private:
  Aid_Services old_;
  const QStringList Screen_Names = {QStringLiteral("frmSanelu"), QStringLiteral("FrmAukko"),
                                    QStringLiteral("frmKuvasana"), QStringLiteral("frmPäävalikko")};
  platform::VbArray<QString> oldMessages_;
};

TEST(ScreenHelpMessages, ByTypeAndSubtype) {
  struct Case {
    std::int16_t type, subtype;
    std::int32_t message;
  };
  // A message of 0 means the combination has no text of its own. The sub-type matters within a
  // type: 6/1 gives 162 but 6/3 gives 0. Different types may share a text, as 12/4 and 15/9 do
  // with 320.
  const Case cases[] = {{2, 5, 121},  {3, 1, 131},  {3, 4, 400},  {3, 5, 0},    {5, 2, 111},  {6, 1, 162},
                        {6, 3, 0},    {7, 2, 164},  {7, 1, 0},    {12, 2, 0},   {12, 4, 320}, {15, 9, 320},
                        {16, 3, 348}, {17, 2, 355}, {18, 2, 370}, {1, 1, 0},    {8, 1, 0},    {11, 1, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(Screen_Help_Message(c.type, c.subtype), c.message) << c.type << "/" << c.subtype;
}

TEST_F(ScreenHelpTest, TheExerciseMessageWithMarksAsBlanks) {
  EXPECT_EQ(Shown_Help(), QStringLiteral("Kuuntele sana ja kirjoita se."));
  EXPECT_EQ(caption, QStringLiteral(" Näytön ohje"));
  EXPECT_EQ(fontSize, 40);
  EXPECT_FALSE(buttonWhileOpen);
  EXPECT_TRUE(button->isEnabled());
  // An open aid window is marked by -1, not 1, and 0 means none.
  EXPECT_EQ(aidWhileOpen, -1);
  EXPECT_EQ(Aid_Window_Open, 0);
  // The order counts: the bar is emptied first and gets the exercise buttons back last.
  EXPECT_EQ(bars, (std::vector<Bar_Preset>{Bar_Preset::Empty, Bar_Preset::Exercise}));
}

TEST_F(ScreenHelpTest, TheHelpFileComesFirst) {
  // The name is the product code, the exercise number padded to three digits and the extension, so
  // exercise 5 of "qal" reads qal005.sa2.
  dir.Write(QStringLiteral("qal005.sa2"), Screen_Help_File_Bytes(QStringLiteral("Lue ensin koko teksti.")));
  Current_Exercise_Number = 5;
  Current_Exercise_Type = 6;
  Current_Exercise_Subtype = 3;  // no message of its own: the file alone
  // The two line breaks follow the file's text even when no message comes after them.
  EXPECT_EQ(Shown_Help(), QStringLiteral("Lue ensin koko teksti.\n\n"));
  Current_Exercise_Subtype = 1;
  EXPECT_EQ(Shown_Help(), QStringLiteral("Lue ensin koko teksti.\n\nKirjoita puuttuva sana."));
  Current_Exercise_Type = 12;
  Current_Exercise_Subtype = 2;
  Current_Exercise_Number = 6;  // neither message nor file: the window still opens, empty
  EXPECT_EQ(Shown_Help(), QString());
}

TEST_F(ScreenHelpTest, MainMenuAndSpeedGame) {
  Inside_Exercise = false;
  Show_As(QStringLiteral("frmPäävalikko"));
  // Outside an exercise the menu state picks the text: 2 gives message 80, while 4 gives none and
  // the window opens empty.
  menuState = 2;
  EXPECT_EQ(Shown_Help(), QStringLiteral("Valitse harjoitus."));
  menuState = 4;
  EXPECT_EQ(Shown_Help(), QString());
  EXPECT_EQ(bars.back(), Bar_Preset::Main_Menu);
  // The menu state is still 4 here, so the text can only come from the window's name.
  Show_As(QStringLiteral("frmNopeuspeli"));
  EXPECT_EQ(Shown_Help(), QStringLiteral("Pelaa nopeasti!"));
}

TEST_F(ScreenHelpTest, ALongWordMakesTheFontSmaller) {
  test_support::FixedTextMeasure measure;
  // No blank separates the address from the x's, so they form a single word of 84 characters that
  // cannot be wrapped at a blank.
  Message_Texts[131] = QStringLiteral("Katso https://www.example.org/") + QString(60, u'x');
  Shown_Help();
  EXPECT_LT(fontSize, 40);
  EXPECT_GE(fontSize, 9);
  Message_Texts[131] = QString(400, u'y');  // a word that never fits stops at the smallest size
  Shown_Help();
  EXPECT_EQ(fontSize, 9);
}

// What lowering the size one point at a time finds: the first size from the
// start that fits, or the first at or below the smallest.
double Stepped_Size(double start, double room, const std::function<double(double)>& width) {
  // From 40.5 with room 2000 and a width of 100 per point, 20.5 still measures 2050, so the result
  // is 19.5: the fraction of the start is kept. A start of 6 is already below the smallest size
  // and comes back unchanged.
  double size = start;
  while (width(size) > room && size > Smallest_Help_Font_Size) size -= 1;
  return size;
}

TEST(ScreenHelpFitting, FindsWhatSteppingDownFindsInAFewMeasurements) {
  struct Case {
    const char* what;
    double start, room;
    std::function<double(double)> width;
  };
  // The offset cases make a straight proportion miss on either side. With 90s + 400, size 40
  // measures 4000, which points to 20, but 20 measures 2200 and the answer is 17. With 110s - 300,
  // size 40 measures 4100, which points to 19, yet 20 still fits.
  const Case cases[] = {
      {"fits at the start", 40, 9000, [](double s) { return s * 100; }},
      {"in proportion to the size", 40, 3000, [](double s) { return s * 130; }},
      {"wider than the proportion at small sizes", 40, 2000, [](double s) { return s * 90 + 400; }},
      {"narrower than the proportion at small sizes", 40, 2000, [](double s) { return s * 110 - 300; }},
      {"rounded to whole pixels", 40, 4321, [](double s) { return std::ceil(s * 1.37) * 15 * 5; }},
      {"fits only at the smallest", 40, 900, [](double s) { return s * 100; }},
      {"never fits", 40, 100, [](double s) { return s * 100; }},
      {"no room at all", 40, -50, [](double s) { return s * 100; }},
      {"a start between whole sizes", 40.5, 2000, [](double s) { return s * 100; }},
      {"a start at the smallest", 9, 10, [](double s) { return s * 100; }},
      {"a start below the smallest", 6, 10, [](double s) { return s * 100; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int measured = 0;
    const double fitted = Fitted_Help_Font_Size(c.start, c.room, [&](double s) {
      ++measured;
      return c.width(s);
    });
    EXPECT_EQ(fitted, Stepped_Size(c.start, c.room, c.width));
    // Stepping would take 18 measurements to get from 40 to 23 in the case of 130 per point.
    EXPECT_LE(measured, 4);
  }
}

TEST(ScreenHelpFitting, StopsAtItsTriesAndItsTimeWithTheLargestSizeFoundToFit) {
  // Widths that jump about: the aim misses, and the tries run out first.
  int measured = 0;
  // Size 40 measures 2400, and its proportion to 2000 points to 33. That is a multiple of three
  // and measures 6600, far wider than the size before it.
  auto jumpy = [&](double s) {
    ++measured;
    return s * (static_cast<int>(s) % 3 == 0 ? 200 : 60);
  };
  const double fitted = Fitted_Help_Font_Size(40, 2000, jumpy, 3);
  EXPECT_EQ(measured, 3);
  // This check calls jumpy too and raises the count to 4, so the count has to be compared first.
  EXPECT_LE(jumpy(fitted), 2000);
  measured = 0;
  EXPECT_EQ(Fitted_Help_Font_Size(40, 10, jumpy, 3), Smallest_Help_Font_Size);  // nothing fitted: the smallest
  // A measurement that takes longer than the whole time: no further one is begun.
  measured = 0;
  auto slow = [&](double s) {
    ++measured;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    return s * 100;
  };
  const auto began = std::chrono::steady_clock::now();
  // The one measurement, 4000 at size 40, does not fit and already outlasts the 10 ms, so the
  // smallest size is returned unmeasured.
  EXPECT_EQ(Fitted_Help_Font_Size(40, 2000, slow, 50, std::chrono::milliseconds(10)), Smallest_Help_Font_Size);
  EXPECT_EQ(measured, 1);
  // All 50 tries would sleep for at least 1500 ms, so this limit tells the two apart and still
  // leaves room for a slow machine.
  EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::milliseconds(500));
}

// A help file whose one long word holds characters that no font has: the
// help opens at once with the word at a smaller size, wrapped in the area.
TEST_F(ScreenHelpTest, AHelpFileOfCharactersNoFontHasOpensAtOnce) {
  const QByteArray file = test_support::Found_Input(QStringLiteral("screen_help_fit"), QStringLiteral("screen-help-freeze.sa2"));
  // Without this, a missing input would let the test run on an empty help file.
  ASSERT_FALSE(file.isEmpty());
  dir.Write(QStringLiteral("qal005.sa2"), file);
  Current_Exercise_Number = 5;
  const auto began = std::chrono::steady_clock::now();
  const QString text = Shown_Help();
  const auto took = std::chrono::steady_clock::now() - began;
  EXPECT_NE(text, QStringLiteral("(none)"));
  // Type 3, sub-type 1 from SetUp still applies, so message 131 follows the file's text.
  EXPECT_TRUE(text.endsWith(QStringLiteral("Kuuntele sana ja kirjoita se."))) << text.toStdString();
  EXPECT_LT(fontSize, 40);
  EXPECT_GE(fontSize, Smallest_Help_Font_Size);
  EXPECT_LT(took, std::chrono::seconds(5));
}

TEST_F(ScreenHelpTest, TheAidFlagKeepsASecondWindowOutAndIsClearedAfterAFailure) {
  Aid_Window_Open = -1;
  EXPECT_EQ(Shown_Help(), QStringLiteral("(none)"));
  Aid_Window_Open = 0;

  // Starting from a copy keeps the recorders of SetUp; only the frame drawing is made to fail.
  Aid_Services failing = Current_Aid_Services();
  failing.draw_dialog_frame = [](QWidget*, int) { throw std::runtime_error("no frame"); };
  const Aid_Services working = Set_Aid_Services(failing);
  EXPECT_THROW(Show_Screen_Help(), std::runtime_error);
  // A flag left at -1 would block every later help, as the first half of this test shows.
  EXPECT_EQ(Aid_Window_Open, 0);
  Set_Aid_Services(working);
  EXPECT_EQ(Shown_Help(), QStringLiteral("Kuuntele sana ja kirjoita se."));
}

TEST(MessageWindow, EscAndTheCloseButton) {
  std::vector<int> frames;
  Aid_Services services;
  // The service holds a reference to the local list, so the old services must be back before the
  // test ends. The checks here are all EXPECTs, which let a failed test still reach that line.
  services.draw_dialog_frame = [&](QWidget*, int state) { frames.push_back(state); };
  const Aid_Services old = Set_Aid_Services(services);
  auto open = [] {
    frmPalaute* w = &New_Message_Window();
    w->Set_Size_Twips(9000, 6000);
    w->TXpalaute->show();
    w->show();
    return w;
  };

  frmPalaute* w = open();
  EXPECT_EQ(w->objectName(), QStringLiteral("frmPalaute"));
  QTest::keyClick(w, Qt::Key_Escape);
  EXPECT_FALSE(w->isVisible());

  // Keys in a text area change nothing, and Esc there closes too.
  w = open();
  w->TXpalaute->SetText(QStringLiteral("Hienoa!"));
  QTest::keyClick(w->TXpalaute, Qt::Key_A);
  QTest::keyClick(w->TXpalaute, Qt::Key_Backspace);
  EXPECT_EQ(w->TXpalaute->Text(), QStringLiteral("Hienoa!"));
  QTest::keyClick(w->TXpalaute, Qt::Key_Escape);
  EXPECT_FALSE(w->isVisible());

  // A press on the close button released outside it keeps the window.
  w = open();
  // Drops any frames drawn while opening, so that only the press (1) and the release (0) are
  // compared.
  frames.clear();
  QTest::mousePress(static_cast<QWidget*>(w->IM_poistu), Qt::LeftButton, Qt::KeyboardModifiers(), QPoint(5, 5));
  QTest::mouseRelease(static_cast<QWidget*>(w->IM_poistu), Qt::LeftButton, Qt::KeyboardModifiers(), QPoint(-20, 5));
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(frames, (std::vector<int>{1, 0}));
  QTest::mousePress(static_cast<QWidget*>(w->IM_poistu), Qt::LeftButton, Qt::KeyboardModifiers(), QPoint(5, 5));
  QTest::mouseRelease(static_cast<QWidget*>(w->IM_poistu), Qt::LeftButton, Qt::KeyboardModifiers(), QPoint(10, 10));
  // Closing only hides the window; the object lives on until it is deleted below, which also
  // clears the loaded window.
  EXPECT_FALSE(w->isVisible());
  delete w;
  EXPECT_EQ(Loaded_Message_Window(), nullptr);
  Set_Aid_Services(old);
}

}  // namespace
