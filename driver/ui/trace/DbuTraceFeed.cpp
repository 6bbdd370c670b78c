// The trace feed: one fragment's analysis passed to each of its consumers.
#include "driver/ui/trace/DbuTraceFeed.h"

#include "driver/ui/logs/DbuCallStackLog.h"
#include "driver/ui/profiling/DbuCallsProfiling.h"
#include "driver/ui/profiling/DbuFlatProfiling.h"
#include "driver/ui/profiling/DbuProfiling.h"
#include "driver/ui/profiling/DbuProfilingManager.h"

#include <mutex>

namespace {

// Analyses one trace fragment and hands the result on, all under the profiling lock. The main call
// tracker comes first, because the call profilers and the call-stack log read the events it leaves
// in the caller's vector. The log's own lock is taken while the profiling lock is held, so code
// that needs both must take them in that order. One zone is set for the tracker and the log
// together, so both resolve addresses alike.
void FeedCallStackLog(DbuCallStackLog& log, bool continuation, const std::vector<CallEvent>& events) {
  std::lock_guard guard(log.Lock());
  // After a gap the stack logged so far no longer fits, so the log starts over before the new
  // events go in.
  if (!continuation)
    log.Clear();
  for (const CallEvent& event : events) {
    switch (event.kind) {
      case CallEvent::Call:
        log.OnCall(event.time, event.address, event.depth);
        break;
      case CallEvent::Return:
        log.OnReturn(event.time, event.address, event.depth);
        break;
      case CallEvent::InterruptEntry:
        log.OnInterrupt(event.time, event.address, event.depth);
        break;
      case CallEvent::FunctionReached:
        // For this kind the event's address field is used as a function id; an id without a
        // function leaves the log's current function as it was.
        if (const ProfiledFunction* function = FunctionById(event.address))
          log.SetCurrentFunction(event.time, event.address, function->keyName);
        break;
      // Resumptions (4) end up here and do not change the log.
      default:
        break;
    }
  }
}

}  // namespace

void FeedTraceFragment(const DbuTraceDataProviderFragment& fragment, std::vector<CallEvent>& events,
                       TraceFlowSource& source) {
  const bool continuation = fragment.continuation != 0;
  // Once per fragment: the function table, the counts and the live profilers.
  std::lock_guard guard(ProfilingLock());
  DbuProfilingManager* manager = DbuProfilingManager::IfExists();
  MainCallTracker().Feed(fragment, events, source, manager ? manager->GetTraceCountStore() : nullptr);
  if (IsTraceFlatSourceActive())
    CountFlatRows(fragment);
  if (IsTraceCallsSourceActive()) {
    // The restart must precede the events, so that they are timed from the fragment's base cycle
    // count.
    if (!continuation)
      RestartTraceCalls(fragment.startCycles);
    ProcessCallEvents(events);
  }
  if (DbuCallStackLog* log = DbuCallStackLog::IfActive())
    FeedCallStackLog(*log, continuation, events);
}

void SetCallAnalysisZone(int32_t zone) {
  MainCallTracker().SetZone(zone);
  // Any address inside a function resolves to that function's name and own address.
  DbuCallStackLog::Instance().SetContext(zone, [](uint32_t address) -> std::optional<CallStackSymbol> {
    if (const ProfiledFunction* function = FindFunctionContaining(address))
      return CallStackSymbol{function->keyName, function->address};
    return std::nullopt;
  });
}
