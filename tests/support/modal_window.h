#pragma once
// Answers the modal windows that a test opens: each time a window of the name
// is shown, the function sees it, and then the window is closed.
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace test_support {

class ModalWindowWatch {
 public:
  explicit ModalWindowWatch(QString objectName, std::function<void(QWidget&)> onShown = {});
  ~ModalWindowWatch();
  ModalWindowWatch(const ModalWindowWatch&) = delete;
  ModalWindowWatch& operator=(const ModalWindowWatch&) = delete;

  int Count() const { return count_; }

 private:
  void Poll();

  QString name_;
  std::function<void(QWidget&)> onShown_;
  QTimer timer_;
  int count_ = 0;
};

}  // namespace test_support
