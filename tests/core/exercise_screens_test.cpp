/*
 * Checks which screen counts as the active one and when screens are made. The fixture registers
 * factories under three form names, and created counts how often they run. Get_Exercise_Screen
 * makes a missing screen and returns the existing one afterwards, while Active_Exercise_Form
 * chooses by the active window, Inside_Exercise and Current_Exercise_Type.
 */
#include "core/exercise_screens.h"

#include "core/current_exercise.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <memory>

namespace {

// Widgets need a QApplication, and a process can have just one, so an existing one is reused. Qt
// keeps references to argc and argv, which is why they are static.
QApplication& App() {
  static int argc = 1;
  static char name[] = "test_exercise";
  static char* argv[] = {name, nullptr};
  if (!qApp) new QApplication(argc, argv);
  return *static_cast<QApplication*>(QCoreApplication::instance());
}

class ExerciseScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    App();
    created = 0;
    for (const char* n : {"frmSanelu", "frmPäävalikko", "FrmAukko"}) {
      const QString name = QString::fromUtf8(n);
      Register_Exercise_Screen(name, [this] { ++created; return new QWidget; });
    }
    Inside_Exercise = false;
    Current_Exercise_Type = 0;
  }
  void TearDown() override {
    for (const char* n : {"frmSanelu", "frmPäävalikko", "FrmAukko"}) {
      // Screens outlive a test unless deleted here. Deleting null is harmless for those that were
      // not opened. The factories capture this fixture, so they must be unregistered before it is
      // destroyed.
      delete Loaded_Exercise_Screen(QString::fromUtf8(n));
      Unregister_Exercise_Screen(QString::fromUtf8(n));
    }
    QApplication::setActiveWindow(nullptr);
    Inside_Exercise = false;
  }
  void Activate(QWidget* w) {
    w->show();
    QApplication::setActiveWindow(w);
    ASSERT_EQ(QApplication::activeWindow(), w);
  }
  int created = 0;
};

TEST_F(ExerciseScreens, ActiveFormFollowsTheOpenExercise) {
  EXPECT_EQ(Active_Exercise_Form(), nullptr);  // no active window

  QWidget other;
  // An unrelated window is enough: outside an exercise the answer is then the main menu, which
  // this call creates.
  Activate(&other);
  QWidget* menu = Active_Exercise_Form();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->objectName(), QString::fromUtf8("frmPäävalikko"));

  Inside_Exercise = true;
  Current_Exercise_Type = 3;
  // Asking never makes a screen: one that is not open (or already unloaded) is nothing.
  EXPECT_EQ(Active_Exercise_Form(), nullptr);
  QWidget* dictation = Get_Exercise_Screen("frmSanelu");
  EXPECT_EQ(Active_Exercise_Form(), dictation);
  ASSERT_NE(dictation, nullptr);
  EXPECT_EQ(dictation->objectName(), "frmSanelu");
  EXPECT_EQ(Active_Exercise_Form(), dictation);  // one instance
  QWidget* gapFill = Get_Exercise_Screen("FrmAukko");
  for (std::int16_t type : {6, 9, 11}) {
    Current_Exercise_Type = type;
    EXPECT_EQ(Active_Exercise_Form(), gapFill) << type;
  }
  // None of these types leads to a screen that is open here, so the open dictation and gap-fill
  // screens must not be returned for them.
  for (std::int16_t type : {1, 4, 15, 19, 0}) {
    Current_Exercise_Type = type;
    EXPECT_EQ(Active_Exercise_Form(), nullptr) << type;
  }
  Current_Exercise_Type = 2;  // a screen that has not joined yet
  EXPECT_EQ(Active_Exercise_Form(), nullptr);
  // The three are the main menu, the dictation and the gap-fill screen. The repeated queries have
  // added none.
  EXPECT_EQ(created, 3);
}

TEST_F(ExerciseScreens, SpeedGameWinsWhileActive) {
  QWidget speedGame;
  // The screen is recognised by its object name. It is not registered, yet it wins both outside an
  // exercise and over the dictation's type 3.
  speedGame.setObjectName("frmNopeuspeli");
  Activate(&speedGame);
  EXPECT_EQ(Active_Exercise_Form(), &speedGame);
  Inside_Exercise = true;
  Current_Exercise_Type = 3;
  EXPECT_EQ(Active_Exercise_Form(), &speedGame);
}

TEST_F(ExerciseScreens, UnloadedScreenIsCreatedAgain) {
  QWidget* first = Get_Exercise_Screen("frmSanelu");
  ASSERT_NE(first, nullptr);
  delete first;
  // Deleting the widget directly must be noticed. A remembered pointer would dangle, and the next
  // request would return it.
  EXPECT_EQ(Loaded_Exercise_Screen("frmSanelu"), nullptr);
  QWidget* second = Get_Exercise_Screen("frmSanelu");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(created, 2);
  // No factory is registered under this name, so there is nothing to create.
  EXPECT_EQ(Get_Exercise_Screen("frmIsokuva"), nullptr);
  EXPECT_EQ(Exercise_Form_Name(18), QString::fromUtf8("FrmYmmärtäminen"));
  EXPECT_EQ(Exercise_Form_Name(14), "Frmkummankuulet");
}

}  // namespace
