// Every screen of the sample course, the main menu and the speed game, with
// an aid window opened and closed over it: the lock of the aid finds each
// control again by its name and index, so no two controls of a screen share
// both (a group of labels, boxes or pictures made at run time without indices
// would), and every control comes back as it was, the elements of one group
// in states of their own.
#include "content/form_locking.h"
#include "core/current_exercise.h"
#include "core/exercise_screens.h"
#include "exercise/aid_window.h"
#include "exercise/screen_help.h"
#include "core/learner_data.h"
#include "exercises/wordgames/speed_game_screen.h"
#include "menu/main_menu_window.h"
#include "platform/vb_timer.h"
#include "support/modal_window.h"
#include "support/sample_program_test.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// The control's own state, not the one it takes from a disabled container.
bool Own_Enabled(const QWidget* w) { return !w->testAttribute(Qt::WA_ForceDisabled); }

struct Snapshot {
  std::vector<std::pair<QPointer<QWidget>, bool>> widgets;
  std::vector<std::pair<QPointer<QTimer>, bool>> timers;
  std::vector<std::pair<platform::VbTimer*, bool>> classic;
};

Snapshot Take(QWidget& form) {
  Snapshot s;
  for (QWidget* w : form.findChildren<QWidget*>())
    if (!w->objectName().isEmpty()) s.widgets.emplace_back(w, Own_Enabled(w));
  for (QTimer* t : form.findChildren<QTimer*>())
    if (!t->objectName().isEmpty()) s.timers.emplace_back(t, t->isActive());
  for (platform::VbTimer* t : platform::VbTimer::Owned_By(&form)) s.classic.emplace_back(t, t->Enabled());
  return s;
}

// The elements of each group of controls that share a name, every second one
// given the other state; the same call again takes the change back.
void Flip_Group_Elements(QWidget& form) {
  std::map<QString, std::vector<QWidget*>> groups;
  for (QWidget* w : form.findChildren<QWidget*>())
    if (!w->objectName().isEmpty()) groups[w->objectName()].push_back(w);
  for (auto& [name, members] : groups)
    for (std::size_t i = 1; i < members.size(); i += 2) members[i]->setEnabled(!Own_Enabled(members[i]));
}

// What the watch of the message windows runs on the window shown.
std::function<void()> Under_Aid;

// Opens the screen help over the form in front and checks the form after it.
void Check_Aid_Over(QWidget& form, const QString& what) {
  SCOPED_TRACE(what.toStdString());
  form.activateWindow();
  QApplication::setActiveWindow(&form);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  ASSERT_EQ(Active_Exercise_Form(), &form);
  ASSERT_EQ(Aid_Window_Open, 0);
  Flip_Group_Elements(form);
  const Snapshot before = Take(form);
  int aids = 0;
  bool lockedUnder = true;
  Under_Aid = [&] {
    ++aids;
    for (const auto& [w, on] : before.widgets)
      if (w && w->window() == &form && w->isEnabled()) lockedUnder = false;
  };
  Show_Screen_Help();
  Under_Aid = nullptr;
  EXPECT_EQ(aids, 1);
  EXPECT_TRUE(lockedUnder) << "every control is off under the aid window";

  // Each control is found again by its name and index alone.
  std::map<std::pair<QString, int>, int> keys;
  for (const SavedControlState& e : Saved_Controls) ++keys[{e.Control_Name, e.Control_Index}];
  for (const auto& [key, count] : keys)
    EXPECT_EQ(count, 1) << "controls named " << key.first.toStdString() << " share the index " << key.second;
  EXPECT_GT(keys.size(), 3u);

  for (const auto& [w, on] : before.widgets) {
    if (!w) continue;
    EXPECT_EQ(Own_Enabled(w), on) << w->objectName().toStdString() << "[" << w->property("Index").toInt() << "]";
  }
  for (const auto& [t, on] : before.timers) {
    if (!t) continue;
    EXPECT_EQ(t->isActive(), on) << t->objectName().toStdString();
  }
  for (const auto& [t, on] : before.classic) EXPECT_EQ(t->Enabled(), on) << t->Name().toStdString();
  Flip_Group_Elements(form);
}

struct Section_Screens {
  int section;
  bool menu;                 // the section and course menus are checked too
  std::vector<int> buttons;  // the section menu's buttons whose exercises the sample course has
};

class FormControlGroups : public test_support::Sample_Program_Test,
                          public ::testing::WithParamInterface<Section_Screens> {};

TEST_P(FormControlGroups, AnAidWindowOverEveryScreenGivesEachControlOfAGroupItsOwnStateBack) {
  const Section_Screens& row = GetParam();
  int messages = 0;
  test_support::ModalWindowWatch watch(QStringLiteral("frmPalaute"), [&](QWidget&) {
    ++messages;
    if (Under_Aid) Under_Aid();
  });
  frmPaavalikko* menu = Start_At_Section(row.section);
  ASSERT_TRUE(menu);
  if (row.menu) {
    Check_Aid_Over(*menu, QStringLiteral("the section menu"));
    menu->ppPalaa();
    Check_Aid_Over(*menu, QStringLiteral("the course menu"));
    menu->Nappain_MouseReleased(static_cast<std::int16_t>(4 + row.section));
    // The speed game of the section, laid out with its five balls.
    Learner_Data.Speed_Game_Allowance[1] = 3;
    bool checked = false;
    QTimer::singleShot(0, [&] {
      auto* game = qobject_cast<frmNopeuspeli*>(QApplication::activeModalWidget());
      ASSERT_TRUE(game);
      ASSERT_TRUE(QTest::qWaitFor([&] { return game->PicNappi.size() == 5; }, 3000));
      Check_Aid_Over(*game, QStringLiteral("the speed game"));
      checked = true;
      game->ppPalaa();
    });
    menu->Open_Speed_Game();
    EXPECT_TRUE(checked);
  }
  for (int button : row.buttons) {
    const QString what = QStringLiteral("section %1, exercise %2").arg(row.section).arg(button);
    messages = 0;
    bool checked = false;
    QPointer<QWidget> screen;
    // The screen in front once its screen help has come and gone.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      // The exercise screen waits modally in front, no message window over it.
      QWidget* modal = QApplication::activeModalWidget();
      if (messages < 1 || Aid_Window_Open != 0 || !modal || !Loaded_Exercise_Screens().contains(modal)) return;
      screen = modal;
      poll.stop();
      Check_Aid_Over(*screen, what);
      checked = true;
      QMetaObject::invokeMethod(screen.data(), "ppPalaa");
    });
    poll.start(50);
    Press_Menu_Button(*menu, static_cast<std::int16_t>(button));
    poll.stop();
    EXPECT_TRUE(checked) << what.toStdString();
    EXPECT_FALSE(Inside_Exercise) << what.toStdString();
    test_support::Flush_Deletes();
  }
}

INSTANTIATE_TEST_SUITE_P(SampleCourse, FormControlGroups,
                         ::testing::Values(Section_Screens{1, true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
                                           Section_Screens{1, false, {11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
                                           Section_Screens{2, false, {1, 3, 4, 6, 9, 11, 15, 16, 20}},
                                           Section_Screens{3, false, {1, 9}}),
                         [](const ::testing::TestParamInfo<Section_Screens>& info) {
                           return "Section" + std::to_string(info.param.section) + "From" +
                                  std::to_string(info.param.buttons.front());
                         });

}  // namespace
