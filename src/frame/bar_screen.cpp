#include "frame/bar_screen.h"

#include "frame/bar_drawing.h"
#include "frame/bar_input.h"
#include "frame/bar_tables.h"
#include "frame/window_kinds.h"
#include "platform/window_manager.h"

#include <QApplication>
#include <QMouseEvent>
#include <QShowEvent>
#include <QTimer>

Bar_Screen::Bar_Screen(QWidget* parent) : QDialog(parent, Qt::Window | Qt::FramelessWindowHint) {
  // Over the desktop's panels and task bars, like every screen of the program.
  Full_Screen_Window(*this);
  palkki_ = new platform::PictureBox(this);
  palkki_->setObjectName(QString::fromLatin1(Button_Bar_Name));
  caption_ = new platform::PictureBox(this);
  caption_->setObjectName(QString::fromLatin1(Caption_Bar_Name));
  for (platform::PictureBox* box : {palkki_, caption_}) {
    box->Set_ScaleMode(platform::PictureBox::Pixels);
    box->Set_BackColor(0);
    // Hover texts need the moves without a button held too.
    box->setMouseTracking(true);
    box->installEventFilter(this);
  }
  connect(qApp, &QApplication::focusChanged, this, &Bar_Screen::Focus_Changed);
}

void Bar_Screen::Focus_Changed(QWidget* old, QWidget* now) {
  // A press on a bar reaches the screen, which takes the keys for itself when
  // it takes focus by clicks, before the bar hears the press. The press comes
  // right after, in the same turn of the event loop.
  if (now != this || !old || old == this || old->window() != this || QGuiApplication::mouseButtons() == Qt::NoButton)
    return;
  keysBeforePress_ = old;
  QTimer::singleShot(0, this, [this] { keysBeforePress_.clear(); });
}

std::int16_t Bar_Screen::Button_Number(Qt::MouseButtons buttons) {
  std::int16_t n = 0;
  if (buttons & Qt::LeftButton) n |= 1;
  if (buttons & Qt::RightButton) n |= 2;
  if (buttons & Qt::MiddleButton) n |= 4;
  return n;
}

std::int16_t Bar_Screen::Shift_Number(Qt::KeyboardModifiers modifiers) {
  std::int16_t n = 0;
  if (modifiers & Qt::ShiftModifier) n |= 1;
  if (modifiers & Qt::ControlModifier) n |= 2;
  if (modifiers & Qt::AltModifier) n |= 4;
  return n;
}

bool Bar_Screen::eventFilter(QObject* watched, QEvent* event) {
  if (watched != palkki_ && watched != caption_) return QDialog::eventFilter(watched, event);
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseMove &&
      type != QEvent::MouseButtonDblClick)
    return QDialog::eventFilter(watched, event);
  auto* mouse = static_cast<QMouseEvent*>(event);
  const QString bar = watched->objectName();
  float x = static_cast<float>(mouse->position().x());
  float y = static_cast<float>(mouse->position().y());
  const std::int16_t shift = Shift_Number(mouse->modifiers());
  if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
    if (QWidget* keys = keysBeforePress_.data(); keys && QApplication::focusWidget() == this)
      keys->setFocus(Qt::OtherFocusReason);
    keysBeforePress_.clear();
  }
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:  // the second press of a double click is a press too
      Bar_Mouse_Down(bar, *this, Button_Number(mouse->button()), shift, x, y);
      break;
    case QEvent::MouseButtonRelease:
      Bar_Mouse_Up(bar, *this, Button_Number(mouse->button()), shift, x, y);
      break;
    default:
      Bar_Mouse_Move(bar, *this, Button_Number(mouse->buttons()), shift, x, y);
      break;
  }
  return true;
}

void Bar_Screen::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The screen opens at the learner's click, over the full-screen menu.
  if (!event->spontaneous())
    QTimer::singleShot(0, this, [this] {
      if (isVisible() && !isActiveWindow()) platform::Activate_By_Learner(winId());
    });
}

void Bar_Screen::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // Before the first login there is nothing to draw the bars from.
  if (Bar_Button_Count > 0) Place_Bars(*this);
}
