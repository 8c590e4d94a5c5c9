#pragma once
// Mouse input as a pointer gives it: the press goes to the widget that lies
// under the point of the window (as the window's own hit test finds it), and
// the release goes to the pressed widget, wherever the pointer is then.
#include <QPoint>
#include <QPointer>
#include <QWidget>

namespace test_support {

// The widget that a press at the window's point reaches (the window itself
// where no child lies there).
QWidget* Widget_At(QWidget& window, QPoint point);

// A press at the window's point; gives the widget that took it.
QPointer<QWidget> Pointer_Press(QWidget& window, QPoint point);
// The release at the window's point, to the widget that took the press.
void Pointer_Release(QWidget& window, QPointer<QWidget> pressed, QPoint point);
// A left click at the window's point.
void Pointer_Click(QWidget& window, QPoint point);

// The middle of button i of the window's button bar, in the window.
QPoint Bar_Button_Point(QWidget& form, int i);

}  // namespace test_support
