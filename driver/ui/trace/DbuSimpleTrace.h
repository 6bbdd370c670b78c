// The simulator's trace entry points, over one current simple provider (none
// while the driver is not used through its user interface). All are no-ops
// while there is none.
#pragma once

#include <cstdint>

class DbuSimpleTraceDataProvider;

// Makes a provider for code in `zone` with buffers of `bufferLimit` records and
// attaches it.
void CreateSimpleTraceProvider(int32_t zone, uint32_t bufferLimit);
// Makes the provider current and hands it to the trace windows, which own it
// from here.
void AttachSimpleTraceProvider(DbuSimpleTraceDataProvider* provider);
// Saves the trace windows' settings, stops and deletes the provider.
void DetachSimpleTraceProvider();
DbuSimpleTraceDataProvider* CurrentSimpleTraceProvider();

// The run thread's calls: a record after every executed instruction, the end of
// every step and run (a stop, 0, or a break, 2, hands the records over; other
// results keep them for the next), and the switch of trace-start and trace-stop
// breakpoints.
void AddTraceRecord(uint32_t pc, uint64_t cycles);
void FlushAfterRun(int16_t result);
void SetTraceRecording(bool on);
// A target reset: the next records start a new stretch of the trace.
void ResetTraceRun();
void ClearSimpleTrace();
// A stop request: a record flush waiting for the trace worker goes on at once.
void HurryTraceFlush();
