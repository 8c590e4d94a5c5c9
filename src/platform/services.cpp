/*
 * Supplies the time source and the random generator that the rest of the program shares.
 * Current_Clock() prefers the clock given to Set_Clock(), which is not owned here and must outlive
 * its use.
 */
#include "platform/services.h"

#include <QElapsedTimer>

namespace platform {
namespace {

class SystemClock final : public Clock {
 public:
  SystemClock() { timer_.start(); }
  // The cast keeps the low 32 bits, so the count returns to 0 after 4294967295 ms, about 49.7
  // days.
  std::uint32_t Tick_Count() const override { return static_cast<std::uint32_t>(timer_.elapsed()); }
  QDateTime Now() const override { return QDateTime::currentDateTime(); }

 private:
  QElapsedTimer timer_;
};

Clock* g_clock = nullptr;

}  // namespace

Clock& Current_Clock() {
  static SystemClock system;
  return g_clock ? *g_clock : system;
}

void Set_Clock(Clock* clock) { g_clock = clock; }

double Random::Rnd() { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

int Random::Between(int low, int high) {
  // The distribution requires low <= high; Between(5, 3) returns 5 without drawing.
  if (high < low) return low;
  return std::uniform_int_distribution<int>(low, high)(engine_);
}

void Random::Seed(std::uint64_t seed) { engine_.seed(seed); }

void Random::Randomize() {
  const Clock& clock = Current_Clock();
  Seed(static_cast<std::uint64_t>(clock.Now().toMSecsSinceEpoch()) ^
       (static_cast<std::uint64_t>(clock.Tick_Count()) << 20));
}

Random& Generator() {
  static Random r;
  return r;
}

void Reseed_From_Clock() { Generator().Randomize(); }

}  // namespace platform
