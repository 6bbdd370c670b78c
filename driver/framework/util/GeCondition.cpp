// The condition variable over Boost.Thread's condition for any lock.
#include "driver/framework/util/GeCondition.h"

#include <boost/thread/condition_variable.hpp>
#include <boost/thread/lock_types.hpp>
#include <boost/thread/mutex.hpp>
#include <boost/thread/recursive_mutex.hpp>

// Forwards to a Boost condition held by pointer. Constructor and destructor stand here because
// they need the complete type, which the header only declares. The lock given to Wait must be
// held, since waiting releases it.
GeCondition::GeCondition() : condition_(std::make_unique<boost::condition_variable_any>()) {}
GeCondition::~GeCondition() = default;
void GeCondition::NotifyOne() { condition_->notify_one(); }
void GeCondition::NotifyAll() { condition_->notify_all(); }
void GeCondition::Wait(GeMutexLock& lock) { condition_->wait(*lock.lock_); }
void GeCondition::Wait(GeRecursiveMutexLock& lock) { condition_->wait(*lock.lock_); }
