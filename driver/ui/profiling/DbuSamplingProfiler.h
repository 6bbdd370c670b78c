// The flat sources' profiler: one counter per address range (or per named item such as
// "<No function>"), counting the executed instructions or PC samples that fall into it,
// and, in the "Sampling" source, the figures a sampling partner keeps for the range.
#pragma once

#include "driver/ui/profiling/DbuProfiler.h"
#include "driver/ui/profiling/DbuSamplingSymbiont.h"

#include <memory>
#include <string>

class DbuSamplingProfiler final : public DbuProfiler {
public:
  explicit DbuSamplingProfiler(std::string name) : name_(std::move(name)) {}
  DbuSamplingProfiler(const DbuSamplingProfiler& other);
  DbuSamplingProfiler& operator=(const DbuSamplingProfiler&) = delete;

  DbuProfiler* Clone() const override { return new DbuSamplingProfiler(*this); }
  std::string GetName() const override { return name_; }
  void Reset() override;
  // Name, count and its share, then the partner's cells.
  void GetCells(std::vector<std::string>& row, uint64_t total, bool graph) const override;
  void WriteTableRow(std::ostream& table, uint64_t total) const override;
  // A flat profiler makes no calls: its count is its flat figure.
  uint64_t GetCallCount() const override { return 0; }
  uint64_t GetFlatTime() const override { return count_; }
  uint64_t GetAccTime() const override { return 0; }

  void Count() { ++count_; }
  // The figures of another result's profiler of the same range, the partner's with them
  // when both carry a sampler.
  void CopyFrom(const DbuSamplingProfiler& other);
  void SetSampler(std::unique_ptr<DbuSamplingSymbiont::Sampler> sampler) { sampler_ = std::move(sampler); }
  DbuSamplingSymbiont::Sampler* GetSampler() const { return sampler_.get(); }

private:
  std::string name_;
  uint64_t count_ = 0;
  std::unique_ptr<DbuSamplingSymbiont::Sampler> sampler_;
};
