// The base of every log keeper: per-entry rings of absolute record indexes, per-entry
// timeline marks and value statistics, the log, summary and graph feature clients, a cache
// of recently used display settings, the recursive keeper lock, the reaction to kernel
// events, the settings every keeper persists and value formatting. The records themselves,
// their queue and the worker thread belong to DbuLogKeeperContainer<T>.
//
// Workers never call windows: they ask for a refresh, and one coalesced refresh runs as an
// idle chore on the GUI thread.
#pragma once

#include "driver/framework/DkNotify.h"
#include "driver/framework/util/GeLocks.h"
#include "driver/ui/logs/RingBuffer.h"
#include "platform/orvikcore/IfIdleChore.h"

#include <atomic>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

class DbuFeatureClient;
class DfTimelineService;
class IfPersistentStorage;

// The display settings of one entry.
struct DataLogSymbol {
  bool ok = false;
  bool signedVal = false;
  bool hexFormat = false;
  int32_t noOfBytes = 4;
  int32_t data = 0;
  int32_t reserved = 0;
  int64_t factoryMin = 0;
  int64_t factoryMax = 0;
  std::string text;
};

// A timeline mark of an entry; value and extra mean what the keeper that writes it says.
struct EntryMark {
  uint64_t timeStamp = 0;
  uint32_t value = 0;
  uint8_t exact = 0;
  uint8_t extra = 0;
};

struct EntryGraphLimits {
  bool set = false;
  int64_t lower = 0;
  int64_t upper = 0;
};

struct EntryExtremes {
  bool hasValue = false;
  int64_t smallest = 0;
  int64_t largest = 0;
  uint64_t timeOfSmallest = 0;
  uint64_t timeOfLargest = 0;
  bool approxAtMin = false;
  bool approxAtMax = false;
};

// The marks of one key in a time window, with one mark more on each side when there is
// one; start is the first collected mark's position.
struct MarkRequest {
  uint32_t key = 0;
  uint64_t from = 0;
  uint64_t to = 0;
  std::vector<EntryMark>* marks = nullptr;
  size_t start = 0;
};

// Forgets the cached CPU clock and tells each keeper that exists.
void ResetCpuClock();

class DbuLogKeeper : public DkNotifySubscriber {
public:
  // Held across a read of several values that must agree.
  class KeeperLock {
  public:
    explicit KeeperLock(DbuLogKeeper& keeper) : lock_(keeper.keeperLock_) {}

  private:
    GeRecursiveMutexLock lock_;
  };

  DbuLogKeeper();
  ~DbuLogKeeper() override;

  // 0 target stopped, 1 running, 2 reset, 7 interrupt names, 20 save the settings.
  void Notify(uint8_t event) override;

  virtual void Reset() = 0;
  virtual void Clear() = 0;
  virtual void ClearQueue() = 0;
  virtual uint32_t GetRecordCount() = 0;
  virtual uint64_t GetFirstTime() = 0;
  virtual uint64_t GetLastTime() = 0;
  virtual uint64_t GetEntryLastTime(uint32_t entry) = 0;
  virtual bool FindTimeAfter(uint64_t time, uint64_t& out) = 0;
  virtual bool FindTimeBefore(uint64_t time, uint64_t& out) = 0;
  virtual uint64_t GetFlaggedCount() = 0;
  virtual void CollectFlaggedTimes(uint64_t from, uint64_t to, std::vector<uint64_t>& out) = 0;
  virtual bool IsEntryValid(uint32_t entry) = 0;
  virtual bool GetEntryName(uint32_t entry, std::string& out) = 0;
  virtual bool GetEntryInfo(uint32_t entry, DataLogSymbol& out) = 0;
  virtual void ResetSummary() = 0;
  virtual void SaveSummary() = 0;
  virtual void SaveLog() = 0;
  // The value masked to the entry's byte count: hexadecimal, signed or unsigned decimal.
  virtual void FormatValue(std::string& out, uint32_t entry, uint32_t value);
  // Keepers whose entries can switch to hexadecimal say so; the others never show it.
  virtual void SetEntryHexFormat(uint32_t, bool) {}
  virtual bool IsEntryHexFormat(uint32_t) { return false; }
  virtual void RegisterWindows() = 0;
  virtual bool HasLogWindow() = 0;
  // On the GUI thread only: the idle refresh calls it.
  virtual void RefreshWindows(bool full) = 0;
  // Whether fragments queued so far still wait for the worker.
  virtual bool IsMerging() = 0;
  virtual void SaveSettings() = 0;
  virtual void LoadSettings() = 0;
  virtual void ClearHook() = 0;
  virtual std::string GetName() = 0;
  virtual void OnKernelEvent7() {}
  virtual void OnKernelEvent1() {}
  virtual void OnKernelEvent0() {}
  // The name under which the log's new records are published in the Eclipse mode;
  // empty for a log that publishes none.
  virtual std::string GetTimelineWildcard() { return {}; }

  // Registers the windows when the framework runs a GUI.
  void RegisterWindowsInGui();
  // A reset that a clock change left for the log window.
  void ApplyPendingReset();
  // The entries or their graph selection changed; the worker sets it too.
  bool IsChanged();
  void ClearChanged();
  // The kept records changed.
  bool IsRecordsChanged();
  void ClearRecordsChanged();
  bool IsRunning() const { return running_; }
  bool IsSettingsSaved() const { return settingsSaved_; }
  bool ShowTimeLog() const { return showTimeLog_; }
  void SetShowTimeLog(bool on) { showTimeLog_ = on; }
  bool ShowTimeSum() const { return showTimeSum_; }
  void SetShowTimeSum(bool on) { showTimeSum_ = on; }

  void SetLogEnabled(bool on);
  bool IsLogEnabled() const;
  void SetSumEnabled(bool on);
  bool IsSumEnabled() const;
  void SetGraphEnabled(bool on);
  bool IsGraphEnabled() const;

  // Shows the code at the address (its source, else its disassembly), or removes the marks.
  void NavigateToAddress(uint32_t address);
  void UnshowNavigation();

  uint32_t GetLastEntryIndex();
  size_t GetEntryQueueSize(uint32_t entry);
  bool GetEntryQueueItem(uint32_t entry, size_t i, uint64_t& out);
  bool GetEntrySummary(uint32_t entry, EntryExtremes& out);
  bool GetEntryGraphLimits(uint32_t entry, EntryGraphLimits& out);
  void SetEntryCount(uint32_t count);
  void AppendEntryRecordIndex(uint32_t entry, uint64_t absolute);
  void ClearEntry(uint32_t entry);
  void ClearLog();

  void AddMarkQueue(uint32_t key);
  void RemoveMarkQueue(uint32_t key);
  void AddMark(uint32_t key, const EntryMark& mark);
  // Keeps one mark older than the time: the state at the start of the kept log.
  void TrimMarkQueues(uint64_t time);
  void CollectMarks(MarkRequest& request);

  void CacheSymbol(const DataLogSymbol& symbol);
  bool TakeCachedSymbol(const std::string& text, DataLogSymbol& out);
  void StoreCommonSettings(IfPersistentStorage* storage, const std::string& section);
  void LoadCommonSettings(IfPersistentStorage* storage, const std::string& section);
  // The cached CPU clock was forgotten: the times shown so far mean nothing any more.
  // The front end of the Eclipse mode hears of the new clock.
  void OnClockChanged();
  // The timeline service found when the keeper was made; null outside the Eclipse mode.
  DfTimelineService* GetTimelineService() const { return timelineService_; }
  // Tells the front end of new records from first to last, when it wants the log's
  // timeline; any thread, without the keeper lock.
  void PublishRecords(uint64_t first, uint64_t last);

  // Graph limits rounded to a step that the value's magnitude picks.
  static int64_t RoundDownToScale(int64_t value, int64_t minimum);
  static int64_t RoundUpToScale(int64_t value, int64_t maximum);

  // Asks the GUI thread for a refresh of the windows; any thread.
  void AskRefresh(bool full);
  // Runs the refresh asked for, if any; the idle chore calls it.
  void RunAskedRefresh();

protected:
  // Drops the indexes below the new dropped-record count from every entry ring.
  void DropEntryIndexes(uint64_t count);
  const RingBuffer<uint64_t>* EntryRing(uint32_t entry) const;

  std::vector<RingBuffer<uint64_t>> entryRecordIndexes_;
  std::map<uint32_t, RingBuffer<EntryMark>> markQueues_;
  std::vector<EntryGraphLimits> graphLimits_;
  std::vector<EntryExtremes> extremes_;
  std::list<DataLogSymbol> symbolCache_;
  bool changed_ = false;
  bool settingsSaved_ = false;
  bool keepValueStats_ = true;
  bool showTimeLog_ = true;
  bool showTimeSum_ = true;
  bool recordsChanged_ = false;
  bool running_ = false;
  std::unique_ptr<DbuFeatureClient> logClient_;
  std::unique_ptr<DbuFeatureClient> sumClient_;
  std::unique_ptr<DbuFeatureClient> graphClient_;
  bool pendingReset_ = false;
  bool clockKnown_ = false;
  // The number of records the holder dropped so far; the entry rings follow it.
  uint64_t droppedCount_ = 0;
  GeRecursiveMutex keeperLock_;

private:
  void PublishClock();

  DfTimelineService* timelineService_ = nullptr;
  class RefreshChore final : public IfIdleChore {
  public:
    explicit RefreshChore(DbuLogKeeper& keeper) : IfIdleChore(false), keeper_(keeper) {}
    // Asked again while the worker merges, so that a GUI that goes idle shows every
    // record queued before.
    bool OnIdleChore() override {
      const bool merging = keeper_.IsMerging();
      keeper_.RunAskedRefresh();
      return merging;
    }

  private:
    DbuLogKeeper& keeper_;
  };

  // 0 none, 1 normal, 2 full.
  std::atomic<int> refreshWanted_{0};
  RefreshChore refreshChore_{*this};
};
