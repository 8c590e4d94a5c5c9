// Writes the seed corpus of every fuzz target from a sample course folder:
//   fuzz_seeds COURSE OUT     (OUT/<target>/ for each target)
#include "fuzz_seeds.h"
#include "fuzz_support.h"

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: fuzz_seeds COURSE OUT\n");
    return 2;
  }
  fuzz::Start();
  const int written = fuzz::Write_Seeds(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
  std::printf("fuzz_seeds: %d seeds for %zu targets\n", written, fuzz::Targets().size());
  return written > 0 ? 0 : 1;
}
