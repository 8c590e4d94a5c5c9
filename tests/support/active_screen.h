#pragma once
// Makes a test's widget the window the shared routines act on
// (Active_Exercise_Form): the screen of the open exercise's type, shown and
// active. Everything it changes is put back when it goes.
#include <QString>
#include <QWidget>

#include <cstdint>

namespace test_support {

class ActiveScreen {
 public:
  ActiveScreen(QWidget& screen, const QString& formName, std::int16_t exerciseType);
  ~ActiveScreen();
  ActiveScreen(const ActiveScreen&) = delete;
  ActiveScreen& operator=(const ActiveScreen&) = delete;

  // Shows and activates the screen again (after a window over it has closed).
  void Activate();

 private:
  QWidget& screen_;
  QString name_;
  bool wasInside_;
  std::int16_t oldType_;
};

}  // namespace test_support
