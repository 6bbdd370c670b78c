// The subscriber lists and the dispatch of kernel events and log texts.
#include "driver/framework/DkNotify.h"

#include <algorithm>

namespace {

struct NotifyList {
  std::vector<DkNotifySubscriber*> subscribers;
  int32_t nesting = 0;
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

}  // namespace

DkNotifySubscriber::DkNotifySubscriber() { Notified().subscribers.push_back(this); }

// A dispatch may be walking the list: the entry is nulled, not removed.
DkNotifySubscriber::~DkNotifySubscriber() {
  auto& subscribers = Notified().subscribers;
  auto it = std::find(subscribers.begin(), subscribers.end(), this);
  if (it != subscribers.end()) *it = nullptr;
}

DkLoggingSubscriber::DkLoggingSubscriber() { Loggers().push_back(this); }
DkLoggingSubscriber::~DkLoggingSubscriber() { DkObjectList::Remove(Loggers(), this); }

void DispatchKernelNotification(int32_t code) {
  if (code < 0 || code > 30) return;
  struct Nesting {
    NotifyList& list;
    explicit Nesting(NotifyList& l) : list(l) { ++list.nesting; }
    ~Nesting() {
      if (--list.nesting == 0) DkObjectList::Remove(list.subscribers, nullptr);
    }
  } nesting(Notified());
  auto& subscribers = nesting.list.subscribers;
  // By index: handlers may append subscribers while the walk goes on.
  for (std::size_t i = 0; i < subscribers.size(); ++i)
    if (DkNotifySubscriber* subscriber = subscribers[i]) subscriber->Notify(static_cast<uint8_t>(code));
}

void DispatchLogText(int32_t level, const char* text) {
  uint8_t kept = level >= 1 && level <= 3 ? static_cast<uint8_t>(level) : 0;
  // A logger that goes away while it logs must not break the walk.
  std::vector<DkLoggingSubscriber*> loggers = Loggers();
  for (DkLoggingSubscriber* logger : loggers)
    if (std::find(Loggers().begin(), Loggers().end(), logger) != Loggers().end()) logger->Log(kept, std::string(text ? text : ""));
}
