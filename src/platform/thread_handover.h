#pragma once
// Work handed to a worker through a queue that the thread sanitizer cannot see
// into (Qt's thread pool): the hand-over is marked, so that what the task takes
// over counts as published before it runs, and a real race still shows. In
// other builds both marks are nothing.
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define LUMORA_THREAD_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_THREAD__) && !defined(LUMORA_THREAD_SANITIZER)
#define LUMORA_THREAD_SANITIZER 1
#endif

#ifdef LUMORA_THREAD_SANITIZER
#include <sanitizer/tsan_interface.h>
#endif

#include <functional>

class QThreadPool;

namespace platform {

// Before the task is queued: everything it will read is written.
inline void Hand_Over(const void* task) {
#ifdef LUMORA_THREAD_SANITIZER
  __tsan_release(const_cast<void*>(task));
#else
  (void)task;
#endif
}

// First thing in the task.
inline void Take_Over(const void* task) {
#ifdef LUMORA_THREAD_SANITIZER
  __tsan_acquire(const_cast<void*>(task));
#else
  (void)task;
#endif
}

// Queues the task on the pool with its hand-over marked: the task, with all it
// has captured, is made before the mark, and the pool's copy of it is deleted
// on the worker after the task has taken it over. Every start on a pool of
// ours goes through here.
void Start_Handed_Over(QThreadPool& pool, std::function<void()> task, int priority = 0);

}  // namespace platform
