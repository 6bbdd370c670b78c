// The interrupt handler's ordered interrupts: adding, forcing and removing them, the setup
// the dialog reads and applies, switching simulation on and off, a target reset, and the
// rows of the status window.
#include "driver/sim/driver/TduInterruptHandler.h"

#include "driver/sim/driver/TduDriverServices.h"

#include <algorithm>

namespace {

template <typename List>
bool EraseFirst(List& list, int32_t id) {
  auto it = std::find_if(list.begin(), list.end(), [&](const TduInterruptEntry& e) { return e.id == id; });
  if (it == list.end())
    return false;
  list.erase(it);
  return true;
}

TduInterruptStatusRow RowOf(const TduInterruptEntry& e) {
  TduInterruptStatusRow row;
  row.id = e.id;
  row.kind = e.kind;
  row.status = e.status;
  row.nextActivation = e.nextActivation;
  row.repeating = e.Repeats();
  row.deleted = e.deleted;
  row.rescheduled = e.rescheduled;
  row.name = e.source ? e.source->GetName() : std::string();
  row.timingText = e.TimingText();
  return row;
}

}  // namespace

int32_t TduInterruptHandler::AddInterrupt(std::shared_ptr<TduInterrupt> source, const TduInterruptTiming& timing,
                                          bool scheduleNow) {
  source->SetReadWrite(readWrite_);
  const int32_t id = NextSetupId();
  defined_.emplace_back(id, std::move(source), scheduleNow ? TduInterruptEntryKind::Macro : TduInterruptEntryKind::Setup,
                        TduInterruptEntryStatus::Defined, timing);
  if (scheduleNow)
    Schedule(defined_.back(), CycleCount());
  return id;
}

int32_t TduInterruptHandler::ForceInterrupt(std::shared_ptr<TduInterrupt> source) {
  source->SetReadWrite(readWrite_);
  const uint64_t now = CycleCount();
  const int32_t id = nextForcedId_;
  nextForcedId_ = FollowingForcedId(id);
  TduInterruptTiming timing;
  timing.infiniteHold = true;
  timing.firstActivation = now;
  TduInterruptEntry entry(id, std::move(source), TduInterruptEntryKind::Forced, TduInterruptEntryStatus::Pending,
                          timing);
  entry.source->SetRequest(now, true);
  const bool stands = entry.source->IsRequested(now);
  if (stands && driver_ && !driver_->IsTargetRunning())
    driver_->NotifyInterruptStateChanged();
  if (stands) {
    Log(entry, TduInterruptLogFeeder::Forced, TduInterruptLogFeeder::kNow);
    pending_.push_back(std::move(entry));
  } else {
    // The rejected instance was the source's only holder.
    Log(entry, TduInterruptLogFeeder::Rejected, TduInterruptLogFeeder::kNow);
  }
  if (driver_)
    driver_->RefreshInterruptWindows();
  return id;
}

int32_t TduInterruptHandler::FollowingForcedId(int32_t id) {
  const auto next = static_cast<int32_t>(static_cast<uint32_t>(id) + 1);
  return next == -1 ? kFirstForcedId : next;
}

int TduInterruptHandler::RemoveInterrupt(int32_t id, bool flushPending) {
  bool found = false;
  // An executing instance stays on the stack, marked; it lets go of the source when it returns.
  for (TduInterruptEntry& e : executing_)
    if (e.id == id) {
      e.deleted = true;
      found = true;
    }
  found |= EraseFirst(defined_, id);
  found |= EraseFirst(timerQueue_, id);
  found |= EraseFirst(expired_, id);
  if (flushPending)
    CatchUp();
  return found ? 0 : -1;
}

void TduInterruptHandler::CatchUp() {
  pending_.clear();
  const uint64_t now = CycleCount();
  if (now != 0)
    ProcessTimers(0, now);
}

void TduInterruptHandler::RemoveAllInterrupts() {
  timerQueue_.clear();
  defined_.clear();
  pending_.clear();
  executing_.clear();
  expired_.clear();
  nextSetupId_ = 0;
  nextForcedId_ = kFirstForcedId;
}

void TduInterruptHandler::Enable() {
  if (enabled_)
    return;
  enabled_ = true;
  CatchUp();
  if (driver_)
    driver_->RefreshInterruptWindows();
}

void TduInterruptHandler::Disable() {
  if (!enabled_)
    return;
  enabled_ = false;
  if (driver_)
    driver_->RefreshInterruptWindows();
}

void TduInterruptHandler::GetSetup(std::vector<TduInterruptEntry>& list) const {
  list.insert(list.end(), defined_.begin(), defined_.end());
  for (const TduInterruptEntry& e : pending_)
    if (e.kind == TduInterruptEntryKind::Forced)
      list.push_back(e);
  for (const TduInterruptEntry& e : executing_)
    if (e.kind == TduInterruptEntryKind::Forced && !e.deleted)
      list.push_back(e);
}

void TduInterruptHandler::ApplySetup(const std::vector<TduInterruptEntry>& list) {
  defined_.clear();
  timerQueue_.clear();
  const uint64_t now = CycleCount();
  for (const TduInterruptEntry& given : list) {
    if (given.status == TduInterruptEntryStatus::New && given.source)
      given.source->SetReadWrite(readWrite_);
    if (given.deleted) {
      RemoveInterrupt(given.id, false);
      continue;
    }
    if (given.kind != TduInterruptEntryKind::Forced)
      defined_.push_back(given.With(TduInterruptEntryStatus::Defined));
    if (!given.timing.enabled)
      continue;
    // A single activation that already ran is not run again.
    const bool ran = std::any_of(expired_.begin(), expired_.end(), [&](const TduInterruptEntry& e) { return e.id == given.id; }) ||
                     IsExecuting(given.id);
    if (!given.Repeats() && ran)
      continue;
    if (!Schedule(given, now))
      expired_.push_front(given.With(TduInterruptEntryStatus::Expired));
  }
  CatchUp();
  if (driver_)
    driver_->RefreshInterruptWindows();
}

void TduInterruptHandler::Reset() {
  timerQueue_.clear();
  pending_.clear();
  executing_.clear();
  expired_.clear();
  if (feeder_)
    feeder_->Reset();
  const uint64_t now = CycleCount();
  for (const TduInterruptEntry& e : defined_)
    if (e.timing.enabled)
      Schedule(e, now);
}

void TduInterruptHandler::GetStatus(std::vector<TduInterruptStatusRow>& rows) const {
  for (const TduInterruptEntry& e : executing_)
    rows.push_back(RowOf(e));
  for (const TduInterruptEntry& e : pending_)
    rows.push_back(RowOf(e));
  if (enabled_)
    for (const TduInterruptEntry& e : timerQueue_)
      rows.push_back(RowOf(e));
}

void TduInterruptHandler::EnterUndefinedInterrupt() {
  EnterInterrupt(TduInterruptEntry(kUndefinedId, std::make_shared<TduDummyInterrupt>(), TduInterruptEntryKind::Undefined,
                                   TduInterruptEntryStatus::Executing, TduInterruptTiming{}),
                 TduInterruptLogFeeder::kNow);
}

void TduInterruptHandler::EnterNamedInterrupt(const std::string& name) {
  EnterInterrupt(TduInterruptEntry(-1, std::make_shared<TduDummyInterrupt>(name), TduInterruptEntryKind::Named,
                                   TduInterruptEntryStatus::Executing, TduInterruptTiming{}),
                 TduInterruptLogFeeder::kNow);
}
