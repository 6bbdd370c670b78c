// Kernel events and log texts reaching their subscribers: the code range, the
// order, subscribers that come and go during a dispatch, nested dispatches, and
// the kernel's own dispatch through the registered callback table.
#include "driver/framework/DkNotify.h"
#include "tests/driver/framework/FrameworkTestKernel.h"

#include <gmock/gmock.h>

#include <functional>
#include <memory>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// The tests create subscribers that write what they are told into this shared list, dispatch codes
// or log texts, and compare the list with the expected order. Creating a subscriber is enough to
// subscribe it and destroying it ends that, so the order of construction decides the order of
// hearing. A listener can carry an action that creates, destroys or dispatches while a dispatch is
// still running. The list outlives each test, so the fixture empties it first.
std::vector<std::string> heard;

class Listener : public DkNotifySubscriber {
public:
  explicit Listener(std::string name, std::function<void(uint8_t)> act = nullptr) : name_(std::move(name)), act_(std::move(act)) {}
  void Notify(uint8_t code) override {
    // Recorded before the action runs, so a listener's own entry stands ahead of whatever its
    // action causes.
    heard.push_back(name_ + ":" + std::to_string(code));
    if (act_) act_(code);
  }

private:
  std::string name_;
  std::function<void(uint8_t)> act_;
};

class Logger : public DkLoggingSubscriber {
public:
  void Log(uint8_t level, std::string text) override { heard.push_back(std::to_string(level) + " " + text); }
};

class NotifyTest : public FrameworkTest {
protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    heard.clear();
  }
};

TEST_F(NotifyTest, CodesOutsideTheRangeReachNobody) {
  Listener a("a");
  // Valid codes are 0 to 30. The check has to come before the code is narrowed to uint8_t, where
  // -1 would turn into 255.
  for (int32_t code : {31, 255, -1}) DispatchKernelNotification(code);
  DispatchKernelNotification(0);
  DispatchKernelNotification(30);
  EXPECT_THAT(heard, ElementsAre("a:0", "a:30"));
}

TEST_F(NotifyTest, SubscriberGoneDuringTheDispatchIsSkippedAndLeavesTheList) {
  // Declared before the listener whose action refers to it, but filled after it, so that "second"
  // stands behind "first" in the list and is destroyed before its turn.
  std::unique_ptr<Listener> second;
  Listener first("first", [&](uint8_t code) {
    if (code == 12) second.reset();
  });
  second = std::make_unique<Listener>("second");
  Listener third("third");
  DispatchKernelNotification(12);
  EXPECT_THAT(heard, ElementsAre("first:12", "third:12"));
  heard.clear();
  // Another round shows that the entry is really gone, not just skipped once.
  DispatchKernelNotification(1);
  EXPECT_THAT(heard, ElementsAre("first:1", "third:1"));
}

TEST_F(NotifyTest, SubscriberThatDestroysItselfIsNotCalledAgain) {
  auto* self = new Listener("self", nullptr);
  // The deletion is done by this later listener, after "self" has heard the code. In the second
  // dispatch the pointer is null, and deleting null does nothing.
  Listener killer("killer", [&](uint8_t) {
    delete self;
    self = nullptr;
  });
  DispatchKernelNotification(12);
  DispatchKernelNotification(12);
  EXPECT_THAT(heard, ElementsAre("self:12", "killer:12", "killer:12"));
}

TEST_F(NotifyTest, SubscriberMadeDuringTheDispatchHearsTheSameCode) {
  std::unique_ptr<Listener> late;
  Listener maker("maker", [&](uint8_t) {
    // The check keeps it to one new listener. It joins at the end of the list, where the running
    // walk still reaches it.
    if (!late) late = std::make_unique<Listener>("late");
  });
  DispatchKernelNotification(7);
  EXPECT_THAT(heard, ElementsAre("maker:7", "late:7"));
}

TEST_F(NotifyTest, NestedDispatchKeepsNullEntriesUntilTheOuterOneEnds) {
  std::unique_ptr<Listener> doomed;
  Listener outer("outer", [&](uint8_t code) {
    // Without this return the inner code 3 would dispatch 3 again without end.
    if (code != 2) return;
    doomed.reset();
    DispatchKernelNotification(3);  // the inner dispatch must not compact the list under the outer walk
  });
  doomed = std::make_unique<Listener>("doomed");
  Listener last("last");
  DispatchKernelNotification(2);
  // The outer listener hears 2, drops "doomed" and sends 3 to itself and "last"; then the outer
  // walk resumes and passes over the null entry to give "last" its 2.
  EXPECT_THAT(heard, ElementsAre("outer:2", "outer:3", "last:3", "last:2"));
}

TEST_F(NotifyTest, LogLevelsOtherThanOneToThreeBecomeZero) {
  Logger first, second;
  DispatchLogText(7, "seven");
  DispatchLogText(2, "two");
  // Two loggers hear each text, hence the pairs; level 7 arrives as 0 and level 2 unchanged.
  EXPECT_THAT(heard, ElementsAre("0 seven", "0 seven", "2 two", "2 two"));
}

TEST_F(NotifyTest, KernelSendsEventsAndLogTextsThroughTheCallbackTable) {
  Bind();
  Listener a("a");
  Logger logger;
  kernel.Notify(7);
  // Out of range, so it is dropped on the kernel's path as well.
  kernel.Notify(31);
  kernel.LogText(3, "from the kernel");
  EXPECT_THAT(heard, ElementsAre("a:7", "3 from the kernel"));
}

TEST(ObjectListTest, RemovesEveryEntryOfTheObject) {
  int a = 0, b = 0;
  std::vector<int*> list{&a, &b, &a, &a};
  DkObjectList::Remove(list, &a);
  EXPECT_THAT(list, ElementsAre(&b));
  // Removing an object that is not in the list changes nothing.
  DkObjectList::Remove(list, &a);
  EXPECT_THAT(list, ElementsAre(&b));
  DkObjectList::Remove(list, &b);
  EXPECT_THAT(list, IsEmpty());
}

}  // namespace
