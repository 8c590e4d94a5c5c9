#pragma once
// Runs a piece of work in a child process and measures how far its resident
// memory grew, to see that a reader checks a size before it allocates for it
// (a reader that catches its own allocation failure would hide it otherwise).
#include <functional>

namespace test_support {

// The growth of the peak resident memory in megabytes, or -1 when the work threw
// or the child did not finish. The child may grow by at most the bound.
long Peak_Memory_Growth(const std::function<void()>& work, long boundMegabytes = 3072);

}  // namespace test_support
