#include "platform/ahead_pool.h"

#include "platform/thread_handover.h"

#include <QThreadPool>

#include <latch>
#include <memory>

namespace platform {

namespace {

QThreadPool*& Pool_Made() {
  static QThreadPool* pool = nullptr;
  return pool;
}

}  // namespace

QThreadPool& Ahead_Pool() {
  QThreadPool*& pool = Pool_Made();
  if (!pool) {
    pool = new QThreadPool;  // left to the end of the program, as the global pool is
    pool->setMaxThreadCount(3);
  }
  return *pool;
}

void Start_Ahead_Threads() {
  static bool started = false;
  if (started) return;
  started = true;
  QThreadPool& pool = Ahead_Pool();
  // Each task holds its thread until every one has started, so that each starts a thread of its own.
  const int count = pool.maxThreadCount();
  auto all = std::make_shared<std::latch>(count);
  for (int i = 0; i < count; ++i) Start_Handed_Over(pool, [all] { all->arrive_and_wait(); });
}

void Wait_For_Work_Ahead() {
  if (QThreadPool* pool = Pool_Made()) pool->waitForDone();
}

}  // namespace platform
