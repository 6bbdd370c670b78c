// The "PC_SAMPLING" feature, its worker and queue, the store of recent samples, the
// "Sampling" source over the range table and its time-interval mode.
#include "driver/ui/profiling/DbuPcSampling.h"

#include "driver/framework/DbuDriverLink.h"
#include "driver/framework/util/DbuThreadSafeQueue.h"
#include "driver/framework/util/GeThread.h"
#include "driver/protocol/frontend/DfProgressBar.h"
#include "driver/ui/loadtime/DbuFeatureManagers.h"
#include "driver/ui/profiling/DbuInstructionCounts.h"
#include "driver/ui/profiling/DbuProfiling.h"
#include "driver/ui/profiling/DbuProfilingManager.h"
#include "driver/ui/profiling/DbuSamplingProfiler.h"
#include "driver/ui/profiling/DbuSamplingRanges.h"
#include "driver/ui/profiling/DbuSamplingSymbiont.h"
#include "platform/orvikcore/IfListWindows.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace {

constexpr uint64_t kKeptSamples = 1000000;

int32_t BatchSize(const PcSampleBatch& batch) { return batch ? static_cast<int32_t>(batch->size()) : 0; }

// Its hooks run under the queue's lock. The pop that hands a batch to the worker marks
// the worker busy until the batch is counted, so "nothing pending, not busy" means every
// delivered sample has been counted, not only taken off the queue.
class CountingSamplesQueue final : public DbuThreadSafeQueue<PcSampleBatch> {
public:
  void WaitUntilIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return pending_ == 0 && !busy_; });
  }
  // After a batch; answers the samples still queued.
  int32_t BatchCounted() {
    std::lock_guard lock(mutex_);
    busy_ = false;
    idle_.notify_all();
    return pending_;
  }
  int32_t Pending() {
    std::lock_guard lock(mutex_);
    return pending_;
  }

protected:
  void OnPushed(const PcSampleBatch& batch) override {
    std::lock_guard lock(mutex_);
    pending_ += BatchSize(batch);
  }
  void OnPopped(const PcSampleBatch& batch) override {
    std::lock_guard lock(mutex_);
    pending_ -= BatchSize(batch);
    busy_ = true;
  }
  void OnCleared() override {
    std::lock_guard lock(mutex_);
    pending_ = 0;
    idle_.notify_all();
  }

private:
  std::mutex mutex_;
  std::condition_variable idle_;
  int32_t pending_ = 0;
  bool busy_ = false;
};

// The kept batches, oldest first; whole batches go once more than the limit is kept, so
// a batch above the limit on its own goes right after it is added. Under ProfilingLock.
struct SampleStore {
  std::deque<PcSampleBatch> batches;
  uint64_t sampleCount = 0;

  void Add(PcSampleBatch batch) {
    sampleCount += batch->size();
    batches.push_back(std::move(batch));
    while (sampleCount > kKeptSamples) {
      sampleCount -= batches.front()->size();
      batches.pop_front();
    }
  }
  void Clear() {
    batches.clear();
    sampleCount = 0;
  }
};

// A result put aside: clones of the profilers in table order and the clock, with the
// sampling partner's state of the same moment.
struct SavedResult {
  std::vector<std::unique_ptr<DbuProfiler>> profilers;
  uint64_t total = 0;
  uint64_t last = 0;
  std::unique_ptr<DbuSamplingSymbiont::State> partner;
};

struct SamplingParts {
  CountingSamplesQueue queue;
  SampleStore store;
  // Serialises the interval operations; taken before ProfilingLock.
  std::recursive_mutex intervalLock;
  bool intervalMode = false;
  bool intervalKept = false;
  std::string intervalLabel;
  SavedResult savedFull;
  SavedResult savedInterval;
  std::atomic<bool> sourceActive{false};
  std::atomic<int32_t> processed{0};
  std::atomic<int32_t> total{0};
};

SamplingParts& SamplingState() {
  static SamplingParts sampling;
  return sampling;
}

// The worker exists while the feature is active. Pushing is refused under `lock` once
// the end is queued, so nothing waits behind the end for a worker that is gone.
class SamplingFeature final : public DbuFeatureManager, private GeThread::Start {
public:
  SamplingFeature() : DbuFeatureManager("PC_SAMPLING", "PC Sampling") { thread_.SetName("Sampling profiling worker"); }
  ~SamplingFeature() override { StopWorker(); }

  bool Push(PcSampleBatch batch) {
    std::lock_guard guard(lock_);
    if (!running_)
      return false;
    SamplingState().queue.Push(std::move(batch));
    return true;
  }

protected:
  void OnActiveChanged(bool active) override {
    DriverEnablePcSampling(active);
    if (active) {
      std::lock_guard guard(lock_);
      running_ = true;
      thread_.Launch(*this);
      return;
    }
    StopWorker();
  }

private:
  void StopWorker() {
    {
      std::lock_guard guard(lock_);
      if (!running_)
        return;
      running_ = false;
      SamplingState().queue.Push(nullptr);
    }
    thread_.Join();
  }

  void Run() override;

  std::mutex lock_;
  bool running_ = false;
  GeThread thread_;
};

void SamplingFeature::Run() {
  SamplingParts& state = SamplingState();
  state.processed = state.total = 0;
  int32_t previousPending = 0;
  for (;;) {
    PcSampleBatch batch;
    state.queue.Pop(batch);
    if (!batch) {
      state.queue.BatchCounted();
      return;
    }
    const int32_t pending = state.queue.Pending();
    state.total += BatchSize(batch) + pending - previousPending;
    {
      std::lock_guard guard(ProfilingLock());
      DbuProfilingManager* manager = DbuProfilingManager::IfExists();
      InstructionCountStore* counts = manager ? manager->GetSamplingCountStore() : nullptr;
      const bool profiling = state.sourceActive;
      uint64_t counted = 0;
      for (const PcSample& sample : *batch) {
        if (profiling && CountSampleAt(sample.pc))
          ++counted;
        if (counts)
          counts->Count(sample.pc);
        ++state.processed;
      }
      if (profiling) {
        AdvanceProfilingTime(GetProfilingLast() + counted);
        state.store.Add(std::move(batch));
      }
    }
    previousPending = pending;
    if (state.queue.BatchCounted() == 0) {
      state.processed = state.total = 0;
      previousPending = 0;
      std::lock_guard guard(ProfilingLock());
      if (DbuProfilingManager* manager = DbuProfilingManager::IfExists(); manager && state.sourceActive)
        manager->RequestRefresh();
    }
  }
}

std::unique_ptr<SamplingFeature>& TheSamplingFeature() {
  static std::unique_ptr<SamplingFeature> feature;
  return feature;
}

std::unique_ptr<DbuFeatureClient>& SamplingProfilingClient() {
  static std::unique_ptr<DbuFeatureClient> client;
  return client;
}

DbuSamplingSymbiont* Partner() {
  DbuProfilingManager* manager = DbuProfilingManager::IfExists();
  return manager ? manager->GetSymbiont() : nullptr;
}

SavedResult SaveResult() {
  SavedResult saved;
  if (DbuSamplingSymbiont* partner = Partner())
    saved.partner = partner->SaveState();
  std::vector<DbuProfiler*> clones;
  SnapshotProfilers(clones);
  for (DbuProfiler* clone : clones)
    saved.profilers.emplace_back(clone);
  std::lock_guard guard(ProfilingLock());
  saved.total = GetProfilingTotal();
  saved.last = GetProfilingLast();
  return saved;
}

// Fresh profilers for the range table, with the saved figures copied by position (the
// table is built the same way each time) and the saved clock.
void RebuildWith(SavedResult* saved) {
  std::lock_guard guard(ProfilingLock());
  DropSamplingRanges();
  DeleteAllProfilers();
  BuildSamplingRanges(Partner());
  ResetProfilingTotal();
  if (!saved)
    return;
  std::vector<DbuProfiler*> live;
  CopyProfilerList(live);
  for (size_t i = 0; i < live.size() && i < saved->profilers.size(); ++i) {
    auto* to = dynamic_cast<DbuSamplingProfiler*>(live[i]);
    auto* from = dynamic_cast<const DbuSamplingProfiler*>(saved->profilers[i].get());
    if (to && from)
      to->CopyFrom(*from);
  }
  ResetProfilingTotal();
  AdvanceProfilingTime(saved->total);
  SetProfilingLast(saved->last);
  if (DbuSamplingSymbiont* partner = Partner(); partner && saved->partner)
    partner->RestoreState(std::move(saved->partner));
}

// The kept samples with from <= time < to counted afresh; the clock counts them.
// The bar moves to each batch's last time once the batch is walked.
void ReplaySamples(uint64_t from, uint64_t to, IfProgressBar& bar) {
  std::lock_guard guard(ProfilingLock());
  uint64_t counted = 0;
  bool past = false;
  for (const PcSampleBatch& batch : SamplingState().store.batches) {
    if (batch->empty() || batch->back().time < from)
      continue;
    for (const PcSample& sample : *batch) {
      past = sample.time >= to;
      if (past)
        break;
      if (sample.time >= from && CountSampleAt(sample.pc))
        ++counted;
    }
    if (past)
      break;
    bar.Set(static_cast<int64_t>(batch->back().time), true);
  }
  AdvanceProfilingTime(GetProfilingLast() + counted);
}

void RefreshShownResult() {
  if (DbuProfilingManager* manager = DbuProfilingManager::IfExists())
    manager->RefreshSnapshot();
}

}  // namespace

void MakePcSamplingFeature() {
  if (!TheSamplingFeature())
    TheSamplingFeature() = std::make_unique<SamplingFeature>();
  if (!SamplingProfilingClient())
    SamplingProfilingClient() =
        std::make_unique<DbuFeatureClient>("PC_SAMPLING", "SAMPLING_FOR_PROFILING", "PC Sampling-based profiling");
}

void ShutdownPcSampling() {
  SamplingProfilingClient().reset();
  TheSamplingFeature().reset();
  // A worker made later (a new manager's instruction counting) must not count into a
  // range table whose profilers another owner deletes.
  SamplingState().sourceActive = false;
  std::lock_guard guard(ProfilingLock());
  SamplingState().store.Clear();
}

bool SwitchSamplingSource(bool on) {
  SamplingParts& state = SamplingState();
  if (on) {
    {
      std::lock_guard guard(ProfilingLock());
      state.sourceActive = true;
      BuildSamplingRanges(Partner());
    }
    if (DbuProfilingManager* manager = DbuProfilingManager::IfExists())
      manager->RefreshSnapshot();
    if (SamplingProfilingClient())
      SamplingProfilingClient()->Enable(true);
    return true;
  }
  state.sourceActive = false;
  DropInterval();
  if (SamplingProfilingClient())
    SamplingProfilingClient()->Enable(false);
  std::lock_guard guard(ProfilingLock());
  DropSamplingRanges();
  DeleteAllProfilers();
  return false;
}

bool IsSamplingSourceActive() { return SamplingState().sourceActive; }

void ProfileSamplingInterval(uint64_t from, uint64_t to, const std::string& label) {
  SamplingParts& state = SamplingState();
  std::lock_guard guard(state.intervalLock);
  // Closed once the interval is shown, still under the lock.
  DfProgressBar bar("Processing PC Samples", "", static_cast<int64_t>(from), static_cast<int64_t>(to), 1, 0, false,
                    false);
  // Not only an empty queue: the worker may still count a batch it took.
  state.queue.WaitUntilIdle();
  if (state.intervalMode) {
    std::lock_guard profiling(ProfilingLock());
    ResetAllProfilers();
    ResetProfilingTotal();
    SetProfilingLast(0);
  } else {
    state.savedFull = SaveResult();
    RebuildWith(nullptr);
  }
  state.savedInterval = {};
  state.intervalKept = false;
  state.intervalLabel = label;
  ReplaySamples(from, to, bar);
  if (DbuSamplingSymbiont* partner = Partner()) {
    partner->SetLabel(label);
    std::lock_guard profiling(ProfilingLock());
    partner->SetInterval(from, to);
  }
  state.intervalMode = true;
  // The user asked for the interval's profile, so it is shown.
  IfDesktop::Instance().CreateWnd(kProfilingWindowName, true);
  RefreshShownResult();
}

void LeaveInterval(bool keep) {
  SamplingParts& state = SamplingState();
  std::lock_guard guard(state.intervalLock);
  // Checked under the lock: a batch may have dropped the interval since the caller looked.
  if (!state.intervalMode)
    return;
  state.savedInterval = keep ? SaveResult() : SavedResult{};
  state.intervalKept = keep;
  RebuildWith(&state.savedFull);
  state.savedFull = {};
  state.intervalMode = false;
  RefreshShownResult();
}

void ReenterInterval() {
  SamplingParts& state = SamplingState();
  std::lock_guard guard(state.intervalLock);
  if (!state.intervalKept)
    return;
  state.savedFull = SaveResult();
  RebuildWith(&state.savedInterval);
  state.savedInterval = {};
  state.intervalKept = false;
  state.intervalMode = true;
  RefreshShownResult();
}

void DropInterval() {
  SamplingParts& state = SamplingState();
  std::lock_guard guard(state.intervalLock);
  if (state.intervalKept) {
    state.savedInterval = {};
    state.intervalKept = false;
  }
  LeaveInterval(false);
  state.intervalLabel.clear();
}

bool IsIntervalMode() {
  std::lock_guard guard(SamplingState().intervalLock);
  return SamplingState().intervalMode;
}

bool IsIntervalKept() {
  std::lock_guard guard(SamplingState().intervalLock);
  return SamplingState().intervalKept;
}

std::string GetIntervalLabel() {
  SamplingParts& state = SamplingState();
  std::lock_guard guard(state.intervalLock);
  return state.intervalMode || state.intervalKept ? state.intervalLabel : std::string();
}

void PushPcSamples(std::vector<PcSample> samples) {
  if (samples.empty())
    return;
  DropInterval();
  if (!TheSamplingFeature())
    return;
  TheSamplingFeature()->Push(std::make_shared<const std::vector<PcSample>>(std::move(samples)));
}

void ClearSampling() {
  SamplingState().queue.Clear();
  LeaveInterval(true);
  std::lock_guard guard(ProfilingLock());
  ResetAllProfilers();
  SetProfilingLast(0);
}

void WaitForSamplesAndClear() {
  SamplingState().queue.WaitUntilIdle();
  std::lock_guard guard(ProfilingLock());
  SamplingState().store.Clear();
}

void GetSamplingProgress(int32_t& done, int32_t& total) {
  done = SamplingState().processed;
  total = SamplingState().total;
}

uint64_t KeptSampleCount() {
  std::lock_guard guard(ProfilingLock());
  return SamplingState().store.sampleCount;
}
