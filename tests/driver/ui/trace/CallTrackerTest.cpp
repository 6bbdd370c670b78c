// The call analysis over made-up fragments: calls, returns, interrupt entries and
// resumptions with their depths, rows and times, across fragments that continue
// and fragments that start over, and the flow kinds kept per address.
#include "driver/ui/trace/DbuCallTracker.h"
#include "tests/driver/ui/trace/TraceTestFragment.h"

#include <gmock/gmock.h>

#include <map>
#include <set>
#include <string>

using testing::ElementsAre;
using trace_test::Row;
using trace_test::TestFragment;

namespace {

// Addresses 0x1xx are calls, 0x2xx returns, 0x9xx interrupt entries; 0x3xx answer
// for one row only, 0x4xx cannot be classified; a download's kinds go before all.
class FlowSource final : public TraceFlowSource {
public:
  int16_t GetRowFlowKind(int32_t, const DkLocation& location, int32_t& kind, bool& cacheable) override {
    const uint32_t address = static_cast<uint32_t>(location.GetAddress());
    ++asked[address];
    if (const auto found = downloaded.find(address); found != downloaded.end()) {
      kind = found->second;
      return 0;
    }
    switch (address >> 8) {
    case 1: kind = 0; return 0;
    case 2: kind = 1; return 0;
    case 3: kind = 0; cacheable = false; return 0;
    case 4: kind = 0; return -1;
    default: kind = 2; return 0;
    }
  }
  bool IsInterruptEntry(const DkLocation& location) override {
    ++askedEntry[static_cast<uint32_t>(location.GetAddress())];
    return location.GetAddress() >> 8 == 9;
  }
  std::map<uint32_t, int> asked;
  std::map<uint32_t, int> askedEntry;
  std::map<uint32_t, int32_t> downloaded;
};

// "kind@row depth time" per event.
std::vector<std::string> Describe(const std::vector<CallEvent>& events) {
  static const char* const kNames[] = {"call", "return", "interrupt", "function", "resume"};
  std::vector<std::string> texts;
  for (const CallEvent& e : events)
    texts.push_back(std::string(kNames[e.kind]) + "@" + std::to_string(e.rowIndex) + " " + std::to_string(e.depth) +
                    " " + std::to_string(e.time));
  return texts;
}

struct CallTrackerTest : testing::Test {
  std::vector<std::string> Feed(const std::vector<Row>& rows, int32_t continues, uint64_t start = 0) {
    TestFragment fragment(rows, continues, start);
    std::vector<CallEvent> events;
    tracker.Feed(fragment, events, source);
    return Describe(events);
  }
  CallTracker tracker;
  FlowSource source;
};

TEST_F(CallTrackerTest, CallsReturnsAndInterruptsGiveTheirEventsAndDepths) {
  // main, a call, the callee, its return, back in main; an interrupt entry and its return.
  EXPECT_THAT(Feed({{0x10}, {0x100, 2}, {0x50}, {0x200, 3}, {0x11}, {0x900}, {0x201}, {0x12}}, 0, 100),
              ElementsAre("call@2 1 104", "return@3 0 107", "resume@4 0 108", "interrupt@5 1 109",
                          "return@6 0 110", "resume@7 0 111"));
  EXPECT_EQ(tracker.Depth(), 0);
}

TEST_F(CallTrackerTest, ACallOnTheLastRowIsTakenByAContinuationOnly) {
  Feed({{0x10}, {0x100}}, 0);
  EXPECT_THAT(Feed({{0x50, 4}}, 1), ElementsAre("call@0 1 6"));
  Feed({{0x101}}, 1);
  // A fragment after a gap starts over: no call, depth and time from its own start.
  EXPECT_THAT(Feed({{0x50}, {0x200}}, 0, 1000), ElementsAre("return@1 -1 1002"));
}

TEST_F(CallTrackerTest, RowsWithoutLocationAdvanceTimeOnly) {
  EXPECT_THAT(Feed({{0x100}, {0x900, 5, false}, {0x50, 1}}, 0), ElementsAre("call@2 1 7"));
  EXPECT_EQ(source.asked.count(0x900), 0u);
}

TEST_F(CallTrackerTest, FlowKindsAreAskedOncePerAddressWhenTheyMayBeKept) {
  for (int i = 0; i < 3; ++i)
    Feed({{0x100}, {0x300}, {0x400}, {0x12345}}, 0);
  EXPECT_EQ(source.asked[0x100], 1);
  EXPECT_EQ(source.asked[0x12345], 1);
  EXPECT_EQ(source.askedEntry[0x100], 1);
  // One row's answer, and no answer, are asked for again.
  EXPECT_EQ(source.asked[0x300], 3);
  EXPECT_EQ(source.asked[0x400], 3);
  // An address that cannot be classified is an ordinary instruction: only 0x100 and
  // 0x300 call.
  EXPECT_THAT(Feed({{0x400}, {0x50}}, 0), ElementsAre());
}

TEST_F(CallTrackerTest, ADownloadHasEveryAddressAskedAgain) {
  const std::vector<Row> rows = {{0x100}, {0x50}, {0x60}};
  EXPECT_THAT(Feed(rows, 0), ElementsAre("call@1 1 2"));
  // The next program has an ordinary instruction where the call was, and a call after it.
  source.downloaded = {{0x100, 2}, {0x50, 0}};
  ForgetFlowKinds();
  EXPECT_THAT(Feed(rows, 0), ElementsAre("call@2 1 3"));
  EXPECT_EQ(source.asked[0x100], 2);
  EXPECT_EQ(source.askedEntry[0x100], 2);
}

}  // namespace
