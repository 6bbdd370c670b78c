// The function profiling log: the column titles, then each profiled function's figures
// and its callees, sorted by name in byte order.
#pragma once

#include "driver/ui/profiling/DbuProfiler.h"

#include <string>
#include <vector>

std::string FormatProfilingLog(const std::vector<DbuProfiler*>& profilers, uint64_t total);
// The current snapshot written to path ("\n" line ends); a warning and false when it
// cannot be opened.
bool WriteProfilingLog(const std::string& path);
