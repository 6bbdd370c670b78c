// The flat profiler's texts.
#include "driver/ui/profiling/DbuSamplingProfiler.h"

#include "driver/framework/util/GeNumberFormat.h"

#include <ostream>

void DbuSamplingProfiler::GetCells(std::vector<std::string>& row, uint64_t total, bool graph) const {
  row.push_back(name_);
  row.push_back(UInt64ToString(count_));
  row.push_back(PercentCell(count_, total, graph));
}

void DbuSamplingProfiler::WriteTableRow(std::ostream& table, uint64_t total) const {
  table << name_ << '\t' << count_ << '\t' << FormatPercent(count_, total) << '\f';
}
