// Writing the profiling log from a snapshot of the profilers.
#include "driver/ui/profiling/DbuProfilingLog.h"

#include "driver/framework/DkUserBreakpoints.h"
#include "driver/ui/profiling/DbuProfiling.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>

// Writes the profiling figures as tab-separated text, one block per function with its callees
// marked "+++". WriteProfilingLog takes a snapshot, and FormatProfilingLog sorts and prints it.
// The profilers passed in need Update first, since it derives the accumulated time; the snapshot's
// clones have had it.
std::string FormatProfilingLog(const std::vector<DbuProfiler*>& profilers, uint64_t total) {
  std::vector<const DbuProfiler*> sorted(profilers.begin(), profilers.end());
  // Equal names keep the snapshot's order (registration order).
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const DbuProfiler* a, const DbuProfiler* b) { return a->GetName() < b->GetName(); });
  std::ostringstream text;
  text << "Function\tCalls\tFlat Time\tFlat Time (%)\tAcc. Time\tAcc. Time (%)\n\n\n";
  for (const DbuProfiler* profiler : sorted) {
    text << profiler->GetName() << '\t' << profiler->GetCallCount() << '\t' << profiler->GetFlatTime() << '\t'
         << FormatPercent(profiler->GetFlatTime(), total) << '\t' << profiler->GetAccTime() << '\t'
         << FormatPercent(profiler->GetAccTime(), total) << "\t\n";
    for (int32_t i = 0; i < profiler->GetCalleeCount(); ++i) {
      uint64_t calls = 0;
      uint64_t time = 0;
      if (const ProfiledFunction* callee = profiler->GetCallee(i, calls, time))
        text << "+++ " << callee->keyName << '\t' << calls << '\t' << time << "\t\n";
    }
    text << '\n';
  }
  return text.str();
}

bool WriteProfilingLog(const std::string& path) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) {
    KernelWarning("Cannot open the function profiling log file: " + path);
    return false;
  }
  std::vector<DbuProfiler*> snapshot;
  uint64_t total = 0;
  {
    // Held over both calls so that the clones and the total belong to the same moment. Formatting
    // and writing follow without the lock, so the feeds do not wait for the disk.
    std::lock_guard guard(ProfilingLock());
    SnapshotProfilers(snapshot);
    total = GetProfilingTotal();
  }
  file << FormatProfilingLog(snapshot, total);
  for (DbuProfiler* profiler : snapshot)
    delete profiler;
  // Closing flushes the stream, so a write that fails late still turns the result to false.
  file.close();
  return !file.fail();
}
