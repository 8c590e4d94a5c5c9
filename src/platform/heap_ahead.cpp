#include "platform/heap_ahead.h"

#include "platform/present_pages.h"
#include "platform/thread_handover.h"

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <thread>

namespace platform {

namespace {

#if defined(LUMORA_THREAD_SANITIZER) || defined(__SANITIZE_ADDRESS__)
constexpr bool Own_Allocator = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
constexpr bool Own_Allocator = false;
#else
constexpr bool Own_Allocator = true;
#endif
#else
constexpr bool Own_Allocator = true;
#endif

constexpr std::size_t Top_Pad = 1024 * 1024;
constexpr std::size_t Largest_Heap_Block = 2560 * 1024;

}  // namespace

void Ready_Heap_Ahead(std::size_t bytes) {
  static bool done = false;
  if (!Own_Allocator || done || bytes == 0) return;
  done = true;
  // The heap's free top is kept, not given back at the next free; the one
  // block that grows the heap comes from it, not from the system.
  if (bytes > 16 * 1024 * 1024 || !mallopt(M_MMAP_THRESHOLD, int(bytes + Top_Pad)) ||
      !mallopt(M_TRIM_THRESHOLD, int(bytes + 4 * Top_Pad)) || !mallopt(M_TOP_PAD, Top_Pad))
    return;
  // One block the size of the whole grows the heap; freed, it is the heap's
  // free top, which the next blocks are cut from.
  void* volatile block = std::malloc(bytes);
  if (!block) return;
  const auto begin = reinterpret_cast<std::uintptr_t>(block);
  std::free(block);
  // The bound for the run: a login window's back buffer and a decoded
  // picture come from the heap, a larger block (a whole screen's) from the
  // system, and goes back to it when freed.
  mallopt(M_MMAP_THRESHOLD, int(Largest_Heap_Block));
  const auto end = reinterpret_cast<std::uintptr_t>(::sbrk(0));
  // Only the heap's own pages: from a block that did not come from the heap's
  // top nothing is made ready.
  if (end == std::uintptr_t(-1) || begin >= end || end - begin < bytes || end - begin > 2 * bytes + Top_Pad) return;
  const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const std::uintptr_t from = begin & ~(page - 1);
  std::thread([from, end, page] {
    // Only where a processor would be idle otherwise: the threads the start
    // waits for come first.
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 19);
    // One page at a time: a thread that starts, a library that loads or a
    // file that is mapped meanwhile waits for no more than a page. Where the
    // heap has shrunk since, the call fails and nothing is lost.
    Make_Pages_Present(reinterpret_cast<void*>(from), end - from, page);
  }).detach();
}

}  // namespace platform
