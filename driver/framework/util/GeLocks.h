// The drivers' plain and recursive mutexes and their scoped locks. The plain
// mutex must not be locked twice by one thread; the recursive one may, by its
// owner, and is then unlocked as often.
#pragma once

#include <memory>

namespace boost {
class mutex;
class recursive_mutex;
template <class Mutex>
class unique_lock;
}  // namespace boost

class GeMutex {
public:
  GeMutex();
  ~GeMutex();
  GeMutex(const GeMutex&) = delete;
  GeMutex& operator=(const GeMutex&) = delete;

  void Lock();
  void Unlock();

private:
  friend class GeMutexLock;
  std::unique_ptr<boost::mutex> mutex_;
};

class GeRecursiveMutex {
public:
  GeRecursiveMutex();
  ~GeRecursiveMutex();
  GeRecursiveMutex(const GeRecursiveMutex&) = delete;
  GeRecursiveMutex& operator=(const GeRecursiveMutex&) = delete;

  void Lock();
  void Unlock();

private:
  friend class GeRecursiveMutexLock;
  std::unique_ptr<boost::recursive_mutex> mutex_;
};

// Locks in the constructor, unlocks in the destructor.
class GeMutexLock {
public:
  explicit GeMutexLock(GeMutex& mutex);
  ~GeMutexLock();
  GeMutexLock(const GeMutexLock&) = delete;
  GeMutexLock& operator=(const GeMutexLock&) = delete;

private:
  friend class GeCondition;
  std::unique_ptr<boost::unique_lock<boost::mutex>> lock_;
};

class GeRecursiveMutexLock {
public:
  explicit GeRecursiveMutexLock(GeRecursiveMutex& mutex);
  ~GeRecursiveMutexLock();
  GeRecursiveMutexLock(const GeRecursiveMutexLock&) = delete;
  GeRecursiveMutexLock& operator=(const GeRecursiveMutexLock&) = delete;

private:
  friend class GeCondition;
  std::unique_ptr<boost::unique_lock<boost::recursive_mutex>> lock_;
};
