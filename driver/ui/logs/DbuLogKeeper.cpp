// The keeper base: kernel events, entry rings, marks, clients and value formatting.
#include "driver/ui/logs/DbuLogKeeper.h"

#include "driver/framework/DbuDriverLink.h"
#include "driver/framework/DbuNavigation.h"
#include "driver/framework/DkUserBreakpoints.h"
#include "driver/ui/loadtime/DbuFeatureManagers.h"
#include "driver/ui/logs/PartitionPoint.h"
#include "driver/ui/timeline/channels/DbuTimelineServiceLink.h"
#include "platform/orvikcore/IfRunMode.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace {

void SwitchLogClient(DbuFeatureClient* client, bool on) {
  if (client)
    client->Enable(on);
}

// A missing client counts as off, so the keeper's queries need no null check of their own.
bool IsLogClientOn(const DbuFeatureClient* client) { return client && client->IsActive(); }

// The first mark whose time is not below the time.
size_t FirstMarkNotBelow(const RingBuffer<EntryMark>& queue, uint64_t time) {
  // The partition search needs the queue in ascending time order; when every mark is older, the
  // result is the queue's size.
  return PartitionPoint(queue.Size(), [&](uint64_t i) { return queue[i].timeStamp < time; });
}

}  // namespace

// The service pointer stays null outside the Eclipse mode, and the publishing methods test it
// before use.
DbuLogKeeper::DbuLogKeeper() : clockKnown_(GetCpuClock() > 1) {
  // The timeline service carries every log to the front end in that mode.
  if (IfUsingModeIsEclipse()) {
    EnsureTimelineServiceProvider();
    FindTimelineService(timelineService_, kTimelineServiceId);
  }
}

// Defined here, where DbuFeatureClient is a complete type, because the header only declares it and
// the unique_ptr members must delete it.
DbuLogKeeper::~DbuLogKeeper() = default;

void DbuLogKeeper::Notify(uint8_t event) {
  switch (event) {
  case kDkEventTargetStopped:
    // The hook runs while running_ still holds the old state; the start event below keeps the same
    // order.
    OnKernelEvent0();
    running_ = false;
    AskRefresh(false);
    return;
  case kDkEventTargetStarted:
    OnKernelEvent1();
    running_ = true;
    return;
  case kDkEventCountsReset:
    Reset();
    return;
  case kDkEventSessionStarted:
    OnKernelEvent7();
    return;
  case kDkEventSessionEnded:
    SaveSettings();
    settingsSaved_ = true;
    return;
  default:
    return;
  }
}

void DbuLogKeeper::FormatValue(std::string& out, uint32_t entry, uint32_t value) {
  static constexpr uint32_t kMasks[] = {0xFF, 0xFFFF, 0xFFFFFF, 0xFFFFFFFF};
  DataLogSymbol symbol;
  GetEntryInfo(entry, symbol);
  // A stored byte count comes from outside; only 1 to 4 index the masks.
  const int32_t bytes = std::clamp(symbol.noOfBytes, 1, 4);
  const uint32_t mask = kMasks[bytes - 1];
  const uint32_t masked = value & mask;
  char text[32];
  if (symbol.hexFormat) {
    // Two digits per byte, padded with zeros: 0x1AB in a two-byte entry gives "0x01AB".
    // Hexadecimal wins over the signed setting.
    std::snprintf(text, sizeof text, "0x%.*X", 2 * bytes, masked);
  } else if (symbol.signedVal && (masked & (mask ^ (mask >> 1)))) {
    std::snprintf(text, sizeof text, "-%u", mask - masked + 1);
  } else {
    std::snprintf(text, sizeof text, "%u", masked);
  }
  out = text;
}

void DbuLogKeeper::RegisterWindowsInGui() {
  if (IfUsingModeIsGUI())
    RegisterWindows();
}

// Does the work that OnClockChanged put off while a log window exists. The flag is taken down
// under the lock, so one request clears the data once, and a call without a request does nothing.
void DbuLogKeeper::ApplyPendingReset() {
  KeeperLock lock(*this);
  if (!pendingReset_)
    return;
  pendingReset_ = false;
  ResetSummary();
  Clear();
}

bool DbuLogKeeper::IsChanged() {
  KeeperLock lock(*this);
  return changed_;
}

void DbuLogKeeper::ClearChanged() {
  KeeperLock lock(*this);
  changed_ = false;
}

bool DbuLogKeeper::IsRecordsChanged() {
  KeeperLock lock(*this);
  return recordsChanged_;
}

void DbuLogKeeper::ClearRecordsChanged() {
  KeeperLock lock(*this);
  recordsChanged_ = false;
}

void DbuLogKeeper::SetLogEnabled(bool on) { SwitchLogClient(logClient_.get(), on); }
bool DbuLogKeeper::IsLogEnabled() const { return IsLogClientOn(logClient_.get()); }
void DbuLogKeeper::SetSumEnabled(bool on) { SwitchLogClient(sumClient_.get(), on); }
bool DbuLogKeeper::IsSumEnabled() const { return IsLogClientOn(sumClient_.get()); }

void DbuLogKeeper::SetGraphEnabled(bool on) {
  if (!graphClient_)
    return;
  // Only a real switch marks the entries as changed; asking for the present state leaves changed_
  // alone. The lock ends before the client is called.
  if (on != graphClient_->IsActive()) {
    KeeperLock lock(*this);
    changed_ = true;
  }
  graphClient_->Enable(on);
}

bool DbuLogKeeper::IsGraphEnabled() const { return IsLogClientOn(graphClient_.get()); }

// A double-click in a log window comes here: the source first, the disassembly beside it or
// in its place.
void DbuLogKeeper::NavigateToAddress(uint32_t address) {
  const DkLocation location(MakeZoneFromKind(1, address), address);
  // The source is tried first because its result is an argument of the disassembly call: the flag
  // is true when no source could be shown.
  NavigateDisassembly(location, !NavigateToSource(location));
}

void DbuLogKeeper::UnshowNavigation() {
  UnshowSourceNavigation();
  UnshowDisassemblyNavigation();
}

uint32_t DbuLogKeeper::GetLastEntryIndex() {
  KeeperLock lock(*this);
  // Returns 0 for no entries as well as for a single one, so the result alone does not prove that
  // entry 0 exists.
  return entryRecordIndexes_.size() <= 1 ? 0 : static_cast<uint32_t>(entryRecordIndexes_.size() - 1);
}

// Takes no lock: the caller must hold the keeper lock for as long as it uses the pointer, since
// SetEntryCount can move the rings.
const RingBuffer<uint64_t>* DbuLogKeeper::EntryRing(uint32_t entry) const {
  return entry < entryRecordIndexes_.size() ? &entryRecordIndexes_[entry] : nullptr;
}

size_t DbuLogKeeper::GetEntryQueueSize(uint32_t entry) {
  KeeperLock lock(*this);
  const RingBuffer<uint64_t>* ring = EntryRing(entry);
  return ring ? ring->Size() : 0;
}

bool DbuLogKeeper::GetEntryQueueItem(uint32_t entry, size_t i, uint64_t& out) {
  KeeperLock lock(*this);
  const RingBuffer<uint64_t>* ring = EntryRing(entry);
  if (!ring || i >= ring->Size())
    return false;
  out = (*ring)[i];
  return true;
}

// The return value tells whether the entry has extremes. The hasValue field in out keeps what the
// caller had put there, while the other fields are overwritten.
bool DbuLogKeeper::GetEntrySummary(uint32_t entry, EntryExtremes& out) {
  KeeperLock lock(*this);
  if (!IsEntryValid(entry) || entry >= extremes_.size())
    return false;
  const bool hasValue = out.hasValue;
  out = extremes_[entry];
  out.hasValue = hasValue;
  return extremes_[entry].hasValue;
}

bool DbuLogKeeper::GetEntryGraphLimits(uint32_t entry, EntryGraphLimits& out) {
  if (keepValueStats_) {
    KeeperLock lock(*this);
    if (IsEntryValid(entry) && entry < graphLimits_.size()) {
      out.lower = graphLimits_[entry].lower;
      out.upper = graphLimits_[entry].upper;
      return graphLimits_[entry].set;
    }
  }
  // Without statistics or a valid entry the limits come back as 0 and 0 with false, so out is set
  // on every path.
  out.lower = out.upper = 0;
  return false;
}

// The statistics are resized along with the rings, which lets ClearEntry check the ring count
// alone before it indexes all three. Shrinking discards the data of the entries cut off.
void DbuLogKeeper::SetEntryCount(uint32_t count) {
  KeeperLock lock(*this);
  entryRecordIndexes_.resize(count);
  if (keepValueStats_) {
    graphLimits_.resize(count);
    extremes_.resize(count);
  }
}

void DbuLogKeeper::AppendEntryRecordIndex(uint32_t entry, uint64_t absolute) {
  KeeperLock lock(*this);
  if (entry < entryRecordIndexes_.size())
    entryRecordIndexes_[entry].PushBack(absolute);
}

void DbuLogKeeper::ClearEntry(uint32_t entry) {
  KeeperLock lock(*this);
  if (entry >= entryRecordIndexes_.size())
    return;
  entryRecordIndexes_[entry].Clear();
  if (keepValueStats_) {
    graphLimits_[entry] = EntryGraphLimits{};
    extremes_[entry] = EntryExtremes{};
  }
}

void DbuLogKeeper::ClearLog() {
  KeeperLock lock(*this);
  for (RingBuffer<uint64_t>& ring : entryRecordIndexes_)
    ring.Clear();
  if (keepValueStats_) {
    for (EntryGraphLimits& limits : graphLimits_)
      limits = EntryGraphLimits{};
    // The times of the extremes stay.
    for (EntryExtremes& extremes : extremes_) {
      extremes.hasValue = false;
      extremes.smallest = extremes.largest = 0;
    }
  }
  ClearHook();
  // The queues are emptied but their keys stay, so AddMark goes on working after a clear without
  // another AddMarkQueue.
  for (auto& [key, queue] : markQueues_)
    queue.Clear();
}

void DbuLogKeeper::DropEntryIndexes(uint64_t count) {
  KeeperLock lock(*this);
  // Ring values are absolute record numbers, so they need no renumbering when old records go. With
  // 100 dropped before and a count of 20, the limit becomes 120 and a ring of 90, 115, 120, 130
  // keeps 120 and 130.
  droppedCount_ += count;
  for (RingBuffer<uint64_t>& ring : entryRecordIndexes_) {
    size_t below = 0;
    // Stops at the first index that is kept, which relies on each ring being in ascending order.
    while (below < ring.Size() && ring[below] < droppedCount_)
      ++below;
    ring.Erase(0, below);
  }
}

// A queue reserves nothing until its first mark: most entries of a log never get one.
void DbuLogKeeper::AddMarkQueue(uint32_t key) {
  KeeperLock lock(*this);
  // A key that already has a queue keeps it together with its marks.
  markQueues_.try_emplace(key);
}

void DbuLogKeeper::RemoveMarkQueue(uint32_t key) {
  KeeperLock lock(*this);
  markQueues_.erase(key);
}

void DbuLogKeeper::AddMark(uint32_t key, const EntryMark& mark) {
  KeeperLock lock(*this);
  auto queue = markQueues_.find(key);
  // A mark for a key without a queue is dropped silently; AddMarkQueue must come first.
  if (queue != markQueues_.end())
    queue->second.PushBack(mark);
}

void DbuLogKeeper::TrimMarkQueues(uint64_t time) {
  KeeperLock lock(*this);
  for (auto& [key, queue] : markQueues_) {
    // For marks at 10, 20 and 30 and a time of 25, first is 2 and one mark is erased: 20 stays as
    // the state in force at 25.
    const size_t first = FirstMarkNotBelow(queue, time);
    if (first > 1)
      queue.Erase(0, first - 1);
  }
}

void DbuLogKeeper::CollectMarks(MarkRequest& request) {
  KeeperLock lock(*this);
  // Cleared before the checks, so an unknown key, an empty queue or a reversed window yields an
  // empty list; start is then left as it was.
  request.marks->clear();
  auto found = markQueues_.find(request.key);
  if (found == markQueues_.end() || found->second.Empty() || request.from > request.to)
    return;
  const RingBuffer<EntryMark>& queue = found->second;
  // For marks at 10, 20, 30 and 40 and a window of 20 to 25, the search gives 1 and the step back
  // 0. The loop then collects 10, 20 and 30, stopping after the first mark past the window.
  size_t start = FirstMarkNotBelow(queue, request.from);
  if (start > 0)
    --start;
  request.start = start;
  for (size_t i = start; i < queue.Size(); ++i) {
    request.marks->push_back(queue[i]);
    if (queue[i].timeStamp > request.to)
      break;
  }
}

void DbuLogKeeper::OnClockChanged() {
  // With a log window the clearing is left to ApplyPendingReset and a full refresh is asked for;
  // otherwise the data is cleared at once. The new clock is published either way.
  if (HasLogWindow()) {
    pendingReset_ = true;
    AskRefresh(true);
  } else {
    KeeperLock lock(*this);
    ResetSummary();
    Clear();
  }
  PublishClock();
}

void DbuLogKeeper::PublishClock() {
  if (!timelineService_ || !IfUsingModeIsEclipse())
    return;
  uint64_t clock = GetCpuClock();
  std::string text = "CPU Clock";
  timelineService_->SendCpuClockChanged(clock, text, false);
}

void DbuLogKeeper::PublishRecords(uint64_t first, uint64_t last) {
  const std::string wildcard = GetTimelineWildcard();
  if (!timelineService_ || wildcard.empty() || !IsGraphEnabled())
    return;
  DbuTimelineDataAvailableNotification notification{wildcard, first, last, false};
  std::string text;
  timelineService_->SendDataAvailable(notification, text, false);
}

void DbuLogKeeper::AskRefresh(bool full) {
  const int wanted = full ? 2 : 1;
  int seen = refreshWanted_.load();
  // Raises the request but never lowers it: a normal request leaves a waiting full one at 2. A
  // failed exchange reloads seen, so the loop ends once another thread has asked for as much.
  while (seen < wanted && !refreshWanted_.compare_exchange_weak(seen, wanted)) {
  }
}

void DbuLogKeeper::RunAskedRefresh() {
  // The request is taken before the windows are refreshed, so one that arrives during the refresh
  // stays for the next run.
  const int wanted = refreshWanted_.exchange(0);
  if (wanted != 0)
    RefreshWindows(wanted == 2);
}
