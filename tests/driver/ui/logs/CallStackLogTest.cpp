// The call-stack log: its records and depths, the spans the timeline draws, its time
// searches, the names of locations, its bound, and its setting.
#include "driver/ui/logs/DbuCallStackLog.h"
#include "driver/framework/DkNotify.h"
#include "platform/orvikcore/IfPersistentStorage.h"
#include "tests/driver/framework/FrameworkTestKernel.h"

#include <gmock/gmock.h>

#include <algorithm>

using testing::ElementsAre;

namespace {

constexpr uint32_t kMain = 0x8000;
constexpr uint32_t kInner = 0x8100;

// Bound to the kernel, which writes the text of a location outside every function.
struct CallStackLogTest : FrameworkTest {
  void SetUp() override {
    FrameworkTest::SetUp();
    Bind();
    log.SetContext(0, [](uint32_t address) -> std::optional<CallStackSymbol> {
      if (address >= kInner)
        return CallStackSymbol{"inner", kInner};
      if (address >= kMain)
        return CallStackSymbol{"main", kMain};
      return std::nullopt;
    });
  }
  // "start-end name" per span, "gap" for a gap.
  static std::vector<std::string> Describe(const std::vector<CallStackSpan>& spans) {
    std::vector<std::string> out;
    for (const CallStackSpan& span : spans)
      out.push_back(std::to_string(span.start) + "-" + std::to_string(span.end) + " " +
                    (span.name.empty() ? "gap" : span.name));
    return out;
  }
  DbuCallStackLog log;
};

TEST_F(CallStackLogTest, TwoNestedCallsGiveTwoLevelsOfSpansAndGaps) {
  log.OnCall(10, kMain, 1);
  log.OnCall(20, kInner, 2);
  log.OnReturn(30, kMain + 4, 1);
  log.OnReturn(40, 0x10, 0);
  std::vector<std::vector<CallStackSpan>> levels;
  uint64_t last = 0;
  ASSERT_EQ(2, log.GetCallStacks(0, 100, levels, last));
  EXPECT_EQ(40u, last);
  EXPECT_THAT(Describe(levels[0]), ElementsAre("0-10 gap", "10-40 main"));
  EXPECT_THAT(Describe(levels[1]), ElementsAre("0-20 gap", "20-30 inner", "30-40 gap"));
  // From inside the inner call, the stack at that time comes first.
  ASSERT_EQ(2, log.GetCallStacks(25, 100, levels, last));
  EXPECT_THAT(Describe(levels[0]), ElementsAre("10-40 main"));
  EXPECT_THAT(Describe(levels[1]), ElementsAre("20-30 inner", "30-40 gap"));
  const std::vector<CallStackRecord> records = log.Records();
  ASSERT_EQ(4u, records.size());
  EXPECT_EQ(3, records[0].end);
  EXPECT_EQ(0, records[1].parent);
  EXPECT_EQ(records[0].function, records[2].function) << "a return names the frame it goes back to";
  EXPECT_EQ(0, records[3].function);
}

// As a host without a timeline prints them: an interrupt handler's frame is marked, and a
// frame still open at the end runs to the last record.
TEST_F(CallStackLogTest, TheLevelsAsText) {
  log.OnCall(10, kMain, 1);
  log.OnInterrupt(20, kInner, 2);
  log.OnReturn(30, kMain + 4, 1);
  log.OnCall(35, kInner, 2);
  std::vector<std::vector<CallStackSpan>> levels;
  uint64_t last = 0;
  log.GetCallStacks(0, 100, levels, last);
  EXPECT_EQ("levels 2, last time 35\n"
            "level 0: 0-10 gap, 10-35 main\n"
            "level 1: 0-20 gap, 20-30 inner (interrupt), 30-35 gap, 35-35 inner\n",
            FormatCallStacks(levels, last));
  EXPECT_EQ("levels 0, last time 0\n", FormatCallStacks({}, 0));
}

TEST_F(CallStackLogTest, SetCurrentFunctionNamesTheOpenFrameOnly) {
  log.SetChanged(false);
  log.SetCurrentFunction(5, 7, "seven");
  EXPECT_TRUE(log.IsChanged());
  EXPECT_TRUE(log.IsEmpty());
  log.OnInterrupt(10, 0x42, 1);
  log.SetCurrentFunction(10, 7, "seven");
  const CallStackRecord record = log.Records().at(0);
  bool named = false;
  EXPECT_EQ("seven", log.GetFunctionName(record.function, named));
  EXPECT_TRUE(named);
  EXPECT_EQ(CallStackRecord::Interrupt, record.kind);
  EXPECT_EQ("<?>", log.GetFunctionName(60000, named));
  EXPECT_EQ("<unknown>", log.GetFunctionName(0, named));
  EXPECT_FALSE(named);
}

TEST_F(CallStackLogTest, ClearingKeepsTheNames) {
  log.OnCall(10, kInner + 2, 1);
  const uint16_t id = log.Records().at(0).function;
  log.Clear();
  EXPECT_TRUE(log.IsEmpty());
  EXPECT_EQ(0, log.GetDepthSpan());
  log.OnCall(3, kMain, 1);
  log.OnCall(4, kInner + 2, 2);
  EXPECT_EQ(id, log.Records().at(1).function);
  EXPECT_NE(id, log.Records().at(0).function);
}

TEST_F(CallStackLogTest, TimeSearches) {
  for (uint64_t time : {10, 20, 20, 20, 30})
    log.OnCall(time, kMain, 1);
  uint64_t found = 0;
  const struct {
    bool next;
    uint64_t t;
    bool inclusive;
    bool answer;
    uint64_t time;
  } cases[] = {
      {true, 5, false, true, 10},   {true, 20, true, true, 20},  {true, 20, false, true, 30},
      {true, 30, false, false, 0},  {false, 20, false, true, 10}, {false, 20, true, true, 20},
      {false, 10, false, false, 0}, {false, 5, true, false, 0},   {false, 99, false, true, 30},
  };
  for (const auto& c : cases) {
    found = 0;
    const bool answer = c.next ? log.FindNextTime(c.t, found, c.inclusive) : log.FindPreviousTime(c.t, found, c.inclusive);
    EXPECT_EQ(c.answer, answer) << c.next << " " << c.t << " " << c.inclusive;
    if (c.answer) {
      EXPECT_EQ(c.time, found) << c.next << " " << c.t << " " << c.inclusive;
    }
  }
  uint64_t first = 0;
  uint64_t last = 0;
  log.GetTimeRange(first, last);
  EXPECT_EQ(10u, first);
  EXPECT_EQ(30u, last);
  DkLocation location;
  EXPECT_FALSE(log.GetRecordAt(9, found, location));
  EXPECT_TRUE(log.GetRecordAt(25, found, location));
  EXPECT_EQ(20u, found);
}

TEST_F(CallStackLogTest, FunctionNames) {
  EXPECT_EQ("main", log.FormatFunctionName(kMain));
  EXPECT_EQ("[main + 0x12]", log.FormatFunctionName(kMain + 0x12));
  EXPECT_EQ("[" + DkLocation(0, 0x10).ToString() + "]", log.FormatFunctionName(0x10));
}

TEST_F(CallStackLogTest, PastTheLimitTheOldestHalfGoes) {
  // One long-open frame around calls and returns up to the limit.
  log.OnCall(0, kMain, 1);
  uint64_t t = 1;
  for (size_t i = 0; i < (DbuCallStackLog::kRecordLimit - 2) / 2; ++i) {
    log.OnCall(t++, kInner, 2);
    log.OnReturn(t++, kMain + 2, 1);
  }
  log.OnCall(t++, kInner, 2);
  EXPECT_FALSE(log.IsTruncated());
  log.OnReturn(t++, kMain + 2, 1);
  EXPECT_TRUE(log.IsTruncated());
  const std::vector<CallStackRecord> records = log.Records();
  ASSERT_EQ(DbuCallStackLog::kRecordLimit / 2 + 1, records.size());
  EXPECT_EQ(int32_t(records.size() - 1), records[records.size() - 2].end) << "the open call is closed";
  EXPECT_EQ(-1, records.back().parent) << "the dropped outer frame is unknown";
  EXPECT_EQ(0, records.back().function);
  for (size_t i = 0; i < records.size(); ++i) {
    if (records[i].end >= 0) {
      ASSERT_EQ(CallStackRecord::Return, records[records[i].end].kind) << i;
    }
    if (records[i].parent >= 0) {
      ASSERT_NE(CallStackRecord::Return, records[records[i].parent].kind) << i;
    }
  }
  std::vector<std::vector<CallStackSpan>> levels;
  uint64_t last = 0;
  EXPECT_EQ(2, log.GetCallStacks(t - 3, t, levels, last));
}

TEST_F(CallStackLogTest, ACallPastTheLimitHangsUnderItsFrameOrUnderNone) {
  // The call that crosses the limit comes right after its enclosing frame opened (which
  // stays) or under frames opened at the start (which go with the oldest half).
  struct Case {
    const char* name;
    int outerCalls;
    bool recentFrame;
  };
  for (const Case& c : {Case{"under a recent frame", 1, true}, Case{"under a dropped frame", 2, false}}) {
    DbuCallStackLog fresh;
    int16_t depth = 0;
    uint64_t t = 0;
    for (int i = 0; i < c.outerCalls; ++i)
      fresh.OnCall(t++, kMain, ++depth);
    for (size_t i = 0; i < (DbuCallStackLog::kRecordLimit - 2) / 2; ++i) {
      fresh.OnCall(t++, kInner, int16_t(depth + 1));
      fresh.OnReturn(t++, kMain + 2, depth);
    }
    if (c.recentFrame)
      fresh.OnCall(t++, kInner, ++depth);
    ASSERT_EQ(DbuCallStackLog::kRecordLimit, fresh.Records().size()) << c.name;
    fresh.OnCall(t++, kInner + 8, ++depth);
    const std::vector<CallStackRecord> records = fresh.Records();
    ASSERT_TRUE(fresh.IsTruncated()) << c.name;
    EXPECT_EQ(c.recentFrame ? int32_t(records.size() - 2) : -1, records.back().parent) << c.name;
    const auto stale = std::find_if(records.begin(), records.end(), [&](const CallStackRecord& r) {
      return r.parent != -1 && (r.parent >= &r - records.data() || records[r.parent].kind == CallStackRecord::Return);
    });
    if (stale != records.end()) {
      ADD_FAILURE() << c.name << ": record " << stale - records.begin() << " has parent " << stale->parent;
      continue;  // the stack walk would leave the records
    }
    std::vector<std::vector<CallStackSpan>> levels;
    uint64_t last = 0;
    EXPECT_EQ(depth, fresh.GetCallStacks(t - 1, t, levels, last)) << c.name;
  }
}

TEST_F(CallStackLogTest, TheEnabledSettingRoundTripsAndEventTwoEmptiesTheLog) {
  struct TraceFeature final : DbuFeatureManager {
    TraceFeature() : DbuFeatureManager("FULL_TRACE1", "Full trace") {}
    void OnActiveChanged(bool) override {}
  } trace;
  IfPersistentStorage::SetAvailable(true);
  IfPersistentStorage& storage = *IfPersistentStorage::Open("Debug");
  for (int64_t stored : {1, 0}) {
    storage.WriteNumber("CallStackLog", "Enabled", stored);
    DbuCallStackLog::Shutdown();
    DbuCallStackLog& made = DbuCallStackLog::Instance();
    EXPECT_EQ(stored != 0, DbuCallStackLog::IfActive() == &made) << stored;
    made.SetEnabled(stored == 0);
    made.OnCall(1, kMain, 1);
    DispatchKernelNotification(2);
    EXPECT_TRUE(made.IsEmpty());
    DispatchKernelNotification(20);
    int64_t value = -1;
    ASSERT_TRUE(storage.ReadNumber("CallStackLog", "Enabled", value));
    EXPECT_EQ(stored == 0 ? 1 : 0, value);
    made.SetEnabled(false);
  }
  DbuCallStackLog::Shutdown();
}

}  // namespace
