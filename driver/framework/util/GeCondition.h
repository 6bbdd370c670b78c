// The drivers' condition variable; it waits with either scoped lock. A wait has
// no timeout and may return without a notification, so callers wait in a loop on
// a condition of their own.
#pragma once

#include <memory>

#include "driver/framework/util/GeLocks.h"

namespace boost {
class condition_variable_any;
}  // namespace boost

class GeCondition {
public:
  GeCondition();
  ~GeCondition();
  GeCondition(const GeCondition&) = delete;
  GeCondition& operator=(const GeCondition&) = delete;

  void NotifyOne();
  void NotifyAll();
  // Releases the lock while waiting and holds it again on return.
  void Wait(GeMutexLock& lock);
  void Wait(GeRecursiveMutexLock& lock);

private:
  std::unique_ptr<boost::condition_variable_any> condition_;
};
