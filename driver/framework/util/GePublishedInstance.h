// The one object of a kind in a module that a worker thread reads while the GUI thread
// makes it on first use and deletes it at the module's end. The worker reads it only
// while holding a lock it takes around each unit of work anyway; withdrawing the object
// clears the pointer and then takes that lock once, so no reader still holds the object
// when it goes.
#pragma once

#include <atomic>
#include <mutex>
#include <type_traits>

template <class T>
class GePublishedInstance {
public:
  // Null before the object is published and after it is withdrawn.
  T* Get() const { return object_.load(std::memory_order_acquire); }

  // `make` publishes what it makes; two threads asking first make one object.
  template <class Make>
  T& GetOrMake(Make make) {
    std::lock_guard guard(making_);
    if (!Get())
      make();
    return *Get();
  }

  void Publish(T* object) { object_.store(object, std::memory_order_release); }

  // From the object's destructor: clears the pointer when it is `object`, then waits
  // for the readers that may still hold it.
  template <class ReaderLock>
  void Withdraw(T* object, ReaderLock& readers) {
    object_.compare_exchange_strong(object, nullptr);
    std::lock_guard guard(readers);
  }

private:
  std::atomic<T*> object_{nullptr};
  std::mutex making_;
};

// Kept in statics that the module's unload still reads after other statics are gone.
static_assert(std::is_trivially_destructible_v<GePublishedInstance<int>>);
