// Kernel events for the Breakpoints window, brought to the GUI thread. One primary
// subscriber lives while any window subscriber does: it takes every kernel event on the
// thread that raises it and hands it to the window subscribers on the GUI thread (the
// thread that made the primary), at once or from its idle chore; the events that change
// a stop or a run are always queued, so that they reach the windows after the kernel's
// own handling.
#pragma once

#include "driver/framework/DkEventRuns.h"
#include "driver/framework/DkNotify.h"
#include "platform/orvikcore/IfIdleChore.h"

#include <cstdint>
#include <thread>
#include <vector>

class CWnd;

class DbuNotifySubscriber {
public:
  // Made and destroyed on the GUI thread.
  DbuNotifySubscriber();
  virtual ~DbuNotifySubscriber();
  DbuNotifySubscriber(const DbuNotifySubscriber&) = delete;
  DbuNotifySubscriber& operator=(const DbuNotifySubscriber&) = delete;

  virtual void OnKernelEvent(uint8_t code) = 0;
};

class DbuPrimaryNotifySubscriber final : public DkNotifySubscriber, public IfIdleChore {
public:
  // The one that lives, or null.
  static DbuPrimaryNotifySubscriber* Get();
  ~DbuPrimaryNotifySubscriber() override;

  void Notify(uint8_t code) override;
  // Delivers the oldest queued event once for its run; whether events remain queued.
  bool OnIdleChore() override;

private:
  friend class DbuNotifySubscriber;
  DbuPrimaryNotifySubscriber();

  void Queue(uint8_t code);
  // False when the delivery took the last subscriber, and so this object, away.
  bool Deliver(uint8_t code);

  std::thread::id guiThread_;
  // Null without a GUI: then nothing is queued.
  CWnd* const mainWindow_;
  DkEventRuns queue_;
  // Registration order; a subscriber gone during a delivery leaves a null until the
  // outermost delivery ends.
  std::vector<DbuNotifySubscriber*> subscribers_;
  int registered_ = 0;
  int depth_ = 0;
};
