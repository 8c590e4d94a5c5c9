/*
 * Enters a test's widget under a form name and sets the two exercise globals, whose earlier values
 * the constructor saves first and the destructor writes back.
 */
#include "support/active_screen.h"

#include "core/current_exercise.h"
#include "core/exercise_screens.h"

#include <QApplication>
#include <QTest>

namespace test_support {

ActiveScreen::ActiveScreen(QWidget& screen, const QString& formName, std::int16_t exerciseType)
    : screen_(screen), name_(formName), wasInside_(Inside_Exercise), oldType_(Current_Exercise_Type) {
  screen.setObjectName(formName);
  // The registered function hands out the caller's own widget, so that widget must outlive this
  // object.
  Register_Exercise_Screen(formName, [&screen] { return &screen; });
  Get_Exercise_Screen(formName);
  Inside_Exercise = true;
  Current_Exercise_Type = exerciseType;
  Activate();
}

ActiveScreen::~ActiveScreen() {
  Unregister_Exercise_Screen(name_);
  Inside_Exercise = wasInside_;
  Current_Exercise_Type = oldType_;
}

void ActiveScreen::Activate() {
  screen_.show();
  QApplication::setActiveWindow(&screen_);
  (void)QTest::qWaitForWindowActive(&screen_);
}

}  // namespace test_support
