// Kernel events (codes 0 to 30) and the kernel's log texts, passed to every live
// subscriber. Subscribers register in their constructor and leave in their
// destructor. Events may come on any thread: the event list has a lock, and a
// subscriber leaving waits until no other thread is telling it an event. The log
// list carries no lock, since log texts come on the host's thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The kernel events subscribers react to; the kernel sends other codes up to 30 as well.
enum DkKernelEvent : uint8_t {
  kDkEventTargetStopped = 0,
  kDkEventTargetStarted = 1,
  // Skip counts, remembered values and log counters start again.
  kDkEventCountsReset = 2,
  kDkEventProfileRefresh = 3,
  // After 4, 5 and 9 the views of the target's state and of breakpoints refresh.
  kDkEventStateChanged = 4,
  kDkEventRefreshWanted = 5,
  // The program is downloaded and the debug session runs.
  kDkEventSessionStarted = 7,
  kDkEventBreakpointsChanged = 9,
  kDkEventSettingsLoad = 10,
  kDkEventSettingsSave = 11,
  // The session's windows close.
  kDkEventSessionClosing = 12,
  // Trace browsing ends: what shows the target's state reacts as to a start.
  kDkEventTraceBrowsingEnded = 15,
  // The debug session is over: no window may be made after it.
  kDkEventSessionEnded = 20,
};

class DkNotifySubscriber {
public:
  DkNotifySubscriber();
  virtual ~DkNotifySubscriber();
  DkNotifySubscriber(const DkNotifySubscriber&) = delete;
  DkNotifySubscriber& operator=(const DkNotifySubscriber&) = delete;

  virtual void Notify(uint8_t code) = 0;

protected:
  // Registers only with Subscribe: a subscriber that other threads may tell calls it at the
  // end of its constructor, once it is whole, and Unsubscribe first thing in its destructor.
  struct Deferred {};
  explicit DkNotifySubscriber(Deferred) {}
  void Subscribe();
  // Leaves the list and waits until no other thread is in Notify.
  void Unsubscribe();
};

class DkLoggingSubscriber {
public:
  DkLoggingSubscriber();
  virtual ~DkLoggingSubscriber();
  DkLoggingSubscriber(const DkLoggingSubscriber&) = delete;
  DkLoggingSubscriber& operator=(const DkLoggingSubscriber&) = delete;

  virtual void Log(uint8_t level, std::string text) = 0;
};

// Plug-in callback 7: a code outside 0 to 30 is ignored. Subscribers made during
// the dispatch receive the code in it; subscribers gone during it are skipped,
// and their entries leave the list when the outermost dispatch ends.
void DispatchKernelNotification(int32_t code);
// Plug-in callback 16: levels other than 1, 2 and 3 become 0.
void DispatchLogText(int32_t level, const char* text);

// Unlinks every entry of a registry that points to the object.
namespace DkObjectList {
template <typename T>
void Remove(std::vector<T*>& list, const void* object) {
  std::erase_if(list, [object](T* entry) { return entry == object; });
}
}  // namespace DkObjectList
