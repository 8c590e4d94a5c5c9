#pragma once
// The memory the first windows are built and painted in, made ready on a
// thread of its own: on the way to the login window the program's own thread
// would otherwise take a fault on each new page of its heap (its windows'
// back buffers, pictures and tables), a few megabytes of them.
#include <cstddef>

namespace platform {

// Grows the program's heap by bytes, which a thread of its own then makes
// present without writing them, and keeps the heap's free top and blocks up
// to a window's back buffer in the heap, so that the first windows are built
// and painted in pages made ready. Called first thing, once (the thread holds
// nothing the program's end would wait for). Does nothing where the allocator
// is not the C library's own (a sanitizer's); where the system cannot make
// pages present ahead, the pages come as they are first written.
void Ready_Heap_Ahead(std::size_t bytes);

}  // namespace platform
