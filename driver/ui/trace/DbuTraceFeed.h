// What becomes of each fragment of the main trace before it is filed: its calls and
// returns (the function-trace list's events), the instruction counts, the "Trace
// (calls)" profilers and the call-stack log.
#pragma once

#include "driver/ui/trace/DbuCallTracker.h"

#include <cstdint>
#include <vector>

// On the trace worker's thread.
void FeedTraceFragment(const DbuTraceDataProviderFragment& fragment, std::vector<CallEvent>& events,
                       TraceFlowSource& source);
// The zone of the analysed code addresses, also the call-stack log's.
void SetCallAnalysisZone(int32_t zone);
