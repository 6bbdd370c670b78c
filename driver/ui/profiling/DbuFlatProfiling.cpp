// The "Trace (flat)" source over the range table.
#include "driver/ui/profiling/DbuFlatProfiling.h"

#include "driver/ui/profiling/DbuProfiling.h"
#include "driver/ui/profiling/DbuSamplingRanges.h"

#include <atomic>
#include <mutex>

namespace {

std::atomic<bool> flatActive{false};

}  // namespace

bool SwitchTraceFlatSource(bool on) {
  std::lock_guard guard(ProfilingLock());
  if (on) {
    // Built before the flag goes up, so whoever sees the source active under the lock also finds
    // the range table.
    BuildSamplingRanges(nullptr);
    flatActive = true;
    return true;
  }
  flatActive = false;
  DropSamplingRanges();
  DeleteAllProfilers();
  return false;
}

bool IsTraceFlatSourceActive() { return flatActive; }

void CountFlatRows(const DbuTraceDataProviderFragment& fragment) {
  uint64_t counted = 0;
  for (const DbuTraceStep& step : fragment.steps)
    if (step.HasLocation() && CountSampleAt(step.address))
      ++counted;
  // The clock advances by attributed rows, not by time: of 10 steps with 7 located and 6 inside a
  // range, it moves by 6.
  AdvanceProfilingTime(GetProfilingLast() + counted);
}
