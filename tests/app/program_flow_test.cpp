// The program's main road in this process on a sample course of the test's
// own, through the program's own wiring and screens: the start-up with its
// splash, the login as the default learner, the main menu, one exercise opened
// through the launcher, played to its end and closed, back to the login and
// quit; and the starts that end on the fatal road.
#include "app_fixture.h"

#include "content/memory_pic.h"
#include "content/voice_recording.h"
#include "core/package_file_names.h"
#include "content/sound_queue.h"
#include "core/current_exercise.h"
#include "core/display_settings.h"
#include "core/look_lists.h"
#include "exercise/exercise_end.h"
#include "exercise/screen_help.h"
#include "core/learner_data.h"
#include "app/program_flow.h"
#include "core/program_settings.h"
#include "app/start_window.h"
#include "dictionary/dictionary_data.h"
#include "core/exercise_screens.h"
#include "exercise/score_items.h"
#include "exercises/dictation/dictation_screen.h"
#include "platform/text_control.h"
#include "platform/vb_timer.h"
#include "exercise/scoring.h"
#include "dictionary/dictionary_window.h"
#include "exercise/aid_window.h"
#include "frame/bar_commands.h"
#include "frame/bar_tables.h"
#include "login/login_window.h"
#include "menu/main_menu_window.h"
#include "platform/paths.h"
#include "platform/record_io.h"
#include "core/learner_account.h"
#include "support/fake_audio.h"
#include "support/fakes.h"
#include "support/modal_window.h"
#include "support/process_end.h"
#include "support/sample_program_test.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>

namespace {

using test_support::Process_Ended;

LearnerData Stored_Learner_Data(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  LearnerData data;
  platform::Read_Record(file.readAll(), data);
  return data;
}

void Flush_Deletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

class ProgramFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    course = app_test::Build_Sample_Course(dir);
    // The sound devices of a machine without sound, whatever this one has.
    devices.outputs = devices.inputs = 0;
    Check_Sound_Devices();
  }
  void TearDown() override {
    test_support::End_Program();
    Learner_Session_Open = false;
    Save_Failure_Told = false;
  }

  // Program_Main, which must end on the fatal road; the code it ended with.
  int Start_Expecting_End() {
    try {
      Program_Main({app_test::Ini_Argument(course)});
    } catch (const Process_Ended& e) {
      return e.code;
    }
    ADD_FAILURE() << "the start went on";
    return -1;
  }

  test_support::TempFolder dir;
  test_support::ScriptedDialogs dialogs;
  test_support::CatchProcessEnd ends;
  test_support::FakeAudioEngine audio;
  test_support::FakeVoiceRecorder devices;
  QString course;
};

// Types every box's model answer into the real dictation screen, each judged
// at its own Enter, and lets the deferred close run.
void Solve_Dictation(QWidget& w, platform::VirtualTime& time) {
  auto* screen = qobject_cast<frmSanelu*>(&w);
  ASSERT_NE(screen, nullptr);
  time.Advance(600);  // the boxes open after the first focus
  for (int i = 0; i < Dictation_Entry_Count; ++i) {
    platform::TextControl& box = *screen->Teksti[i];
    for (QChar c : Dictation_List[i].Model_Text) {
      QKeyEvent key(QEvent::KeyPress,
                    c.isLetter() ? static_cast<Qt::Key>(c.toUpper().unicode()) : static_cast<Qt::Key>(c.unicode()),
                    Qt::NoModifier, QString(c));
      QApplication::sendEvent(&box, &key);
    }
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(&box, &enter);
  }
  time.Advance(3100);
}

TEST_F(ProgramFlow, MainRoadFromTheSplashToTheMenuAnExerciseBackToTheLoginAndOut) {
  app_test::Set_Ini_Key(course, QStringLiteral("Oletustietojentallennus"), QStringLiteral("1"));
  platform::VirtualTime time;

  Program_Main({app_test::Ini_Argument(course)});
  // The splash has gone; the login window is the one visible window, not yet the main menu.
  for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_NE(w->objectName(), QStringLiteral("frmKäynnistys"));
  QPointer<frmKirjautuminen> login = Flow_Login_Window();
  ASSERT_TRUE(login);
  EXPECT_TRUE(login->isVisible());
  EXPECT_FALSE(Flow_Main_Menu());
  EXPECT_EQ(Ini_Dictionary, 1);  // the sample dictionary loaded without a warning
  EXPECT_EQ(Package_File_Path(QStringLiteral("Sqal.KIZ")), Picture_Folder + QStringLiteral("Sqal.KIZ"));
  ASSERT_TRUE(Start_Picture);
  EXPECT_TRUE(Start_Picture->hdc());

  // The default learner: empty boxes and OK. The hand-over waits for the event loop.
  QTest::mouseClick(login->BtnOK, Qt::LeftButton);
  EXPECT_TRUE(login);
  ASSERT_TRUE(QTest::qWaitFor([] { return Flow_Main_Menu() && Flow_Main_Menu()->isVisible(); }, 5000));
  Flush_Deletes();
  EXPECT_FALSE(login) << "the login window is unloaded";
  auto* menu = qobject_cast<frmPaavalikko*>(Flow_Main_Menu());
  ASSERT_TRUE(menu);
  EXPECT_EQ(Learner_Data.Learner_Name, QStringLiteral("Oletus"));
  EXPECT_EQ(Window_Title, Fixed_Notice_Line());
  EXPECT_EQ(Answer_Colours, Answer_Colour_Palette(Pale_Backgrounds_On));
  // The real bars: placed from the loaded bar tables, the main-menu preset drawn.
  ASSERT_GT(Caption_Bar_Height, 0);
  EXPECT_EQ(menu->picCaptionBar->height(), Caption_Bar_Height);
  EXPECT_EQ(menu->picPalkki->geometry().bottom(), menu->height() - 1);
  EXPECT_EQ(menu->aluePic->y(), Caption_Bar_Height);
  ASSERT_TRUE(Bar_Picture);

  // The dictionary from the menu's bar button: searched both ways, closed; the
  // menu's bar and the aid flag come back. It is the first reader of the
  // entries, which are made only now.
  {
    QStringList swedish, finnish;
    test_support::ModalWindowWatch dictionary(QStringLiteral("frmSanakirja"), [&](QWidget& w) {
      auto& d = static_cast<frmSanakirja&>(w);
      EXPECT_EQ(d.windowTitle(), QStringLiteral("suomi - ruotsi / ruotsi - suomi   sanakirja"));
      EXPECT_EQ(Aid_Window_Open, -1);
      d.Englantilainen_teksti->setText(QStringLiteral("hund"));
      swedish << d.Lista_englanti->item(0)->text() << d.Lista_suomi->item(0)->text();
      d.search.Box_Switch_Allowed = -1;
      d.Suomalainen_teksti_GotFocus();
      d.Suomalainen_teksti->setText(QStringLiteral("kissa"));
      finnish << d.Lista_suomi->item(0)->text() << d.Lista_englanti->item(0)->text();
    });
    EXPECT_TRUE(Call_Screen_Method(*menu, QStringLiteral("ppSanakirja")));
    EXPECT_EQ(dictionary.Count(), 1);
    EXPECT_EQ(swedish, (QStringList{QStringLiteral("en hund, hunden, hundar"), QStringLiteral("koira")}));
    EXPECT_EQ(finnish, (QStringList{QStringLiteral("kissa"), QStringLiteral("en katt, katten, katter")}));
    EXPECT_EQ(Aid_Window_Open, 0);
    EXPECT_TRUE(menu->isEnabled());
  }

  // An exercise through the launcher: section 1, exercise 3 (dictation). The
  // screen comes to the front as on a desktop, so its screen help shows at the
  // first activation; the final feedback follows at the end, one window each.
  menu->Nappain_MouseReleased(5);
  ASSERT_EQ(Menu_State, 2);
  {
    QStringList messages;
    test_support::ModalWindowWatch feedback(QStringLiteral("frmPalaute"),
                                            [&](QWidget& w) { messages << w.windowTitle(); });
    test_support::ModalWindowWatch screen(QStringLiteral("frmSanelu"), [&time](QWidget& w) {
      QApplication::setActiveWindow(&w);
      EXPECT_TRUE(QTest::qWaitFor([] { return Screen_Help_Shown == -1; }, 2000));
      Solve_Dictation(w, time);
    });
    menu->Nappain_MouseReleased(3);
    EXPECT_EQ(screen.Count(), 1);
    EXPECT_EQ(messages, (QStringList{QStringLiteral(" Näytön ohje"), QStringLiteral(" Loppupalaute")}));
  }
  EXPECT_FALSE(Loaded_Exercise_Screen(QStringLiteral("frmSanelu")));
  EXPECT_FALSE(Inside_Exercise);
  EXPECT_EQ(Window_Title, Fixed_Notice_Line());
  const double score = Learner_Data.Exercise_Scores[3];
  EXPECT_GT(score, 0);
  const QString dataPath = Learner_Data_Path;
  ASSERT_FALSE(dataPath.isEmpty());
  EXPECT_EQ(Stored_Learner_Data(dataPath).Exercise_Scores[3], score) << "the close saved the result";

  // Back to the login: the pop-up's command, queued as the menu's own.
  QPointer<QWidget> leaving = menu;
  menu->PalaaPopUp_Click();
  EXPECT_TRUE(leaving && leaving->isVisible()) << "nothing happens inside the menu's handler";
  ASSERT_TRUE(QTest::qWaitFor([] { return Flow_Login_Window() && !Flow_Main_Menu(); }, 5000));
  Flush_Deletes();
  EXPECT_FALSE(leaving);
  login = Flow_Login_Window();
  EXPECT_TRUE(login->isVisible());
  EXPECT_EQ(Stored_Learner_Data(dataPath).Exercise_Scores[3], score);

  // Quit from the login window, answering its question.
  dialogs.Answer(platform::MsgResult::Yes);
  int code = -1;
  try {
    login->btnLopeta_MouseUp(1, 0, 1, 1);
  } catch (const Process_Ended& e) {
    code = e.code;
  }
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(Bar_Picture) << "the exit released the memory pictures";
  EXPECT_EQ(Stored_Learner_Data(dataPath).Learner_Name, QStringLiteral("Oletus"));
}

TEST_F(ProgramFlow, LoggingInAgainReloadsTheBarsButNotTheStartUpTables) {
  app_test::Set_Ini_Key(course, QStringLiteral("Oletustietojentallennus"), QStringLiteral("1"));
  Program_Main({app_test::Ini_Argument(course)});
  QTest::mouseClick(Flow_Login_Window()->BtnOK, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([] { return Flow_Main_Menu() != nullptr; }, 5000));
  Bar_Button_Count = 0;
  Dictionary_Entry_Count = -5;  // a start-up table: the next login must not load it again
  qobject_cast<frmPaavalikko*>(Flow_Main_Menu())->PalaaPopUp_Click();
  ASSERT_TRUE(QTest::qWaitFor([] { return !Flow_Main_Menu(); }, 5000));
  Flush_Deletes();
  QTest::mouseClick(Flow_Login_Window()->BtnOK, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([] { return Flow_Main_Menu() && Flow_Main_Menu()->isVisible(); }, 5000));
  EXPECT_GT(Bar_Button_Count, 0) << "the bar graphics are loaded at every login";
  EXPECT_EQ(Dictionary_Entry_Count, -5);
  EXPECT_EQ(Menu_Form, Flow_Main_Menu());
}

TEST_F(ProgramFlow, StartsThatEndOnTheFatalRoad) {
  // A damaged message table ends through Exit_Program (code 0 after its
  // steps); a missing table file ends at once.
  struct Case {
    const char* what;
    std::function<void(const QString& course)> damage;
    const char* text;  // a part of the message
    int code;
  };
  const Case cases[] = {
      {"no ini file", [](const QString& c) { QFile::remove(c + QStringLiteral("lumora.ini")); }, "lumora.ini", 1},
      {"no exercise folder key", [](const QString& c) { app_test::Set_Ini_Key(c, QStringLiteral("Tehtavat"), QString()); },
       "Tehtavat=", 1},
      {"no course table", [](const QString& c) { QFile::remove(c + QStringLiteral("data/LX.ppd")); }, "LX.ppd", 1},
      {"no penalty table", [](const QString& c) { QFile::remove(c + QStringLiteral("data/Pisteet.khk")); }, "Pisteet.khk",
       1},
      {"no cumulative feedback", [](const QString& c) { QFile::remove(c + QStringLiteral("data/KumuPal.khk")); },
       "KumuPal.khk", 1},
      {"no picture index", [](const QString& c) { QFile::remove(c + QStringLiteral("data/kuvqal.khk")); }, "kuvqal.khk",
       1},
      {"no message table", [](const QString& c) { QFile::remove(c + QStringLiteral("data/viestit.khk")); }, "viestit",
       1},
      {"damaged message table",
       [](const QString& c) {
         QFile f(c + QStringLiteral("data/viestit.khk"));
         f.open(QIODevice::WriteOnly | QIODevice::Truncate);
         f.write("no header here");
       },
       "viestit", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test_support::TempFolder own;
    course = app_test::Build_Sample_Course(own);
    c.damage(course);
    test_support::ScriptedDialogs boxes;
    boxes.Answer(platform::MsgResult::Ok);
    EXPECT_EQ(Start_Expecting_End(), c.code);
    ASSERT_EQ(boxes.Shown_Boxes().size(), 1u);
    const auto& box = boxes.Shown_Boxes().front();
    EXPECT_TRUE(box.text.contains(QString::fromUtf8(c.text))) << box.text.toStdString();
    EXPECT_TRUE(box.text.endsWith(QStringLiteral("lopetetaan.")) || box.text.endsWith(QStringLiteral("lopetetaan!")))
        << box.text.toStdString();
    EXPECT_EQ(box.icon, platform::MsgIcon::Critical);
    EXPECT_FALSE(Flow_Login_Window()) << "no login window after a fatal start";
    Remove_Program_Seams();
    frmNappikuvat::Unload();
  }
}

TEST_F(ProgramFlow, AMissingDictionaryWarnsSwitchesItOffAndStartUpGoesOn) {
  QFile::remove(course + QStringLiteral("data/qalsanastoINDEX.vek"));
  dialogs.Answer(platform::MsgResult::Ok);
  Program_Main({app_test::Ini_Argument(course)});
  ASSERT_EQ(dialogs.Shown_Boxes().size(), 1u);
  EXPECT_EQ(dialogs.Shown_Boxes()[0].title, Dictionary_Load_Error_Title);
  EXPECT_TRUE(dialogs.Shown_Boxes()[0].text.contains(course + QStringLiteral("data/qalsanastoINDEX.vek")));
  EXPECT_EQ(Ini_Dictionary, 0);
  Wait_For_Dictionary();
  EXPECT_GT(Dictionary_Entry_Count, 0) << "the foreign words load after the failed index";
  ASSERT_TRUE(Flow_Login_Window());
  EXPECT_TRUE(Flow_Login_Window()->isVisible());
}

// The entries are made at their first use, but a damaged file is told in the
// start-up itself, as ever: before the login window, not at the first search.
TEST_F(ProgramFlow, ADamagedForeignWordFileIsToldInTheStartUp) {
  const QString path = course + QStringLiteral("data/qalsanastoVieras.vek");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  ASSERT_TRUE(file.resize(file.size() - 3));
  file.close();
  dialogs.Answer(platform::MsgResult::Ok);
  Program_Main({app_test::Ini_Argument(course)});
  ASSERT_EQ(dialogs.Shown_Boxes().size(), 1u);
  EXPECT_EQ(dialogs.Shown_Boxes()[0].title, Dictionary_Load_Error_Title);
  EXPECT_TRUE(dialogs.Shown_Boxes()[0].text.contains(path));
  EXPECT_EQ(Ini_Dictionary, 0);
  Wait_For_Dictionary();
  EXPECT_EQ(dialogs.Shown_Boxes().size(), 1u);
  ASSERT_TRUE(Flow_Login_Window());
  EXPECT_TRUE(Flow_Login_Window()->isVisible());
}

// A start reads the look lists of the course it starts on, as it reads every
// other table: a second start in the same process on another course offers
// none of the first course's files.
TEST_F(ProgramFlow, EachStartReadsTheLookListsOfItsOwnCourse) {
  Program_Main({app_test::Ini_Argument(course)});
  ASSERT_TRUE(Flow_Login_Window());
  Remove_Program_Seams();
  Flush_Deletes();
  frmNappikuvat::Unload();
  test_support::TempFolder other;
  course = app_test::Build_Sample_Course(other);
  Program_Main({app_test::Ini_Argument(course)});
  ASSERT_TRUE(Flow_Login_Window());
  ASSERT_GT(Menu_Style_List.Count(), 0);
  ASSERT_GT(Grade_Scale_List.Count(), 0);
  for (const auto* list : {&Menu_Style_List, &Grade_Scale_List})
    for (int i = list->LBound(); i <= list->UBound(); ++i)
      EXPECT_TRUE((*list)[i].File.startsWith(course + QStringLiteral("data/"))) << (*list)[i].File.toStdString();
}

// The start-up's write test changes the learner folder; the listing the name
// box finds other letter cases in is taken on a worker then and once more when
// the folder has come to rest, so no key lists the folder, just after the
// login window shows or later. A learner another machine adds is found in
// another letter case at once: the folder's change is listed once, at that key.
// A folder changed during a session (by the session's saves or another
// machine) is listed on the worker when the login window shows again.
TEST_F(ProgramFlow, TheNameBoxsKeysLeaveTheLearnerFolderToTheWorker) {
  Program_Main({app_test::Ini_Argument(course)});
  frmKirjautuminen* login = Flow_Login_Window();
  ASSERT_TRUE(login);
  const int listed = platform::Case_Listings_Made_Here();
  QTest::keyClicks(login->txtNimi, QStringLiteral("Uusi"));
  EXPECT_EQ(login->Login_Mode, 3) << "no such learner";
  EXPECT_EQ(platform::Case_Listings_Made_Here(), listed) << "the keys just after the start-up";
  platform::Wait_For_Case_Listings();  // the folder at rest, listed again
  QTest::keyClicks(login->txtNimi, QStringLiteral(" Oppi"));
  EXPECT_EQ(platform::Case_Listings_Made_Here(), listed) << "the keys once the folder has come to rest";

  // Another machine adds "Uusi Oppilas", its register file's name in capitals.
  const QString added = Learner_File_Path(QStringLiteral("Uusi Oppilas"));
  ASSERT_TRUE(QFile::copy(Learner_File_Path(QStringLiteral("TESTI OPPILAS")), added.chopped(4) + QStringLiteral(".USR")));
  QTest::keyClicks(login->txtNimi, QStringLiteral("las"));
  EXPECT_EQ(login->Login_Mode, 1) << "found in another letter case";
  EXPECT_EQ(platform::Case_Listings_Made_Here(), listed + 1);

  // The folder changes while a learner works; back at the login, the keys find it listed.
  login->txtNimi->clear();
  QTest::keyClicks(login->txtNimi, QStringLiteral("TESTI OPPILAS"));
  QTest::keyClicks(login->txtSalasana, QStringLiteral("KOKEILU"));
  QTest::mouseClick(login->BtnOK, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([] { return Flow_Main_Menu() && Flow_Main_Menu()->isVisible(); }, 5000));
  ASSERT_TRUE(QFile::copy(Learner_File_Path(QStringLiteral("TESTI OPPILAS")),
                          Learner_File_Path(QStringLiteral("Toinen Oppilas"))));
  qobject_cast<frmPaavalikko*>(Flow_Main_Menu())->PalaaPopUp_Click();
  ASSERT_TRUE(QTest::qWaitFor([] { return !Flow_Main_Menu() && Flow_Login_Window(); }, 5000));
  QTest::keyClicks(Flow_Login_Window()->txtNimi, QStringLiteral("Uusi"));
  EXPECT_EQ(platform::Case_Listings_Made_Here(), listed + 1) << "the keys after a session";
}

TEST(StartWindow, StatusLinesScrollOneAtATimeOnceTheLabelIsFull) {
  test_support::FixedTextMeasure measure;  // a line of the 10-point status font is 13 pixels high
  for (int rows : {3, 1}) {
    SCOPED_TRACE(rows);
    frmKaynnistys splash;
    splash.lbInfo->setFixedHeight(rows * 13);
    QStringList shown;
    for (int i = 1; i <= 11; ++i) {
      splash.Show_Start_Status(QStringLiteral("rivi %1").arg(i));
      shown << QStringLiteral("rivi %1").arg(i);
      // Each call adds one line and drops at most one.
      EXPECT_EQ(splash.Info_Caption().count(QStringLiteral("\r\n")) + 1, std::min(i + 1, rows));
    }
    // The first call's empty line scrolled out long ago; the newest lines stay.
    EXPECT_EQ(splash.Info_Caption(), shown.mid(11 - rows).join(QStringLiteral("\r\n")));
    EXPECT_EQ(splash.lbInfo->text(), shown.mid(11 - rows).join(u'\n'));
  }
}

TEST(StartWindow, TheFirstLineIsEmptyAndAFewLinesAllStay) {
  test_support::FixedTextMeasure measure;
  frmKaynnistys splash;
  splash.lbInfo->setFixedHeight(100);
  splash.Show_Start_Status(QStringLiteral("Ladataan valikkotietokanta..."));
  splash.Show_Start_Status(QStringLiteral("Ladataan harjoitustietokanta..."));
  EXPECT_EQ(splash.Info_Caption(),
            QStringLiteral("\r\nLadataan valikkotietokanta...\r\nLadataan harjoitustietokanta..."));
}

TEST(PackagePaths, JoinedFromThePictureFolderAndTheProductCode) {
  const QString keptFolder = Picture_Folder, keptCode = Product_Code;
  Picture_Folder = QStringLiteral("D:/KUVAT/");
  Product_Code = QStringLiteral("qal");
  Build_Package_File_Names();
  EXPECT_EQ(Package_File_Path(QStringLiteral("Sqal.KIZ")), QStringLiteral("D:/KUVAT/Sqal.KIZ"));
  EXPECT_EQ(Package_File_Path(QStringLiteral("PW.KIZ")), QStringLiteral("D:/KUVAT/PW.KIZ"));
  EXPECT_EQ(Bar_Look_Package_Path, QStringLiteral("D:/KUVAT/bliukusin.ppz"));
  EXPECT_EQ(Start_Up_Package_Names(),
            (QStringList{"Sqal.KIZ", "Lqal.KIZ", "PW.KIZ", "VJqal.KIZ", "TJqal.KIZ", "PIILOqal.KIZ", "Sovellus.KIZ",
                         "Tietoja.KIZ", "bliukusin.ppz", "dialogi.kiz", "AukPin.KIZ", "PalPin.KIZ", "pin.kiz", "lkuv.kiz"}));
  Product_Code = QStringLiteral("xyz");
  Build_Package_File_Names();
  EXPECT_EQ(Package_File_Path(QStringLiteral("PIILOxyz.KIZ")), QStringLiteral("D:/KUVAT/PIILOxyz.KIZ"));
  EXPECT_TRUE(Package_File_Path(QStringLiteral("PIILOqal.KIZ")).isEmpty());
  Picture_Folder = keptFolder;
  Product_Code = keptCode;
}

TEST(AnswerColours, ThePaletteFollowsTheBackground) {
  struct Case {
    std::int16_t pale;
    std::array<std::uint32_t, 6> colours;
  };
  const Case cases[] = {
      {0, {0x00FF00, 0x00FFFF, 0x0000FF, 0xFFFFFF, 0, 0xFF8080}},
      {1, {0x008000, 0x00C0C0, 0x0000C0, 0xC00000, 0, 0xFF0000}},
      {-1, {0x008000, 0x00C0C0, 0x0000C0, 0xC00000, 0, 0xFF0000}},
  };
  const std::int16_t kept = Pale_Backgrounds_On;
  for (const Case& c : cases) {
    Answer_Colours.fill(0x123456);
    Pale_Backgrounds_On = c.pale;
    Set_Answer_Colours();
    EXPECT_EQ(Answer_Colours, c.colours) << c.pale;
  }
  Pale_Backgrounds_On = kept;
}

}  // namespace

namespace {

// A lock that cannot be made at all is no second copy: the start ends with
// its message and a run-log line, not silently.
TEST_F(ProgramFlow, AStartWithoutItsLockEndsWithAMessage) {
  dir.Write(QStringLiteral("lukko"), "not a folder");
  const QByteArray saved = qgetenv("LUMORA_LOCK_DIR");
  qputenv("LUMORA_LOCK_DIR", dir.File(QStringLiteral("lukko")).toLocal8Bit());
  dialogs.Answer(platform::MsgResult::Ok);
  const int code = Start_Expecting_End();
  qputenv("LUMORA_LOCK_DIR", saved);
  EXPECT_NE(code, 0);
  ASSERT_EQ(dialogs.Shown_Boxes().size(), 1u);
  EXPECT_TRUE(dialogs.Shown_Boxes()[0].text.contains(QStringLiteral("Käynnistyslukkoa ei voitu tehdä")));
  QFile log(Learner_Folder + QStringLiteral("virheet.log"));
  ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << Learner_Folder.toStdString();
  EXPECT_TRUE(log.readAll().contains("ynnistyslukkoa ei voitu"));  // the log is in the code page
}

}  // namespace
