// The frame stack: distances to and pops down to an element of a kind, released elements
// popped later, the deepest depth on the usage record, and the stops of pushes and pops that
// do not match.
#include "compiler_core/lowlevel/BeStack.h"
#include "compiler_core/util/FatalGeneralError.h"
#include "tests/support/ConsoleStop.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using testing::HasSubstr;

// Pushes elements of a kind and a size and checks two views of the result: the stack's own total
// and the depth it writes to a usage record under its key. The fixture's stack, record and key are
// shared by the helpers and most tests; the last test runs a stack with no record. Faulty calls
// are run through StopReport, which hands back the report text for comparison.
class BeStackTest : public testing::Test {
protected:
  // A stack left with elements stops: each test empties its stack.
  ~BeStackTest() override {
    while (stack.Begin() != stack.End()) stack.Pop();
    owned.reset();
  }
  uint32_t Current() const { return static_cast<uint32_t>(usage.Current().Find(key)); }
  uint32_t Deepest() const { return static_cast<uint32_t>(usage.Deepest().Find(key)); }

  BeStackKey key{0};
  BeStackUsage usage{key};
  // The stack points to usage, which is built from key, so the three must stay in this order;
  // destruction then runs from the stack back to the key.
  std::unique_ptr<BeStack> owned = std::make_unique<BeStack>(&usage);
  BeStack& stack = *owned;
};

TEST_F(BeStackTest, ElementsOfAKind) {
  const BeStack::Position bottom = stack.Push(1, 2);
  stack.Push(2, 4);
  stack.Push(3, 1);
  // The element of kind 2 is counted in, 1 + 4, whereas OffsetToElement gives only what lies above
  // the element: 5 for bottom, 0 for the top.
  EXPECT_EQ(stack.SizeToElement(2), 5u);
  EXPECT_EQ(stack.OffsetToElement(bottom), 5u);
  EXPECT_EQ(stack.OffsetToElement(stack.Begin()), 0u);
  EXPECT_EQ(stack.Total(), 7);
  EXPECT_EQ(Current(), 7u);
  EXPECT_EQ(stack.PopToElement(2), 5u);
  EXPECT_EQ(stack.Begin(), bottom) << "the element of kind 1 stays";
  EXPECT_EQ(stack.Total(), 2);
  EXPECT_EQ(Current(), 2u);
}

TEST_F(BeStackTest, ReleasedElementsArePoppedLater) {
  const BeStack::Position bottom = stack.Push(1, 2);
  stack.Push(2, 4);
  stack.Push(3, 1);
  // Marks the sizes 4 and 1 as released but leaves them on the stack until PopReleased takes them
  // off.
  stack.ReleaseToElement(2);
  EXPECT_EQ(stack.SizeOfReleased(), 5u);
  EXPECT_EQ(stack.PopReleased(), 5u);
  EXPECT_EQ(stack.Begin(), bottom);
  EXPECT_EQ(stack.Total(), 2);
  stack.Push(4, 3);
  stack.ReleaseToElement(9);  // no element of that kind: all are released
  EXPECT_EQ(stack.SizeOfReleased(), 5u);
  EXPECT_EQ(stack.PopReleased(), 5u);
  EXPECT_EQ(stack.Begin(), stack.End());
  // Only the released elements on top count.
  const BeStack::Position middle = stack.Push(1, 2);
  stack.Push(2, 1);
  // The size 1 element above middle is not released, so middle cannot be popped yet and the count
  // stays 0.
  EXPECT_EQ(stack.Release(middle), 0u);
  EXPECT_EQ(stack.SizeOfReleased(), 0u);
  EXPECT_EQ(stack.PopReleased(), 0u);
}

TEST_F(BeStackTest, TheDeepestDepth) {
  // Enter sets a starting depth that Total leaves out: 2 + 4 reaches 6, the pop returns to 2, and
  // the last push gives depth 3 with a total of 1.
  stack.Enter(2);
  stack.Push(1, 4);
  stack.Pop();
  stack.Push(1, 1);
  EXPECT_EQ(Deepest(), 6u);
  EXPECT_EQ(Current(), 3u);
  EXPECT_EQ(stack.Total(), 1);
  EXPECT_EQ(usage.EntrySnapshot().Find(key), 2) << "the depths at Enter";
  stack.Pop();
  stack.Reset(10);
  EXPECT_EQ(Deepest(), 10u);
  // Moves the depth from 10 to 6 and the total from 0 to -4 without any element, so a total can be
  // negative on an empty stack.
  stack.AdjustDepth(-4);
  EXPECT_EQ(Current(), 6u);
  EXPECT_EQ(stack.Total(), -4);
  EXPECT_EQ(stack.Begin(), stack.End());
  // A stack of its own key counts on its own entry of the record.
  BeStackKey other(3);
  BeStack second(&other, &usage);
  second.Push(1, 9);
  EXPECT_EQ(usage.Current().Find(other), 9);
  EXPECT_EQ(Current(), 6u);
  // The fixture's destructor empties only its own stack, so this local one has to be emptied
  // before it goes out of scope.
  second.Pop();
}

TEST_F(BeStackTest, MismatchedPushesAndPopsStop) {
  // These rows rely on the stack being empty. Kind 0 is still reported as invalid, not as running
  // out of stack, so the kind is checked before the search.
  const std::pair<const char*, std::function<void()>> stops[] = {
      {"Trying to pop too much", [&] { stack.Pop(); }},
      {"BeStack - PopToElement - invalid kind of stack element", [&] { stack.PopToElement(0); }},
      {"BeStack - SizeToElement - invalid kind of stack element", [&] { stack.SizeToElement(0); }},
      {"BeStack - ReleaseToElement - invalid kind of stack element", [&] { stack.ReleaseToElement(0); }},
      {"BeStack - PopToElement - ran out of stack before finding the elem", [&] { stack.PopToElement(5); }},
      {"BeStack - SizeToElement - ran out of stack before finding the elem", [&] { stack.SizeToElement(5); }},
      {"BeStack - OffsetToElement - Didn't find the element", [&] { stack.OffsetToElement(stack.End()); }},
      {"BeStack - Constructor - frame and container is 0", [] { BeStack none(nullptr); }},
  };
  for (const auto& [text, operation] : stops) EXPECT_THAT(StopReport(operation), HasSubstr(InternalErrorReport(text)));
  stack.Push(1, 1);
  EXPECT_THAT(StopReport([&] { stack.Enter(0); }), HasSubstr(InternalErrorReport("BeStack - Enter - Stack not empty")));
  EXPECT_THAT(StopReport([&] { stack.Leave(); }),
              HasSubstr(InternalErrorReport("BeStack - Leave - Stack still contains elements")));
  // The stack is local to the lambda, so its destructor runs inside StopReport and makes the same
  // check as Leave.
  EXPECT_THAT(StopReport([&] {
                BeStack left(&usage);
                left.Push(1, 1);
              }),
              HasSubstr(InternalErrorReport("BeStack - Leave - Stack still contains elements")));
}

TEST_F(BeStackTest, AStopUnwindingThroughAStackWithElementsReportsOnlyItself) {
  const std::string report = StopReport([&] {
    BeStack left(&usage);
    left.Push(1, 1);
    // Here left is destroyed by the unwinding, still holding its element; a second stop from its
    // destructor would hide the first fault.
    FatalGeneralError("the first fault");
  });
  EXPECT_THAT(report, HasSubstr(InternalErrorReport("the first fault")));
  EXPECT_THAT(report, testing::Not(HasSubstr("Leave")));
}

TEST(BeStack, WithoutAUsageRecordOnlyTheStackChanges) {
  BeStackKey key(0);
  BeStack stack(&key, nullptr);
  stack.Enter(5);
  stack.Push(1, 3);
  // The total counts the push of 3 but not the 5 given to Enter.
  EXPECT_EQ(stack.Total(), 3);
  EXPECT_EQ(stack.Pop(), 3u);
}

}  // namespace
