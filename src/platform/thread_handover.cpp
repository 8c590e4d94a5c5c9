#include "platform/thread_handover.h"

#include <QRunnable>
#include <QThreadPool>

#include <utility>

namespace platform {

namespace {

// The pool deletes it on the worker once it has run.
class Handed_Over_Task : public QRunnable {
 public:
  explicit Handed_Over_Task(std::function<void()> task) : task_(std::move(task)) {}
  void run() override {
    Take_Over(this);
    task_();
  }

 private:
  std::function<void()> task_;
};

}  // namespace

void Start_Handed_Over(QThreadPool& pool, std::function<void()> task, int priority) {
  auto* runnable = new Handed_Over_Task(std::move(task));
  Hand_Over(runnable);
  pool.start(runnable, priority);
}

}  // namespace platform
