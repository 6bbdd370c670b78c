// What binds a driver's main trace provider to the trace windows: the full-trace
// feature whose manager switches the provider's recording, the trace list's client
// of it, the saved settings ("Debug" / "Trace1") and the reactions to kernel events.
// The registration takes the provider over; the shutdown saves the settings, stops
// the provider and deletes it. Everything here runs on the UI thread.
#pragma once

#include "driver/framework/DkLocation.h"

#include <cstdint>
#include <string>

class DbuTraceDataProvider2;

void RegisterMainTraceProvider(DbuTraceDataProvider2* provider, const std::string& listTitle,
                               const std::string& functionTitle, const std::string& findTitle);
// With the simulator's titles ("Trace", "Function Trace", "Find in Trace").
void RegisterSimulatorTrace(DbuTraceDataProvider2* provider);
void ShutDownTraceWindows();
DbuTraceDataProvider2* GetMainTraceProvider();
// A provider whose rows carry the trace expressions says so once; the trace windows
// then offer the expressions window.
void SetTraceExpressionsSupported();
bool AreTraceExpressionsSupported();
// Kernel event 7 came: a debug session runs.
bool IsTraceKernelReady();

// The trace list's switch: its client of the full trace, and whether rows are filed.
bool IsTraceEnabled(const DbuTraceDataProvider2* provider);
void SetTraceEnabled(DbuTraceDataProvider2* provider, bool on);

// The row of the main trace at a cycle count; false in a gap or without a provider.
bool ShowMainTraceAtCycle(uint64_t cycles, DkLocation& location);
