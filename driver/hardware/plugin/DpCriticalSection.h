// The driver's critical sections: recursive, like the platform's, and able to tell how
// often the calling thread holds one (the vendor library's callback lets go of the target
// lock only when its thread holds it exactly once).
#pragma once

#include <atomic>
#include <mutex>
#include <thread>

class DpCriticalSection {
public:
  void Enter() {
    mutex_.lock();
    owner_.store(std::this_thread::get_id());
    ++depth_;
  }
  void Leave() {
    if (--depth_ == 0)
      owner_.store(std::thread::id());
    mutex_.unlock();
  }
  int HeldByCallingThread() const { return owner_.load() == std::this_thread::get_id() ? depth_ : 0; }

private:
  std::recursive_mutex mutex_;
  std::atomic<std::thread::id> owner_{};
  // Written only by the owning thread.
  int depth_ = 0;
};

// A scoped hold on a critical section; `skip` makes it neither enter nor leave.
class DpCriticalSectionLock {
public:
  explicit DpCriticalSectionLock(DpCriticalSection& section, bool skip = false) : section_(skip ? nullptr : &section) {
    if (section_)
      section_->Enter();
  }
  ~DpCriticalSectionLock() {
    if (section_)
      section_->Leave();
  }
  DpCriticalSectionLock(const DpCriticalSectionLock&) = delete;
  DpCriticalSectionLock& operator=(const DpCriticalSectionLock&) = delete;

private:
  DpCriticalSection* section_;
};
