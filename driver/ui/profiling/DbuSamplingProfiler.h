// The flat sources' profiler: one counter per address range (or per named item such as
// "<No function>"), counting the executed instructions or PC samples that fall into it.
#pragma once

#include "driver/ui/profiling/DbuProfiler.h"

#include <string>

class DbuSamplingProfiler final : public DbuProfiler {
public:
  explicit DbuSamplingProfiler(std::string name) : name_(std::move(name)) {}

  DbuProfiler* Clone() const override { return new DbuSamplingProfiler(*this); }
  std::string GetName() const override { return name_; }
  void Reset() override { count_ = 0; }
  // Name, count and its share.
  void GetCells(std::vector<std::string>& row, uint64_t total, bool graph) const override;
  void WriteTableRow(std::ostream& table, uint64_t total) const override;
  // A flat profiler makes no calls: its count is its flat figure.
  uint64_t GetCallCount() const override { return 0; }
  uint64_t GetFlatTime() const override { return count_; }
  uint64_t GetAccTime() const override { return 0; }

  void Count() { ++count_; }
  // The figure of another result's profiler of the same range.
  void CopyCountFrom(const DbuSamplingProfiler& other) { count_ = other.count_; }

private:
  std::string name_;
  uint64_t count_ = 0;
};
