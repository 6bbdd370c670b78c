// The flat profiler's texts and its partner's figures.
#include "driver/ui/profiling/DbuSamplingProfiler.h"

#include "driver/framework/util/GeNumberFormat.h"

#include <ostream>

DbuSamplingProfiler::DbuSamplingProfiler(const DbuSamplingProfiler& other)
    : DbuProfiler(other),
      name_(other.name_),
      count_(other.count_),
      sampler_(other.sampler_ ? other.sampler_->Clone() : nullptr) {}

void DbuSamplingProfiler::Reset() {
  count_ = 0;
  if (sampler_)
    sampler_->Reset();
}

void DbuSamplingProfiler::GetCells(std::vector<std::string>& row, uint64_t total, bool graph) const {
  row.push_back(name_);
  row.push_back(UInt64ToString(count_));
  row.push_back(PercentCell(count_, total, graph));
  if (sampler_)
    sampler_->AddCells(row, total, graph);
}

void DbuSamplingProfiler::WriteTableRow(std::ostream& table, uint64_t total) const {
  table << name_ << '\t' << count_ << '\t' << FormatPercent(count_, total) << '\f';
}

void DbuSamplingProfiler::CopyFrom(const DbuSamplingProfiler& other) {
  count_ = other.count_;
  if (sampler_ && other.sampler_)
    sampler_->CopyFrom(*other.sampler_);
}
