/*
 * Populates a range stepwise; a failure ends it with the earlier steps left present.
 */
#include "platform/present_pages.h"

#include <sys/mman.h>

#include <algorithm>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23  // Linux 5.14
#endif

namespace platform {

bool Make_Pages_Present(void* begin, std::size_t bytes, std::size_t step) {
  auto* at = static_cast<char*>(begin);
  // madvise needs a page-aligned address, so begin, and step where it repeats, must be page
  // multiples.
  for (std::size_t done = 0; done < bytes; done += step)
    if (::madvise(at + done, std::min(step, bytes - done), MADV_POPULATE_WRITE) != 0) return false;
  return true;
}

}  // namespace platform
