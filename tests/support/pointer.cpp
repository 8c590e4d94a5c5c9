/*
 * Sends simulated left-button events to the widget found under a window point, with the point
 * mapped into that widget's own coordinates.
 */
#include "support/pointer.h"

#include "frame/bar_drawing.h"
#include "frame/bar_tables.h"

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
  // The press may have deleted its widget; the QPointer is then null and no release is sent.
  if (!pressed) return;
  QTest::mouseRelease(pressed, Qt::LeftButton, {}, pressed->mapFrom(&window, point));
}

void Pointer_Click(QWidget& window, QPoint point) {
  QPointer<QWidget> pressed = Pointer_Press(window, point);
  Pointer_Release(window, pressed, point);
}

QPoint Bar_Button_Point(QWidget& form, int i) {
  auto* bar = form.findChild<QWidget*>(QString::fromLatin1(Button_Bar_Name));
  // The mean of the two edges: Left 10 and Right 50 would give x = 30.
  const QPoint inBar((Bar_Buttons[i].Left + Bar_Buttons[i].Right) / 2, (Button_Strip_Top + Button_Bar_Height) / 2);
  return bar->mapTo(&form, inBar);
}

}  // namespace test_support
