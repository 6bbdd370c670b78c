// The interrupt handler's timing and arbitration: the random draws, scheduling on the
// timer queue, raising due requests, withdrawing requests whose hold ran out, offering the
// pending requests to the CPU by priority, and entering and returning from interrupts.
#include "driver/sim/driver/TduInterruptHandler.h"

#include "driver/sim/core/TdInterruptFactory.h"
#include "driver/sim/driver/TduDriverServices.h"
#include "driver/sim/driver/TduInterruptLogFeed.h"
#include "driver/sim/driver/TduInterruptWindows.h"

#include <algorithm>
#include <ctime>

TduInterruptHandler::TduInterruptHandler() : seed_(static_cast<uint32_t>(std::time(nullptr))) {}

int TduInterruptHandler::Init(TduDriverServices* driver, TduInterruptFactory* factory, TduSimReadWrite* readWrite) {
  if (!driver || !factory || !readWrite)
    return -1;
  driver_ = driver;
  factory_ = factory;
  readWrite_ = readWrite;
  RegisterInterruptWindows(*this, *driver);
  ownFeeder_ = std::make_unique<TduInterruptLogFeed>(*driver);
  if (!feeder_)
    feeder_ = ownFeeder_.get();
  return 0;
}

uint64_t TduInterruptHandler::CycleCount() const { return driver_ ? driver_->GetCycleCounter() : 0; }

void TduInterruptHandler::Log(const TduInterruptEntry& entry, TduInterruptLogFeeder::Event event, uint64_t time) {
  if (feeder_)
    feeder_->LogEvent(entry.id, entry.source ? entry.source->GetName() : std::string(), event, time);
}

uint32_t TduInterruptHandler::Draw() {
  seed_ = seed_ * 1103515245u + 12345u;
  const double fraction = double(seed_ & 0x7FFFFFFF) * (1.0 / 2147483648.0);
  const uint32_t x = static_cast<uint32_t>(fraction * double(range_));
  return x == range_ ? range_ - 1 : x;
}

int64_t TduInterruptHandler::VarianceOffset(uint64_t interval, uint32_t variance) {
  if (variance == 0)
    return 0;
  const int64_t x = Draw();
  const int64_t d = x * int64_t(variance) * int64_t(interval) / 10000;
  return Draw() > 50 ? d : -d;
}

bool TduInterruptHandler::ProbabilityHit(uint32_t probability) {
  if (probability == 100)
    return true;
  return Draw() < probability;
}

bool TduInterruptHandler::Schedule(const TduInterruptEntry& entry, uint64_t now) {
  TduInterruptEntry copy = entry.With(TduInterruptEntryStatus::Idle);
  copy.ComputeNext(VarianceOffset(copy.timing.repeatInterval, copy.timing.variance), now);
  if (copy.HoldExpired(now))
    return false;
  auto at = std::find_if(timerQueue_.begin(), timerQueue_.end(),
                         [&](const TduInterruptEntry& e) { return e.nextActivation >= copy.nextActivation; });
  timerQueue_.insert(at, std::move(copy));
  return true;
}

void TduInterruptHandler::Retire(const TduInterruptEntry& entry, uint64_t now) {
  if (entry.Repeats())
    Schedule(entry, now);
  else
    expired_.push_front(entry.With(TduInterruptEntryStatus::Expired));
}

void TduInterruptHandler::ProcessTimers(uint64_t previous, uint64_t now) {
  if (!enabled_)
    return;
  while (!timerQueue_.empty()) {
    const uint64_t due = timerQueue_.front().nextActivation;
    if (!(previous < due && due <= now))
      return;
    TduInterruptEntry e = std::move(timerQueue_.front());
    timerQueue_.pop_front();
    if (!e.HoldExpired(now) && e.timing.enabled && ProbabilityHit(e.timing.probability)) {
      e.source->SetRequest(now, true);
      if (e.source->IsRequested(now)) {
        pending_.push_back(e.With(TduInterruptEntryStatus::Pending));
        Log(e, TduInterruptLogFeeder::Raised, now);
        continue;
      }
      Log(e, TduInterruptLogFeeder::Rejected, now);
    }
    Retire(e, now);
  }
}

void TduInterruptHandler::ProcessHolds(uint64_t, uint64_t now) {
  if (!enabled_)
    return;
  for (TduInterruptEntry& e : executing_) {
    if (!HoldWatched(e))
      continue;
    if (e.source->IsRequested(now)) {
      if (!e.HoldExpired(now))
        continue;
      e.source->SetRequest(now, false);
    }
    Schedule(e, now);
    e.rescheduled = true;
  }
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->kind == TduInterruptEntryKind::Forced) {
      ++it;
      continue;
    }
    if (it->source->IsRequested(now)) {
      if (!it->HoldExpired(now)) {
        ++it;
        continue;
      }
      it->source->SetRequest(now, false);
    }
    Log(*it, TduInterruptLogFeeder::Dropped, TduInterruptLogFeeder::kNow);
    Retire(*it, now);
    it = pending_.erase(it);
  }
}

bool TduInterruptHandler::HoldWatched(const TduInterruptEntry& entry) {
  return entry.Repeats() && !entry.source->RearmOnEntry(true) && !entry.rescheduled && !entry.deleted;
}

uint64_t TduInterruptHandler::QuietUntil(uint64_t previous, uint64_t now) {
  constexpr uint64_t kNever = UINT64_MAX;
  if (!enabled_)
    return pending_.empty() ? kNever : now;
  if (!pending_.empty() || std::any_of(executing_.begin(), executing_.end(), &HoldWatched))
    return now;
  if (timerQueue_.empty())
    return kNever;
  // A timer due at or before the last check can never fire, and it holds back the ones
  // queued behind it.
  const uint64_t due = timerQueue_.front().nextActivation;
  return due <= previous ? kNever : due;
}

bool TduInterruptHandler::CheckInterrupts(uint64_t previous, uint64_t& now) {
  ProcessHolds(previous, now);
  ProcessTimers(previous, now);
  if (pending_.empty())
    return false;
  // A stable sort keeps arrival order among equal priorities.
  pending_.sort([](const TduInterruptEntry& a, const TduInterruptEntry& b) {
    return a.source->GetPriority() > b.source->GetPriority();
  });
  const uint64_t saved = now;
  std::optional<TduInterruptEntry> accepted;
  uint32_t serial = 0;
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (!accepted) {
      if (it->source->Accept(now)) {
        accepted = *it;
        serial = it->source->GetSerial();
        it = pending_.erase(it);
      } else {
        ++it;
      }
      continue;
    }
    if (it->source->GetSerial() == serial && it->source->EnterSameSourceTogether()) {
      EnterInterrupt(*it, saved);
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  if (accepted)
    EnterInterrupt(*accepted, saved);
  return accepted.has_value();
}

void TduInterruptHandler::EnterInterrupt(const TduInterruptEntry& entry, uint64_t time) {
  if (executing_.size() == kManyExecuting && driver_)
    driver_->ReportWarning(
        "Warning: Many (1000) interrupts executing simultaneously.\nYou may want to check your interrupt setup.");
  if (!executing_.empty())
    executing_.front().status = TduInterruptEntryStatus::Suspended;
  TduInterruptEntry top = entry.With(TduInterruptEntryStatus::Executing);
  top.rescheduled = false;
  executing_.push_front(std::move(top));
  if (entry.kind != TduInterruptEntryKind::Undefined)
    Log(entry, TduInterruptLogFeeder::Entered, time);
  if (entry.Repeats() && entry.source->RearmOnEntry(true)) {
    executing_.front().rescheduled = true;
    Schedule(entry, time);
  }
}

void TduInterruptHandler::ReturnFromInterrupt(uint64_t time, bool log) {
  if (executing_.empty())
    return;
  const TduInterruptEntry top = std::move(executing_.front());
  executing_.pop_front();
  if (top.kind == TduInterruptEntryKind::Undefined) {
    if (!executing_.empty())
      executing_.front().status = TduInterruptEntryStatus::Executing;
    return;
  }
  const bool discard = top.deleted || top.kind == TduInterruptEntryKind::Forced;
  auto finish = [&](const TduInterruptEntry& e) {
    if (log)
      Log(e, TduInterruptLogFeeder::Returned, time);
    if (!discard && !e.Repeats())
      expired_.push_front(e.With(TduInterruptEntryStatus::Finished));
  };
  finish(top);
  if (top.kind != TduInterruptEntryKind::Forced) {
    // Every other instance of the same source returns with it.
    const uint32_t serial = top.source->GetSerial();
    for (auto it = executing_.begin(); it != executing_.end();) {
      if (it->source->GetSerial() != serial) {
        ++it;
        continue;
      }
      finish(*it);
      it = executing_.erase(it);
    }
  }
  if (!executing_.empty())
    executing_.front().status = TduInterruptEntryStatus::Executing;
}

uint32_t TduInterruptHandler::GetExecutingPriority() const {
  uint32_t highest = 0;
  for (const TduInterruptEntry& e : executing_)
    highest = std::max(highest, e.source->GetPriority());
  return highest;
}

bool TduInterruptHandler::IsExecuting(int32_t id) const {
  return std::any_of(executing_.begin(), executing_.end(), [&](const TduInterruptEntry& e) { return e.id == id; });
}

void TduInterruptHandler::FactoryHook() {
  if (factory_)
    factory_->Hook(0);
}

bool TduInterruptHandler::CanEditDescription() { return factory_ && factory_->CanEditDescription(); }
