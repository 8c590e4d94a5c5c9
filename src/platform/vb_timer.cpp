#include "platform/vb_timer.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace platform {

namespace {
VirtualTime* current_virtual = nullptr;
// Every timer, in the order made, so that a window's timers come out in that order.
std::vector<VbTimer*>& All_Timers() {
  static std::vector<VbTimer*> timers;
  return timers;
}
}

VbTimer::VbTimer() {
  All_Timers().push_back(this);
  if (current_virtual) {
    virtual_ = current_virtual;
    virtual_->timers_.push_back(this);
  } else {
    real_ = std::make_unique<QTimer>();
    // A timer of the classic kind never ticks before its interval is over; a
    // coarse one may come up to a twentieth of it early.
    real_->setTimerType(Qt::PreciseTimer);
    QObject::connect(real_.get(), &QTimer::timeout, [this] { Fire(); });
  }
}

VbTimer::~VbTimer() {
  std::erase(All_Timers(), this);
  if (virtual_) std::erase(virtual_->timers_, this);
}

void VbTimer::Set_Enabled(bool on) {
  if (on && enabled_) return;  // the classic rule: a running timer keeps its count
  enabled_ = on;
  Restart();
}

void VbTimer::Set_Owner(QObject* form, const QString& name) {
  owner_ = form;
  name_ = name;
}

std::vector<VbTimer*> VbTimer::Owned_By(const QObject* form) {
  std::vector<VbTimer*> out;
  if (!form) return out;
  for (VbTimer* t : All_Timers())
    if (t->owner_ == form) out.push_back(t);
  return out;
}

void VbTimer::Set_Interval(int ms) {
  interval_ = std::max(ms, 0);
  Restart();
}

void VbTimer::Restart() {
  const bool running = enabled_ && interval_ > 0;
  if (real_) {
    if (running) real_->start(interval_);
    else real_->stop();
  } else if (virtual_) {
    due_ = running ? virtual_->now_ + interval_ : -1;
  }
}

void VbTimer::Fire() {
  if (virtual_) due_ = virtual_->now_ + interval_;  // the next tick, unless the handler changes it
  if (On_Timer) On_Timer();
}

VirtualTime::VirtualTime() { current_virtual = this; }

VirtualTime::~VirtualTime() {
  for (VbTimer* t : timers_) t->virtual_ = nullptr;
  if (current_virtual == this) current_virtual = nullptr;
}

VirtualTime* VirtualTime::Current() { return current_virtual; }

VbTimer* VirtualTime::Next_Due() const {
  VbTimer* next = nullptr;
  for (VbTimer* t : timers_)
    if (t->enabled_ && t->interval_ > 0 && t->due_ >= 0 && (!next || t->due_ < next->due_)) next = t;
  return next;
}

void VirtualTime::Advance(long long ms) {
  const long long target = now_ + ms;
  while (VbTimer* t = Next_Due()) {
    if (t->due_ > target) break;
    now_ = t->due_;
    t->Fire();
  }
  now_ = target;
}

bool VirtualTime::Advance_To_Next() {
  VbTimer* t = Next_Due();
  if (!t) return false;
  now_ = std::max(now_, t->due_);
  t->Fire();
  return true;
}

void Do_Events() {
  if (VirtualTime* v = VirtualTime::Current()) {
    QCoreApplication::processEvents();
    if (!v->Advance_To_Next()) v->Advance(10);
    return;
  }
  // Sleeps until an event comes, at most a moment, so that a waiting loop does
  // not spin the processor (with a time limit processEvents does not wait at all).
  QTimer wake;
  wake.setSingleShot(true);
  wake.start(20);
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

}  // namespace platform
