#include "exercises/crossword/crossword_screen.h"
#include "exercises/dialogue/dialogue_screen.h"
#include "app/program_flow.h"

#include "exercise/form_tooltips.h"
#include "frame/dialog_frame.h"
#include "frame/wait_window.h"
#include "menu/menu_window_seams.h"
#include "menu/progress_tree.h"
#include "menu/section_info_page.h"

#include "content/clip_tables.h"
#include "content/memory_pic.h"
#include "dictionary/dictionary_data.h"
#include "content/package_clips.h"
#include "core/package_file_names.h"
#include "content/package_pictures.h"
#include "content/sound_queue.h"
#include "content/sound_services.h"
#include "content/text_pictures.h"
#include "content/voice_recording.h"
#include "platform/audio_engine.h"
#include "platform/runtime_module.h"
#include "core/current_exercise.h"
#include "exercises/dictation/dictation_screen.h"
#include "exercises/listening/big_picture_screen.h"
#include "exercises/listening/comprehension_screen.h"
#include "exercises/matching/matching_screen.h"
#include "exercises/matching/picture_word_screen.h"
#include "exercises/wordgames/hidden_word_screen.h"
#include "exercises/wordgames/speed_game_screen.h"
#include "exercises/listening/which_one_screen.h"
#include "core/display_settings.h"
#include "exercise/exercise_end.h"
#include "core/extra_ini.h"
#include "core/fatal_road.h"
#include "core/general_routines.h"
#include "core/ini_settings.h"
#include "core/learner_data.h"
#include "core/program_settings.h"
#include "app/start_up_probe.h"
#include "app/start_window.h"
#include "exercise/aid_services.h"
#include "core/exercise_screens.h"
#include "exercise/help_view_hooks.h"
#include "exercises/gapfill/gapfill_rules.h"
#include "exercises/gapfill/gapfill_screen.h"
#include "exercise/scoring.h"
#include "exercise/exercise_end.h"
#include "exercise/final_feedback.h"
#include "exercise/screen_help.h"
#include "frame/bar_commands.h"
#include "frame/bar_drawing.h"
#include "frame/bar_input.h"
#include "frame/bar_state.h"
#include "frame/bar_tables.h"
#include "frame/info_line.h"
#include "login/login_window.h"
#include "menu/launcher_seams.h"
#include "menu/main_menu_seams.h"
#include "menu/main_menu_window.h"
#include "core/menu_data.h"
#include "menu/menu_style.h"
#include "menu/about_box.h"
#include "menu/contents_page.h"
#include "menu/report_window.h"
#include "menu/settings_dialog.h"
#include "platform/dialogs.h"
#include "platform/instance_lock.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "platform/window_manager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <memory>

namespace {

const QString Main_Menu_Name = QStringLiteral("frmPäävalikko");

// The one flow object: the windows it hands over between. Hand-overs are
// queued to it, so that they run from the event loop and not inside the
// handler of the window being left.
class Flow_Object : public QObject {
 public:
  QPointer<frmKirjautuminen> login;
  QPointer<QWidget> menu;
  // A main menu unloaded but not yet deleted by the event loop.
  QPointer<QWidget> menuLeaving;
  bool handOverQueued = false;

  void Queue(void (*step)()) {
    if (handOverQueued) return;  // a second press while one hand-over waits does nothing more
    handOverQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this, step] {
          handOverQueued = false;
          step();
        },
        Qt::QueuedConnection);
  }
};

Flow_Object& Flow() {
  static Flow_Object* flow = new Flow_Object;  // lives until the process ends
  return *flow;
}

std::unique_ptr<platform::InstanceLock>& Lock() {
  static std::unique_ptr<platform::InstanceLock> lock;
  return lock;
}

template <class F>
void Ignoring_Errors(F&& step) {
  try {
    step();
  } catch (...) {
    // The end goes on whatever one of its steps does.
  }
}

void Release_Memory_Pictures() {
  for (auto* picture : {&Caption_Bar_Picture, &Language_Picture, &Icon_Mask_Strip, &Icon_Strip, &Infobar_Picture,
                        &Bar_Picture, &Menu_Background_Picture})
    Ignoring_Errors([picture] { picture->reset(); });
}

QWidget* With_Bars(QWidget* form) { return Form_With_Bars(form); }

void Install_Main_Menu_Seams() {
  Main_Menu_Seams s = Set_Main_Menu_Seams({});
  s.return_to_login = [] { Flow().Queue(&Return_To_Login); };
  s.show_speed_game = &Show_Speed_Game;
  Set_Main_Menu_Seams(std::move(s));
}

void Install_Exercise_Seams() {
  Aid_Services aid = Set_Aid_Services({});
  aid.menu_state = [] { return static_cast<int>(Menu_State); };
  Set_Aid_Services(std::move(aid));
}

void Install_Frame_And_Sound_Seams() {
  Bar_Command_Windows windows = Set_Bar_Command_Windows({});
  windows.screen_help = [] { Show_Screen_Help(); };
  windows.report = [] { Show_Report_Window(); };
  windows.program_info = [] { Show_Program_Info_Window(); };
  windows.about = [] { Show_About_Box(); };
  windows.settings = [] { Show_Settings_Dialog(); };
  Set_Bar_Command_Windows(std::move(windows));

  Sound_Services sound = Set_Sound_Services({});
  sound.close_exercise = [] {
    Close_Exercise();
    Show_Final_Feedback(-1);  // does nothing when the close has shown it already
  };
  // The record button back to its ready face, on the bars of the screen in use.
  sound.recording_limit_reached = [] {
    Bar_State.Rec_Rec();
    if (QWidget* form = With_Bars(Active_Exercise_Form())) Bar_State.Redraw(*form);
  };
  Set_Sound_Services(std::move(sound));

  Text_Picture_Seams pictures;
  pictures.hide_wait_window = [] { Wait_Dialog.Piilota(); };
  Set_Text_Picture_Seams(std::move(pictures));
}

void Install_Fatal_Road() {
  Fatal_Road_Hooks hooks = Set_Fatal_Road_Hooks({});
  hooks.release = &Program_Release_Steps;
  hooks.exit_program = &Program_Exit_Steps;
  Set_Fatal_Road_Hooks(std::move(hooks));
}

// Unloads a main menu from outside its handlers: hidden now, deleted by the event loop.
void Unload_Main_Menu() {
  Flow_Object& flow = Flow();
  if (!flow.menu) return;
  flow.menu->hide();
  flow.menuLeaving = flow.menu;
  flow.menu->deleteLater();
  flow.menu = nullptr;
}

void Unload_Login() {
  Flow_Object& flow = Flow();
  if (!flow.login) return;
  flow.login->hide();
  flow.login->deleteLater();
  flow.login = nullptr;
}

void Show_Login() {
  Flow_Object& flow = Flow();
  flow.login->show();  // stays hidden and logs in by itself when the login is skipped
  QCoreApplication::processEvents();
  // Skipped, the window stays hidden and logs in by itself.
  Start_Up_Probe_Mark(flow.login->isVisible() ? QStringLiteral("login shown") : QStringLiteral("login hidden"));
  // Nothing before the login window draws it, and a package that cannot be
  // read leaves it empty without a word, so it is loaded once the window shows.
  Start_Picture = std::make_unique<cMemoryPic>();
  Load_Package_Picture(*Start_Picture, Picture_Folder + QStringLiteral("paitau.kiz"), 1, QString(), 1, 0);
  // The start-up's write test has changed the learner folder: the listing the
  // name box looks names up in is taken on a worker now, and again once the
  // folder has come to rest. A child's first key comes seconds after the window
  // shows; taken before it, the listing (thousands of names at a school) held
  // the start-up up.
  if (Ini_Register != 0) platform::Prepare_Case_Listing(Learner_Folder);
  if (Start_Up_Probe_Ends_At(QStringLiteral("login"))) {
    Saving_Disabled = -1;  // nobody has logged in
    Exit_Program();
  }
}

}  // namespace

// ---------------------------------------------------------------- start

namespace {

[[noreturn]] void End_Without_Lock(const QString& lockPath) {
  const QString folder = QDir::toNativeSeparators(QFileInfo(lockPath).absolutePath());
  Append_Run_Log(QStringLiteral("Käynnistyslukkoa ei voitu tehdä: ") + QDir::toNativeSeparators(lockPath));
  std::fprintf(stderr, "lumora: cannot create the lock %s\n", qPrintable(lockPath));
  const QString crlf = QStringLiteral("\r\n");
  platform::Message_Box(QStringLiteral("Ohjelman käynnistyksessä tapahtui virhe!") + crlf + crlf +
                            QStringLiteral("Käynnistyslukkoa ei voitu tehdä kansioon:") + crlf + folder + crlf + crlf +
                            QStringLiteral("Ohjelman suoritus lopetetaan."),
                        platform::MsgButtons::Ok, platform::MsgIcon::Critical, QStringLiteral("Virhe"));
  Release_On_Fatal_Error();
  End_Process(1);
}

}  // namespace

void Program_Main(const QStringList& arguments) {
  Start_Up_Probe_Mark(QStringLiteral("start"));
  Lock() = std::make_unique<platform::InstanceLock>();
  const platform::InstanceLock::Result lock = Lock()->Acquire();
  if (lock == platform::InstanceLock::Result::Another_Copy) End_Process(0);  // this one ends silently

  Crlf_Text = QString(QChar(13)) + QChar(10);
  Set_Screen_Mouse_Pointer(11);
  platform::Generator().Randomize();
  Init_Program_Defaults();
  // The program's name, as the window manager shows it where a window names
  // none (a message box without a title), not the name of its file.
  QCoreApplication::setApplicationName(Product_Title);
  Install_Program_Seams();
  Read_Ini_File(arguments);
  Read_Extra_Ini();
  // Without its lock the program cannot keep a second copy off the learners'
  // files; told once the folders of the run log are known.
  if (lock == platform::InstanceLock::Result::Failed) End_Without_Lock(Lock()->Path());
  if (Silent_Load == -1) {
    Ini_Login = 0;
    Ini_Register = 0;
  }
  Build_Package_File_Names();
  CD_Number = 1;
  Decode_Start_Pictures_Ahead();
  Check_Foreign_Words_Ahead();
  Read_Sound_Clip_Tables_Ahead();

  auto splash = std::make_unique<frmKaynnistys>();
  splash->Form_Load();
  Flow().login = frmKirjautuminen::Current();
  splash.reset();  // the first step of Finish_Start_Up: the splash is unloaded
  Finish_Start_Up();
}

void Finish_Start_Up() {
  Init_Picture_Loader();
  Set_Screen_Mouse_Pointer(0);
  Reset_Display_Settings();
  // The sound devices are counted when the bars first ask (content/voice_recording.h).
  Flow_Object& flow = Flow();
  if (!flow.login) flow.login = frmKirjautuminen::Current();
  if (!flow.login) flow.login = new frmKirjautuminen;
  Show_Login();
}

// ---------------------------------------------------------------- login and main menu

void Go_To_Main_Menu() {
  Flow_Object& flow = Flow();
  Learner_Data.Learner_Course = Current_Course;
  Set_Screen_Mouse_Pointer(11);
  Wait_Dialog.Avaa(QStringLiteral("Siirrytään päävalikkoon"), QStringLiteral("-1"), -1, -1, QStringLiteral("-1"));
  auto add = [](std::int16_t amount, const char* text) { Wait_Dialog.Lisää(amount, QString::fromUtf8(text)); };

  Set_Answer_Colours();
  Window_Title = Fixed_Notice_Line();

  add(10, "Ladataan painikepalkki");
  Load_Bar_Graphics();
  Bar_State.Tyhjä();
  Bar_State.Päävalikko();

  Menu_Style_File = Data_Folder + QStringLiteral("Oletus.mtk");
  Load_Menu_Style(Menu_Style_File, 0);

  add(20, "Ladataan harjoitustyyppitiedot");
  Load_Exercise_Types(Data_Folder + QStringLiteral("ht.ht"));

  add(5, "Suljetaan kirjautusmisnäyttö");
  Unload_Login();

  add(10, "Näytetään päävalikko");
  // A menu left a moment ago and not yet deleted must not be shown again.
  if (flow.menuLeaving && Loaded_Exercise_Screen(Main_Menu_Name) == flow.menuLeaving) delete flow.menuLeaving;
  QWidget* menu = Get_Exercise_Screen(Main_Menu_Name);
  flow.menu = menu;
  if (menu) {
    menu->setGeometry(platform::Full_Screen_Area());
    menu->show();
    menu->activateWindow();
  }
  Set_Screen_Mouse_Pointer(0);
  QCoreApplication::processEvents();
  Start_Up_Probe_Mark(menu && menu->isVisible() ? QStringLiteral("main menu shown") : QStringLiteral("no main menu"));
  // The sound device is opened while the learner looks at the menu, so that
  // the first clip of an exercise is heard at once and not a second late.
  if (Display_Settings.Sound_Settings.Sounds_On != 0 && Ini_Sound != 0)
    QTimer::singleShot(0, qApp, [] { platform::Current_Audio_Engine(); });
  if (Start_Up_Probe_Ends_At(QStringLiteral("menu"))) Exit_Program();
}

void Return_To_Login() {
  Flow_Object& flow = Flow();
  Set_Screen_Mouse_Pointer(11);
  Save_Learner_Data();
  // The session's saves have changed the learner folder: its listing for the
  // name box is taken on a worker, not at the next learner's first key.
  platform::Prepare_Case_Listing(Learner_Folder);
  flow.login = new frmKirjautuminen;
  flow.login->show();
  Unload_Main_Menu();
  Set_Screen_Mouse_Pointer(0);
}

frmKirjautuminen* Flow_Login_Window() { return Flow().login; }
QWidget* Flow_Main_Menu() { return Flow().menu; }

// ---------------------------------------------------------------- answer colours

std::array<std::uint32_t, 6> Answer_Colour_Palette(std::int16_t paleBackgroundsOn) {
  const std::uint32_t* palette = paleBackgroundsOn != 0 ? Pale_Answer_Palette : Normal_Answer_Palette;
  std::array<std::uint32_t, 6> out{};
  for (int i = 0; i < 6; ++i) out[i] = palette[i];
  out[4] = 0;
  return out;
}

void Set_Answer_Colours() { Answer_Colours = Answer_Colour_Palette(Pale_Backgrounds_On); }

// ---------------------------------------------------------------- the ends

void Program_Release_Steps() {
  Ignoring_Errors([] { Stop_Playback(); });
  Release_Memory_Pictures();
}

void Program_Exit_Steps() {
  Ignoring_Errors([] { Save_Learner_Data(); });
  Release_Memory_Pictures();
  Ignoring_Errors([] { Delete_Temp_Pictures(); });
  Ignoring_Errors([] { frmNappikuvat::Instance().MCISoitin.Set_Command(QStringLiteral("Close")); });
}

// ---------------------------------------------------------------- seams

void Install_Program_Seams() {
  Register_Main_Menu_Window();
  Register_Word_Game_Screens();
  Register_Comprehension_Screen();
  Register_Dictation_Screens();
  Install_Main_Menu_Seams();
  crossword::Register_Crossword_Screens();
  Register_Dialogue_Screens();
  Install_Exercise_Seams();
  Install_Frame_And_Sound_Seams();
  Install_Fatal_Road();
  Register_Gapfill_Screens();
  Register_Matching_Screens();
  Register_Picture_Word_Screens();
  Register_Listening_Screens();
  Register_Big_Picture_Screen();
  // The gap-fill help view's clip keys are the screen's own.
  Set_Help_Gap_Key_Hook({[](std::int16_t item, std::int32_t kind, std::int16_t alternative, const QString& answer) {
    QString typed = answer;
    return Gap_Sound_Key(item, kind, alternative, typed);
  }});
  Login_Succeeded = [](frmKirjautuminen&) { Flow().Queue(&Go_To_Main_Menu); };
  platform::Set_Module_Log([](const QString& line) { Append_Run_Log(line); });
}

void Remove_Program_Seams() {
  Set_Main_Menu_Seams({});
  Set_Aid_Services({});
  Set_Help_Gap_Key_Hook({});
  Unregister_Exercise_Screen(QStringLiteral("FrmAukko"));
  Bar_Command_Windows windows = Set_Bar_Command_Windows({});
  windows.screen_help = nullptr;
  windows.report = nullptr;
  windows.program_info = nullptr;
  windows.about = nullptr;
  windows.settings = nullptr;
  Set_Bar_Command_Windows(std::move(windows));
  Sound_Services sound = Set_Sound_Services({});
  sound.close_exercise = nullptr;
  sound.recording_limit_reached = nullptr;
  Set_Sound_Services(std::move(sound));
  Set_Text_Picture_Seams({});
  Fatal_Road_Hooks hooks = Set_Fatal_Road_Hooks({});
  hooks.release = nullptr;
  hooks.exit_program = nullptr;
  Set_Fatal_Road_Hooks(std::move(hooks));
  Login_Succeeded = nullptr;
  platform::Set_Module_Log({});
  Flow_Object& flow = Flow();
  delete flow.login.data();
  delete flow.menu.data();
  delete flow.menuLeaving.data();
  flow.handOverQueued = false;
  Lock().reset();
}
