#include "support/pointer.h"

#include <QTest>

namespace test_support {

QWidget* Widget_At(QWidget& window, QPoint point) {
  QWidget* child = window.childAt(point);
  return child ? child : &window;
}

QPointer<QWidget> Pointer_Press(QWidget& window, QPoint point) {
  QPointer<QWidget> target = Widget_At(window, point);
  QTest::mousePress(target, Qt::LeftButton, {}, target->mapFrom(&window, point));
  return target;
}

void Pointer_Release(QWidget& window, QPointer<QWidget> pressed, QPoint point) {
  if (!pressed) return;
  QTest::mouseRelease(pressed, Qt::LeftButton, {}, pressed->mapFrom(&window, point));
}

void Pointer_Click(QWidget& window, QPoint point) {
  QPointer<QWidget> pressed = Pointer_Press(window, point);
  Pointer_Release(window, pressed, point);
}

}  // namespace test_support
