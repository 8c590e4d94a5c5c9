#pragma once
// A timer with the classic Enabled / Interval / Tag behaviour: it ticks every
// Interval ms while enabled and Interval is above 0. Switching on a timer that
// is off, or setting the interval, starts the count again; switching on a timer
// that is on already keeps its count (so a caller that wants a fresh count
// switches it off first). Tests put a virtual time in place, which fires timers
// only when the test advances it.
//
// A screen's timer can belong to its window (Set_Owner): the form locking of
// the aid windows then pauses it with the window's other controls.
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QObject;
class QTimer;

namespace platform {

class VirtualTime;

class VbTimer {
 public:
  VbTimer();
  ~VbTimer();
  VbTimer(const VbTimer&) = delete;
  VbTimer& operator=(const VbTimer&) = delete;

  std::function<void()> On_Timer;
  QString Tag;

  bool Enabled() const { return enabled_; }
  void Set_Enabled(bool on);
  int Interval() const { return interval_; }
  void Set_Interval(int ms);

  // The window whose controls this timer counts among, under its name; a
  // timer without an owner is nobody's control.
  void Set_Owner(QObject* form, const QString& name);
  QObject* Owner() const { return owner_; }
  const QString& Name() const { return name_; }
  // The timers that belong to a window, in the order they were made.
  static std::vector<VbTimer*> Owned_By(const QObject* form);

 private:
  friend class VirtualTime;
  void Restart();
  void Fire();

  bool enabled_ = false;
  int interval_ = 0;
  std::unique_ptr<QTimer> real_;  // null while a virtual time drives this timer
  VirtualTime* virtual_ = nullptr;
  long long due_ = 0;
  QObject* owner_ = nullptr;
  QString name_;
};

// Virtual milliseconds for tests: timers made while one exists tick only in Advance.
class VirtualTime {
 public:
  VirtualTime();
  ~VirtualTime();
  static VirtualTime* Current();

  long long Now() const { return now_; }
  // Runs the timers that fall due within ms, in time order.
  void Advance(long long ms);
  // Jumps to the next due tick and runs it; false when no timer runs.
  bool Advance_To_Next();

 private:
  friend class VbTimer;
  VbTimer* Next_Due() const;
  long long now_ = 0;
  std::vector<VbTimer*> timers_;
};

// Lets pending events run (the classic DoEvents), sleeping up to 20 ms until one
// comes, so that a loop around it does not spin; under a virtual time it
// moves on to the next timer tick instead.
void Do_Events();

}  // namespace platform
