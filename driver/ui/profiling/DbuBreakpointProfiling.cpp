// The "Breakpoints" source: entry hits open activations, return hits close them.
#include "driver/ui/profiling/DbuBreakpointProfiling.h"

#include "driver/framework/DkBreakpoint.h"
#include "driver/framework/KernelContext.h"
#include "driver/ui/profiling/DbuCallsProfiling.h"
#include "driver/ui/profiling/DbuProfiling.h"

#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace {

constexpr int32_t kCodeBreakpoint = 1;
const char kBreakpointName[] = "Profiler";

uint64_t CurrentCycles() {
  uint64_t cycles = 0;
  GetExecutionCounter(&cycles);
  return cycles;
}

class ReturnBreakpoint final : public DkBreakpoint {
public:
  explicit ReturnBreakpoint(const DkLocation& location) : DkBreakpoint(location, kCodeBreakpoint) {
    SetName(kBreakpointName);
  }
  void AddWaiting() { ++waiting_; }
  int Callback3() override;

private:
  int32_t waiting_ = 1;
};

class EntryBreakpoint final : public DkBreakpoint {
public:
  EntryBreakpoint(DbuFullProfiler& profiler, const DkLocation& location)
      : DkBreakpoint(location, kCodeBreakpoint), profiler_(profiler) {
    SetName(kBreakpointName);
  }
  int Callback3() override;

private:
  DbuFullProfiler& profiler_;
  bool disabled_ = false;
};

// Both guarded by ProfilingLock; the return breakpoints keyed by their address.
std::vector<std::unique_ptr<EntryBreakpoint>>& EntryBreakpoints() {
  static auto* entries = new std::vector<std::unique_ptr<EntryBreakpoint>>;
  return *entries;
}
std::map<uint64_t, std::unique_ptr<ReturnBreakpoint>>& ReturnBreakpoints() {
  static auto* returns = new std::map<uint64_t, std::unique_ptr<ReturnBreakpoint>>;
  return *returns;
}

// A breakpoint at the location, or one more activation waiting at the one there.
bool WaitForReturnAt(const DkLocation& location) {
  auto& returns = ReturnBreakpoints();
  if (const auto found = returns.find(location.GetAddress()); found != returns.end()) {
    found->second->AddWaiting();
    return true;
  }
  auto made = std::make_unique<ReturnBreakpoint>(location);
  if (made->Set() != 0)
    return false;
  returns.emplace(location.GetAddress(), std::move(made));
  return true;
}

int EntryBreakpoint::Callback3() {
  std::lock_guard guard(ProfilingLock());
  if (disabled_)
    return 0;
  const uint64_t now = CurrentCycles();
  AdvanceProfilingTime(now);
  // Where the caller goes on: the location of the scope that encloses the function's.
  const KernelContext scope = KernelContext::CreateBase().GetScope();
  DkLocation back;
  if (scope.GetHandle() == 0 || scope.GetExecLocation(back) != 0 || !WaitForReturnAt(back)) {
    // Without its return this function cannot be measured: it is left alone from now.
    disabled_ = true;
    return 0;
  }
  if (DbuFullProfiler* caller = TopCall()) {
    caller->Suspend(now);
    profiler_.Enter(now);
    caller->CalleeEntered(&profiler_.Function(), now);
  } else {
    profiler_.Enter(now);
  }
  PushCall(&profiler_, 0);
  return 0;
}

int ReturnBreakpoint::Callback3() {
  std::lock_guard guard(ProfilingLock());
  const uint64_t now = CurrentCycles();
  if (DbuFullProfiler* left = TopCall(); left && left != GetRootProfiler()) {
    PopCall();
    left->Leave(now);
    if (DbuFullProfiler* caller = TopCall()) {
      caller->CalleeLeft(&left->Function(), now);
      caller->Resume(now);
    }
  }
  AdvanceProfilingTime(now);
  if (--waiting_ == 0)
    ReturnBreakpoints().erase(GetLocation().GetAddress());  // this object goes here
  return 0;
}

void CreateEntryBreakpoints(int32_t zone) {
  std::vector<ProfiledFunction*> functions;
  ListProfiledFunctions(functions);
  for (ProfiledFunction* function : functions) {
    auto* profiler = new DbuFullProfiler(*function);
    RegisterProfiler(profiler);
    if (function->hasLocation)
      EntryBreakpoints().push_back(std::make_unique<EntryBreakpoint>(*profiler, DkLocation(zone, function->address)));
  }
  RestartCallStack();
}

// In creation order; the first that cannot be set ends the setting.
bool SetEntryBreakpoints() {
  for (const auto& entry : EntryBreakpoints())
    if (entry->Set() != 0)
      return false;
  return true;
}

}  // namespace

void RemoveProfilerBreakpoints() {
  std::lock_guard guard(ProfilingLock());
  EntryBreakpoints().clear();
  ReturnBreakpoints().clear();
}

bool SwitchBreakpointSource(bool on, int32_t zone) {
  std::lock_guard guard(ProfilingLock());
  if (on) {
    CreateEntryBreakpoints(zone);
    if (SetEntryBreakpoints())
      return true;
  }
  RemoveProfilerBreakpoints();
  DeleteAllProfilers();
  return false;
}
