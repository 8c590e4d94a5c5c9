/*
 * Turns the application's mouse events into a drag that one window shows and resolves. Begin_Drag
 * puts up the ghost picture and installs an application-wide event filter, and eventFilter then
 * passes moves to Move_To and the release to Drop_At. A live source_ marks a drag as running,
 * while over_ and overAccepts_ hold the current target and its latest answer. End_Drag takes all
 * this down without calling a handler, so its callers first copy the state they still need.
 */
#include "platform/drag_controller.h"

#include "platform/gui_events.h"
#include "platform/picture_box.h"
#include "platform/twips.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

namespace platform {

Drag_Controller::Drag_Controller(QWidget* window) : window_(window) {}

Drag_Controller::~Drag_Controller() {
  if (ghost_ || Dragging()) End_Drag();
}

void Drag_Controller::Set_Drop_Target(QWidget* control, Drop_Target target) {
  if (!control) return;
  // Replacing the handlers of a known control must not connect a second time; Remove_Drop_Target
  // takes the one connection off with the entry.
  const bool known = targets_.count(control) != 0;
  targets_[control] = std::move(target);
  // A control that is gone must never be found again under a reused address.
  if (!known) connect(control, &QObject::destroyed, this, [this, control] { targets_.erase(control); });
}

void Drag_Controller::Remove_Drop_Target(QWidget* control) {
  if (targets_.erase(control) != 0) disconnect(control, &QObject::destroyed, this, nullptr);
}

void Drag_Controller::Begin_Drag(QWidget* source, const QImage& icon) {
  if (Dragging()) Cancel_Drag();
  if (!source || !window_) return;
  source_ = source;
  over_ = nullptr;
  overAccepts_ = true;
  const QPoint pointer = QCursor::pos();
  const QPoint onSource = source->mapFromGlobal(pointer);
  // A drag started with the pointer off the source is held by its middle: a 100 x 40 control gives
  // (50, 20).
  grabOffset_ = source->rect().contains(onSource) ? onSource : QPoint(source->width() / 2, source->height() / 2);
  ghost_ = new QLabel(window_);
  // Without this the ghost, lying under the pointer, would be what childAt finds in Target_At.
  ghost_->setAttribute(Qt::WA_TransparentForMouseEvents);
  ghost_->setPixmap(icon.isNull() ? source->grab() : QPixmap::fromImage(icon));
  if (!icon.isNull()) grabOffset_ = QPoint(icon.width() / 2, icon.height() / 2);
  ghost_->adjustSize();
  ghost_->move(source->mapTo(window_, QPoint(0, 0)));
  ghost_->show();
  ghost_->raise();
  qApp->installEventFilter(this);
  if (source->isVisible()) source->grabMouse();
}

void Drag_Controller::Set_Drag_Icon(const QImage& icon) {
  if (!ghost_ || icon.isNull()) return;
  // The pointer's place follows from the old offset, so it is worked out before that changes: a
  // ghost at (100, 80) held at (10, 5) means (110, 85), and a 32 x 32 icon then moves to (94, 69).
  const QPoint pointer = ghost_->pos() + grabOffset_;
  ghost_->setPixmap(QPixmap::fromImage(icon));
  ghost_->adjustSize();
  grabOffset_ = QPoint(icon.width() / 2, icon.height() / 2);
  ghost_->move(pointer - grabOffset_);
}

void Drag_Controller::Cancel_Drag() {
  if (!Dragging()) {
    if (ghost_) End_Drag();
    return;
  }
  QWidget* source = source_;
  // End_Drag clears over_, and the Leave handler is to run with the drag already over; it gets 0,
  // 0 for a position.
  QPointer<QWidget> over = over_;
  End_Drag();
  if (over) {
    auto it = targets_.find(over);
    if (it != targets_.end() && it->second.DragOver) it->second.DragOver(source, 0, 0, Drop_Target::Leave);
  }
}

void Drag_Controller::End_Drag() {
  qApp->removeEventFilter(this);
  if (source_ && QWidget::mouseGrabber() == source_) source_->releaseMouse();
  delete ghost_;
  ghost_ = nullptr;
  source_ = nullptr;
  over_ = nullptr;
}

QWidget* Drag_Controller::Target_At(const QPoint& windowPoint) const {
  if (!window_) return nullptr;
  QWidget* w = window_->childAt(windowPoint);
  if (!w && window_->rect().contains(windowPoint)) w = window_;
  // Climbs from the innermost child to the window, so a point on a plain child counts for the
  // nearest enabled target around it.
  for (; w; w = w == window_ ? nullptr : w->parentWidget())
    if (targets_.count(w) && w->isEnabled()) return w;
  return nullptr;
}

QPointF Drag_Controller::Units_At(QWidget* target, const QPoint& globalPos) const {
  const QPoint local = target->mapFromGlobal(globalPos);
  if (auto* box = qobject_cast<PictureBox*>(target)) {
    // A bordered box measures from inside its two-pixel border: local x 10 is converted as 8.
    const int inset = box->BorderStyle() == 1 ? 2 : 0;
    return {box->Pixels_To_Scale_X(local.x() - inset), box->Pixels_To_Scale_Y(local.y() - inset)};
  }
  return {Pixels_To_Twips(local.x()), Pixels_To_Twips(local.y())};
}

bool Drag_Controller::Ask(QWidget* target, const QPoint& globalPos, int state) {
  auto it = targets_.find(target);
  if (it == targets_.end() || !it->second.DragOver) return true;
  const QPointF at = Units_At(target, globalPos);
  return it->second.DragOver(source_, at.x(), at.y(), state);
}

void Drag_Controller::Move_To(const QPoint& globalPos) {
  if (!window_) return;
  const QPoint inWindow = window_->mapFromGlobal(globalPos);
  if (ghost_) ghost_->move(inWindow - grabOffset_);
  QWidget* target = Target_At(inWindow);
  QPointer<QWidget> guard = source_;
  if (target != over_) {
    if (over_) Ask(over_, globalPos, Drop_Target::Leave);
    if (!guard) return;  // a handler ended the drag
    // Set before Enter is asked, so that a handler which cancels the drag there has Cancel_Drag
    // send this target its Leave.
    over_ = target;
    overAccepts_ = target ? Ask(target, globalPos, Drop_Target::Enter) : true;
  } else if (target) {
    overAccepts_ = Ask(target, globalPos, Drop_Target::Over);
  }
}

void Drag_Controller::Drop_At(const QPoint& globalPos) {
  if (!window_) {
    End_Drag();
    return;
  }
  // Brings the target and its answer up to the release point, which may differ from the last move.
  Move_To(globalPos);
  if (!Dragging()) return;
  QWidget* source = source_;
  QPointer<QWidget> target = over_;
  const bool accepts = overAccepts_;
  const QPointF at = target ? Units_At(target, globalPos) : QPointF();
  // The drag is over before the handler runs: it may start another or close the window.
  End_Drag();
  if (!target || !accepts) return;
  auto it = targets_.find(target);
  if (it != targets_.end() && it->second.DragDrop) it->second.DragDrop(source, at.x(), at.y());
}

bool Drag_Controller::eventFilter(QObject* watched, QEvent* event) {
  if (!Is_Widget_Or_Window(watched)) return false;
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseMove && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonPress &&
      type != QEvent::MouseButtonDblClick)
    return false;
  if (!source_) {  // the dragged control is gone: the drag ends with it
    End_Drag();
    return false;
  }
  auto* w = qobject_cast<QWidget*>(watched);
  if (!w || !window_ || w->window() != window_->window()) return false;
  auto* mouse = static_cast<QMouseEvent*>(event);
  const QPoint global = mouse->globalPosition().toPoint();
  if (type == QEvent::MouseMove) Move_To(global);
  else if (type == QEvent::MouseButtonRelease) Drop_At(global);
  // The drag has the mouse: the controls under it see none of its events.
  return true;
}

}  // namespace platform
