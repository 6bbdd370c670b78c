// Setting, clearing and checking low-level breakpoints, and delivering their hits.
#include "driver/sim/driver/TduBreakpoint.h"

#include "driver/sim/driver/TduDriverServices.h"
#include "driver/ui/breakpoints/DbpLowLevelBreaks.h"

#include <mutex>

// Keeps breakpoints in three categories, each with its registered kinds and an address table, and
// turns matching accesses into events. A kind must be registered before a breakpoint of that kind
// can be added. The fetch and data checks look an address up and hand the kinds found to Dispatch,
// which acts at once or queues the hit. FlushHits later delivers the queue to the registry and
// takes its verdict.
std::string TduBreakKindText(uint32_t kind) {
  static const char* const kTexts[] = {"Fetch",     "Read",       "Write",         "Read/Write",
                                       "Read Immediate", "Write Immediate", "TraceStart", "TraceStop",
                                       "Data Log Read",  "Data Log Write",  "Data Log Read/Write"};
  return kind < std::size(kTexts) ? kTexts[kind] : "<unknown>";
}

int TduBreakpoint::Register(Category& category, uint32_t kind, bool immediate) {
  // The kind is a bit number in a 32-bit mask, so kind 3 sets 0x8; shifting by 32 or more would be
  // undefined.
  if (kind > 31)
    return -1;
  category.registered |= 1u << kind;
  category.registrations.emplace_back(kind, immediate);
  return 0;
}

// Every category that registered the record's kind sees each of the count locations;
// with no such category the record is refused.
template <typename PerLocation>
int TduBreakpoint::ForEachLocation(const TduBreakRecord& record, uint64_t count, PerLocation perLocation) {
  if (record.kind > 31)
    return -1;
  // Stays -1 until some category knows the kind.
  int result = -1;
  for (size_t i = 0; i < 3; ++i) {
    Category& category = *Categories(i);
    if ((category.registered & (1u << record.kind)) == 0)
      continue;
    result = 0;
    TdLocation location = record.location;
    // A count of 3 from address 0x100 visits 0x100, 0x101 and 0x102.
    for (uint64_t n = 0; n < count; ++n, ++location.address)
      if (!perLocation(category, location))
        return -1;
  }
  return result;
}

int TduBreakpoint::Add(const TduBreakRecord& record, uint64_t count) {
  return ForEachLocation(record, count, [&](Category& category, const TdLocation& location) {
    if (category.addresses.AddKind(location, record.kind) != 0)
      return false;
    // Counts placed address and kind pairs, so the checks can skip the lookup while it is zero.
    ++category.count;
    // The fetch watch mirrors the fetch category's addresses, so Add and Remove must change both
    // together.
    if (&category == &fetch_)
      fetchWatch_.Add(static_cast<uint32_t>(location.address));
    return true;
  });
}

int TduBreakpoint::Remove(const TduBreakRecord& record, uint64_t count) {
  return ForEachLocation(record, count, [&](Category& category, const TdLocation& location) {
    if (category.addresses.RemoveKind(location, record.kind) != 0)
      return false;
    --category.count;
    if (&category == &fetch_)
      fetchWatch_.Remove(static_cast<uint32_t>(location.address));
    return true;
  });
}

int TduBreakpoint::Dispatch(const Category& category, const TdLocation& location, uint32_t kinds) {
  bool matched = false;
  TduBreakEvent event;
  event.location = location;
  for (const auto& [kind, immediate] : category.registrations) {
    // The mask may hold several kinds: 0x5 serves the registrations of kinds 0 and 2.
    if ((kinds & (1u << kind)) == 0)
      continue;
    matched = true;
    event.kind = kind;
    // The two trace kinds just switch the trace and raise no event, yet still count as matched.
    if (kind == TduBreakTraceStart) {
      if (trace_)
        trace_->Resume();
    } else if (kind == TduBreakTraceStop) {
      if (trace_)
        trace_->Pause();
    } else if (immediate) {
      // The handler runs in the middle of the access, with the target marked stopped.
      driver_.EndExecution(0);
      {
        // The inner scope releases the lock before the target is marked running again.
        std::lock_guard<std::recursive_mutex> lock(TargetLock());
        registry_.DispatchBreak(event);
      }
      driver_.BeginExecution();
    } else {
      pendingHits_.push_back(event);
    }
  }
  return matched ? 0 : -1;
}

int TduBreakpoint::CheckFetch(const TdLocation& location) {
  uint32_t kinds = 0;
  if (fetch_.count == 0 || !fetch_.addresses.Lookup(location, kinds))
    return 0;
  return Dispatch(fetch_, location, kinds);
}

void TduBreakpoint::CheckData(const Category& category, const TdLocation& location, uint32_t bits) {
  if (category.count == 0)
    return;
  TdLocation byte = location;
  // Tests each whole byte, so a 16-bit access at 0x100 checks 0x100 and 0x101 and may raise a hit
  // for both.
  for (uint32_t i = 0; i < bits / 8; ++i, ++byte.address) {
    uint32_t kinds = 0;
    if (category.addresses.Lookup(byte, kinds)) {
      dataHit_ = true;
      Dispatch(category, byte, kinds);
    }
  }
}

void TduBreakpoint::FlushHits(TduBreakVerdict& verdict, int& pendingSystemBreaks) {
  std::lock_guard<std::recursive_mutex> lock(TargetLock());
  registry_.ResetForStop();
  for (const TduBreakEvent& hit : pendingHits_)
    registry_.DispatchBreak(hit);
  // Read after the queued hits are dispatched, so that they can count in it.
  verdict.verdict = registry_.GetVerdict();
  // Verdict 2 gives stop code 2; every other verdict gives 0.
  verdict.stopCode = verdict.verdict == 2 ? 2 : 0;
  pendingSystemBreaks = registry_.GetHitSystemBreakCount();
  pendingHits_.clear();
  dataHit_ = false;
}
