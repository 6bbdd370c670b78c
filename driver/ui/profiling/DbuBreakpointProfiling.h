// Function profiling without trace ("Breakpoints"): a code breakpoint on the entry of
// every function with a location, and at each return location one breakpoint that
// counts the activations waiting to come back there (recursion sets the same return
// location once per level, and one breakpoint must close them one return at a time).
// The hits run on the thread the kernel reports them on and take ProfilingLock.
#pragma once

#include <cstdint>

// On: a profiler per function and its entry breakpoint, all set or none (false).
// Off: the breakpoints and profilers go; false.
bool SwitchBreakpointSource(bool on, int32_t zone);
// Every entry and return breakpoint cleared and deleted.
void RemoveProfilerBreakpoints();
