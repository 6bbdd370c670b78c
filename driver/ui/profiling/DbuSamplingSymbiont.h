// A partner of the "Sampling" source: another log of the same run (the power log) that
// adds figures of its own to the sampling profilers. Each profiler of the range table
// carries one of the partner's samplers; the window shows the partner's columns after
// the flat ones while the partner is enabled, and an interval shown on the timeline is
// attributed by the partner itself, from its own records, to the samplers of the
// ranges (GetSamplerAt, GetIdleSampler).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class DbuProfilerLess;
struct ListCell;

class DbuSamplingSymbiont {
public:
  // The partner's figures of one profiler.
  class Sampler {
  public:
    virtual ~Sampler() = default;
    virtual std::unique_ptr<Sampler> Clone() const = 0;
    virtual void Reset() = 0;
    // The partner's cells of the profiler's row, after the flat cells, while the partner
    // shows its columns.
    virtual void AddCells(std::vector<std::string>& row, uint64_t total, bool graph) const = 0;
    // The figures of the same range's sampler in another result.
    virtual void CopyFrom(const Sampler& other) = 0;
  };
  // A copy of the partner's own module-wide state, kept beside a put-aside result's clock.
  class State {
  public:
    virtual ~State() = default;
  };

  virtual ~DbuSamplingSymbiont() = default;
  virtual std::unique_ptr<Sampler> CreateSampler() = 0;
  virtual void AddColumns(std::vector<ListCell>& columns) = 0;
  // The order of the partner's column (counted from its first one); null for none. The
  // comparator is the partner's, not the caller's.
  virtual const DbuProfilerLess* GetComparator(int32_t column, bool descending) = 0;
  virtual void Enable(bool on) = 0;
  virtual bool IsEnabled() const = 0;
  // The text of its item in the profiling window's menu.
  virtual std::wstring GetName() const = 0;
  // The label of the interval being shown.
  virtual void SetLabel(const std::string& label) = 0;
  virtual std::unique_ptr<State> SaveState() = 0;
  virtual void RestoreState(std::unique_ptr<State> state) = 0;
  // Attributes the partner's records of from <= time < to to the samplers.
  virtual void SetInterval(uint64_t from, uint64_t to) = 0;
};
