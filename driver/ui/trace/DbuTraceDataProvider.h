// The source of a driver's recorded execution history: numbered rows, one per
// executed instruction, with a code location and a few cells. A provider's
// worker thread ("Trace provider worker") takes raw buffers from a queue, turns
// them into fragments and files them in the row store; the windows read rows and
// lines under the store's lock.
#pragma once

#include "driver/framework/KernelContext.h"
#include "driver/framework/util/DbuThreadSafeQueue.h"
#include "driver/framework/util/GeLocks.h"
#include "driver/framework/util/GeThread.h"
#include "driver/ui/trace/DbuCallTracker.h"
#include "driver/ui/trace/DbuTraceDataProviderBase.h"
#include "driver/ui/trace/DbuTraceRowStore.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A raw buffer as a trace source produces it.
class DbuAnonymousTraceBuffer {
public:
  virtual ~DbuAnonymousTraceBuffer() = default;
  virtual uint64_t GetRowCount() const = 0;
};

class DbuTraceDataProvider2 : public DbuTraceDataProvider, private TraceStoreHost, public TraceFlowSource {
public:
  explicit DbuTraceDataProvider2(int32_t zone);
  // A subclass calls Stop in its own destructor: the worker calls its ProcessBuffer.
  virtual ~DbuTraceDataProvider2();
  DbuTraceDataProvider2(const DbuTraceDataProvider2&) = delete;
  DbuTraceDataProvider2& operator=(const DbuTraceDataProvider2&) = delete;

  uint64_t GetRowLimit() const override { return 100000; }
  // Takes the buffer and files what it holds; runs on the worker.
  virtual void ProcessBuffer(DbuAnonymousTraceBuffer* buffer) = 0;
  void Clear() override;

  uint64_t GetRowCount() override;
  // Always true; a row past the count leaves the outputs alone. `contiguous` is false
  // only for the first row after a gap.
  virtual bool GetRowDetails(uint64_t row, DkLocation* location, std::vector<std::string>* cells, bool* noLocation,
                             bool* contiguous);
  bool GetRow(uint64_t row, DkLocation& location, std::vector<std::string>* cells, bool* noLocation) override;
  virtual void RefreshColumns();

  uint64_t GetListLineCount();
  uint64_t GetCallLineCount();
  void GetListLine(uint64_t line, std::vector<std::string>& cells, TraceLineInfo& info);
  void GetCallLine(uint64_t line, std::vector<std::string>& cells, TraceLineInfo& info);
  void GetRowInfo(uint64_t row, std::vector<std::string>& cells, TraceLineInfo& info);
  int64_t FindListLine(uint64_t row, bool forward);
  // The kept fragments, oldest first; they stay the store's, so a reader holds them
  // only while nothing else clears or files.
  int32_t GetFragments(std::vector<DbuTraceDataProviderFragment*>& fragments);
  // The rows, numbered as the lists number them, whose code address is one of these.
  std::vector<int64_t> FindRowsAtAddresses(const std::vector<uint32_t>& addresses);
  bool FindRowAtCycle(uint64_t cycles, uint64_t& row, DkLocation* location);
  bool IsMixedMode();
  void SetMixedMode(bool on);
  // Rows filed and rows to file in the current burst of buffers; (0, 0) between bursts.
  void GetProgress(uint64_t& done, uint64_t& total) const;
  // Buffers are filed only while active; the others are dropped.
  // Browsing shows the machine as at a row: the kernel shows a context that reads the
  // browsed row's location through the remapper.
  bool IsBrowsing() const { return browsing_; }
  void SetBrowsing(bool on);
  void BrowseTo(const DkLocation& location);
  void SetActive(bool on) { active_ = on; }
  bool IsActive() const { return active_; }
  // The main trace's fragments go through the call analysis and are filed with their
  // calls; another provider's have no call lines.
  void SetMainTrace(bool on) { mainTrace_ = on; }
  int32_t GetZone() const { return zone_; }
  using DbuTraceDataProvider::GetRowFlowKind;
  // Without a way to classify a fragment's rows every row is an ordinary instruction.
  int16_t GetRowFlowKind(int32_t, const DkLocation&, int32_t&, bool&) override { return -1; }
  bool IsInterruptEntry(const DkLocation&) override { return false; }
  // Drops what is queued and filed, and ends the worker; nothing is filed afterwards.
  void Stop();
  // Waits until every buffer queued so far is filed (or dropped).
  void WaitUntilFiled();
  // A burst of buffers is being filed: its end is still to be told to the windows.
  bool IsFiling() const { return progressBusy_.load() || doneBuffers_.load() != queuedBuffers_.load(); }
  // Rows of the buffers waiting in the queue.
  uint64_t PendingRows() const { return queue_.pendingRows.load(); }

protected:
  // Hands a buffer to the worker; with more than `limit` buffers queued, waits for
  // the worker to catch up unless `giveUp` answers true.
  void Queue(DbuAnonymousTraceBuffer* buffer, size_t limit, const std::function<bool()>& giveUp);
  // Files the fragment while active, else deletes it.
  void FileFragment(DbuTraceDataProviderFragment* fragment);
  // Lets a producer waiting for room ask its giveUp again.
  void WakeProducers() { queue_.WakeWaiters(); }

private:
  class AnonBuffers final : public DbuThreadSafeQueue<DbuAnonymousTraceBuffer*> {
  public:
    std::atomic<uint64_t> pendingRows{0};

  protected:
    void OnPushed(DbuAnonymousTraceBuffer* const& buffer) override {
      if (buffer)
        pendingRows += buffer->GetRowCount();
    }
    void OnPopped(DbuAnonymousTraceBuffer* const& buffer) override {
      if (buffer)
        pendingRows -= buffer->GetRowCount();
    }
    void OnCleared() override { pendingRows = 0; }
  };
  class Worker final : public GeThread::Start {
  public:
    explicit Worker(DbuTraceDataProvider2& provider) : provider_(provider) {}
    void Run() override { provider_.WorkerBody(); }

  private:
    DbuTraceDataProvider2& provider_;
  };

  void WorkerBody();
  void DropQueued();
  void ClearStore();
  void LoadCodeText(const DkLocation& location, const TraceLayout& layout, SourceLines& lines) override;
  std::optional<std::string> CallLabel(const DkLocation& location, int32_t indent, const TraceLayout& layout) override;

  AnonBuffers queue_;
  Worker body_{*this};
  GeThread thread_;
  std::atomic<bool> stopRequested_{false};
  std::atomic<bool> active_{false};
  std::atomic<bool> mainTrace_{false};
  int32_t zone_;
  GeMutex storeLock_;
  // Made at the first browse: a provider made without a kernel never browses.
  std::optional<KernelContext> browseContext_;
  bool browsing_ = false;
  TraceRowStore store_;
  std::atomic<bool> stopped_{false};
  // Buffers handed to the worker, and those filed or dropped since: equal once
  // everything queued so far is done.
  std::atomic<uint64_t> queuedBuffers_{0};
  std::atomic<uint64_t> doneBuffers_{0};
  std::atomic<bool> progressBusy_{false};
  std::atomic<uint64_t> progressDone_{0};
  std::atomic<uint64_t> progressTotal_{0};
};
