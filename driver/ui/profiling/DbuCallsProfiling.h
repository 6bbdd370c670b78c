// Function profiling from the calls and returns found in full trace ("Trace (calls)").
// The trace feed hands over each fragment's events; a function's activation opens at
// its start's row (kind 3) and closes at the return whose depth matches the one it was
// entered at, so returns of calls into code that is no known function are ignored.
// Callers hold ProfilingLock.
#pragma once

#include "driver/ui/trace/DbuTraceFragment.h"

#include <cstdint>
#include <vector>

class DbuFullProfiler;

bool SwitchTraceCallsSource(bool on);
bool IsTraceCallsSourceActive();
// The fragment does not follow the one before: every activation closes at the clock's
// last time and the clock restarts at `start`.
void RestartTraceCalls(uint64_t start);
void ProcessCallEvents(const std::vector<CallEvent>& events);
// Back to "no function closes at a known depth" (a new session, a cleared profile).
void ResetCallDepthMarker();

int32_t EnterFunctionFromTrace(DbuFullProfiler* profiler, int32_t depth, uint64_t time);
int32_t ReturnFromTrace(int32_t depth, uint64_t time);
// One live full profiler per function of the table, "<Other>" the root.
void CreateFullProfilers();
