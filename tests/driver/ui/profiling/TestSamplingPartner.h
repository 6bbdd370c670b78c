// A sampling partner of the tests': it keeps an energy figure per profiler, adds its
// live figures to the range holding a pc, and attributes its own records of an interval
// through the range table, as the power log would.
#pragma once

#include "driver/ui/profiling/DbuProfiling.h"
#include "driver/ui/profiling/DbuProfilerLess.h"
#include "driver/ui/profiling/DbuSamplingProfiler.h"
#include "driver/ui/profiling/DbuSamplingRanges.h"
#include "driver/ui/profiling/DbuSamplingSymbiont.h"
#include "platform/orvikcore/IfListModel.h"

#include <mutex>
#include <string>
#include <vector>

namespace profiling_test {

// Its cells are shown while its partner is enabled.
class EnergySampler final : public DbuSamplingSymbiont::Sampler {
public:
  explicit EnergySampler(const bool& shown) : shown_(&shown) {}
  std::unique_ptr<Sampler> Clone() const override { return std::make_unique<EnergySampler>(*this); }
  void Reset() override { energy = 0; }
  void AddCells(std::vector<std::string>& row, uint64_t, bool graph) const override {
    if (*shown_)
      row.push_back((graph ? "bar " : "") + std::to_string(energy));
  }
  void CopyFrom(const Sampler& other) override { energy = dynamic_cast<const EnergySampler&>(other).energy; }

  uint64_t energy = 0;

private:
  const bool* shown_;
};

inline uint64_t EnergyOf(const DbuProfiler* profiler) {
  const auto* flat = dynamic_cast<const DbuSamplingProfiler*>(profiler);
  const auto* sampler = flat ? dynamic_cast<const EnergySampler*>(flat->GetSampler()) : nullptr;
  return sampler ? sampler->energy : 0;
}

struct MoreEnergy final : DbuProfilerLess {
  bool operator()(const DbuProfiler* a, const DbuProfiler* b) const override { return EnergyOf(a) > EnergyOf(b); }
};

class TestSamplingPartner final : public DbuSamplingSymbiont {
public:
  // One record of the partner's own log; an idle one goes to "<Idle>".
  struct Record {
    uint64_t time;
    uint32_t pc;
    uint64_t energy;
    bool idle;
  };
  struct Mark final : State {
    explicit Mark(std::string text) : text(std::move(text)) {}
    std::string text;
  };

  std::unique_ptr<Sampler> CreateSampler() override {
    ++samplersMade;
    return std::make_unique<EnergySampler>(enabled);
  }
  void AddColumns(std::vector<ListCell>& columns) override {
    columns.push_back({L"Energy", 90, 0, ListCellStyle{}});
  }
  const DbuProfilerLess* GetComparator(int32_t column, bool descending) override {
    static const MoreEnergy more;
    return column == 0 && descending ? &more : nullptr;
  }
  void Enable(bool on) override { enabled = on; }
  bool IsEnabled() const override { return enabled; }
  std::wstring GetName() const override { return L"Power figures"; }
  void SetLabel(const std::string& text) override { label = text; }
  std::unique_ptr<State> SaveState() override { return std::make_unique<Mark>(mark); }
  void RestoreState(std::unique_ptr<State> state) override { mark = dynamic_cast<Mark&>(*state).text; }
  void SetInterval(uint64_t from, uint64_t to) override {
    mark = "interval " + std::to_string(from) + ".." + std::to_string(to);
    for (const Record& record : records)
      if (record.time >= from && record.time < to)
        Add(record.idle ? GetIdleSampler() : GetSamplerAt(record.pc), record.energy);
  }

  // A live figure of the full result.
  void AddLive(uint32_t pc, uint64_t energy) {
    std::lock_guard guard(ProfilingLock());
    Add(GetSamplerAt(pc), energy);
  }

  bool enabled = false;
  std::string label;
  std::string mark = "live";
  std::vector<Record> records;
  int samplersMade = 0;

private:
  static void Add(Sampler* sampler, uint64_t energy) {
    if (sampler)
      dynamic_cast<EnergySampler&>(*sampler).energy += energy;
  }
};

}  // namespace profiling_test
