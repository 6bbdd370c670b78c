// The blocking queue between producer threads and a worker: a ring buffer that
// grows by doubling and keeps one slot free, so that equal indexes mean empty.
// Subclasses keep running totals of what is queued through the hooks, which run
// under the queue's lock. A producer may also wait for the worker to catch up.
#pragma once

#include "driver/framework/util/GeCondition.h"
#include "driver/framework/util/GeLocks.h"

#include <cstddef>
#include <functional>
#include <vector>

template <class T>
class DbuThreadSafeQueue {
public:
  DbuThreadSafeQueue() : items_(kInitialCapacity) {}
  virtual ~DbuThreadSafeQueue() = default;
  DbuThreadSafeQueue(const DbuThreadSafeQueue&) = delete;
  DbuThreadSafeQueue& operator=(const DbuThreadSafeQueue&) = delete;

  void Push(const T& item) {
    GeMutexLock lock(mutex_);
    PushLocked(item);
  }

  bool TryPop(T& item) {
    GeMutexLock lock(mutex_);
    return TakeLocked(item);
  }

  void Pop(T& item) {
    GeMutexLock lock(mutex_);
    while (!TakeLocked(item))
      filled_.Wait(lock);
  }

  void Clear() {
    GeMutexLock lock(mutex_);
    items_.assign(kInitialCapacity, T{});
    head_ = tail_ = 0;
    OnCleared();
    drained_.NotifyAll();
  }

  size_t Size() {
    GeMutexLock lock(mutex_);
    return SizeLocked();
  }

  // Pushes once at most `count` items are queued; gives up instead, pushing
  // nothing and answering false, as soon as `giveUp` answers true. It is asked
  // under the lock, at every pop, clear and WakeWaiters.
  bool PushWhenRoom(const T& item, size_t count, const std::function<bool()>& giveUp) {
    GeMutexLock lock(mutex_);
    for (;;) {
      if (giveUp())
        return false;
      if (SizeLocked() <= count)
        break;
      drained_.Wait(lock);
    }
    PushLocked(item);
    return true;
  }

  // Lets waiters of PushWhenRoom ask their `giveUp` again.
  void WakeWaiters() {
    GeMutexLock lock(mutex_);
    drained_.NotifyAll();
  }

  size_t Capacity() {
    GeMutexLock lock(mutex_);
    return items_.size();
  }

protected:
  virtual void OnPushed(const T&) {}
  virtual void OnPopped(const T&) {}
  virtual void OnCleared() {}

private:
  static constexpr size_t kInitialCapacity = 4;

  size_t SizeLocked() const { return (tail_ + items_.size() - head_) % items_.size(); }

  void PushLocked(const T& item) {
    if (SizeLocked() + 1 == items_.size())
      Grow();
    items_[tail_] = item;
    tail_ = (tail_ + 1) % items_.size();
    OnPushed(item);
    filled_.NotifyOne();
  }

  bool TakeLocked(T& item) {
    if (head_ == tail_)
      return false;
    item = items_[head_];
    head_ = (head_ + 1) % items_.size();
    OnPopped(item);
    drained_.NotifyAll();
    return true;
  }

  // Only called when full, so one doubling always frees a slot. Contents that do
  // not wrap keep their slots; wrapped ones keep those below the tail, and those
  // from the head on move to the new end.
  void Grow() {
    const size_t old = items_.size();
    std::vector<T> grown(old * 2);
    if (head_ < tail_) {
      for (size_t i = head_; i < tail_; ++i)
        grown[i] = items_[i];
    } else {
      for (size_t i = 0; i < tail_; ++i)
        grown[i] = items_[i];
      for (size_t i = head_; i < old; ++i)
        grown[i + old] = items_[i];
      head_ += old;
    }
    items_ = std::move(grown);
  }

  GeMutex mutex_;
  GeCondition filled_;
  GeCondition drained_;
  std::vector<T> items_;
  size_t head_ = 0;
  size_t tail_ = 0;
};
