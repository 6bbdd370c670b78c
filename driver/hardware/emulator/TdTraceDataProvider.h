// The emulator's trace: before every run the display modes and "trace set on" go to the
// emulator, after every stop "trace set off" and a fetch of the records added since the
// last one; the provider's worker decodes the fetched lines into the rows of the trace
// windows and the full-trace consumers.
#pragma once

#include "driver/hardware/emulator/TdTraceLine.h"
#include "driver/ui/trace/DbuTraceDataProvider.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class TdDriver;

// The lines of one fetch, in record order.
class TdAnonymousTraceBuffer final : public DbuAnonymousTraceBuffer {
public:
  uint64_t GetRowCount() const override { return lines.size(); }
  // 1 when the lines follow the ones fetched before without a gap.
  uint8_t continues = 0;
  std::vector<std::string> lines;
};

class TdTraceDataProviderFragment final : public DbuTraceDataProviderFragment {
public:
  uint64_t GetRowCount() const override { return elements.size(); }
  bool GetRow(uint64_t row, DkLocation& location, std::vector<std::string>* cells, bool* noLocation) const override;

  std::vector<std::shared_ptr<TdTraceElement>> elements;
};

class TdTraceDataProvider final : public DbuTraceDataProvider2 {
public:
  static constexpr int kDisplayModes = 15;
  static constexpr uint64_t kRowLimit = 10000000;
  static constexpr const char* kSettingsGroup = "Trace Window";

  explicit TdTraceDataProvider(TdDriver& driver);
  ~TdTraceDataProvider() override;

  // The display modes are its settings, edited in a dialog of their own.
  void GetSettingsInfo(TraceSettingsInfo& info) override { info = {50, true}; }
  bool IsAvailable() const override;
  bool IsEnabled() const override;
  bool SetEnabled(bool on) override;
  int32_t GetColumns(std::vector<TraceColumn>& columns) const override;
  uint64_t GetRowLimit() const override { return kRowLimit; }
  void ProcessBuffer(DbuAnonymousTraceBuffer* buffer) override;
  bool HasFlowKinds() const override { return true; }
  int16_t GetRowFlowKind(int32_t rowIndex, const DkLocation& location, int32_t& kind, bool& cacheable) override;
  bool IsInterruptEntry(const DkLocation& location) override;

  // The run's side, on the thread that raises the kernel's execution events.
  void SendDisplayModes();
  void StartRecording();
  void StopRecording();
  void FetchNewRecords();
  // A target reset: the next fetch starts at record 1 and its times from 0.
  void ResetPosition();

  bool DisplayMode(int k) const { return displayModes_[k]; }
  void SetDisplayMode(int k, bool on) { displayModes_[k] = on; }
  // The fifteen flags in the host's "Debug" storage, group "Trace Window".
  void LoadSettings();
  void SaveSettings() const;

private:
  // Queued by a reset so that the worker restarts the times in order with the fetches.
  class ResetMarker final : public DbuAnonymousTraceBuffer {
  public:
    uint64_t GetRowCount() const override { return 0; }
  };

  TdDriver& driver_;
  std::array<std::atomic<bool>, kDisplayModes> displayModes_;
  std::atomic<bool> enabled_{false};
  // The fetch position; the host's reset and the event thread's fetch both move it.
  std::mutex positionLock_;
  uint32_t lastRecord_ = 0;
  uint64_t lastTime_ = 0;
  // The worker's alone.
  uint64_t previousTime_ = 0;
};
