// The primary subscriber's routing of kernel events, its queue and the registry of the
// window subscribers.
#include "driver/hardware/bpwindow/DbuNotify.h"

#include "platform/mfc/CWnd.h"

#include <algorithm>

namespace {

DbuPrimaryNotifySubscriber* primary = nullptr;

enum class Route { kQueued, kAtOnceOnGui, kOnlyOnGui, kDropped };

Route RouteOf(uint8_t code) {
  switch (code) {
  case kDkEventTargetStopped: case kDkEventTargetStarted: case kDkEventCountsReset: case kDkEventProfileRefresh:
  case kDkEventStateChanged: case kDkEventRefreshWanted: case kDkEventTraceBrowsingEnded:
  case 13: case 14: case 17: case 19: case 24:
    return Route::kQueued;
  case 16:
    return Route::kOnlyOnGui;
  case 18: case 21:
    return Route::kDropped;
  default:
    return code <= 30 ? Route::kAtOnceOnGui : Route::kDropped;
  }
}

}  // namespace

DbuPrimaryNotifySubscriber* DbuPrimaryNotifySubscriber::Get() { return primary; }

// The main window is taken here, on the GUI thread, so that no worker ever makes it.
// Workers may tell the primary events as soon as it is registered: it registers once whole.
DbuPrimaryNotifySubscriber::DbuPrimaryNotifySubscriber()
    : DkNotifySubscriber(Deferred{}), IfIdleChore(false), guiThread_(std::this_thread::get_id()),
      mainWindow_(AfxGetMainWnd()) {
  Subscribe();
}

// A worker may be queueing: it finishes before the queue goes.
DbuPrimaryNotifySubscriber::~DbuPrimaryNotifySubscriber() { Unsubscribe(); }

void DbuPrimaryNotifySubscriber::Notify(uint8_t code) {
  const Route route = RouteOf(code);
  if (route == Route::kDropped)
    return;
  if (route != Route::kQueued && std::this_thread::get_id() == guiThread_)
    Deliver(code);
  else if (route != Route::kOnlyOnGui)
    Queue(code);
}

// The empty message only wakes the GUI thread, whose idle chores then run. Without a main
// window there is no GUI thread to wake, and nothing queued would ever be taken.
void DbuPrimaryNotifySubscriber::Queue(uint8_t code) {
  if (!mainWindow_)
    return;
  queue_.Push(code);
  mainWindow_->PostMessage(0);
}

bool DbuPrimaryNotifySubscriber::OnIdleChore() {
  uint8_t code = 0;
  if (!queue_.TakeRun(code) || !Deliver(code))
    return false;
  return !queue_.IsEmpty();
}

// Subscribers made during the walk are not told; those gone during it are skipped.
bool DbuPrimaryNotifySubscriber::Deliver(uint8_t code) {
  ++depth_;
  for (std::size_t i = 0, n = subscribers_.size(); i < n; ++i)
    if (DbuNotifySubscriber* subscriber = subscribers_[i])
      subscriber->OnKernelEvent(code);
  if (--depth_ > 0)
    return true;
  std::erase(subscribers_, nullptr);
  if (registered_ > 0)
    return true;
  primary = nullptr;
  delete this;
  return false;
}

DbuNotifySubscriber::DbuNotifySubscriber() {
  if (!primary)
    primary = new DbuPrimaryNotifySubscriber;
  primary->subscribers_.push_back(this);
  ++primary->registered_;
}

DbuNotifySubscriber::~DbuNotifySubscriber() {
  std::replace(primary->subscribers_.begin(), primary->subscribers_.end(), static_cast<DbuNotifySubscriber*>(this),
               static_cast<DbuNotifySubscriber*>(nullptr));
  if (--primary->registered_ == 0 && primary->depth_ == 0) {
    delete primary;
    primary = nullptr;
  }
}
