// The real program on its own copy of the sample course, through the real
// launcher and screens:
// - every exercise that has a screen, from the click on its button in the
//   section menu to the screen's first finished paint;
// - in every exercise of a typing screen, a key press up to its painted answer
//   (a letter, and Enter after it: the judged answer in its colours).
// Screens that come later join by themselves: the list is the course's own.
#include "app/program_flow.h"
#include "content/sound_queue.h"
#include "core/current_exercise.h"
#include "core/exercise_list.h"
#include "core/exercise_screens.h"
#include "core/general_routines.h"
#include "core/menu_data.h"
#include "exercise/screen_help.h"
#include "login/login_window.h"
#include "menu/main_menu_window.h"
#include "support/fakes.h"
#include "support/late_benchmarks.h"
#include "support/process_end.h"
#include "support/sample_course.h"
#include "support/sample_program_test.h"
#include "support/temp_folder.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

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
  // A menu that never showed is no menu to measure on.
  if (!QTest::qWaitFor([] { return Flow_Main_Menu() && Flow_Main_Menu()->isVisible(); }, 5000)) return program;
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

// Runs the step at the screen's first paint, once the whole window has painted
// (the next turn of the event loop), then closes the screen. The screen help
// stays away, so that nothing comes between.
class First_Paint : public QObject {
 public:
  using Step = std::function<void(QWidget& screen)>;
  First_Paint(QString form, Step step) : form_(std::move(form)), step_(std::move(step)) {
    qApp->installEventFilter(this);
  }
  ~First_Paint() override { qApp->removeEventFilter(this); }
  bool Painted() const { return painted_; }

  bool eventFilter(QObject* object, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::Paint && type != QEvent::WindowActivate) return false;
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return false;
    // A window covered by its controls paints only through them.
    QWidget* window = widget->window();
    if (window != Loaded_Exercise_Screen(form_)) return false;
    if (type == QEvent::WindowActivate) {
      Screen_Help_Shown = -1;
      return false;
    }
    if (!painted_) {
      painted_ = true;
      QPointer<QWidget> screen(window);
      QTimer::singleShot(0, this, [this, screen] {
        if (screen) step_(*screen);
        delete screen.data();
      });
    }
    return false;
  }

 private:
  QString form_;
  Step step_;
  bool painted_ = false;
};

// Closes any window shown over the screen (a message, the final feedback),
// so that nothing waits for a hand.
class Modal_Closer {
 public:
  explicit Modal_Closer(QString form) : form_(std::move(form)) {
    timer_.setInterval(200);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal && modal != Loaded_Exercise_Screen(form_)) modal->close();
    });
    timer_.start();
  }

 private:
  QString form_;
  QTimer timer_;
};

// The section menu of the exercise's course and section, as the learner reaches it.
void Go_To_Section(frmPaavalikko& menu, int number) {
  const int course = (number - 1) / 60 + 1, section = ((number - 1) % 60) / 20 + 1;
  if (Menu_State == 2 && menu.Menu_Course == course && menu.Menu_Section == section) return;
  if (Menu_State == 2) menu.ppPalaa();
  if (menu.Menu_Course != course) menu.btnLuokka_Click(course);
  menu.Nappain_MouseReleased(section + 4);
}

// Opens the exercise from its button and runs the step at its first paint;
// false when no screen painted.
bool Open_And(frmPaavalikko& menu, int number, const QString& form, First_Paint::Step step) {
  Go_To_Section(menu, number);
  First_Paint watch(form, std::move(step));
  Modal_Closer closer(form);
  QTimer giveUp;  // a screen that never paints is closed and told
  giveUp.setSingleShot(true);
  QObject::connect(&giveUp, &QTimer::timeout, [form] { delete Loaded_Exercise_Screen(form); });
  giveUp.start(10000);
  menu.Nappain_MouseReleased((number - 1) % 20 + 1);
  return watch.Painted();
}

// The milliseconds from the click to the first finished paint; -1 when no screen painted.
double Open_Once(frmPaavalikko& menu, int number, const QString& form) {
  QElapsedTimer clock;
  double ms = -1;
  clock.start();
  Open_And(menu, number, form, [&](QWidget&) { ms = clock.nsecsElapsed() / 1e6; });
  return ms;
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

// ---------------------------------------------------------------- keys

struct Key {
  Qt::Key key;
  const char* name;
};

// The keys of a typing screen: the ones before the measured one, then it.
struct Key_Script {
  const char* form;
  std::vector<Key> keys;
};

const Key_Script Typing_Screens[] = {
    {"FrmAukko", {{Qt::Key_K, "letter"}, {Qt::Key_Return, "Enter"}}},
    {"frmSanelu", {{Qt::Key_K, "letter"}, {Qt::Key_Return, "Enter"}}},
    {"frmIsoristikko", {{Qt::Key_K, "letter"}, {Qt::Key_Return, "Enter"}}},
    {"frmDialogi", {{Qt::Key_K, "letter"}, {Qt::Key_Return, "Enter"}}},
    {"frmPiilosana", {{Qt::Key_Right, "cursor"}, {Qt::Key_Return, "Enter"}}},
};

// One key where the learner types it: the screen's focused control, else the screen.
void Press(QWidget& screen, Qt::Key key) {
  QWidget* focus = QApplication::focusWidget();
  QWidget* target = focus && focus->window() == &screen ? focus : &screen;
  QTest::keyClick(target, key);
}

// The milliseconds from the last key of the first `count` to its painted
// answer, the keys before it pressed first; -1 when no screen painted.
double Key_Once(frmPaavalikko& menu, int number, const QString& form, const Key_Script& script, std::size_t count) {
  double ms = -1;
  Open_And(menu, number, form, [&](QWidget& screen) {
    QCoreApplication::processEvents();  // the screen's own activation first
    for (std::size_t k = 0; k + 1 < count; ++k) {
      Press(screen, script.keys[k].key);
      QCoreApplication::processEvents();
    }
    QElapsedTimer clock;
    clock.start();
    Press(screen, script.keys[count - 1].key);
    // The repaints the key asked for are posted: delivered here, they paint.
    QCoreApplication::sendPostedEvents();
    ms = clock.nsecsElapsed() / 1e6;
  });
  return ms;
}

void Key_Bench(benchmark::State& state, int number, QString form, const Key_Script* script, std::size_t count) {
  Program* program = Running();
  for (auto _ : state) {
    const double ms = program->menu ? Key_Once(*program->menu, number, form, *script, count) : -1;
    if (ms < 0) {
      state.SkipWithError("the screen did not open");
      return;
    }
    state.SetIterationTime(ms / 1000.0);
  }
}

const Key_Script* Typing_Script(const QString& form) {
  for (const Key_Script& script : Typing_Screens)
    if (form == QLatin1String(script.form)) return &script;
  return nullptr;
}

void Register_Every_Exercise() {
  Program* program = Running();
  if (!program->menu) {
    std::fprintf(stderr, "sample_program_bench: the main menu did not come\n");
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
    const QString exercise = QStringLiteral("%1_%2").arg(entry.Number, 3, 10, QChar(u'0')).arg(type);
    const std::string name = (QStringLiteral("Open_Exercise/") + exercise).toStdString();
    benchmark::RegisterBenchmark(name.c_str(), Open_Exercise_Bench, int(entry.Number), form)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(5);
    if (const Key_Script* script = Typing_Script(form)) {
      for (std::size_t count = 1; count <= script->keys.size(); ++count) {
        const std::string key = (QStringLiteral("Key_To_Feedback/") + exercise + u'/' +
                                 QLatin1String(script->keys[count - 1].name)).toStdString();
        benchmark::RegisterBenchmark(key.c_str(), Key_Bench, int(entry.Number), form, script, count)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(5);
      }
    }
  }
  if (!withoutData.isEmpty())
    std::fprintf(stderr, "sample_program_bench: not in the course's data, not measured: %s\n",
                 qPrintable(withoutData.join(u' ')));
}

// The program's windows and seams gone while the application object lives.
const bool registered =
    test_support::Add_Late_Benchmarks(&Register_Every_Exercise, [] { test_support::End_Program(The_Program()); });

}  // namespace
