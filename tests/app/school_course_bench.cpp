// The real program on a course of any size, as a school runs it: the login
// window's boxes, a sign-in, the saves of a learner's data and register file,
// the end of an exercise with its save, a new learner, the section menu, the
// report and the contents page.
//
// The course is the one named by LUMORA_BENCH_COURSE (a folder with its
// lumora.ini, changed by the run: give it a copy), else a copy of the sample
// course; the learner signed in is LUMORA_BENCH_LEARNER ("name;password"),
// else the sample's test learner. `make bench` runs it on the sample course
// and on a school-sized one.
//
// A save waits for the disk's own sync, which no program can make faster:
// the rows of saves count their time without it, and show it beside.
#include "app/program_flow.h"
#include "core/current_exercise.h"
#include "core/learner_account.h"
#include "core/learner_data.h"
#include "core/menu_data.h"
#include "core/program_settings.h"
#include "exercise/exercise_end.h"
#include "exercise/score_items.h"
#include "login/login_window.h"
#include "content/sound_queue.h"
#include "menu/contents_page.h"
#include "menu/main_menu_window.h"
#include "menu/report_window.h"
#include "support/fakes.h"
#include "support/late_benchmarks.h"
#include "support/process_end.h"
#include "support/sample_course.h"
#include "support/sample_program_test.h"
#include "support/temp_folder.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <dlfcn.h>

// Every sync of the program goes through here, so that a save's time can be
// told apart from the disk's.
namespace {
std::atomic<long long> g_sync_ns{0};
}

extern "C" int fsync(int fd) {
  using Fsync = int (*)(int);
  static const Fsync real = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
  const auto begin = std::chrono::steady_clock::now();
  const int result = real(fd);
  g_sync_ns += std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - begin).count();
  return result;
}

namespace {

struct Program {
  test_support::TempFolder dir;
  test_support::ScriptedDialogs dialogs;
  test_support::CatchProcessEnd ends;
  QString name, password;
  int made = 0;  // learners this run has created
};

Program*& The_Program() {
  static Program* program = nullptr;
  return program;
}

frmKirjautuminen* Login() { return Flow_Login_Window(); }
frmPaavalikko* Menu() { return qobject_cast<frmPaavalikko*>(Flow_Main_Menu()); }

bool Wait_For_Menu() {
  return QTest::qWaitFor([] { return Menu() && Menu()->isVisible(); }, 10000);
}
bool Wait_For_Login() {
  return QTest::qWaitFor([] { return Login() && Login()->isVisible() && !Menu(); }, 10000);
}

void Type_Sign_In(frmKirjautuminen& login, const QString& name, const QString& password) {
  login.txtNimi->setText(name);
  login.txtSalasana->setText(password);
}

Program* Running() {
  Program*& program = The_Program();
  if (program) return program;
  program = new Program;  // lives until the benchmarks have run
  program->dialogs.Answer_All(platform::MsgResult::Ok);
  QString course = qEnvironmentVariable("LUMORA_BENCH_COURSE");
  if (course.isEmpty()) {
    course = program->dir.Path() + QStringLiteral("course/");
    test_support::Copy_Folder(test_support::Shared_Sample_Course(), course);
  }
  if (!course.endsWith(u'/')) course += u'/';
  const QStringList learner =
      qEnvironmentVariable("LUMORA_BENCH_LEARNER", QStringLiteral("TESTI OPPILAS;KOKEILU")).split(u';');
  program->name = learner.value(0);
  program->password = learner.value(1);
  Program_Main({QStringLiteral("/INI:") + course + QStringLiteral("lumora.ini")});
  Wait_For_Login();
  return program;
}

// The milliseconds of the step and the sync time within them.
struct Timed {
  double ms = -1;
  double sync_ms = 0;
};

template <class F>
Timed Time(F&& step) {
  const long long syncBefore = g_sync_ns;
  QElapsedTimer clock;
  clock.start();
  step();
  // What the step asked to paint is painted.
  QCoreApplication::sendPostedEvents();
  return {clock.nsecsElapsed() / 1e6, (g_sync_ns - syncBefore) / 1e6};
}

void Report(benchmark::State& state, const Timed& t, double& syncTotal) {
  state.SetIterationTime(std::max(0.0, t.ms - t.sync_ms) / 1000.0);
  syncTotal += t.sync_ms;
}

// ---------------------------------------------------------------- the login window

bool At_Login() {
  if (Menu()) {
    Return_To_Login();
    if (!Wait_For_Login()) return false;
  }
  return Login() != nullptr;
}

bool Signed_In(Program& program) {
  if (Menu()) return true;
  if (!At_Login()) return false;
  Type_Sign_In(*Login(), program.name, program.password);
  QTest::mouseClick(Login()->BtnOK, Qt::LeftButton);
  return Wait_For_Menu();
}

void Name_Key(benchmark::State& state) {
  Running();
  if (!At_Login()) return state.SkipWithError("no login window");
  // A child's first key comes seconds after the login window shows. By then the
  // worker has listed the learner folder that the start-up's write test changed,
  // just after the test and once more when the folder had been at rest for two
  // seconds; a key typed while a listing is under way would wait for it.
  QTest::qWait(2500);
  // A name still being typed: no learner has it in any letter case.
  const QString typed = QStringLiteral("Uusi oppilas");
  qsizetype at = 0;
  for (auto _ : state) {
    QLineEdit* box = Login()->txtNimi;
    if (at == typed.size()) {
      state.PauseTiming();
      box->clear();
      at = 0;
      state.ResumeTiming();
    }
    const QChar c = typed[at++];
    const Timed t = Time([&] { QTest::keyClicks(box, QString(c)); });
    state.SetIterationTime(t.ms / 1000.0);
  }
}

void Password_Key(benchmark::State& state) {
  Program* program = Running();
  if (!At_Login()) return state.SkipWithError("no login window");
  Login()->txtSalasana->clear();
  QTest::keyClicks(Login()->txtNimi, program->name);
  qsizetype at = 0;
  for (auto _ : state) {
    QLineEdit* box = Login()->txtSalasana;
    if (at == program->password.size()) {
      state.PauseTiming();
      box->clear();
      at = 0;
      state.ResumeTiming();
    }
    const QChar c = program->password[at++];
    const Timed t = Time([&] { QTest::keyClicks(box, QString(c)); });
    state.SetIterationTime(t.ms / 1000.0);
  }
  Login()->txtNimi->clear();
  Login()->txtSalasana->clear();
}

// From the OK click to the main menu shown.
void Sign_In(benchmark::State& state) {
  Program* program = Running();
  double sync = 0;
  for (auto _ : state) {
    if (!At_Login()) return state.SkipWithError("no login window");
    Type_Sign_In(*Login(), program->name, program->password);
    const Timed t = Time([&] {
      QTest::mouseClick(Login()->BtnOK, Qt::LeftButton);
      Wait_For_Menu();
    });
    if (!Menu()) return state.SkipWithError("the main menu did not come");
    Report(state, t, sync);
  }
  state.counters["sync_ms"] = benchmark::Counter(sync / state.iterations());
}

// Three letters for the learner this run creates next.
QString New_Name(int n) {
  static const QString letters = QStringLiteral("ABDEGHIJKLMNOPRSTUVY");
  QString out;
  for (int i = 0; i < 4; ++i, n /= 20) out.prepend(letters[n % 20]);
  return QStringLiteral("Uusi ") + out;
}

// The OK after the password's second entry, which writes the new learner's files.
void Create_Learner(benchmark::State& state) {
  Program* program = Running();
  double sync = 0;
  for (auto _ : state) {
    if (!At_Login()) return state.SkipWithError("no login window");
    frmKirjautuminen& login = *Login();
    login.txtSalasana->clear();
    login.txtNimi->clear();
    QTest::keyClicks(login.txtNimi, New_Name(program->made++));
    QTest::keyClicks(login.txtSalasana, QStringLiteral("susi"));
    QTest::mouseClick(login.btnUusi, Qt::LeftButton);
    QTest::keyClicks(login.txtSalasana, QStringLiteral("susi"));
    const Timed t = Time([&] { QTest::mouseClick(login.BtnOK, Qt::LeftButton); });
    if (login.Login_Mode != 1) return state.SkipWithError("the new learner was not created");
    Report(state, t, sync);
  }
  state.counters["sync_ms"] = benchmark::Counter(sync / state.iterations());
}

// ---------------------------------------------------------------- signed in

void Save_Data(benchmark::State& state) {
  if (!Signed_In(*Running())) return state.SkipWithError("not signed in");
  double sync = 0;
  for (auto _ : state) {
    bool saved = false;
    const Timed t = Time([&] { saved = Save_Learner_Data(); });
    if (!saved) return state.SkipWithError("the save failed");
    Report(state, t, sync);
  }
  state.counters["sync_ms"] = benchmark::Counter(sync / state.iterations());
}

void Write_Register_File(benchmark::State& state) {
  Program* program = Running();
  if (!Signed_In(*program)) return state.SkipWithError("not signed in");
  double sync = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const bool read = Read_Learner_File(program->name);
    state.ResumeTiming();
    bool written = false;
    const Timed t = Time([&] { written = read && Write_Learner_File(program->name); });
    if (!written) return state.SkipWithError("the register file was not written");
    Report(state, t, sync);
  }
  state.counters["sync_ms"] = benchmark::Counter(sync / state.iterations());
}

// An exercise's end: its result stored and the learner's data saved.
void Exercise_End(benchmark::State& state) {
  if (!Signed_In(*Running())) return state.SkipWithError("not signed in");
  double sync = 0;
  int n = 0;
  for (auto _ : state) {
    Current_Exercise_Number = static_cast<std::int16_t>(1 + n++ % 20);
    Init_Score_Items(4);
    Score_Items[0].Earned = 75;
    Final_Feedback_Shown = -1;  // the feedback window is a screen's, not the end's
    const Timed t = Time([] { Close_Exercise(); });
    Report(state, t, sync);
  }
  Current_Exercise_Number = 0;
  state.counters["sync_ms"] = benchmark::Counter(sync / state.iterations());
}

void Section_Menu_Open(benchmark::State& state) {
  if (!Signed_In(*Running())) return state.SkipWithError("not signed in");
  for (auto _ : state) {
    frmPaavalikko& menu = *Menu();
    if (Menu_State == 2) menu.ppPalaa();
    QCoreApplication::processEvents();
    const Timed t = Time([&] { menu.Nappain_MouseReleased(5); });
    if (Menu_State != 2) return state.SkipWithError("the section menu did not open");
    state.SetIterationTime(t.ms / 1000.0);
  }
  Menu()->ppPalaa();
}

void Report_Open(benchmark::State& state) {
  if (!Signed_In(*Running())) return state.SkipWithError("not signed in");
  for (auto _ : state) {
    const Timed t = Time([] {
      frmRaportti window;
      window.Form_Load();
    });
    state.SetIterationTime(t.ms / 1000.0);
  }
}

void Contents_Page_Open(benchmark::State& state) {
  if (!Signed_In(*Running())) return state.SkipWithError("not signed in");
  for (auto _ : state) {
    const Timed t = Time([] {
      frmOhjelmaInfo window;
      window.Form_Load();
    });
    state.SetIterationTime(t.ms / 1000.0);
  }
}

void Register() {
  const auto add = [](const char* name, void (*run)(benchmark::State&), int iterations) {
    benchmark::RegisterBenchmark(name, run)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(iterations);
  };
  add("Name_Box_Key", Name_Key, 48);
  add("Password_Box_Key", Password_Key, 44);
  add("Sign_In", Sign_In, 5);
  add("Save_Learner_Data", Save_Data, 20);
  add("Register_File_Write", Write_Register_File, 20);
  add("Exercise_End_Save", Exercise_End, 20);
  add("New_Learner_Create", Create_Learner, 5);
  add("Section_Menu_Open", Section_Menu_Open, 10);
  add("Report_Open", Report_Open, 10);
  add("Contents_Page_Open", Contents_Page_Open, 10);
}

const bool registered =
    test_support::Add_Late_Benchmarks(&Register, [] { test_support::End_Program(The_Program()); });

}  // namespace
