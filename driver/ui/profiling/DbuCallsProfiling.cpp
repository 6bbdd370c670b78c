// The "Trace (calls)" source: call tracking over the trace feed's events.
#include "driver/ui/profiling/DbuCallsProfiling.h"

#include "driver/ui/profiling/DbuProfiling.h"

#include <atomic>

namespace {

std::atomic<bool> callsActive{false};
// The depth of the return that closes the function on top of the call stack.
int32_t callDepthMarker = -1;

}  // namespace

void CreateFullProfilers() {
  std::vector<ProfiledFunction*> functions;
  ListProfiledFunctions(functions);
  for (ProfiledFunction* function : functions)
    RegisterProfiler(new DbuFullProfiler(*function));
  RestartCallStack();
}

bool SwitchTraceCallsSource(bool on) {
  std::lock_guard guard(ProfilingLock());
  if (on) {
    CreateFullProfilers();
    callDepthMarker = -1;
    callsActive = true;
    return true;
  }
  DeleteAllProfilers();
  callsActive = false;
  return false;
}

bool IsTraceCallsSourceActive() { return callsActive; }

void ResetCallDepthMarker() { callDepthMarker = -1; }

void RestartTraceCalls(uint64_t start) {
  UnwindCallStack();
  SetProfilingLast(start);
  callDepthMarker = -1;
}

int32_t EnterFunctionFromTrace(DbuFullProfiler* profiler, int32_t depth, uint64_t time) {
  int32_t topDepth = 0;
  if (DbuFullProfiler* top = TopCall(&topDepth)) {
    // Reached by a jump at the depth of the function on top: that one is closed by
    // the return that closes its caller.
    if (topDepth == depth)
      ReplaceTopDepth(topDepth - 1);
    top->Suspend(time);
    profiler->Enter(time);
    top->CalleeEntered(&profiler->Function(), time);
  } else {
    profiler->Enter(time);
  }
  PushCall(profiler, depth);
  return depth - 1;
}

int32_t ReturnFromTrace(int32_t depth, uint64_t time) {
  int32_t topDepth = 0;
  DbuFullProfiler* top = TopCall(&topDepth);
  if (!top)
    return depth - 1;
  if (top == GetRootProfiler()) {
    ReplaceTopDepth(depth);
    return depth - 1;
  }
  while (depth < topDepth) {
    DbuFullProfiler* left = PopCall();
    DbuFullProfiler* caller = TopCall(&topDepth);
    if (!caller)
      return 0;
    left->Leave(time);
    caller->CalleeLeft(&left->Function(), time);
    caller->Resume(time);
  }
  return topDepth - 1;
}

void ProcessCallEvents(const std::vector<CallEvent>& events) {
  for (const CallEvent& event : events) {
    if (event.kind == CallEvent::Return && event.depth == callDepthMarker) {
      callDepthMarker = ReturnFromTrace(event.depth, event.time);
    } else if (event.kind == CallEvent::FunctionReached) {
      if (ProfiledFunction* function = FunctionById(event.address); function && function->profiler)
        callDepthMarker = EnterFunctionFromTrace(function->profiler, event.depth, event.time);
    }
    AdvanceProfilingTime(event.time);
  }
}
