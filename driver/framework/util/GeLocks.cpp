// Mutexes and scoped locks over Boost.Thread.
#include "driver/framework/util/GeLocks.h"

#include <boost/thread/lock_types.hpp>
#include <boost/thread/mutex.hpp>
#include <boost/thread/recursive_mutex.hpp>

GeMutex::GeMutex() : mutex_(std::make_unique<boost::mutex>()) {}
GeMutex::~GeMutex() = default;
void GeMutex::Lock() { mutex_->lock(); }
void GeMutex::Unlock() { mutex_->unlock(); }

GeRecursiveMutex::GeRecursiveMutex() : mutex_(std::make_unique<boost::recursive_mutex>()) {}
GeRecursiveMutex::~GeRecursiveMutex() = default;
void GeRecursiveMutex::Lock() { mutex_->lock(); }
void GeRecursiveMutex::Unlock() { mutex_->unlock(); }

GeMutexLock::GeMutexLock(GeMutex& mutex) : lock_(std::make_unique<boost::unique_lock<boost::mutex>>(*mutex.mutex_)) {}
GeMutexLock::~GeMutexLock() = default;

GeRecursiveMutexLock::GeRecursiveMutexLock(GeRecursiveMutex& mutex)
    : lock_(std::make_unique<boost::unique_lock<boost::recursive_mutex>>(*mutex.mutex_)) {}
GeRecursiveMutexLock::~GeRecursiveMutexLock() = default;
