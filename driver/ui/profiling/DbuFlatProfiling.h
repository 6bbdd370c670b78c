// Flat profiling from full trace ("Trace (flat)"): every executed row with a code
// location counts for the range that holds it, and the clock counts the rows counted, so
// the percentages are shares of the attributed instructions. Callers hold ProfilingLock.
#pragma once

#include "driver/ui/trace/DbuTraceFragment.h"

bool SwitchTraceFlatSource(bool on);
bool IsTraceFlatSourceActive();
void CountFlatRows(const DbuTraceDataProviderFragment& fragment);
