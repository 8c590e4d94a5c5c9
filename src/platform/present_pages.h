#pragma once
// Pages of anonymous memory made present without writing them: one call in
// place of a fault on each page that is first written.
#include <cstddef>

namespace platform {

// Makes the pages of [begin, begin + bytes) present, step bytes at a time:
// while pages are made present the memory map is held, and another thread
// that maps a file, loads a library or starts meanwhile waits for the step.
// Present pages keep what they hold. False where the system cannot do it
// (before Linux 5.14) or part of the range is not mapped; the pages then come
// as they are first written.
bool Make_Pages_Present(void* begin, std::size_t bytes, std::size_t step);

}  // namespace platform
