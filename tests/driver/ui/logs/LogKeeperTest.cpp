// The keeper base and its container over plain records: the fragment holder's limit,
// the worker's merging and stopping, the record and entry lookups by time, flagged
// times, marks, value texts, graph-limit rounding, the symbol cache, the common settings
// and the kernel events.
#include "tests/driver/ui/logs/TestLogKeeper.h"

#include "platform/orvikcore/IfIdleChore.h"
#include "platform/orvikcore/IfPersistentStorage.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

// Consecutive times let a record's time stand for its index in the tests that start at 0. A count
// of 0 gives an empty vector.
std::vector<uint64_t> Times(uint64_t first, uint64_t count) {
  std::vector<uint64_t> times(count);
  std::iota(times.begin(), times.end(), first);
  return times;
}

TEST(FragmentHolderTest, WholeFragmentsLeaveFromTheOldestEnd) {
  DbuFragmentHolder<TestLogRecord> holder;
  holder.SetLimit(100);
  uint64_t next = 0;
  // The first five fragments add up to 95. The sixth makes 105, which is above 100, so the oldest
  // 20 go and 85 remain; cutting off just the surplus five would have left 100.
  for (uint32_t count : {20u, 20u, 20u, 20u, 15u, 10u}) {
    holder.AddFragment({count, TestLogKeeper::Records(Times(next, count))});
    next += count;
  }
  EXPECT_EQ(85u, holder.GetCount());
  // Indexes count all records since the last clear, so dropping moves the first index forward and
  // the remaining records keep theirs. Rows, in contrast, start at 0 again.
  EXPECT_EQ(20u, holder.GetFirstIndex());
  const TestLogRecord* record = nullptr;
  ASSERT_TRUE(holder.GetRecordAt(0, record));
  EXPECT_EQ(20u, record->timeStamp);
  EXPECT_FALSE(holder.FindRecord(19, record));
  ASSERT_TRUE(holder.FindRecord(104, record));
  EXPECT_EQ(104u, record->timeStamp);
  EXPECT_FALSE(holder.FindRecord(105, record));
  // Copies run on across fragments and stop where the records do.
  std::vector<TestLogRecord> copied;
  // Indexes 35 to 44 cross from the fragment of 20 to 39 into the next one.
  EXPECT_TRUE(holder.CopyRecordsAbsolute(35, 10, copied));
  ASSERT_EQ(10u, copied.size());
  EXPECT_EQ(44u, copied.back().timeStamp);
  copied.clear();
  // Starts at index 100, where only 100 to 104 are left. The five are still copied, and false
  // tells that the ten weren't complete.
  EXPECT_FALSE(holder.CopyRecordsAbsolute(holder.GetFirstIndex() + 80, 10, copied));
  EXPECT_EQ(5u, copied.size());
  // A fragment above the limit goes as soon as it is the oldest.
  holder.AddFragment({150, TestLogKeeper::Records(Times(next, 150))});
  EXPECT_EQ(0u, holder.GetCount());
  // The indexes of everything dropped stay used up: 105 before this fragment and its own 150.
  EXPECT_EQ(255u, holder.GetFirstIndex());
  // Unlike dropping, a clear starts the indexes at 0 again.
  holder.Clear();
  holder.AddFragment({1, TestLogKeeper::Records({7})});
  EXPECT_EQ(0u, holder.GetFirstIndex());
  ASSERT_TRUE(holder.FindRecord(0, record));
  EXPECT_EQ(7u, record->timeStamp);
}

// Gives each test a keeper whose worker is running. Anything that needs a keeper without one is
// tested outside this fixture.
class LogKeeperTest : public ::testing::Test {
protected:
  void SetUp() override { keeper.StartBackgroundUpdater(); }
  // Returns only when the worker has merged the records, so the checks that follow don't race with
  // it.
  void Merge(const std::vector<uint64_t>& times, uint32_t entry = 0) {
    keeper.Queue(times, entry);
    keeper.WaitUntilMerged();
  }

  TestLogKeeper keeper;
};

TEST_F(LogKeeperTest, DropsAreCountedAndTheEntryRingsAndMarksFollow) {
  keeper.Holder().SetLimit(100);
  keeper.AddMarkQueue(0);
  for (uint64_t t : {5u, 25u, 45u})
    keeper.AddMark(0, {t, 1, 1, 0});
  // The second fragment, times 20 to 39, belongs to entry 1 and the other four to entry 0.
  // Together they are exactly 100 records, which the limit still allows.
  for (uint64_t first = 0; first < 100; first += 20)
    Merge(Times(first, 20), first == 20 ? 1 : 0);
  EXPECT_EQ(100u, keeper.GetRecordCount());
  EXPECT_FALSE(keeper.IsTruncated());
  // 110 records are too many, so the fragment with times 0 to 19 leaves and 90 remain.
  Merge(Times(100, 10), 1);
  EXPECT_EQ(90u, keeper.GetRecordCount());
  EXPECT_TRUE(keeper.IsTruncated());
  EXPECT_EQ(20u, keeper.GetDroppedCount());
  EXPECT_EQ(19u, keeper.GetLastDroppedTime());
  EXPECT_EQ(20u, keeper.GetFirstTime());
  EXPECT_EQ(109u, keeper.GetLastTime());
  // Entry 0 lost its oldest twenty indexes; entry 1 kept all of its own.
  EXPECT_EQ(60u, keeper.GetEntryQueueSize(0));
  uint64_t oldest = 0;
  ASSERT_TRUE(keeper.GetEntryQueueItem(0, 0, oldest));
  // Entry queues hold absolute indexes. Entry 0 lost 0 to 19, and 20 to 39 belong to entry 1, so
  // its oldest is 40.
  EXPECT_EQ(40u, oldest);
  EXPECT_EQ(30u, keeper.GetEntryQueueSize(1));
  EXPECT_EQ(109u, keeper.GetEntryLastTime(1));
  // The one mark before the dropped time stays as the state at the start.
  std::vector<EntryMark> marks;
  MarkRequest request{0, 0, 1000, &marks, 99};
  keeper.CollectMarks(request);
  ASSERT_EQ(3u, marks.size());
  // This drops times 20 to 39 as well. The mark at 25 is now the newest one before the dropped
  // time, so it becomes the state at the start and the mark at 5 goes.
  Merge(Times(110, 20));
  keeper.CollectMarks(request);
  ASSERT_EQ(2u, marks.size());
  EXPECT_EQ(25u, marks[0].timeStamp);
  // Counters, times and entry queues all have to start over together: the record merged next gets
  // index 0, and entry 0 must find it there.
  keeper.Clear();
  EXPECT_EQ(0u, keeper.GetRecordCount());
  EXPECT_EQ(0u, keeper.GetDroppedCount());
  EXPECT_EQ(0u, keeper.GetFirstTime());
  EXPECT_EQ(0u, keeper.GetLastTime());
  EXPECT_EQ(0u, keeper.GetEntryLastTime(1));
  Merge({3});
  const TestLogRecord* record = nullptr;
  EXPECT_TRUE(keeper.GetEntryRecord(0, 0, record));
  EXPECT_EQ(3u, record->timeStamp);
}

TEST_F(LogKeeperTest, AFragmentOfNoRecordsStopsTheWorker) {
  EXPECT_EQ("Test Log Keeper bg updater", keeper.GetUpdaterName());
  Merge({1, 2});
  // The empty fragment is the stop signal and carries no array. What is queued behind it is never
  // merged.
  keeper.QueueFragment(nullptr, 0);
  keeper.Queue({3});
  // Must return although the record at 3 is still queued, because no worker is left to wait for.
  keeper.WaitUntilMerged();
  EXPECT_EQ(2u, keeper.GetRecordCount());
  keeper.Queue({4});
  keeper.WaitUntilMerged();
  EXPECT_EQ(2u, keeper.GetRecordCount());
}

TEST_F(LogKeeperTest, RecordsNobodyWantsAreNotKept) {
  // The worker still takes the fragment off the queue, but its records don't reach the holder.
  keeper.keeping = false;
  Merge({1, 2, 3});
  EXPECT_EQ(0u, keeper.GetRecordCount());
  keeper.keeping = true;
  // The unwanted records left no gap: this one is in row 0.
  Merge({4});
  const TestLogRecord* record = nullptr;
  ASSERT_TRUE(keeper.GetRecordAt(0, record));
  EXPECT_EQ(4u, record->timeStamp);
}

TEST_F(LogKeeperTest, LookupsByTimeAreStrict) {
  // Entry 1 has the times 10, 20 and 30; the 35 of entry 2 must not turn up in its lookups.
  Merge({10, 20, 30}, 1);
  Merge({35}, 2);
  struct Case {
    int direction;
    uint64_t time;
    bool found;
    size_t position;
  };
  // Direction 0 looks for the first record later than the time, direction 1 for the last one
  // earlier. An equal time never matches: from 20 they give 30 at position 2 and 10 at position 0,
  // and from 30 onward there is nothing later.
  const Case cases[] = {
      {0, 30, false, 0}, {1, 10, false, 0}, {0, 15, true, 1}, {1, 25, true, 1},
      {0, 5, true, 0},   {1, 35, true, 2},  {0, 20, true, 2}, {1, 20, true, 0},
  };
  for (const Case& c : cases) {
    size_t position = 99;
    const TestLogRecord* record = nullptr;
    EXPECT_EQ(c.found, keeper.FindEntryRecordByTime(1, c.direction, c.time, position, record))
        << c.direction << " " << c.time;
    if (c.found && record) {
      EXPECT_EQ(c.position, position) << c.direction << " " << c.time;
      EXPECT_EQ(10 * (c.position + 1), record->timeStamp);
    }
  }
  uint64_t time = 0;
  EXPECT_TRUE(keeper.FindTimeAfter(10, time));
  EXPECT_EQ(20u, time);
  // These lookups go across all entries, so the record before 36 is the one of entry 2.
  EXPECT_TRUE(keeper.FindTimeBefore(36, time));
  EXPECT_EQ(35u, time);
  EXPECT_FALSE(keeper.FindTimeAfter(35, time));
  EXPECT_FALSE(keeper.FindTimeBefore(10, time));
  size_t position = 0;
  const TestLogRecord* record = nullptr;
  // An entry that never had a record gives false.
  EXPECT_FALSE(keeper.FindEntryRecordByTime(3, 0, 0, position, record));
}

TEST_F(LogKeeperTest, FlaggedTimesInAWindow) {
  std::vector<uint64_t> out = {77};
  keeper.CollectFlaggedTimes(0, 100, out);
  EXPECT_EQ(std::vector<uint64_t>{77}, out) << "nothing flagged: left untouched";
  // The flags are set before the fragment is queued, since the worker may take it at any moment
  // after that.
  auto* records = TestLogKeeper::Records({10, 20, 30, 40});
  records[1].flagged = records[3].flagged = true;
  keeper.QueueFragment(records, 4);
  keeper.WaitUntilMerged();
  keeper.SetFlaggedCount(2);
  // The call with nothing flagged left the 77 in place. From here on each call replaces what `out`
  // held, even when the result is empty.
  keeper.CollectFlaggedTimes(5, 35, out);
  EXPECT_EQ(std::vector<uint64_t>{20}, out);
  keeper.CollectFlaggedTimes(10, 41, out);
  EXPECT_EQ(std::vector<uint64_t>({20, 40}), out);
  // A window that ends before it starts holds nothing.
  keeper.CollectFlaggedTimes(50, 40, out);
  EXPECT_TRUE(out.empty());
}

TEST_F(LogKeeperTest, KernelEvents) {
  Merge({1});
  // An event that none of the cases below uses; the records must survive it.
  keeper.Notify(3);
  EXPECT_EQ(1u, keeper.GetRecordCount());
  keeper.Notify(1);
  EXPECT_TRUE(keeper.IsRunning());
  keeper.Notify(0);
  EXPECT_FALSE(keeper.IsRunning());
  // Drops the refreshes noted so far, so that the idle run is judged alone. Several changes are
  // pending by now, and they must be folded into a single call.
  keeper.refreshes.clear();
  IfRunIdleChores();
  EXPECT_EQ(std::vector<bool>{false}, keeper.refreshes) << "one refresh for all that was asked";
  IfRunIdleChores();
  EXPECT_EQ(1u, keeper.refreshes.size());
  keeper.Notify(20);
  EXPECT_EQ(1, keeper.settingsStores);
  EXPECT_TRUE(keeper.IsSettingsSaved());
  // Compared with the count so far, since summary resets may have happened earlier.
  const int resets = keeper.summaryResets;
  // The reset event empties both the records and the summary.
  keeper.Notify(2);
  EXPECT_EQ(0u, keeper.GetRecordCount());
  EXPECT_EQ(resets + 1, keeper.summaryResets);
  EXPECT_TRUE(keeper.IsRecordsChanged());
}

// A GUI that goes idle keeps calling the keeper until the worker merged everything queued,
// and the last idle call shows it.
TEST_F(LogKeeperTest, TheIdleGuiWaitsForTheWorker) {
  for (uint64_t fragment = 0; fragment < 100; ++fragment)
    keeper.Queue(Times(fragment * 100, 100));
  bool again = true;
  int rounds = 0;
  // The bound turns a worker that never finishes into a failed test instead of an endless loop.
  while (again && rounds++ < 10000000)
    IfRunIdleChores(&again);
  EXPECT_FALSE(again);
  EXPECT_EQ(10000u, keeper.GetRecordCount());
  ASSERT_FALSE(keeper.refreshes.empty());
  keeper.refreshes.clear();
  IfRunIdleChores(&again);
  EXPECT_TRUE(keeper.refreshes.empty()) << "nothing was left to show";
}

TEST_F(LogKeeperTest, MarksAroundAWindowAndTrimming) {
  keeper.AddMark(0, {1, 1, 1, 0});  // no queue yet: nothing
  keeper.AddMarkQueue(0);
  for (uint64_t t : {10u, 20u, 30u, 40u})
    keeper.AddMark(0, {t, 1, 1, 0});
  std::vector<EntryMark> marks;
  // Only the mark at 30 lies inside the window. The neighbours at 20 and 40 come along so that a
  // line can be drawn to both edges, and `start` is 1 because the mark at 10 was skipped.
  MarkRequest request{0, 25, 32, &marks, 0};
  keeper.CollectMarks(request);
  ASSERT_EQ(3u, marks.size());
  EXPECT_EQ(1u, request.start);
  EXPECT_EQ(20u, marks.front().timeStamp);
  EXPECT_EQ(40u, marks.back().timeStamp);
  request.from = 33;
  request.to = 32;
  keeper.CollectMarks(request);
  EXPECT_TRUE(marks.empty());
  request = {0, 0, 100, &marks, 0};
  keeper.TrimMarkQueues(5);
  keeper.CollectMarks(request);
  EXPECT_EQ(4u, marks.size()) << "every mark newer: unchanged";
  // All four marks are older than 100. The newest stays because it still tells the state at that
  // time.
  keeper.TrimMarkQueues(100);
  keeper.CollectMarks(request);
  ASSERT_EQ(1u, marks.size());
  EXPECT_EQ(40u, marks[0].timeStamp);
  keeper.RemoveMarkQueue(0);
  keeper.CollectMarks(request);
  EXPECT_TRUE(marks.empty());
}

// Neither producers nor waiters wait for a worker that was never started.
TEST(LogKeeperValueTest, WithoutAWorkerNothingWaits) {
  TestLogKeeper keeper;
  keeper.Queue(Times(0, 200001));
  // With 200001 records already queued, a producer that waited for room would hang here.
  keeper.Queue({200001});
  keeper.WaitUntilMerged();
  EXPECT_EQ(0u, keeper.GetRecordCount());
  EXPECT_EQ(200002u, keeper.GetQueuedRecordCount());
}

TEST(LogKeeperValueTest, EntryStatisticsAndWhatClearingLeaves) {
  TestLogKeeper keeper;
  // The highest index and not the count: the entries are 0 to 3, so 7 below is out of range.
  EXPECT_EQ(3u, keeper.GetLastEntryIndex());
  keeper.SetEntryStatistics(1, {true, -5, 9, 100, 200, true, false}, {true, -10, 10});
  keeper.SetEntryStatistics(2, {true, 1, 2, 300, 400, false, true}, {true, 0, 5});
  EntryExtremes extremes;
  EXPECT_TRUE(keeper.GetEntrySummary(1, extremes));
  EXPECT_FALSE(extremes.hasValue) << "the flag is the answer, not copied";
  EXPECT_EQ(-5, extremes.smallest);
  EXPECT_EQ(200u, extremes.timeOfLargest);
  EXPECT_TRUE(extremes.approxAtMin);
  EntryGraphLimits limits;
  EXPECT_TRUE(keeper.GetEntryGraphLimits(1, limits));
  EXPECT_EQ(-10, limits.lower);
  // The failed lookup also clears what the caller passed in: `lower` was -10 from the call before.
  EXPECT_FALSE(keeper.GetEntryGraphLimits(7, limits)) << "no such entry";
  EXPECT_EQ(0, limits.lower);
  // Clearing one entry removes the times of its extremes as well, which clearing the whole log
  // doesn't.
  keeper.ClearEntry(1);
  EXPECT_FALSE(keeper.GetEntrySummary(1, extremes));
  EXPECT_EQ(0u, extremes.timeOfLargest);
  EXPECT_FALSE(keeper.GetEntryGraphLimits(1, limits));
  // Clearing the log forgets the values and limits, not the times of the extremes.
  keeper.ClearLog();
  EXPECT_FALSE(keeper.GetEntrySummary(2, extremes));
  EXPECT_EQ(0, extremes.largest);
  EXPECT_EQ(400u, extremes.timeOfLargest);
  EXPECT_TRUE(extremes.approxAtMax);
  EXPECT_FALSE(keeper.GetEntryGraphLimits(2, limits));
}

TEST(LogKeeperValueTest, ValuesShowAsTheirEntrySays) {
  TestLogKeeper keeper;
  struct Case {
    bool signedVal;
    bool hex;
    int32_t bytes;
    uint32_t value;
    const char* text;
  };
  // The value is first cut to the entry's size: 0x80 in one signed byte is -128, and 0x1FF in one
  // unsigned byte is 255. A size of 0 counts as one byte, so 0x1234 shows 0x34 or 52, and a size
  // of 9 counts as four, which gives eight hexadecimal digits.
  const Case cases[] = {
      {true, false, 1, 0x80, "-128"},       {false, true, 4, 0x80, "0x00000080"}, {false, false, 1, 0x1FF, "255"},
      {false, true, 2, 255, "0x00FF"},      {true, false, 2, 0x7FFF, "32767"},    {true, false, 4, 0xFFFFFFFF, "-1"},
      {false, false, 0, 0x1234, "52"},      {false, true, 9, 0x12345, "0x00012345"},
  };
  for (const Case& c : cases) {
    DataLogSymbol symbol;
    symbol.signedVal = c.signedVal;
    symbol.hexFormat = c.hex;
    symbol.noOfBytes = c.bytes;
    keeper.symbols[1] = symbol;
    std::string text;
    keeper.FormatValue(text, 1, c.value);
    EXPECT_EQ(c.text, text) << c.bytes << " bytes, " << c.value;
  }
}

TEST(LogKeeperValueTest, GraphLimitsRoundToTheirScale) {
  struct Case {
    int64_t value;
    int64_t limit;
    int64_t down;
    int64_t up;
  };
  // Rounding down doesn't go below the limit and rounding up doesn't go above it: 55 rounds to 50
  // and 60, but with a limit of 100 the 50 is raised to 100. A value already on its step comes
  // back unchanged on either side of the limit, as 50 does.
  const Case cases[] = {
      {1234, -1000, 1000, -1000},
      {-150, -1000, -200, -1000},
      {-500000, -10000000, -500000, -500000},
      {5, 0, 0, 0},
      {55, 100, 100, 60},
      {50, 100, 50, 50},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.down, DbuLogKeeper::RoundDownToScale(c.value, c.limit)) << c.value << " " << c.limit;
    EXPECT_EQ(c.up, DbuLogKeeper::RoundUpToScale(c.value, c.limit)) << c.value << " " << c.limit;
  }
  // The step grows with the value. It is 1000 for 1234, which gives 2000, while 999 has a step of
  // 100 and would give 1000 if the limit of 500 didn't hold it back.
  EXPECT_EQ(2000, DbuLogKeeper::RoundUpToScale(1234, 100000));
  EXPECT_EQ(-100, DbuLogKeeper::RoundUpToScale(-150, 0));
  EXPECT_EQ(2000000000, DbuLogKeeper::RoundUpToScale(2000000000, 5000000000));
  EXPECT_EQ(500, DbuLogKeeper::RoundUpToScale(999, 500));
  EXPECT_EQ(-1200000, DbuLogKeeper::RoundUpToScale(-1234567, 0)) << "the step below -1000000 is 100000";
  EXPECT_EQ(-130000, DbuLogKeeper::RoundDownToScale(-123456, -1000000)) << "the step above -1000000 is 10000";
}

TEST(LogKeeperValueTest, TheSymbolCacheKeepsTheNewestTwenty) {
  TestLogKeeper keeper;
  // One more than the cache holds, so the oldest, v0, is pushed out.
  for (int i = 0; i < 21; ++i) {
    DataLogSymbol symbol;
    symbol.text = "v" + std::to_string(i);
    keeper.CacheSymbol(symbol);
  }
  DataLogSymbol out;
  EXPECT_FALSE(keeper.TakeCachedSymbol("v0", out));
  EXPECT_TRUE(keeper.TakeCachedSymbol("v1", out));
  EXPECT_EQ("v1", out.text);
  // Taking a symbol removes it from the cache, so a second attempt fails.
  EXPECT_FALSE(keeper.TakeCachedSymbol("v1", out));
  EXPECT_TRUE(keeper.TakeCachedSymbol("v20", out));
  EXPECT_FALSE(keeper.TakeCachedSymbol("V20", out));
}

TEST(LogKeeperValueTest, CachedSymbolsLoadUpToTheFirstMissingTitle) {
  IfPersistentStorage::SetAvailable(true);
  IfPersistentStorage* storage = IfPersistentStorage::Open("Debug");
  auto text = [&](const std::string& key, const std::string& value) {
    IfPerOStream stream;
    stream << value;
    storage->WriteStream("TestLog", key, stream);
  };
  // Titles and symbols pair up by number. Title1 has no symbol and Title3 is missing altogether:
  // the first gap costs one entry, the second ends the loading although Title4 and Symbol4 are
  // complete.
  text("Title0", "a");
  text("Symbol0", "1 2 0");
  text("Title1", "b");
  text("Title2", "c");
  text("Symbol2", "0 x 1");
  text("Title4", "e");
  text("Symbol4", "1 1 1");
  storage->WriteNumber("TestLog", "ShowTimeSum", 0);
  TestLogKeeper keeper;
  keeper.LoadCommonSettings(storage, "TestLog");
  EXPECT_FALSE(keeper.ShowTimeSum());
  // The section has no such key, so the setting keeps its default.
  EXPECT_TRUE(keeper.ShowTimeLog());
  DataLogSymbol out;
  EXPECT_FALSE(keeper.TakeCachedSymbol("b", out)) << "a title without its symbol is skipped";
  EXPECT_FALSE(keeper.TakeCachedSymbol("e", out)) << "loading stops at the missing Title3";
  ASSERT_TRUE(keeper.TakeCachedSymbol("c", out));
  EXPECT_FALSE(out.signedVal);
  EXPECT_EQ(0, out.noOfBytes) << "an unreadable number counts as 0";
  ASSERT_TRUE(keeper.TakeCachedSymbol("a", out));
  EXPECT_TRUE(out.ok);
  EXPECT_TRUE(out.signedVal);
  EXPECT_EQ(2, out.noOfBytes);
  EXPECT_FALSE(out.hexFormat);
  // Stored back: only symbols marked ok, newest first.
  DataLogSymbol stored;
  stored.ok = true;
  stored.signedVal = true;
  stored.noOfBytes = 2;
  stored.text = "s";
  keeper.CacheSymbol(stored);
  stored.ok = false;
  stored.text = "not ok";
  keeper.CacheSymbol(stored);
  // Removes the keys written by hand above, so that a Title1 found afterwards could only come from
  // the store.
  storage->DeleteSection("TestLog");
  keeper.StoreCommonSettings(storage, "TestLog");
  IfPerIStream in;
  std::string value;
  ASSERT_TRUE(storage->ReadStream("TestLog", "Title0", in));
  in >> value;
  // The symbol that isn't ok is newer, but it is passed over without using up a number. So "s"
  // becomes Title0 and there is no Title1; "a" and "c" had been taken out before.
  EXPECT_EQ("s", value);
  ASSERT_TRUE(storage->ReadStream("TestLog", "Symbol0", in));
  in >> value;
  EXPECT_EQ("1 2 0", value);
  EXPECT_FALSE(storage->HasKey("TestLog", "Title1"));
  EXPECT_FALSE(storage->HasKey("TestLog", "LogEnabled")) << "the keeper has no log client";
  // The storage is shared by the process, so it is switched off again for the tests that follow.
  IfPersistentStorage::SetAvailable(false);
}

}  // namespace
