#include "platform/heap_ahead.h"
#include "platform/thread_handover.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

// Whether every page of the block past its first is present.
bool Present(const void* block, std::size_t bytes) {
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(block) + page) & ~(page - 1);
  const std::uintptr_t to = (reinterpret_cast<std::uintptr_t>(block) + bytes) & ~(page - 1);
  std::vector<unsigned char> pages((to - from) / page);
  if (mincore(reinterpret_cast<void*>(from), to - from, pages.data()) != 0) return false;
  for (unsigned char p : pages)
    if (!(p & 1)) return false;
  return true;
}

// In a process of its own: the allocator's settings stay changed for the
// rest of a process. The codes say what went wrong.
int Child() {
  std::vector<char> before(64 * 1024, 'x');
  const std::size_t ahead = 4 * 1024 * 1024;
  platform::Ready_Heap_Ahead(ahead);
  for (char c : before)
    if (c != 'x') return 2;  // what was there stays
  // A back buffer's worth, taken after and written at once, while the thread
  // makes the pages present: from the heap, and what is written stays.
  const std::size_t bytes = 2 * 1024 * 1024;
  auto* written = static_cast<unsigned char*>(std::malloc(bytes));
  if (!written) return 3;
  if (reinterpret_cast<std::uintptr_t>(written) + bytes > reinterpret_cast<std::uintptr_t>(sbrk(0))) return 4;
  std::memset(written, 0x5A, bytes);
  // One taken after it, not written: made present by the thread.
  const std::size_t rest = 1024 * 1024;
  auto* untouched = static_cast<unsigned char*>(std::malloc(rest));
  if (!untouched) return 3;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!Present(untouched, rest))
    if (std::chrono::steady_clock::now() > until) return 5;
    else std::this_thread::sleep_for(std::chrono::milliseconds(1));
  for (std::size_t i = 0; i < bytes; ++i)
    if (written[i] != 0x5A) return 6;
  std::free(untouched);
  std::free(written);
  // A whole screen's block comes from the system and goes back to it.
  void* screen = std::malloc(16 * 1024 * 1024);
  if (!screen || reinterpret_cast<std::uintptr_t>(screen) < reinterpret_cast<std::uintptr_t>(sbrk(0))) return 7;
  std::free(screen);
  return 0;
}

}  // namespace

TEST(HeapAhead, TheHeapIsMadePresentAheadWithoutChangingWhatItHolds) {
#if defined(LUMORA_THREAD_SANITIZER) || defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "a sanitizer's allocator keeps no such heap";
#endif
  if (madvise(nullptr, 0, 23 /* MADV_POPULATE_WRITE */) != 0) GTEST_SKIP() << "the system cannot make pages present ahead";
  std::fflush(nullptr);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(Child());
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}
