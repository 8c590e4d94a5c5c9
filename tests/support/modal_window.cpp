/*
 * Polls the top-level windows every millisecond from a timer. The timer also fires inside a modal
 * window's own event loop, so a blocking call is answered and ended from within.
 */
#include "support/modal_window.h"

#include <QApplication>

namespace test_support {

ModalWindowWatch::ModalWindowWatch(QString objectName, std::function<void(QWidget&)> onShown)
    : name_(std::move(objectName)), onShown_(std::move(onShown)) {
  timer_.setInterval(1);
  QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
  timer_.start();
}

ModalWindowWatch::~ModalWindowWatch() = default;

void ModalWindowWatch::Poll() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() != name_ || !w->isVisible() || !w->isModal()) continue;
    ++count_;
    if (onShown_) onShown_(*w);
    w->close();
  }
}

}  // namespace test_support
