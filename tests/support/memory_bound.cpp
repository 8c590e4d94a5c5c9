/*
 * Forks a child that caps its own address space, runs the work and sends the growth of its peak
 * resident size back through a pipe. The parent reads that one number, then reaps the child.
 */
#include "support/memory_bound.h"

#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test_support {

namespace {

long Address_Space_Now() {
  long pages = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld", &pages) != 1) pages = 0;
    std::fclose(f);
  }
  return pages * sysconf(_SC_PAGESIZE);
}

long Peak_Kilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace

long Peak_Memory_Growth(const std::function<void()>& work, long boundMegabytes) {
  std::fflush(nullptr);
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return -1;
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    close(pipe_ends[0]);
    // The cap counts from what is already mapped: 500 MB mapped and a bound of 3072 allow 3572 MB.
    const rlim_t bound = static_cast<rlim_t>(Address_Space_Now() + boundMegabytes * 1024L * 1024L);
    const rlimit limit{bound, bound};
    setrlimit(RLIMIT_AS, &limit);
    const long before = Peak_Kilobytes();
    long growth = -1;
    try {
      work();
      growth = (Peak_Kilobytes() - before) / 1024;
    } catch (...) {
    }
    if (write(pipe_ends[1], &growth, sizeof growth) != sizeof growth) _exit(2);
    _exit(0);
  }
  // The parent's copy of the write end must go first, or the read below would wait forever on a
  // child that died without writing.
  close(pipe_ends[1]);
  long growth = -1;
  if (read(pipe_ends[0], &growth, sizeof growth) != sizeof growth) growth = -1;
  close(pipe_ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return growth;
}

}  // namespace test_support
