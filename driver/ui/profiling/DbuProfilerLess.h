// The orders in which the profiling window sorts its rows: by name, calls, flat or
// accumulated time, each ascending or descending.
#pragma once

#include "driver/ui/profiling/DbuProfiler.h"

class DbuProfilerLess {
public:
  virtual bool operator()(const DbuProfiler* a, const DbuProfiler* b) const = 0;

protected:
  ~DbuProfilerLess() = default;
};

enum class ProfilerKey { Name, Calls, Flat, Accumulated };

// One comparator per key and direction, alive for the module's life.
const DbuProfilerLess& ProfilerOrder(ProfilerKey key, bool ascending);
// The window's column orders: the call table (sources 0 and 1) or the flat table
// (sources 2 and 3, where the name column sorts A to Z when descending is asked);
// null for a column without an order.
const DbuProfilerLess* CallTableOrder(int32_t column, bool descending);
const DbuProfilerLess* FlatTableOrder(int32_t column, bool descending);
