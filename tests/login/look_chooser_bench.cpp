// On the sample course: opening the look chooser panel must stay under
// 100 ms, a click on a look's node up to its preview under 50 ms.
#include "login/login_window.h"

#include "core/general_routines.h"
#include "core/ini_settings.h"
#include "core/look_lists.h"
#include "core/package_file_names.h"
#include "core/program_settings.h"
#include "menu/sample_learner.h"
#include "support/sample_course.h"
#include "support/temp_folder.h"

#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QtTest/QTest>

namespace {

// The login window of the sample course with its test learner's name and password typed.
struct Signed_In_Window {
  // Declared before the window, so the window is destroyed first and the folder outlives it.
  test_support::TempFolder dir;
  std::unique_ptr<frmKirjautuminen> window;

  // The course, the package file names and the look lists are program-wide state, and all three
  // are prepared before the window is built on them.
  Signed_In_Window() {
    Read_Sample_Course_With_Own_Learners(dir);
    Build_Package_File_Names();
    Reload_Look_Lists();
    window = std::make_unique<frmKirjautuminen>();
    window->show();
    QTest::keyClicks(window->txtNimi, QStringLiteral("TESTI OPPILAS"));
    QTest::keyClicks(window->txtSalasana, QStringLiteral("KOKEILU"));
  }
  // The look button is enabled once the typed name and password are accepted, so it doubles as the
  // sign-in check.
  bool Ready() const { return window->btnSkini->isEnabled(); }
  QTreeWidgetItem* Node(int tab, const QString& text) const {
    for (QTreeWidgetItemIterator it(window->TV_Skinit[tab]); *it; ++it)
      if ((*it)->text(0) == text) return *it;
    return nullptr;
  }
};

}  // namespace

static void Look_Panel_Open(benchmark::State& state) {
  Signed_In_Window login;
  if (!login.Ready()) {
    state.SkipWithError("the test learner was not accepted");
    return;
  }
  // One untimed opening proves that the panel appears at all and takes the cost of the first
  // showing out of the measurement.
  login.window->btnSkini_MouseUp(1, 0, 0, 0);
  if (!login.window->PictureSkini->isVisible()) {
    state.SkipWithError("the panel did not open");
    return;
  }
  login.window->btnOKP_MouseUp(1, 1, 0, 0, 0);
  // Each pass must start from a closed panel. The cancel that closes it runs with the clock
  // stopped, so only the opening is counted.
  for (auto _ : state) {
    login.window->btnSkini_MouseUp(1, 0, 0, 0);
    state.PauseTiming();
    login.window->btnOKP_MouseUp(1, 1, 0, 0, 0);  // cancel closes it again
    state.ResumeTiming();
  }
}
BENCHMARK(Look_Panel_Open)->Unit(benchmark::kMillisecond);

static void Look_Node_Click_To_Preview(benchmark::State& state) {
  Signed_In_Window login;
  if (!login.Ready()) {
    state.SkipWithError("the test learner was not accepted");
    return;
  }
  login.window->btnSkini_MouseUp(1, 0, 0, 0);
  QTreeWidgetItem* meri = login.Node(0, QStringLiteral("Meri"));
  QTreeWidgetItem* metsa = login.Node(0, QStringLiteral("Metsä"));
  if (!meri || !metsa) {
    state.SkipWithError("the sample course's menu backgrounds are missing");
    return;
  }
  bool flip = false;
  for (auto _ : state) {
    // flip turns true on the first pass, giving Meri, then Metsä, then Meri again. No pass clicks
    // the node that is already current.
    QTreeWidgetItem* node = (flip = !flip) ? meri : metsa;
    // Making the node current does not count as a click in Qt, so the handler is called by hand.
    // Both steps are timed.
    login.window->TV_Skinit[0]->setCurrentItem(node);
    login.window->TV_Skinit_NodeClick(0, node);
  }
}
BENCHMARK(Look_Node_Click_To_Preview)->Unit(benchmark::kMillisecond);
