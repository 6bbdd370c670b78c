// The subscriber lists and the dispatch of kernel events and log texts.
#include "driver/framework/DkNotify.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

namespace {

struct NotifyList {
  std::mutex guard;
  std::condition_variable told;
  std::vector<DkNotifySubscriber*> subscribers;
  // The subscribers in Notify now, with the thread telling each.
  std::vector<std::pair<DkNotifySubscriber*, std::thread::id>> telling;
  // Walks under way on every thread: left entries are nulled while any runs.
  int32_t walks = 0;
};

// The lists stay for the process's life: a subscriber that a static of the library owns may
// leave after the library's other statics are gone, as when the host exits without ending
// the session.
NotifyList& Notified() {
  static NotifyList& list = *new NotifyList;
  return list;
}

std::vector<DkLoggingSubscriber*>& Loggers() {
  static std::vector<DkLoggingSubscriber*>& list = *new std::vector<DkLoggingSubscriber*>;
  return list;
}

// A walk under way, counted while it runs and ended on every way out, a throwing handler's
// included: a count left up would keep the left entries for good.
class Walk {
public:
  explicit Walk(NotifyList& list) : list_(list) { ++list_.walks; }
  ~Walk() {
    if (--list_.walks == 0) DkObjectList::Remove(list_.subscribers, nullptr);
  }
  Walk(const Walk&) = delete;
  Walk& operator=(const Walk&) = delete;

private:
  NotifyList& list_;
};

// One subscriber being told on this thread, the lock let go meanwhile. The mark goes, lock
// taken back, however Notify ends: one left after a throw would make the subscriber's leaving
// on another thread wait for ever.
class Telling {
public:
  Telling(NotifyList& list, std::unique_lock<std::mutex>& held, DkNotifySubscriber* subscriber)
      : list_(list), held_(held), entry_(subscriber, std::this_thread::get_id()) {
    list_.telling.push_back(entry_);
    held_.unlock();
  }
  ~Telling() {
    held_.lock();
    list_.telling.erase(std::find(list_.telling.begin(), list_.telling.end(), entry_));
    list_.told.notify_all();
  }
  Telling(const Telling&) = delete;
  Telling& operator=(const Telling&) = delete;

private:
  NotifyList& list_;
  std::unique_lock<std::mutex>& held_;
  std::pair<DkNotifySubscriber*, std::thread::id> entry_;
};

}  // namespace

DkNotifySubscriber::DkNotifySubscriber() { Subscribe(); }

void DkNotifySubscriber::Subscribe() {
  NotifyList& list = Notified();
  std::lock_guard<std::mutex> held(list.guard);
  list.subscribers.push_back(this);
}

DkNotifySubscriber::~DkNotifySubscriber() { Unsubscribe(); }

// A walk may be going on: the entry is nulled, not removed. The thread telling this
// subscriber an event may be this one, from inside its Notify: that one is not waited for.
void DkNotifySubscriber::Unsubscribe() {
  NotifyList& list = Notified();
  std::unique_lock<std::mutex> held(list.guard);
  std::replace(list.subscribers.begin(), list.subscribers.end(), this, static_cast<DkNotifySubscriber*>(nullptr));
  const std::thread::id self = std::this_thread::get_id();
  list.told.wait(held, [&] {
    return std::none_of(list.telling.begin(), list.telling.end(),
                        [&](const auto& entry) { return entry.first == this && entry.second != self; });
  });
}

DkLoggingSubscriber::DkLoggingSubscriber() { Loggers().push_back(this); }
DkLoggingSubscriber::~DkLoggingSubscriber() { DkObjectList::Remove(Loggers(), this); }

void DispatchKernelNotification(int32_t code) {
  if (code < 0 || code > 30) return;
  NotifyList& list = Notified();
  std::unique_lock<std::mutex> held(list.guard);
  Walk walk(list);
  // By index: handlers may append subscribers while the walk goes on. The lock is not held
  // in Notify, so a handler may make, drop or wait for anything.
  for (std::size_t i = 0; i < list.subscribers.size(); ++i) {
    DkNotifySubscriber* subscriber = list.subscribers[i];
    if (!subscriber) continue;
    Telling telling(list, held, subscriber);
    subscriber->Notify(static_cast<uint8_t>(code));
  }
}

void DispatchLogText(int32_t level, const char* text) {
  uint8_t kept = level >= 1 && level <= 3 ? static_cast<uint8_t>(level) : 0;
  // A logger that goes away while it logs must not break the walk.
  std::vector<DkLoggingSubscriber*> loggers = Loggers();
  for (DkLoggingSubscriber* logger : loggers)
    if (std::find(Loggers().begin(), Loggers().end(), logger) != Loggers().end()) logger->Log(kept, std::string(text ? text : ""));
}
