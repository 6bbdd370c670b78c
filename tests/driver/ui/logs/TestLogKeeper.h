// A keeper over plain records for the tests of the keeper base and its container: each
// entry shows as its symbol says, records are kept while the keeper wants them and land in
// the ring of the entry they name.
#pragma once

#include "driver/ui/loadtime/DbuFeatureManagers.h"
#include "driver/ui/logs/DbuLogKeeperContainer.h"

#include <map>
#include <string>
#include <vector>

struct TestLogRecord {
  uint64_t timeStamp = 0;
  uint32_t entry = 0;
  bool flagged = false;
};

class TestLogKeeper final : public DbuLogKeeperContainer<TestLogRecord> {
public:
  TestLogKeeper() { SetEntryCount(4); }
  ~TestLogKeeper() override { StopBackgroundUpdater(); }

  std::string GetName() override { return "Test Log"; }
  bool IsEntryValid(uint32_t entry) override { return entry < 4; }
  bool GetEntryName(uint32_t, std::string&) override { return false; }
  bool GetEntryInfo(uint32_t entry, DataLogSymbol& out) override {
    auto found = symbols.find(entry);
    if (found == symbols.end())
      return false;
    out = found->second;
    return true;
  }
  void ResetSummary() override { ++summaryResets; }
  void SaveSummary() override {}
  void SaveLog() override {}
  void RegisterWindows() override {}
  bool HasLogWindow() override { return false; }
  void RefreshWindows(bool full) override { refreshes.push_back(full); }
  void SaveSettings() override { ++settingsStores; }
  void LoadSettings() override {}
  void ClearHook() override {}

  // Records a fragment array of the times, all of entry 0 unless said otherwise.
  static TestLogRecord* Records(const std::vector<uint64_t>& times, uint32_t entry = 0) {
    auto* records = new TestLogRecord[times.size()];
    for (size_t i = 0; i < times.size(); ++i)
      records[i] = {times[i], entry, false};
    return records;
  }
  void Queue(const std::vector<uint64_t>& times, uint32_t entry = 0) {
    QueueFragment(Records(times, entry), static_cast<uint32_t>(times.size()));
  }
  DbuFragmentHolder<TestLogRecord>& Holder() { return holder_; }
  // The timeline-graph switch, under the feature of that name.
  void AddGraphClient(const std::string& feature) {
    graphClient_ = std::make_unique<DbuFeatureClient>(feature, "TEST_GRAPH", "Test graph");
  }
  void SetFlaggedCount(uint64_t count) { flaggedCount_ = count; }
  // What a keeper's worker writes while it widens an entry's statistics.
  void SetEntryStatistics(uint32_t entry, const EntryExtremes& extremes, const EntryGraphLimits& limits) {
    extremes_[entry] = extremes;
    graphLimits_[entry] = limits;
  }

  std::map<uint32_t, DataLogSymbol> symbols;
  bool keeping = true;
  int summaryResets = 0;
  int settingsStores = 0;
  std::vector<bool> refreshes;

protected:
  bool MergeFragment(DbuLogFragment& fragment) override {
    if (!keeping)
      return false;
    const uint64_t base = holder_.GetEndIndex();
    for (uint32_t i = 0; i < fragment.count; ++i)
      AppendEntryRecordIndex(fragment.records[i].entry, base + i);
    return true;
  }
  void ResetHook() override {}
  bool IsFlagged(const TestLogRecord& record) override { return record.flagged; }
  bool MatchesEntry(uint32_t entry, const TestLogRecord& record) override { return record.entry == entry; }
};
