// What every profiling source shares: the table of the program's functions, the
// registry of live profilers, the clock every percentage refers to and the call stack
// of call tracking. One lock guards all of it: the trace worker takes it once per
// fragment, breakpoint callbacks once per hit, and the GUI thread for snapshots,
// resets and source switches.
#pragma once

#include "driver/ui/profiling/DbuProfiler.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

std::recursive_mutex& ProfilingLock();

// The program's function symbols as the table is built from them, in handle order;
// the kernel's function symbols unless another lister is set.
using ProfiledFunctionLister = std::function<std::vector<ProfiledFunction>()>;
void SetProfiledFunctionLister(ProfiledFunctionLister lister);

// Built once for the module's life; later calls do nothing.
void BuildFunctionTable();
// Every function in handle order, then "<Other>".
int32_t ListProfiledFunctions(std::vector<ProfiledFunction*>& out);
ProfiledFunction* FindFunctionAtAddress(uint32_t address);
// The function with the nearest start at or below the address (the table knows no
// function's end); null until the table is built. Safe without the lock.
ProfiledFunction* FindFunctionContaining(uint32_t address);
// By creation number, as the trace's "function reached" events name functions.
ProfiledFunction* FunctionById(uint32_t id);
// Null until the table is built.
ProfiledFunction* GetOtherFunction();

void RegisterProfiler(DbuProfiler* profiler);
void DeleteAllProfilers();
void ResetAllProfilers();
int32_t CopyProfilerList(std::vector<DbuProfiler*>& out);
// Clones brought up to the clock's last time, and the clock's total at that moment; the
// caller owns the clones.
int32_t SnapshotProfilers(std::vector<DbuProfiler*>& out, uint64_t* total = nullptr);

// A time before the last one moves the clock back and adds nothing.
void AdvanceProfilingTime(uint64_t now);
uint64_t GetProfilingTotal();
void ResetProfilingTotal();
void SetProfilingLast(uint64_t value);
uint64_t GetProfilingLast();

DbuFullProfiler* GetRootProfiler();
void SetRootProfiler(DbuFullProfiler* root);
void PushCall(DbuFullProfiler* profiler, int32_t depth);
DbuFullProfiler* TopCall(int32_t* depth = nullptr);
DbuFullProfiler* PopCall(int32_t* depth = nullptr);
void ReplaceTopDepth(int32_t depth);
void RestartCallStack();
// Closes every open activation at the clock's last time; the root runs again from it.
void UnwindCallStack();
void ResetCallTracking();

// Test support: forgets the function table so that a test can build another one.
void ForgetFunctionTableForTest();
