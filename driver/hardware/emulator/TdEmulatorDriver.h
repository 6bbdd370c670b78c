// The emulator driver's object: the common hardware driver in connection mode 2 under the
// name "STice" (mode 1, over SWIM, with "--swim"), with the emulator's trace and the data
// channels it collects while the target runs: code coverage (1), data coverage (2) and
// instruction profiling (3), read back per address range through a cache of chunks. The
// trace and the channels exclude each other.
#pragma once

#include "driver/hardware/common/TdStCommonDriver.h"
#include "driver/hardware/emulator/TdMetaData.h"
#include "driver/hardware/emulator/TdTraceDataProvider.h"

#include <mutex>
#include <string>
#include <vector>

class TdDriver final : public TdStCommonDriver {
public:
  static constexpr int kConnectionMode = 2;
  static constexpr int kSwimMode = 1;
  enum Channel : int32_t { kCodeCoverage = 1, kDataCoverage = 2, kInstructionProfiling = 3 };

  TdDriver();
  ~TdDriver() override;

  bool OnCommand(UINT id) override;
  bool OnUpdateCommand(UINT id, bool& enabled) override;
  void OnExecutionStarted() override;
  void OnExecutionStopped() override;

  // The text the vendor library labels a trace line at a code address with.
  static std::string AddressText(uint64_t address);
  // The application's ranges the collection covers, appended at every download.
  std::vector<TdGdiApi::CoverageProfiling::Range> CoverageRanges();
  TdTraceDataProvider& Trace() { return *traceProvider_; }

  // The trace's exchanges with the emulator, each under the target lock.
  // The emulator can trace, and no channel is on.
  bool IsTraceAvailable();
  void SetTraceDisplayMode(uint32_t nameIndex, bool on);
  bool EnableTrace(bool on);
  // The records after lastRecord, moving the position to the newest one; continues is
  // cleared when the records fetched before are gone.
  void FetchTraceLines(std::vector<std::string>& lines, uint32_t& lastRecord, uint64_t& lastTime, bool& continues);
  uint64_t GetRecordTime(uint32_t number);
  uint32_t FindRecordByTime(uint32_t low, uint32_t high, uint64_t time);
  // The number of records the trace memory holds when full.
  static constexpr uint32_t kTraceMemory = 131072;

protected:
  void HandleOption(const std::string& name, const std::string& value) override;
  int16_t DriverSetOption(const char* name, int32_t word, char* output) override;
  uint64_t CpuClock() override;
  int16_t OnSessionStarted() override;
  void OnSessionStopping() override;
  int16_t LoadApplicationEnd(const DkKernelLocation* start) override;
  int16_t ResetTarget() override;
  int32_t GetChannel(const std::string& name) override;
  int16_t ClearChannel(int32_t channel) override;
  int16_t EnableChannel(int32_t channel, bool on) override;
  int32_t IsChannelEnabled(int32_t channel) override;
  int16_t ReadChannel(int32_t channel, const DkKernelLocation& at, uint32_t count, uint8_t* output) override;

private:
  // Builds a missing chunk by asking the emulator about every address of its range.
  class ChunkFactory final : public TdMetaData::ChunkFactory {
  public:
    explicit ChunkFactory(TdDriver& driver) : driver_(driver) {}
    std::shared_ptr<TdMetaData::Chunk> CreateChunk(const TdMetaData::Range& range) override;

  private:
    TdDriver& driver_;
  };

  // The caller holds channelLock_ for each of these.
  void StartCollection();
  void MarkResultsReady();
  void FinishCollection();
  bool AnyChannelEnabled() const { return codeCoverageOn_ || dataCoverageOn_ || profilingOn_; }
  void ClearChannelFlags();

  // The host's thread and the thread raising the execution events both reach the flags
  // and the cache; the trace asks for the flags while a channel request holds it.
  std::recursive_mutex channelLock_;
  // Owned by the trace windows' registration, which deletes it.
  TdTraceDataProvider* traceProvider_;
  TdMetaData::Holder metaHolder_;
  ChunkFactory chunkFactory_{*this};
  bool codeCoverageOn_ = false;
  bool dataCoverageOn_ = false;
  bool profilingOn_ = false;
  bool resultsReady_ = false;
  bool collecting_ = false;
  std::vector<TdGdiApi::CoverageProfiling::Range> coverageRanges_;
};
