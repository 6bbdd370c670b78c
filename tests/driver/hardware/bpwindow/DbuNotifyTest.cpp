// Kernel events on their way to the Breakpoints window: which reach it at once on the GUI
// thread, which wait for the idle chore, which are dropped, what a worker thread's events
// become, and the registry of window subscribers with the primary subscriber's lifetime.
#include "driver/hardware/bpwindow/DbuNotify.h"

#include "platform/mfc/CWnd.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Window : public DbuNotifySubscriber {
public:
  std::vector<int> seen;
  std::function<void()> onEvent;
  void OnKernelEvent(uint8_t code) override {
    seen.push_back(code);
    if (onEvent) onEvent();
  }
};

void RunIdleChores() {
  bool again = true;
  while (again)
    IfRunIdleChores(&again);
}

TEST(BreakpointWindowEvents, OnTheGuiThreadEachEventTakesItsRoute) {
  enum Route { kAtOnce, kAtIdle, kDropped };
  const struct {
    int code;
    Route route;
  } cases[] = {{0, kAtIdle},  {5, kAtIdle},  {13, kAtIdle}, {15, kAtIdle}, {17, kAtIdle}, {24, kAtIdle}, {6, kAtOnce},
               {12, kAtOnce}, {16, kAtOnce}, {20, kAtOnce}, {30, kAtOnce}, {18, kDropped}, {21, kDropped},
               {31, kDropped}};
  Window window;
  for (const auto& c : cases) {
    window.seen.clear();
    DbuPrimaryNotifySubscriber::Get()->Notify(static_cast<uint8_t>(c.code));
    EXPECT_EQ(window.seen.size(), c.route == kAtOnce ? 1u : 0u) << c.code;
    RunIdleChores();
    if (c.route == kDropped)
      EXPECT_THAT(window.seen, IsEmpty()) << c.code;
    else
      EXPECT_THAT(window.seen, ElementsAre(c.code));
  }
  // The primary hears the kernel's own dispatch.
  window.seen.clear();
  DispatchKernelNotification(9);
  EXPECT_THAT(window.seen, ElementsAre(9));
}

TEST(BreakpointWindowEvents, AWorkersEventsWaitForTheGuiAndARunOfOneIsDeliveredOnce) {
  Window window;
  std::thread worker([] {
    for (int32_t code : {3, 3, 9, 9, 16, 3})
      DispatchKernelNotification(code);
  });
  worker.join();
  EXPECT_THAT(window.seen, IsEmpty());
  EXPECT_TRUE(DbuPrimaryNotifySubscriber::Get()->OnIdleChore());
  EXPECT_TRUE(DbuPrimaryNotifySubscriber::Get()->OnIdleChore());
  EXPECT_FALSE(DbuPrimaryNotifySubscriber::Get()->OnIdleChore());
  EXPECT_THAT(window.seen, ElementsAre(3, 9, 3)) << "16 is dropped away from the GUI thread";
  // The wake messages reach the main window harmlessly.
  platform::mfc::PumpMessages();
}

// Under ThreadSanitizer this is the test that counts: the worker queues and wakes while
// the GUI thread takes events and pumps the wake messages.
TEST(BreakpointWindowEvents, EventsRaisedWhileTheGuiRunsItsChoresArriveInOrder) {
  Window window;
  std::vector<int> sent;
  for (int i = 0; i < 200; ++i)
    sent.push_back(i % 2 ? 9 : 3);
  std::atomic<bool> done{false};
  std::thread worker([&] {
    for (int code : sent)
      DispatchKernelNotification(code);
    done = true;
  });
  while (!done) {
    RunIdleChores();
    platform::mfc::PumpMessages();
  }
  worker.join();
  RunIdleChores();
  platform::mfc::PumpMessages();
  EXPECT_EQ(window.seen, sent);
}

// Under ThreadSanitizer (and the heap checks of a sanitized build): the last window, and so
// the primary subscriber with its queue, goes on the GUI thread while a worker raises
// events that the primary queues.
TEST(BreakpointWindowEvents, ThePrimaryGoesWhileAWorkerRaisesEvents) {
  std::atomic<bool> done{false};
  std::thread worker([&] {
    for (int i = 0; i < 10000; ++i)
      DispatchKernelNotification(3);
    done = true;
  });
  while (!done) {
    Window window;
    RunIdleChores();
    platform::mfc::PumpMessages();
  }
  worker.join();
  EXPECT_EQ(DbuPrimaryNotifySubscriber::Get(), nullptr);
  platform::mfc::PumpMessages();
}

TEST(BreakpointWindowEvents, WindowsHearInOrderAndThePrimaryLivesAsLongAsOneOfThem) {
  EXPECT_EQ(DbuPrimaryNotifySubscriber::Get(), nullptr);
  auto first = std::make_unique<Window>();
  auto second = std::make_unique<Window>();
  std::unique_ptr<Window> late;
  std::vector<int> order;
  first->onEvent = [&] {
    order.push_back(1);
    second.reset();
    late = std::make_unique<Window>();
  };
  DispatchKernelNotification(9);
  EXPECT_THAT(order, ElementsAre(1)) << "a window gone meanwhile is skipped";
  EXPECT_THAT(late->seen, IsEmpty()) << "a window made meanwhile hears the next event";
  first->onEvent = nullptr;
  DispatchKernelNotification(9);
  EXPECT_THAT(late->seen, ElementsAre(9));
  late.reset();
  EXPECT_NE(DbuPrimaryNotifySubscriber::Get(), nullptr);
  // The last window goes during a delivery: the primary goes after it.
  first->onEvent = [&] { first.reset(); };
  DispatchKernelNotification(9);
  EXPECT_EQ(DbuPrimaryNotifySubscriber::Get(), nullptr);
  Window again;
  EXPECT_NE(DbuPrimaryNotifySubscriber::Get(), nullptr);
}

}  // namespace
