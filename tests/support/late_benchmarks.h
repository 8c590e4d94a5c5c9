#pragma once
// Benchmarks that can only be named once the application object exists (one
// for each exercise of the sample course, say): a benchmark program adds its
// registration here at static start, and the main of every benchmark program
// runs them after making the application object, and their clean-ups after
// the benchmarks, while the application object still lives.
#include <vector>

namespace test_support {

struct Late_Benchmarks {
  void (*registration)() = nullptr;
  void (*cleanup)() = nullptr;
};

inline std::vector<Late_Benchmarks>& Late_Benchmark_List() {
  static std::vector<Late_Benchmarks> list;
  return list;
}

inline bool Add_Late_Benchmarks(void (*registration)(), void (*cleanup)() = nullptr) {
  Late_Benchmark_List().push_back({registration, cleanup});
  return true;
}

// The clean-up of benchmarks that ran the real program (Program_Main): its
// seams removed, the deletes it left to the event loop done and the tool
// window unloaded, while the application object still lives.
void End_Real_Program();

// The same, then what the benchmark program kept of its run deleted.
template <class Program>
void End_Program(Program*& program) {
  End_Real_Program();
  delete program;
  program = nullptr;
}

}  // namespace test_support
