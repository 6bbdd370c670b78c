// The interrupt log keeper: merging fragments, nesting levels, summaries, names, settings
// and the process-wide keeper.
#include "driver/ui/logs/DbuInterruptLogKeeper.h"

#include "driver/framework/DbuNameTables.h"
#include "driver/framework/DbuResources.h"
#include "driver/framework/MessageFormat.h"
#include "driver/ui/loadtime/DbuFeatureManagers.h"
#include "driver/ui/logs/DbuInterruptLogChannel.h"
#include "driver/ui/logs/DbuInterruptLogWindow.h"
#include "driver/ui/logs/PartitionPoint.h"
#include "platform/orvikcore/IfPersistentStorage.h"

#include <memory>

namespace {

// Takes in fragments of interrupt records and derives nesting levels, marks and per-interrupt
// summaries from them as they are merged. Nesting depends on the records arriving in order,
// because one depth counter runs across all interrupts. The tables for names, summaries and
// occurrence share the interrupt number as index and are read under the keeper lock, while
// channels are published after it is released. The keeper itself lives in a process-wide slot,
// through which the free functions at the end reach it.
constexpr char kInterruptLogFeature[] = "INTERRUPT_LOGS";
constexpr char kInterruptLogSection[] = "InterruptLog";
constexpr uint8_t kDeepestNesting = 20;
// The last entry of the name table, and what an id with all its low ten bits set gives under the
// mask.
constexpr uint32_t kUnknownInterrupt = 1023;
constexpr int32_t kLargestSumSortOrder = 15;

bool InterruptLogsActive() {
  DbuFeatureManager* manager = FindFeatureManager(kInterruptLogFeature);
  return manager && manager->IsActive();
}

uint8_t StatusOf(const DbuInterruptLog& record) { return record.flag & kInterruptStatusMask; }

}  // namespace

DbuInterruptLogKeeper::DbuInterruptLogKeeper() {
  // Each entry gets a name made from its number, so that a record can be shown before the driver
  // has named its interrupt.
  for (uint32_t n = 0; n < kInterruptCount; ++n)
    names_[n].text = (MessageFormat(25778) % n).Str();
  logClient_ = std::make_unique<DbuFeatureClient>(kInterruptLogFeature, "INT_LOG", LoadResourceString(25814));
  sumClient_ = std::make_unique<DbuFeatureClient>(kInterruptLogFeature, "INT_SUM", LoadResourceString(25815));
  graphClient_ = std::make_unique<DbuFeatureClient>(kInterruptLogFeature, "INT_GRAPH", LoadResourceString(25816));
  keepValueStats_ = false;
  SetEntryCount(kInterruptCount);
  ResetSummary();
  LoadSettings();
}

// Stopped here and not left to the base class: once this destructor is done, the tables and
// overrides that merging uses are gone.
DbuInterruptLogKeeper::~DbuInterruptLogKeeper() { StopBackgroundUpdater(); }

bool DbuInterruptLogKeeper::GetEntryName(uint32_t entry, std::string& out) {
  KeeperLock lock(*this);
  // An interrupt without a record since the last reset has no entry, even when it is defined and
  // named.
  if (entry >= kInterruptCount || occurred_[entry] == 0)
    return false;
  out = names_[entry].text;
  return true;
}

bool DbuInterruptLogKeeper::GetEntryInfo(uint32_t entry, DataLogSymbol& out) {
  KeeperLock lock(*this);
  if (entry >= kInterruptCount || occurred_[entry] == 0)
    return false;
  out.text = names_[entry].text;
  out.data = names_[entry].value;
  return true;
}

void DbuInterruptLogKeeper::ResetSummary() {
  {
    KeeperLock lock(*this);
    for (InterruptSummary& summary : summaries_) {
      // Whether an interrupt is defined comes from the driver and not from the records, so it
      // outlives the reset; the other fields return to their starting values, the minimums to
      // unknown.
      const bool defined = summary.defined;
      summary = InterruptSummary{};
      summary.defined = defined;
    }
  }
  // The summary window shows the reset at the next refresh.
  AskRefresh(false);
}

void DbuInterruptLogKeeper::RegisterWindows() { RegisterInterruptLogWindows(); }

bool DbuInterruptLogKeeper::HasLogWindow() { return GetInterruptLogWindow() != nullptr; }

void DbuInterruptLogKeeper::RefreshWindows(bool full) {
  if (DbuInterruptLogWindowProvider* window = GetInterruptLogWindow()) {
    if (full)
      window->FullUpdate(-1);
    else
      window->UpdateRows();
  }
  if (IfFlatListWindowProvider* summary = GetInterruptSumWindow()) {
    if (full)
      summary->FullUpdate(-1);
    else
      summary->NormalUpdate(-1);
  }
}

void DbuInterruptLogKeeper::SaveSettings() {
  IfPersistentStorage* storage = IfPersistentStorage::Open("Debug");
  if (!storage)
    return;
  // Emptied first, so that the section holds just what is written below.
  storage->DeleteSection(kInterruptLogSection);
  StoreCommonSettings(storage, kInterruptLogSection);
  storage->WriteNumber(kInterruptLogSection, "SumSortOrder", sumSortOrder_);
}

void DbuInterruptLogKeeper::LoadSettings() {
  IfPersistentStorage* storage = IfPersistentStorage::Open("Debug");
  if (!storage)
    return;
  LoadCommonSettings(storage, kInterruptLogSection);
  int64_t order = 0;
  // A missing or out-of-range order leaves the current one: 15 is taken, 16 is not.
  if (storage->ReadNumber(kInterruptLogSection, "SumSortOrder", order) && order >= 0 && order <= kLargestSumSortOrder)
    sumSortOrder_ = static_cast<int32_t>(order);
}

// The caller holds the keeper lock and publishes the channel afterwards, if the result is true.
// For an id outside 0 to 1023 nothing is changed.
bool DbuInterruptLogKeeper::DefineInterrupt(const IdText& name) {
  if (name.id < 0 || static_cast<uint32_t>(name.id) >= kInterruptCount)
    return false;
  summaries_[name.id].defined = true;
  names_[name.id] = name;
  AddMarkQueue(static_cast<uint32_t>(name.id));
  return true;
}

// The channels are announced after the keeper lock is released: the front end may ask
// for their records at once.
void DbuInterruptLogKeeper::OnKernelEvent7() {
  std::vector<IdText> interrupts;
  DriverGetAllInterrupts(interrupts);
  std::vector<IdText> defined;
  {
    KeeperLock lock(*this);
    for (const IdText& name : interrupts) {
      if (DefineInterrupt(name))
        defined.push_back(name);
    }
    // Done after the driver's names are stored, so entry 1023 reads "<unknown>" even if the driver
    // named it.
    names_[kUnknownInterrupt].id = kUnknownInterrupt;
    names_[kUnknownInterrupt].text = "<unknown>";
  }
  for (const IdText& name : defined)
    PublishInterruptDescriptor(static_cast<uint32_t>(name.id), name);
}

void DbuInterruptLogKeeper::SetInterruptName(const IdText& name) {
  // Carries the result out of the locked block, so that the channel is published without the lock.
  bool defined = false;
  {
    KeeperLock lock(*this);
    defined = DefineInterrupt(name);
  }
  if (defined)
    PublishInterruptDescriptor(static_cast<uint32_t>(name.id), name);
}

std::string DbuInterruptLogKeeper::GetTimelineWildcard() { return GetTimelineLogWildcard(DbuTimelineLog::Interrupt); }

bool DbuInterruptLogKeeper::MatchesEntry(uint32_t entry, const DbuInterruptLog& record) {
  const uint8_t status = StatusOf(record);
  return record.id == entry && (status == kInterruptEnter || status == kInterruptLeave);
}

std::string DbuInterruptLogKeeper::GetInterruptName(uint32_t n) {
  KeeperLock lock(*this);
  // The mask wraps a number outside the table instead of reading past it: 1025 gives the name of
  // interrupt 1.
  return names_[n & kInterruptNumberMask].text;
}

bool DbuInterruptLogKeeper::IsInterruptDefined(uint32_t n) {
  KeeperLock lock(*this);
  return summaries_[n & kInterruptNumberMask].defined;
}

InterruptSummary DbuInterruptLogKeeper::GetSummary(uint32_t n) {
  KeeperLock lock(*this);
  return summaries_[n & kInterruptNumberMask];
}

std::vector<uint32_t> DbuInterruptLogKeeper::GetOccurredInterrupts() {
  KeeperLock lock(*this);
  return occurredInterrupts_;
}

// The interrupt's ring holds every kept enter and leave of it in order, so the walk back
// sees the same candidates as a walk over all rows above.
bool DbuInterruptLogKeeper::FindEnterOfLeave(uint32_t row, const DbuInterruptLog*& enter) {
  // This lock ends with the call, but enter points into the kept records. A caller must hold the
  // keeper lock itself until it is done with the pointer.
  KeeperLock lock(*this);
  const DbuInterruptLog* leave = nullptr;
  if (!holder_.GetRecordAt(row, leave))
    return false;
  // The ring stores absolute indexes, which dropping does not change: with 500 as the first kept
  // index, row 20 is record 520.
  const uint64_t absolute = holder_.GetFirstIndex() + row;
  const RingBuffer<uint64_t>& ring = entryRecordIndexes_[leave->id & kInterruptNumberMask];
  // Counts the ring's entries before the leave. With indexes 3, 7, 9 and the leave at 9, low is 2
  // and the walk back starts at 7.
  const size_t low = PartitionPoint(ring.Size(), [&](uint64_t i) { return ring[i] < absolute; });
  for (size_t i = low; i-- > 0;) {
    const DbuInterruptLog* candidate = nullptr;
    // This record has been dropped, and those further back in the ring are older still, so the
    // search can end.
    if (!holder_.FindRecord(ring[i], candidate))
      return false;
    // The level tells nested runs of one interrupt apart: after enter 1, enter 2, leave 2, leave
    // 1, the last leave passes over the enter at level 2.
    if (candidate->id == (leave->id & kInterruptNumberMask) && StatusOf(*candidate) == kInterruptEnter &&
        candidate->level == leave->level) {
      enter = candidate;
      return true;
    }
  }
  return false;
}

std::string DbuInterruptLogKeeper::StatusName(uint8_t flag) {
  return std::string(kInterruptLogStateNames[flag & kInterruptStatusMask]);
}

bool DbuInterruptLogKeeper::MergeFragment(DbuLogFragment& fragment) {
  // While the feature is not active a fragment is neither counted nor kept, and the nesting depth
  // stays as it was.
  if (!InterruptLogsActive())
    return false;
  // Records are kept for the log window and the graph; the summary counts them anyway.
  const bool keeping = IsLogEnabled() || IsGraphEnabled();
  // The absolute index that the fragment's first record gets once it is added, so it must be read
  // before that. With an end index of 1000 the third record becomes 1002.
  const uint64_t base = holder_.GetEndIndex();
  for (uint32_t i = 0; i < fragment.count; ++i)
    MergeRecord(fragment.records[i], base + i, keeping);
  return keeping;
}

void DbuInterruptLogKeeper::MergeRecord(DbuInterruptLog& record, uint64_t absolute, bool keeping) {
  // An overflow record is only counted. Its other fields mean nothing, so neither the depth nor a
  // summary may change by it.
  if (record.flag & kInterruptOverflow) {
    ++flaggedCount_;
    return;
  }
  const uint32_t n = record.id & kInterruptNumberMask;
  const bool exact = (record.flag & kInterruptExactTime) != 0;
  if (!exact)
    ++approxCount_;
  // A record of any status counts as an occurrence, and the list keeps the order of the first
  // ones.
  if (occurred_[n] == 0) {
    occurred_[n] = 1;
    occurredInterrupts_.push_back(n);
    changed_ = true;
  }
  const uint8_t status = StatusOf(record);
  if (status == kInterruptEnter) {
    // The depth stops at 20, so a handler entered beyond that gets level 20 as well.
    if (depth_ < kDeepestNesting)
      ++depth_;
    record.level = depth_;
  } else if (status == kInterruptLeave) {
    // A leave at depth 0 has no enter that was seen. Taking the depth as 1 gives it level 1 and
    // keeps the unsigned counter from wrapping below zero.
    if (depth_ == 0)
      depth_ = 1;
    // Written before the depth goes down, so a leave gets the level of its enter: enter 1, enter
    // 2, leave 2, leave 1. FindEnterOfLeave relies on this.
    record.level = depth_;
    --depth_;
  } else {
    record.level = depth_;
  }
  if (status != kInterruptEnter && status != kInterruptLeave)
    return;
  const bool enter = status == kInterruptEnter;
  // Marks serve the log window's neighbour, the timeline: only made while records are kept.
  if (keeping) {
    EntryMark mark;
    mark.timeStamp = record.timeStamp;
    mark.value = enter ? 1 : 0;
    mark.exact = exact ? 1 : 0;
    if (enter) {
      mark.extra = 1;
      enterLevel_[n] = record.level;
    } else {
      // For a leave, extra tells whether its level is that of the interrupt's last marked enter.
      mark.extra = enterLevel_[n] == record.level ? 1 : 0;
    }
    AddMark(n, mark);
    // Feeds the ring that FindEnterOfLeave searches; other statuses have returned above and do not
    // get into it.
    AppendEntryRecordIndex(n, absolute);
  }
  InterruptSummary& summary = summaries_[n];
  if (enter) {
    ++summary.enterCount;
    // Saved before lastEnter is overwritten, because the interval runs from one enter to the next:
    // enters at 100 and 250 give 150.
    const uint64_t previous = summary.lastEnter;
    summary.lastEnter = record.timeStamp;
    if (summary.firstEnter == 0)
      summary.firstEnter = record.timeStamp;
    // The first enter has nothing before it, and an unknown previous time would yield a
    // meaningless difference.
    if (summary.enterCount > 1 && previous != kUnknownTime) {
      const uint64_t interval = record.timeStamp - previous;
      summary.maxInterval = std::max(summary.maxInterval, interval);
      summary.minInterval = std::min(summary.minInterval, interval);
    }
    return;
  }
  summary.lastLeave = record.timeStamp;
  // The duration runs from the interrupt's latest enter: entered at 250 and left at 400, it adds
  // 150 to the total.
  if (summary.lastEnter != kUnknownTime) {
    const uint64_t duration = record.timeStamp - summary.lastEnter;
    summary.totalDuration += duration;
    summary.maxDuration = std::max(summary.maxDuration, duration);
    summary.minDuration = std::min(summary.minDuration, duration);
  }
}

// Forgets which interrupts occurred, so the next record of each is listed anew. Names and the
// defined flags are not touched here.
void DbuInterruptLogKeeper::ResetHook() {
  occurredInterrupts_.clear();
  occurred_.fill(0);
  enterLevel_.fill(0);
  changed_ = true;
}

DbuKeeperSlot<DbuInterruptLogKeeper>& InterruptLogKeeperSlot() {
  // Made at the first call, which C++ guarantees to happen once even when several threads call
  // together.
  static DbuKeeperSlot<DbuInterruptLogKeeper> slot;
  return slot;
}

void CreateInterruptLogKeeper() {
  // Installed first, because the two calls below fetch the keeper back from the slot.
  InterruptLogKeeperSlot().Install(std::make_unique<DbuInterruptLogKeeper>());
  GetInterruptLogKeeper()->StartBackgroundUpdater();
  GetInterruptLogKeeper()->RegisterWindowsInGui();
}

void DestroyInterruptLogKeeper() {
  DbuInterruptLogKeeper* keeper = GetInterruptLogKeeper();
  if (!keeper)
    return;
  // The queue is emptied while the keeper still exists; after Release the pointer must not be
  // used.
  keeper->DrainQueue();
  InterruptLogKeeperSlot().Release();
}

void ResetInterruptLogKeeper() {
  if (DbuInterruptLogKeeper* keeper = GetInterruptLogKeeper())
    keeper->Reset();
}

DbuInterruptLogKeeper* GetInterruptLogKeeper() { return InterruptLogKeeperSlot().Get(); }

void QueueInterruptFragment(DbuInterruptLog* records, uint32_t count) {
  if (DbuInterruptLogKeeper* keeper = GetInterruptLogKeeper())
    keeper->QueueFragment(records, count);
  else
    delete[] records;
}

void SetInterruptName(const IdText& name) {
  // Without a keeper the name is dropped; OnKernelEvent7 of a later keeper asks the driver for all
  // names.
  if (DbuInterruptLogKeeper* keeper = GetInterruptLogKeeper())
    keeper->SetInterruptName(name);
}
