// The call analysis of the main trace: each fragment's rows, read once before the
// fragment is filed, become the calls, returns, interrupt entries and resumptions
// that the function-trace list shows. A row's kind of instruction and whether its
// address is an interrupt entry are asked of the trace's source once per address
// and kept until the next download, which may put other code there.
#pragma once

#include "driver/framework/DkLocation.h"
#include "driver/ui/trace/DbuTraceFragment.h"

#include <cstdint>
#include <map>
#include <vector>

class InstructionCountStore;

// What the analysis asks of the source of a trace.
class TraceFlowSource {
public:
  // 0 when `kind` was found: 0 call, 1 return, 2 other. `cacheable` cleared when the
  // answer holds for this row only.
  virtual int16_t GetRowFlowKind(int32_t rowIndex, const DkLocation& location, int32_t& kind, bool& cacheable) = 0;
  virtual bool IsInterruptEntry(const DkLocation& location) = 0;

protected:
  ~TraceFlowSource() = default;
};

// One byte per code address, in pages of 4096: the low four bits the flow kind (15
// while unknown), bit 4 the interrupt-entry flag, the high four bits all set while
// the flag is unknown.
class FlowKindCache {
public:
  FlowKindCache();
  // The row's flow kind: the cached one, else the source's (kept when it may be).
  int32_t GetCachedFlowKind(uint32_t address, int32_t zone, int32_t rowIndex, TraceFlowSource& source,
                            bool& interruptEntry);
  void Clear();

private:
  static constexpr uint32_t kPageSize = 4096;
  using Page = std::vector<uint8_t>;
  uint8_t& Slot(uint32_t address);

  // Keyed by the page's end.
  std::map<uint64_t, Page> pages_;
  uint64_t lastEnd_ = kPageSize;
  Page* last_ = nullptr;
};

class CallTracker {
public:
  // Appends the fragment's events to `events`, in row order; counts each executed
  // address in `counts` when given. A known function's start gives a "function
  // reached" event naming the function by its number in the profiling table.
  void Feed(const DbuTraceDataProviderFragment& fragment, std::vector<CallEvent>& events, TraceFlowSource& source,
            InstructionCountStore* counts = nullptr);
  void SetZone(int32_t zone) { zone_ = zone; }
  int16_t Depth() const { return depth_; }

private:
  void TrackCallsAtRow(uint32_t address, uint64_t time, int32_t rowIndex, TraceFlowSource& source,
                       std::vector<CallEvent>& events);

  int16_t depth_ = 0;
  bool pendingCall_ = false;
  bool pendingReturn_ = false;
  uint64_t lastTime_ = 0;
  int32_t zone_ = 0;
  FlowKindCache flowKinds_;
  // The downloads this tracker's cache has seen (ForgetFlowKinds).
  uint64_t downloads_ = 0;
};

// The main trace's tracker (DbuTraceFeed.h feeds it).
CallTracker& MainCallTracker();
// A download happened: every tracker asks its source again, from its next fragment
// on. Any thread; the cache itself is touched only by the thread that feeds.
void ForgetFlowKinds();
