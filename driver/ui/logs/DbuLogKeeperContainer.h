// The typed layer of a log keeper: records of type T (each begins with its 64-bit time
// stamp) arrive in fragments from the producers, wait in a queue, and the keeper's worker
// thread ("<log name> Keeper bg updater") merges them one at a time into the bounded
// fragment holder, letting the concrete keeper update its summaries, rings and marks.
//
// Nothing is lost on the way: a producer waits while the queued records exceed twice the
// holder's limit (without the keeper lock; the wait ends when the worker stops), so records
// leave only by the holder's limit, and each drop is counted. Lock order: the keeper lock,
// then the queue's mutex, then the progress mutex; the worker's join never holds the keeper
// lock.
#pragma once

#include "driver/framework/util/DbuThreadSafeQueue.h"
#include "driver/framework/util/GeCondition.h"
#include "driver/framework/util/GeThread.h"
#include "driver/ui/logs/DbuFragmentHolder.h"
#include "driver/ui/logs/DbuLogKeeper.h"
#include "driver/ui/logs/PartitionPoint.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

template <class T>
class DbuLogKeeperContainer : public DbuLogKeeper {
public:
  using DbuLogFragment = typename DbuFragmentHolder<T>::Fragment;
  using Record = T;

  DbuLogKeeperContainer() : holder_(*this), updater_(*this) {}
  // A concrete keeper stops the worker in its own destructor: the worker calls it.
  ~DbuLogKeeperContainer() override {
    StopBackgroundUpdater();
    FreeQueued();
  }

  void Reset() override {
    KeeperLock lock(*this);
    holder_.Clear();
    FreeQueued();
    truncated_ = false;
    lastDroppedTime_ = 0;
    droppedCount_ = 0;
    ResetSummary();
    ClearLog();
    approxCount_ = 0;
    flaggedCount_ = 0;
    ResetHook();
    recordsChanged_ = true;
    AskRefresh(false);
  }

  // The summaries and the queue stay.
  void Clear() override {
    KeeperLock lock(*this);
    recordsChanged_ = true;
    droppedCount_ = 0;
    truncated_ = false;
    lastDroppedTime_ = 0;
    holder_.Clear();
    ClearLog();
    approxCount_ = 0;
    flaggedCount_ = 0;
    AskRefresh(false);
  }

  void ClearQueue() override { FreeQueued(); }

  uint32_t GetRecordCount() override {
    KeeperLock lock(*this);
    return holder_.GetCount();
  }

  uint64_t GetFirstTime() override {
    KeeperLock lock(*this);
    const T* record = nullptr;
    return holder_.GetRecordAt(0, record) ? record->timeStamp : 0;
  }

  uint64_t GetLastTime() override {
    KeeperLock lock(*this);
    const T* record = nullptr;
    return holder_.GetCount() != 0 && holder_.GetRecordAt(holder_.GetCount() - 1, record) ? record->timeStamp : 0;
  }

  uint64_t GetEntryLastTime(uint32_t entry) override {
    KeeperLock lock(*this);
    const RingBuffer<uint64_t>* ring = EntryRing(entry);
    const T* record = nullptr;
    return ring && !ring->Empty() && holder_.FindRecord(ring->Back(), record) ? record->timeStamp : 0;
  }

  bool FindTimeAfter(uint64_t time, uint64_t& out) override { return FindTime(0, time, out); }
  bool FindTimeBefore(uint64_t time, uint64_t& out) override { return FindTime(1, time, out); }

  uint64_t GetFlaggedCount() override {
    KeeperLock lock(*this);
    return flaggedCount_;
  }

  void CollectFlaggedTimes(uint64_t from, uint64_t to, std::vector<uint64_t>& out) override {
    KeeperLock lock(*this);
    if (flaggedCount_ == 0)
      return;
    out.clear();
    if (from > to)
      return;
    uint64_t first = 0;
    uint64_t last = 0;
    const T* record = nullptr;
    if (!FindRecordByTime(0, from, first, record) || !FindRecordByTime(1, to, last, record) || last < first)
      return;
    std::vector<T> records;
    holder_.CopyRecords(first, static_cast<uint32_t>(last - first + 1), records);
    for (const T& copied : records) {
      if (IsFlagged(copied))
        out.push_back(copied.timeStamp);
    }
  }

  // The entry's kept records from the last one before from through the first one after
  // to, those the keeper matches to the entry; nothing when from is later than to. The
  // records are copied under the lock, so the caller formats them without it.
  void CollectEntryRecords(uint32_t entry, uint64_t from, uint64_t to, std::vector<T>& out) {
    out.clear();
    KeeperLock lock(*this);
    const RingBuffer<uint64_t>* ring = EntryRing(entry);
    if (!ring || ring->Empty() || from > to)
      return;
    auto timeAt = [&](size_t i) {
      const T* record = nullptr;
      return holder_.FindRecord((*ring)[i], record) ? record->timeStamp : 0;
    };
    const size_t size = ring->Size();
    // Items before from, then items not after to.
    const size_t before = PartitionPoint(size, [&](uint64_t i) { return timeAt(i) < from; });
    const size_t notAfter = PartitionPoint(size, [&](uint64_t i) { return timeAt(i) <= to; });
    const size_t first = before == 0 ? 0 : before - 1;
    const size_t last = notAfter == size ? size - 1 : notAfter;
    for (size_t i = first; i <= last; ++i) {
      const T* record = nullptr;
      if (holder_.FindRecord((*ring)[i], record) && MatchesEntry(entry, *record))
        out.push_back(*record);
    }
  }

  // Starts the worker, named after the log.
  void StartBackgroundUpdater() {
    thread_.SetName(GetName() + " Keeper bg updater");
    thread_.Launch(updater_);
    started_ = true;
  }

  // Frees what waits in the queue and stops the worker.
  void DrainQueue() {
    FreeQueued();
    StopBackgroundUpdater();
  }

  // Queues the stop and waits, without the keeper lock, for the worker to end; the worker
  // may need that lock to finish the fragment in its hands.
  void StopBackgroundUpdater() {
    if (!started_)
      return;
    started_ = false;
    {
      KeeperLock lock(*this);
      CountQueued(0);
      queue_.Push(DbuLogFragment{});
    }
    thread_.Join();
  }

  // The keeper owns the records (made with new[]) from here on; a count of 0 stops the
  // worker. Fragments queued once it stopped are freed.
  // A producer waits while the queue is full and the worker runs.
  void QueueFragment(T* records, uint32_t count) {
    if (count != 0 && !records)
      return;
    {
      GeMutexLock lock(progressMutex_);
      while (queuedRecords_ > 2 * uint64_t{holder_.GetLimit()} && !stopped_ && started_.load())
        progress_.Wait(lock);
      if (stopped_) {
        delete[] records;
        return;
      }
    }
    KeeperLock lock(*this);
    CountQueued(count);
    queue_.Push(DbuLogFragment{count, records});
  }

  bool IsMerging() override {
    if (!started_.load())
      return false;
    GeMutexLock lock(progressMutex_);
    return settledFragments_ < queuedFragments_ && !stopped_;
  }

  // Waits until every fragment queued so far is merged or freed, or the worker stopped;
  // returns at once while no worker runs.
  void WaitUntilMerged() {
    if (!started_.load())
      return;
    GeMutexLock lock(progressMutex_);
    const uint64_t target = queuedFragments_;
    while (settledFragments_ < target && !stopped_)
      progress_.Wait(lock);
  }

  bool GetRecordAt(uint64_t visible, const T*& out) {
    KeeperLock lock(*this);
    return holder_.GetRecordAt(visible, out);
  }

  // The i-th record of the entry's ring, 0 the oldest.
  bool GetEntryRecord(uint32_t entry, size_t i, const T*& out) {
    KeeperLock lock(*this);
    const RingBuffer<uint64_t>* ring = EntryRing(entry);
    return ring && i < ring->Size() && holder_.FindRecord((*ring)[i], out);
  }

  // Direction 0: the entry's first record strictly after the time; 1: its last one
  // strictly before it.
  bool FindEntryRecordByTime(uint32_t entry, int direction, uint64_t time, size_t& position, const T*& out) {
    KeeperLock lock(*this);
    const RingBuffer<uint64_t>* ring = EntryRing(entry);
    if (!ring || ring->Empty())
      return false;
    auto timeAt = [&](size_t i) {
      const T* record = nullptr;
      return holder_.FindRecord((*ring)[i], record) ? record->timeStamp : 0;
    };
    const size_t last = ring->Size() - 1;
    if (direction == 1) {
      if (timeAt(0) >= time)
        return false;
      position = timeAt(last) < time ? last : LastPosition(last, [&](size_t i) { return timeAt(i) < time; });
    } else {
      if (timeAt(last) <= time)
        return false;
      position = timeAt(0) > time ? 0 : LastPosition(last, [&](size_t i) { return timeAt(i) <= time; }) + 1;
    }
    return holder_.FindRecord((*ring)[position], out);
  }

  // Over the kept records in time order: direction 0 the first record strictly after the
  // time, 1 the last one strictly before it, with its visible index.
  bool FindRecordByTime(int direction, uint64_t time, uint64_t& visible, const T*& out) {
    KeeperLock lock(*this);
    const uint64_t count = holder_.GetCount();
    if (count == 0)
      return false;
    auto timeAt = [&](uint64_t i) {
      const T* record = nullptr;
      return holder_.GetRecordAt(i, record) ? record->timeStamp : 0;
    };
    // The number of records whose time is below (direction 1) or not above the time.
    const uint64_t low =
        PartitionPoint(count, [&](uint64_t i) { return direction == 1 ? timeAt(i) < time : timeAt(i) <= time; });
    if (direction == 1 ? low == 0 : low == count)
      return false;
    visible = direction == 1 ? low - 1 : low;
    return holder_.GetRecordAt(visible, out);
  }

  uint64_t GetDroppedCount() {
    KeeperLock lock(*this);
    return droppedCount_;
  }
  uint64_t GetApproxCount() {
    KeeperLock lock(*this);
    return approxCount_;
  }
  bool IsTruncated() {
    KeeperLock lock(*this);
    return truncated_;
  }
  uint64_t GetLastDroppedTime() {
    KeeperLock lock(*this);
    return lastDroppedTime_;
  }
  uint32_t GetRecordLimit() {
    KeeperLock lock(*this);
    return holder_.GetLimit();
  }
  const std::string& GetUpdaterName() const { return thread_.GetName(); }
  // The records waiting in the queue.
  uint64_t GetQueuedRecordCount() {
    GeMutexLock lock(progressMutex_);
    return queuedRecords_;
  }

protected:
  // The worker's work on one fragment, under the keeper lock; true when the holder is to
  // keep it. The keeper may move the records it keeps to the front and lower the count.
  virtual bool MergeFragment(DbuLogFragment& fragment) = 0;
  virtual void ResetHook() = 0;
  virtual bool IsFlagged(const T& record) = 0;
  // Whether the record belongs to the entry's timeline channel.
  virtual bool MatchesEntry(uint32_t entry, const T& record) = 0;

  // Holds the records and tells the keeper of every fragment it drops.
  class DbuLogFragmentHolder final : public DbuFragmentHolder<T> {
  public:
    explicit DbuLogFragmentHolder(DbuLogKeeperContainer& keeper) : keeper_(keeper) {}

  protected:
    void OnFragmentDropped(const DbuLogFragment& fragment) override { keeper_.OnFragmentDropped(fragment); }

  private:
    DbuLogKeeperContainer& keeper_;
  };

  DbuLogFragmentHolder holder_;
  uint64_t approxCount_ = 0;
  uint64_t flaggedCount_ = 0;
  bool truncated_ = false;
  uint64_t lastDroppedTime_ = 0;

private:
  class BackgroundUpdater final : public GeThread::Start {
  public:
    explicit BackgroundUpdater(DbuLogKeeperContainer& keeper) : keeper_(keeper) {}
    void Run() override { keeper_.ProcessFragments(); }

  private:
    DbuLogKeeperContainer& keeper_;
  };

  // The time span of the records kept since the front end last heard of new ones.
  struct PendingSpan {
    bool any = false;
    uint64_t first = 0;
    uint64_t last = 0;
  };

  // The worker's body: it sleeps in Pop until a fragment comes. The front end hears of
  // new records once the queue runs empty, one span for all fragments merged meanwhile.
  void ProcessFragments() {
    PendingSpan span;
    for (;;) {
      DbuLogFragment fragment;
      queue_.Pop(fragment);
      if (fragment.count == 0) {
        Publish(span);
        GeMutexLock lock(progressMutex_);
        stopped_ = true;
        ++settledFragments_;
        progress_.NotifyAll();
        return;
      }
      // The keeper may leave records out of the fragment; all of them were queued.
      const uint32_t queued = fragment.count;
      {
        KeeperLock lock(*this);
        if (MergeFragment(fragment) && fragment.count != 0) {
          if (!span.any)
            span.first = fragment.records[0].timeStamp;
          span.any = true;
          span.last = fragment.records[fragment.count - 1].timeStamp;
          holder_.AddFragment(fragment);
          recordsChanged_ = true;
        } else {
          delete[] fragment.records;
        }
      }
      if (queue_.Size() == 0)
        Publish(span);
      // Asked before the fragment counts as settled: whoever saw it merged finds the
      // refresh wanted.
      AskRefresh(false);
      Settle(1, queued);
    }
  }

  void Publish(PendingSpan& span) {
    if (span.any)
      PublishRecords(span.first, span.last);
    span = PendingSpan{};
  }

  void OnFragmentDropped(const DbuLogFragment& fragment) {
    truncated_ = true;
    lastDroppedTime_ = fragment.records[fragment.count - 1].timeStamp;
    TrimMarkQueues(lastDroppedTime_);
    DropEntryIndexes(fragment.count);
  }

  bool FindTime(int direction, uint64_t time, uint64_t& out) {
    uint64_t visible = 0;
    const T* record = nullptr;
    if (!FindRecordByTime(direction, time, visible, record))
      return false;
    out = record->timeStamp;
    return true;
  }

  // The last position in [0, last) for which `below` holds; 0 when it holds at none.
  template <class Below>
  static size_t LastPosition(size_t last, Below below) {
    const uint64_t holding = PartitionPoint(last, below);
    return holding == 0 ? 0 : static_cast<size_t>(holding - 1);
  }

  // A stop request among the queued fragments stays queued: the worker must still see it.
  void FreeQueued() {
    DbuLogFragment fragment;
    bool stopQueued = false;
    while (queue_.TryPop(fragment)) {
      if (fragment.count == 0) {
        stopQueued = true;
        continue;
      }
      delete[] fragment.records;
      Settle(1, fragment.count);
    }
    if (stopQueued)
      queue_.Push(DbuLogFragment{});
  }

  void CountQueued(uint32_t records) {
    GeMutexLock lock(progressMutex_);
    ++queuedFragments_;
    queuedRecords_ += records;
  }

  void Settle(uint64_t fragments, uint64_t records) {
    GeMutexLock lock(progressMutex_);
    settledFragments_ += fragments;
    queuedRecords_ -= records;
    progress_.NotifyAll();
  }

  DbuThreadSafeQueue<DbuLogFragment> queue_;
  BackgroundUpdater updater_;
  GeThread thread_;
  // Producers ask it: nobody waits for a worker that does not run.
  std::atomic<bool> started_{false};
  GeMutex progressMutex_;
  GeCondition progress_;
  uint64_t queuedFragments_ = 0;
  uint64_t settledFragments_ = 0;
  uint64_t queuedRecords_ = 0;
  bool stopped_ = false;
};
