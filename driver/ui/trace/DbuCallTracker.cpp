// Calls and returns from the kinds of the executed instructions.
#include "driver/ui/trace/DbuCallTracker.h"

#include "driver/ui/profiling/DbuInstructionCounts.h"
#include "driver/ui/profiling/DbuProfiling.h"

#include <atomic>

namespace {

// Feed walks a trace fragment, adds up its time and turns each located instruction into call,
// return, interrupt and function events with their nesting depth. Whether an instruction calls or
// returns is asked of the source once and then kept by address in FlowKindCache. Depth, time and
// pending calls live in the tracker, so fragments of one trace must be fed in order.
// ForgetFlowKinds only raises a counter, and each tracker clears its own cache at its next Feed.
constexpr uint8_t kUnknownKind = 0x0F;
// A cache byte holds two answers, the flow kind in the low half and the interrupt entry in the
// high half. Each half has all bits set while unknown, so a fresh 0xFF means neither has been
// asked.
constexpr uint8_t kUnknownFlag = 0xF0;
constexpr uint8_t kInterruptEntryBit = 0x10;
// The top bit of a step's delta is not part of the time.
constexpr uint32_t kTimeBits = 0x7FFFFFFFu;

std::atomic<uint64_t> downloadsSeen{0};

}  // namespace

CallTracker& MainCallTracker() {
  // Lives as long as the module: the worker of a trace may run until its end.
  static CallTracker* tracker = new CallTracker;
  return *tracker;
}

FlowKindCache::FlowKindCache() { Clear(); }

void FlowKindCache::Clear() {
  pages_.clear();
  lastEnd_ = kPageSize;
  // Seeding the first page keeps last_ valid from the start, so Slot can use its shortcut without
  // a null check.
  last_ = &pages_.emplace(kPageSize, Page(kPageSize, 0xFF)).first->second;
}

uint8_t& FlowKindCache::Slot(uint32_t address) {
  // Pages are keyed by their end address, in 64 bits because the end of the topmost page does not
  // fit in 32. Neighbouring instructions mostly share a page and skip the lookup.
  const uint64_t end = (uint64_t(address) / kPageSize + 1) * kPageSize;
  if (end != lastEnd_) {
    auto found = pages_.find(end);
    if (found == pages_.end())
      found = pages_.emplace(end, Page(kPageSize, 0xFF)).first;
    lastEnd_ = end;
    last_ = &found->second;
  }
  return (*last_)[address % kPageSize];
}

int32_t FlowKindCache::GetCachedFlowKind(uint32_t address, int32_t zone, int32_t rowIndex, TraceFlowSource& source,
                                         bool& interruptEntry) {
  uint8_t& slot = Slot(address);
  int32_t kind = slot & kUnknownKind;
  const DkLocation location(zone, address);
  if (kind == kUnknownKind) {
    // Kind 0 is a call, 1 a return, and 2 stands for an ordinary instruction. A failed or
    // uncacheable answer leaves the slot unknown, so the source is asked again next time.
    kind = 2;
    bool cacheable = true;
    // An instruction that cannot be classified is an ordinary one, this time.
    if (source.GetRowFlowKind(rowIndex, location, kind, cacheable) != 0)
      kind = 2;
    else if (cacheable)
      slot = static_cast<uint8_t>((slot & ~kUnknownKind) | (kind & kUnknownKind));
  }
  // Asked apart from the kind. A call that is no interrupt entry takes its slot from 0xFF to 0xF0
  // and then to 0x00; an entry ends at 0x10.
  if ((slot & kUnknownFlag) == kUnknownFlag)
    slot = static_cast<uint8_t>((slot & kUnknownKind) | (source.IsInterruptEntry(location) ? kInterruptEntryBit : 0));
  interruptEntry = (slot & kInterruptEntryBit) != 0;
  return kind;
}

void CallTracker::Feed(const DbuTraceDataProviderFragment& fragment, std::vector<CallEvent>& events,
                       TraceFlowSource& source, InstructionCountStore* counts) {
  if (const uint64_t downloads = downloadsSeen.load(); downloads != downloads_) {
    flowKinds_.Clear();
    downloads_ = downloads;
  }
  uint64_t time = lastTime_;
  // A fragment that continues the previous one keeps its time, depth and pending call or return; a
  // new trace starts from its own cycles at depth 0.
  if (fragment.continuation == 0) {
    time = fragment.startCycles;
    depth_ = 0;
    pendingCall_ = pendingReturn_ = false;
  }
  events.reserve(events.size() + fragment.steps.size());
  for (size_t i = 0; i < fragment.steps.size(); ++i) {
    const DbuTraceStep& step = fragment.steps[i];
    // Added before the location check, so steps without an address still move the time on.
    time += step.delta & kTimeBits;
    if (!step.HasLocation())
      continue;
    TrackCallsAtRow(step.address, time, static_cast<int32_t>(i), source, events);
    if (counts)
      counts->Count(step.address);
  }
  lastTime_ = time;
}

void CallTracker::TrackCallsAtRow(uint32_t address, uint64_t time, int32_t rowIndex, TraceFlowSource& source,
                                  std::vector<CallEvent>& events) {
  const auto add = [&](CallEvent::Kind kind) { events.push_back({time, address, depth_, kind, rowIndex}); };
  // A call is recorded at the next located row, where the callee's address is known. From depth 0,
  // a call in row 10 gives a Call event at row 11 with depth 1; a return in row 20 is recorded
  // there at depth 0, and row 21 is the Resumption.
  if (pendingCall_) {
    ++depth_;
    add(CallEvent::Call);
    pendingCall_ = false;
  }
  if (pendingReturn_) {
    add(CallEvent::Resumption);
    pendingReturn_ = false;
  }
  bool interruptEntry = false;
  const int32_t kind = flowKinds_.GetCachedFlowKind(address, zone_, rowIndex, source, interruptEntry);
  if (interruptEntry) {
    ++depth_;
    add(CallEvent::InterruptEntry);
  }
  // This event carries the function's order number in the place where the others have the address.
  if (const ProfiledFunction* function = FindFunctionAtAddress(address))
    events.push_back({time, static_cast<uint32_t>(function->order), depth_, CallEvent::FunctionReached, rowIndex});
  if (kind == 0) {
    pendingCall_ = true;
  } else if (kind == 1) {
    // Depth may fall below 0 when the trace began inside a function.
    --depth_;
    add(CallEvent::Return);
    pendingReturn_ = true;
  }
}

void ForgetFlowKinds() { ++downloadsSeen; }
