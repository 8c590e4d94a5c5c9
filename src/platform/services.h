#pragma once
// Time and chance: the tick count, the date and time, and the program's one
// uniform random generator. Tests put fakes in place and pin the seed.
#include <QDateTime>

#include <cstdint>
#include <random>

namespace platform {

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since an arbitrary start, wrapping like a 32-bit tick count.
  virtual std::uint32_t Tick_Count() const = 0;
  virtual QDateTime Now() const = 0;
};

Clock& Current_Clock();
void Set_Clock(Clock* clock);  // nullptr restores the system clock

// The one uniform generator of the program: seeded once at start-up.
class Random {
 public:
  // A value in [0, 1).
  double Rnd();
  // A whole number from low to high, both included.
  int Between(int low, int high);
  void Seed(std::uint64_t seed);
  // Seeds from the clock service's time and tick count, so a fake clock pins it.
  void Randomize();

 private:
  std::mt19937_64 engine_{0x4c756d6f7261ull};
};

Random& Generator();

// Seeds the program's generator again from the clock. Every place that
// reshuffles from the time (final feedback, the shuffles of the screens, the
// speed game) calls this one routine; tests pin it with a fake clock.
void Reseed_From_Clock();

}  // namespace platform
