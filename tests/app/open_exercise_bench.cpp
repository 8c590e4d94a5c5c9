// Every exercise of the sample course that has a screen, from the click on its
// button in the section menu to the screen's first finished paint: the real
// program on its own copy of the course, through the real launcher and screen.
// Screens that come later join by themselves: the list is the course's own.
#include "app/program_flow.h"
#include "core/current_exercise.h"
#include "core/exercise_list.h"
#include "core/exercise_screens.h"
#include "core/general_routines.h"
#include "core/menu_data.h"
#include "login/login_window.h"
#include "menu/main_menu_window.h"
#include "support/fakes.h"
#include "support/late_benchmarks.h"
#include "support/process_end.h"
#include "support/sample_program_test.h"
#include "content/sound_queue.h"
#include "support/sample_course.h"
#include "support/temp_folder.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <string>

namespace {

struct Program {
  test_support::TempFolder dir;
  test_support::ScriptedDialogs dialogs;
  test_support::CatchProcessEnd ends;
  QPointer<frmPaavalikko> menu;
};

Program*& The_Program() {
  static Program* program = nullptr;
  return program;
}

Program* Running() {
  Program*& program = The_Program();
  if (program) return program;
  program = new Program;  // lives until the benchmarks have run
  program->dialogs.Answer_All(platform::MsgResult::Ok);
  const QString course = program->dir.Path() + QStringLiteral("course/");
  test_support::Copy_Folder(test_support::Shared_Sample_Course(), course);
  Program_Main({QStringLiteral("/INI:") + course + QStringLiteral("lumora.ini")});
  if (!Flow_Login_Window()) return program;
  QTest::mouseClick(Flow_Login_Window()->BtnOK, Qt::LeftButton);
  QTest::qWaitFor([] { return Flow_Main_Menu() && Flow_Main_Menu()->isVisible(); }, 5000);
  program->menu = qobject_cast<frmPaavalikko*>(Flow_Main_Menu());
  return program;
}

// The form that opens for an exercise, chosen as the launcher chooses it.
QString Form_Of(const ExerciseEntry& entry) {
  QString type = entry.Type_Name;
  if (const int row = Exercise_Type_Row_By_Listed_Name(type); row >= 0) type = Exercise_Type_Table[row].Dispatch_Name;
  const std::int16_t number = Exercise_Type_Number(type);
  return number == 11 ? QString() : Exercise_Form_Name(number);
}

// Ends the opening at the screen's first paint: the time is taken once the
// whole window has painted (the next turn of the event loop), then the screen
// is closed. Its activation is held back, so no screen help comes between.
class First_Paint : public QObject {
 public:
  First_Paint(QString form, QElapsedTimer& clock) : form_(std::move(form)), clock_(clock) {
    qApp->installEventFilter(this);
  }
  ~First_Paint() override { qApp->removeEventFilter(this); }
  double Ms() const { return ms_; }

  bool eventFilter(QObject* object, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::Paint && type != QEvent::WindowActivate) return false;
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return false;
    // A window covered by its controls paints only through them.
    QWidget* window = widget->window();
    if (window != Loaded_Exercise_Screen(form_)) return false;
    if (type == QEvent::WindowActivate) return true;
    if (!painted_) {
      painted_ = true;
      QPointer<QWidget> screen(window);
      QTimer::singleShot(0, this, [this, screen] {
        ms_ = clock_.nsecsElapsed() / 1e6;
        delete screen.data();
      });
    }
    return false;
  }

 private:
  QString form_;
  QElapsedTimer& clock_;
  bool painted_ = false;
  double ms_ = -1;
};

// The section menu of the exercise's course and section, as the learner reaches it.
void Go_To_Section(frmPaavalikko& menu, int course, int section) {
  if (Menu_State == 2 && menu.Menu_Course == course && menu.Menu_Section == section) return;
  if (Menu_State == 2) menu.ppPalaa();
  if (menu.Menu_Course != course) menu.btnLuokka_Click(course);
  menu.Nappain_MouseReleased(section + 4);
}

// One opening from the click on the exercise's button; the milliseconds to
// the first finished paint, -1 when no screen painted.
double Open_Once(frmPaavalikko& menu, int number, const QString& form) {
  const int course = (number - 1) / 60 + 1, section = ((number - 1) % 60) / 20 + 1, position = (number - 1) % 20 + 1;
  Go_To_Section(menu, course, section);
  QElapsedTimer clock;
  First_Paint watch(form, clock);
  QTimer giveUp;  // a screen that never paints is closed and told
  giveUp.setSingleShot(true);
  QObject::connect(&giveUp, &QTimer::timeout, [form] { delete Loaded_Exercise_Screen(form); });
  giveUp.start(10000);
  clock.start();
  menu.Nappain_MouseReleased(position);
  return watch.Ms();
}

void Open_Exercise_Bench(benchmark::State& state, int number, QString form) {
  Program* program = Running();
  for (auto _ : state) {
    const double ms = program->menu ? Open_Once(*program->menu, number, form) : -1;
    if (ms < 0) {
      state.SkipWithError("the screen did not open");
      return;
    }
    state.SetIterationTime(ms / 1000.0);
  }
}

void Register_Every_Exercise() {
  Program* program = Running();
  if (!program->menu) {
    std::fprintf(stderr, "open_exercise_bench: the main menu did not come\n");
    return;
  }
  QStringList withoutData;
  for (int p = Exercise_List.LBound(); p <= Exercise_List.UBound(); ++p) {
    const ExerciseEntry& entry = Exercise_List[p];
    if (entry.Number <= 0 || entry.Type_Name.isEmpty()) continue;
    const QString form = Form_Of(entry);
    if (form.isEmpty() || !Exercise_Screen_Registered(form)) continue;  // no screen of its type yet
    // The course lists more exercises than it holds: one whose data is not
    // there says so in its box and is no opening to measure.
    const std::size_t boxes = program->dialogs.Shown_Boxes().size();
    if (Open_Once(*program->menu, entry.Number, form) < 0 && program->dialogs.Shown_Boxes().size() > boxes) {
      withoutData << QString::number(entry.Number);
      continue;
    }
    QString type = entry.Type_Name;
    type.replace(u' ', u'_').replace(u'/', u'_');
    const std::string name = QStringLiteral("Open_Exercise/%1_%2").arg(entry.Number, 3, 10, QChar(u'0')).arg(type).toStdString();
    benchmark::RegisterBenchmark(name.c_str(), Open_Exercise_Bench, int(entry.Number), form)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(5);
  }
  if (!withoutData.isEmpty())
    std::fprintf(stderr, "open_exercise_bench: not in the course's data, not measured: %s\n",
                 qPrintable(withoutData.join(u' ')));
}

// The program's windows and seams gone while the application object lives.
void End_Program() {
  Remove_Program_Seams();
  test_support::Flush_Deletes();
  frmNappikuvat::Unload();
  delete The_Program();
  The_Program() = nullptr;
}

const bool registered = test_support::Add_Late_Benchmarks(&Register_Every_Exercise, &End_Program);

}  // namespace
