#pragma once
// The threads that do the start-up's work ahead of its use (the font database
// filled and the JPEG plug-in loaded, the first windows' pictures decoded, the
// dictionary's file read and checked), so that the start window and the login
// window find it done.
class QThreadPool;

namespace platform {

// A few threads: more would only fight over the memory map and give each its
// own allocator arena, while the work they do ahead is wanted later anyway.
QThreadPool& Ahead_Pool();

// Starts the pool's threads, each waiting for work: called first thing, while
// the program has no other thread that could hold a thread start up, so that
// handing work over later costs the thread that hands it no thread start.
// Once is enough.
void Start_Ahead_Threads();

// Waits until no work ahead runs any more. Called where the program or a test
// program ends normally, before the statics that the work reads are destroyed.
void Wait_For_Work_Ahead();

}  // namespace platform
