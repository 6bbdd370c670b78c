// The simulator's trace provider: the run loop hands it one record per executed
// instruction; records go to the worker in buffers of a fixed number, at the end of
// every step and run, and whenever recording is suspended. A run segment's first
// buffer starts a new stretch of the trace: its first row follows a gap.
#pragma once

#include "driver/ui/trace/DbuTraceDataProvider.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

struct SimTraceRecord {
  // The cycle counter after the instruction.
  uint64_t cycles = 0;
  uint32_t pc = 0;
};

class SimAnonBuffer final : public DbuAnonymousTraceBuffer {
public:
  uint64_t GetRowCount() const override { return records.size(); }
  uint8_t continuation = 0;
  std::vector<SimTraceRecord> records;
  // The trace expressions' values after each record, as far as there were expressions:
  // shorter than the records (none at all without expressions).
  std::vector<std::vector<std::string>> values;
  int32_t zone = 0;
  // The cycle count before the first record: stamped when the buffer is handed
  // over, so that a reset meeting queued buffers leaves their deltas right.
  uint64_t startCycles = 0;
};

class SimFragBuffer final : public DbuTraceDataProviderFragment {
public:
  // Takes the buffer's records.
  explicit SimFragBuffer(SimAnonBuffer& buffer);
  uint64_t GetRowCount() const override { return records_.size(); }
  // Cells: the absolute row number and the cycle count, in decimal, then the trace
  // expressions' values the row was given.
  bool GetRow(uint64_t row, DkLocation& location, std::vector<std::string>* cells, bool* noLocation) const override;

private:
  std::vector<SimTraceRecord> records_;
  std::vector<std::vector<std::string>> values_;
  int32_t zone_;
};

class DbuSimpleTraceDataProvider : public DbuTraceDataProvider2 {
public:
  static constexpr size_t kQueuedBuffersLimit = 10;

  DbuSimpleTraceDataProvider(int32_t zone, uint32_t bufferLimit);
  ~DbuSimpleTraceDataProvider() override;

  void GetSettingsInfo(TraceSettingsInfo& info) override { info = {100, false}; }
  bool IsAvailable() const override { return true; }
  // Nothing is recorded until the trace is switched on.
  bool IsEnabled() const override { return enabled_.load(); }
  bool SetEnabled(bool on) override;
  // The row number, the cycles and one column per trace expression, titled by its text.
  int32_t GetColumns(std::vector<TraceColumn>& columns) const override;
  void GetLayout(TraceLayout& layout, int32_t& textColumn, std::string& title, int32_t& width) const override;
  void ProcessBuffer(DbuAnonymousTraceBuffer* buffer) override;

  // The run thread's side: the record of an instruction just executed, with the trace
  // expressions' values now.
  void AddRecord(uint32_t pc, uint64_t cycles);
  // Hands the pending records to the worker; with too many buffers queued, waits
  // for it unless hurried.
  void Flush();
  void SetSuspended(bool on) { suspended_ = on; }
  // A target reset: the next buffer starts a new stretch, its deltas from 0.
  void ResetRun();
  // Lets a flush waiting for the worker go on at once (a stop request of the run),
  // until the run's end.
  void Hurry();
  // The run's end: flushes, and the next run waits for the worker again.
  void EndRun();
  size_t PendingRecords() const { return pending_.size(); }

private:
  int32_t zone_;
  uint32_t bufferLimit_;
  std::atomic<bool> enabled_{false};
  bool suspended_ = false;
  bool handedOver_ = false;
  uint64_t lastCycles_ = 0;
  std::vector<SimTraceRecord> pending_;
  std::vector<std::vector<std::string>> pendingValues_;
  std::atomic<bool> hurry_{false};
};
