// Coverage collected from a trace provider's rows: each row once across the target's stops
// and the reader's polls, everything again when the provider starts over, the reader told
// of the rows a stop took, and a progress report only for a collection that lasts.
#include "driver/ui/coverage/DbuTraceDataProviderWithCodeCoverage.h"

#include "driver/framework/DkNotify.h"
#include "platform/orvikcore/IfRunMode.h"
#include "platform/win32/CallJournal.h"
#include "tests/driver/framework/util/ManualClock.h"

#include <gmock/gmock.h>

#include <deque>
#include <optional>
#include <utility>
#include <vector>

namespace {

using platform::orvikcore::UsingMode;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using Ranges = std::vector<std::pair<uint64_t, uint64_t>>;

// One scripted answer of the provider: the status it returns and the two counts it hands out with
// it.
struct Poll {
  int32_t status;
  int32_t added;
  int32_t removed;
};

// Rows are code addresses; 0 is a row without a location. Without scripted polls it
// answers the base's start over every time.
class RowsProvider final : public DbuTraceDataProvider {
public:
  explicit RowsProvider(std::vector<uint64_t> rows) : rows(std::move(rows)) {}
  uint64_t GetRowCount() override { return rows.size(); }
  bool GetRow(uint64_t row, DkLocation& location, std::vector<std::string>*, bool* noLocation) override {
    // The row is noted before its bounds are checked, so a read past the end would show up in the
    // tests' lists too.
    reads.push_back(row);
    if (clock)
      clock->now += msPerRow;
    if (row >= rows.size())
      return false;
    location = DkLocation(1, rows[row]);
    *noLocation = rows[row] == 0;
    return true;
  }
  void GetSettingsInfo(TraceSettingsInfo&) override {}
  void Clear() override { rows.clear(); }
  // Each call uses up one scripted answer. A test must therefore script one for the stop and
  // another for the reader's poll that follows, or the second falls back to starting over.
  int32_t PollChanges(int32_t& added, int32_t& removed) override {
    if (polls.empty())
      return DbuTraceDataProvider::PollChanges(added, removed);
    const Poll poll = polls.front();
    polls.pop_front();
    added = poll.added;
    removed = poll.removed;
    return poll.status;
  }

  // The tests change these between calls to play a trace that grows or loses rows. A poll does not
  // derive its counts from them, so script and rows have to be kept in step by hand.
  std::vector<uint64_t> rows;
  std::deque<Poll> polls;
  std::vector<uint64_t> reads;
  ManualClock* clock = nullptr;
  uint64_t msPerRow = 0;
};

Ranges RangesOf(DbuTraceDataProviderWithCodeCoverage& wrapper) {
  const auto& ranges = wrapper.Coverage().Executed().Ranges();
  return Ranges(ranges.begin(), ranges.end());
}

struct TraceCoverageWrapperTest : testing::Test {
  // The plain pointer lets a test script the provider after the wrapper has been built around it.
  RowsProvider* rows = new RowsProvider({0x8000, 0, 0x8004});
  DbuTraceDataProviderWithCodeCoverage wrapper{rows};
  // Starting at -1 shows up a poll that leaves the counts unset, since no test expects that value.
  int32_t added = -1;
  int32_t removed = -1;
};

// With no script each poll starts over, so rows 0 to 2 are read twice and the reader is told of 3
// added rows both times. Reading them again does not change the set.
TEST_F(TraceCoverageWrapperTest, AProviderThatAlwaysStartsOverIsCollectedWholeAtEveryPoll) {
  wrapper.Coverage().Enable();
  EXPECT_EQ(wrapper.PollChanges(added, removed), kTraceStartOver);
  EXPECT_EQ(std::pair(added, removed), std::pair(3, 0));
  EXPECT_EQ(wrapper.PollChanges(added, removed), kTraceStartOver);
  EXPECT_EQ(std::pair(added, removed), std::pair(3, 0));
  EXPECT_THAT(rows->reads, ElementsAre(0, 1, 2, 0, 1, 2));
  EXPECT_EQ(RangesOf(wrapper), (Ranges{{0x8000, 0x8000}, {0x8004, 0x8004}})) << "the row without a location adds nothing";
  EXPECT_EQ(GetCurrentCodeCoverage(), &wrapper.Coverage());
}

TEST_F(TraceCoverageWrapperTest, WhileDisabledPollsPassThroughAndNothingIsRead) {
  rows->polls = {{kTraceRowsChanged, 2, 0}, {kTraceUnchanged, 0, 0}};
  EXPECT_EQ(wrapper.PollChanges(added, removed), kTraceRowsChanged);
  EXPECT_EQ(std::pair(added, removed), std::pair(2, 0));
  EXPECT_EQ(wrapper.PollChanges(added, removed), kTraceUnchanged);
  // A stop must not collect while coverage is off either, so the list of reads stays empty.
  DispatchKernelNotification(kDkEventTargetStopped);
  EXPECT_THAT(rows->reads, IsEmpty());
  EXPECT_THAT(RangesOf(wrapper), IsEmpty());
}

// The wrapped provider's store holds two rows and drops the oldest as a third comes.
TEST_F(TraceCoverageWrapperTest, StopsAndPollsReadEachRowOnceAndTheReaderHearsOfAll) {
  wrapper.Coverage().Enable();
  rows->rows = {0x8000, 0x8002};
  // The stop uses up the first answer and the reader's poll gets "unchanged". The wrapper must
  // still report the two rows the stop took, or the reader would never hear of them.
  rows->polls = {{kTraceRowsChanged, 2, 0}, {kTraceUnchanged, 0, 0}};
  DispatchKernelNotification(kDkEventTargetStarted);
  EXPECT_THAT(rows->reads, IsEmpty()) << "only a stop collects";
  DispatchKernelNotification(kDkEventTargetStopped);
  EXPECT_THAT(rows->reads, ElementsAre(0, 1));
  EXPECT_EQ(wrapper.PollChanges(added, removed), kTraceRowsChanged) << "the stop's rows are news to the reader";
  EXPECT_EQ(std::pair(added, removed), std::pair(2, 0));

  // 0x8000 has dropped out and 0x8002 has moved from row 1 to row 0. With one row added and one
  // removed only the new row 1 may be read, so the reads end in 1, 1 for two different addresses.
  rows->rows = {0x8002, 0x8010};
  rows->polls = {{kTraceRowsChanged, 1, 1}, {kTraceUnchanged, 0, 0}};
  EXPECT_EQ(wrapper.PollChanges(added, removed), kTraceRowsChanged);
  EXPECT_EQ(std::pair(added, removed), std::pair(1, 1));
  EXPECT_EQ(wrapper.PollChanges(added, removed), kTraceUnchanged) << "nothing left to tell";
  EXPECT_THAT(rows->reads, ElementsAre(0, 1, 1));
  // Coverage outlives the trace's rows: 0x8000 stays in the set after its row is gone.
  EXPECT_EQ(RangesOf(wrapper), (Ranges{{0x8000, 0x8000}, {0x8002, 0x8002}, {0x8010, 0x8010}}));
}

TEST_F(TraceCoverageWrapperTest, AStartOverAtAStopMakesTheReaderStartOverToo) {
  wrapper.Coverage().Enable();
  // The stop takes the start over and reads rows 0 to 2. The reader's poll sees just one new row,
  // but has to pass on the start over it missed, with all 3 + 1 = 4 rows as added. Only row 3 is
  // read then.
  rows->polls = {{kTraceStartOver, 0, 0}, {kTraceRowsChanged, 1, 0}};
  DispatchKernelNotification(kDkEventTargetStopped);
  rows->rows.push_back(0x8006);
  EXPECT_EQ(wrapper.PollChanges(added, removed), kTraceStartOver);
  EXPECT_EQ(std::pair(added, removed), std::pair(4, 0));
  EXPECT_THAT(rows->reads, ElementsAre(0, 1, 2, 3));
}

struct ProgressCase {
  const char* name;
  uint64_t msPerRow;
  bool shown;
};

TEST_F(TraceCoverageWrapperTest, TheProgressShowsOnlyAfterASecond) {
  const ProgressCase cases[] = {
      {"30 rows in 0.9 s", 30, false},
      {"30 rows in 1.5 s", 50, true},
  };
  // A clock moved by hand makes the lengths exact: 30 rows take 900 ms at 30 ms each and 1500 ms
  // at 50 ms.
  ManualClock clock(1000);
  GeSetTimeSource(&clock);
  platform::orvikcore::SetUsingMode(UsingMode::Gui);
  wrapper.Coverage().Enable();
  // No polls are scripted, so every poll starts over and reads all 30 rows again, which gives both
  // cases the same work.
  rows->rows.assign(30, 0x8000);
  rows->clock = &clock;
  for (const ProgressCase& c : cases) {
    SCOPED_TRACE(c.name);
    rows->msPerRow = c.msPerRow;
    // Empties the journal, so that what is taken after the poll comes from that poll alone.
    platform::JournalTake();
    wrapper.PollChanges(added, removed);
    const std::vector<std::string> journal = platform::JournalTake();
    if (c.shown)
      EXPECT_THAT(journal, Contains("dialog 5132: caption \"Retrieving code coverage information\""));
    else
      EXPECT_THAT(journal, IsEmpty());
  }
  // The mode and the time source are process-wide. The clock is a local object, so it must be
  // taken out before the test returns.
  platform::orvikcore::SetUsingMode(UsingMode::Batch);
  GeSetTimeSource(nullptr);
}

}  // namespace
