// The data log keeper: the entry table and its growth, entries typed from their symbols,
// what is merged and what is dropped, counters and extremes, removing entries, the log
// and summary files, the hexadecimal switch, and the simulator's feed without a keeper.
#include "driver/sim/driver/TduDataLogFeed.h"
#include "tests/driver/ui/logs/DataLogFixture.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace {

// Runs in the fixture's default Batch mode. Each test starts with a new keeper and an empty
// "DataLog" settings section, so entry numbers are handed out from 0 and no display setting
// survives from an earlier test.
class DataLogKeeperTest : public DataLogFixture {
protected:
  // The lookup is checked with EXPECT because a fatal ASSERT can't be used in a function that
  // returns a value. On failure the entry number is printed and the caller goes on with the
  // counters as they stand.
  DataLogCounters Counters(uint32_t entry) {
    DataLogCounters counters;
    EXPECT_TRUE(Keeper().GetEntryCounters(entry, counters)) << entry;
    return counters;
  }
};

TEST_F(DataLogKeeperTest, TheTableGrowsByTenFreeEntriesWhenAllAreInUse) {
  EXPECT_EQ(10u, Keeper().GetEntryTableSize());
  for (int32_t i = 0; i < 10; ++i)
    ASSERT_EQ(i, AddDataLogEntry(Variable("v" + std::to_string(i), 0x100 + i)));
  // Entries 0 to 9 are taken, so this add has to grow the table. The new entry gets the first of
  // the ten new places, which leaves 11 to 19 free.
  EXPECT_EQ(10, AddDataLogEntry(Variable("v10", 0x200)));
  EXPECT_EQ(20u, Keeper().GetEntryTableSize());
  EXPECT_TRUE(Keeper().IsEntryValid(10));
  EXPECT_FALSE(Keeper().IsEntryValid(11));
  // A freed entry is taken again first.
  ASSERT_TRUE(RemoveDataLogEntry(4));
  EXPECT_FALSE(RemoveDataLogEntry(4)) << "no longer in use";
  EXPECT_EQ(4, AddDataLogEntry(Variable("again", 0x300)));
  DataLogInfo info;
  // The table has 20 places by now, so index 25 must be refused rather than read.
  EXPECT_FALSE(Keeper().GetEntryDescriptor(25, info)) << "past the table's end";
}

TEST_F(DataLogKeeperTest, AVariableIsTypedFromItsSymbol) {
  struct Case {
    const char* desc;
    int32_t bytes;
    bool isSigned;
    // The limits are 64 bits wide so that one type holds both -32768 and 0xFFFFFFFF.
    int64_t min;
    int64_t max;
  };
  // "0x20" names no variable: the defaults, four unsigned bytes.
  for (const Case& c : {Case{"counter", 2, true, -32768, 0x7FFF}, Case{"level", 1, true, -128, 0x7F},
                        Case{"total", 4, false, 0, 0xFFFFFFFF}, Case{"0x20", 4, false, 0, 0xFFFFFFFF},
                        Case{"ratio", 4, false, 0, 0xFFFFFFFF}}) {
    // Every case passes the same address, 0x20, so differences in the resulting type can come only
    // from the description.
    const int32_t entry = AddDataLogEntry(Variable(c.desc, 0x20));
    DataLogSymbol symbol;
    ASSERT_TRUE(Keeper().GetEntryInfo(entry, symbol)) << c.desc;
    EXPECT_EQ(c.bytes, symbol.noOfBytes) << c.desc;
    EXPECT_EQ(c.isSigned, symbol.signedVal) << c.desc;
    EXPECT_EQ(c.min, symbol.factoryMin) << c.desc;
    EXPECT_EQ(c.max, symbol.factoryMax) << c.desc;
    EXPECT_TRUE(symbol.hexFormat) << c.desc;
    EXPECT_EQ(c.desc, symbol.text);
  }
}

TEST_F(DataLogKeeperTest, CountersExtremesAndMarksFollowTheAccesses) {
  Keeper().SetLogEnabled(true);
  const int32_t counter = AddDataLogEntry(Variable("counter", 0x1));
  const int32_t total = AddDataLogEntry(Variable("total", 0x10));
  // 0xFFFF of the signed 16-bit counter is -1; a record without a valid access counts only
  // toward the total.
  Merge({DataWrite(10, counter, 5), DataWrite(20, counter, 0xFFFF), DataRead(30, counter, 0x7000),
         DataRead(40, total, 9), DbuDataLog{50, 0, 0, 0, static_cast<uint8_t>(counter), kDataExactTime}});
  // Four records carry counter's id: two writes, one read and one whose access isn't flagged
  // valid. So reads and writes add up to 3 while the total is 4.
  EXPECT_EQ(4u, Counters(counter).total);
  EXPECT_EQ(1u, Counters(counter).reads);
  EXPECT_EQ(2u, Counters(counter).writes);
  EXPECT_EQ(1u, Counters(total).total);
  EntryExtremes extremes;
  ASSERT_TRUE(Keeper().GetEntrySummary(counter, extremes));
  // Extremes follow the symbol's sign. Taken as unsigned, 0xFFFF would be 65535 and would become
  // the largest value instead of -1 the smallest.
  EXPECT_EQ(-1, extremes.smallest);
  EXPECT_EQ(20u, extremes.timeOfSmallest);
  EXPECT_EQ(0x7000, extremes.largest);
  EXPECT_EQ(30u, extremes.timeOfLargest);
  EntryGraphLimits limits;
  ASSERT_TRUE(Keeper().GetEntryGraphLimits(counter, limits));
  // Only bounds are checked, so the graph's range may be wider than the values but must not cut
  // any off.
  EXPECT_LE(limits.lower, -1);
  EXPECT_GE(limits.upper, 0x7000);
  EXPECT_EQ(4u, Keeper().GetEntryQueueSize(counter));
  std::vector<EntryMark> marks;
  MarkRequest request{static_cast<uint32_t>(counter), 0, 100, &marks, 0};
  Keeper().CollectMarks(request);
  ASSERT_EQ(4u, marks.size());
  // A mark carries the raw logged value: 0xFFFF here, although the extremes report the same write
  // as -1.
  EXPECT_EQ(0xFFFFu, marks[1].value);
  EXPECT_EQ(0u, marks[3].extra) << "the access of the last record is unknown";
  // Resetting the summary zeroes the counters but doesn't touch the holder, which keeps counter's
  // four records and total's one.
  Keeper().ResetSummary();
  EXPECT_EQ(0u, Counters(counter).total);
  EXPECT_EQ(5u, Keeper().GetRecordCount()) << "the records stay";
}

TEST_F(DataLogKeeperTest, RecordsNoEntryCanShowAreDropped) {
  Keeper().SetLogEnabled(true);
  Merge({DataWrite(1, 0, 1)});
  EXPECT_EQ(0u, Keeper().GetRecordCount()) << "before any entry was added";
  const int32_t counter = AddDataLogEntry(Variable("counter", 0x1));
  // Only entry 0 is in use, so the records with ids 7 and 9 go and the one between them becomes
  // row 0, with time 3.
  Merge({DataWrite(2, 7, 1), DataWrite(3, counter, 2), DataWrite(4, 9, 3)});
  ASSERT_EQ(1u, Keeper().GetRecordCount()) << "ids of no entry in use leave the fragment";
  EXPECT_EQ(3u, Row(0).timeStamp);
  Merge({DataWrite(5, counter, 4)});
  EXPECT_EQ(2u, Keeper().GetEntryQueueSize(counter));
  Keeper().SetLogEnabled(false);
  // Merge still waits for the keeper here, so the unchanged counts below aren't read too early.
  Merge({DataWrite(6, counter, 5)});
  EXPECT_EQ(2u, Keeper().GetRecordCount()) << "the feature is off: nothing merged";
  EXPECT_EQ(2u, Counters(counter).total);
}

TEST_F(DataLogKeeperTest, RemovingAnEntryOrphansItsRecordsAndTheLastClearsTheLog) {
  Keeper().SetLogEnabled(true);
  const int32_t counter = AddDataLogEntry(Variable("counter", 0x1));
  const int32_t level = AddDataLogEntry(Variable("level", 0x3));
  // The overflow record has id 0, the same number as counter's entry. When counter is removed, the
  // overflow flag must keep this record from being orphaned along with counter's write.
  Merge({DataWrite(1, counter, 1), DataWrite(2, level, 2), DbuDataLog{3, 0, 0, 0, 0, kDataOverflow}});
  ASSERT_TRUE(RemoveDataLogEntry(counter));
  ASSERT_EQ(3u, Keeper().GetRecordCount());
  EXPECT_EQ(kOrphanedDataId, Row(0).id);
  EXPECT_EQ(level, Row(1).id);
  EXPECT_EQ(0u, Row(2).id) << "an overflow record is no entry's";
  EXPECT_EQ(0u, Keeper().GetEntryQueueSize(counter));
  EXPECT_EQ(1u, Keeper().GetEntryQueueSize(level));
  // The orphan's line names no entry and no address.
  EXPECT_THAT(Keeper().LogText(), testing::HasSubstr("1.000us\t \t0x8038\t\tW\t1\t----\n"));
  // With no entry left, the whole log goes, including counter's orphan and the overflow record
  // that belonged to no entry.
  ASSERT_TRUE(RemoveDataLogEntry(level));
  EXPECT_EQ(0u, Keeper().GetRecordCount());
  EXPECT_EQ(0u, Keeper().GetFlaggedCount());
}

TEST_F(DataLogKeeperTest, TheLogAndTheSummaryFiles) {
  Keeper().SetLogEnabled(true);
  Keeper().SetShowTimeLog(false);
  const int32_t counter = AddDataLogEntry(Variable("counter", 0x1));
  // The mask applies once an offset is known: 0x12345 masked with 0xFFFF is 0x2345, and offset 2
  // gives the 0x2347 expected below. Without a valid offset the unmasked base is printed, followed
  // by "+?".
  DataLogInfo masked = Variable("total", 0x12345);
  masked.baseAddressMask = 0xFFFF;
  const int32_t total = AddDataLogEntry(masked);
  Keeper().SetEntryHexFormat(counter, false);
  // Each record leaves out something different. The read has no exact time, hence the X, and no
  // offset. The third has neither a valid PC nor a valid access, so its PC of 0x12345678 must not
  // be printed. The last is an overflow, which prints only its time and the word.
  Merge({DataWrite(100, counter, 0xFFFE), DataRead(120, total, 7, kDataPcValid | kDataAccessValid | (1 << kDataSizeShift)),
         DbuDataLog{130, 0x12345678, 0, 2, static_cast<uint8_t>(total), kDataExactTime | kDataOffsetValid},
         DbuDataLog{140, 0, 0, 0, 0, kDataOverflow}});
  EXPECT_EQ("Cycles\tApprox\tPC\tDescription\tType\tValue\tAddress\n"
            "100\t \t0x8038\tcounter\tW\t-2\t@ 0x1\n"
            "120\tX\t0x8040\ttotal\tR\t0x00000007\t@ 0x12345+?\n"
            "130\t \t----\ttotal\t-\t---\t@ 0x2347\n"
            "140\tOverflow\n",
            Keeper().LogText());
  // The Unknown line is printed only for an entry that has such accesses: total has 2 accesses, 1
  // read and 0 writes, which leaves 1. The overflow is counted separately and doesn't raise
  // counter's total, despite its id 0.
  EXPECT_EQ("counter\n"
            "  Total Accesses: \t1\n"
            "  Read Accesses: \t0\n"
            "  Write Accesses: \t1\n"
            "\n\n"
            "total\n"
            "  Total Accesses: \t2\n"
            "  Read Accesses: \t1\n"
            "  Write Accesses: \t0\n"
            "  Unknown: \t\t1\n"
            "\n\n"
            "\nOverflow count: 1\n"
            "\nCurrent time: 0.000us",
            Keeper().SummaryText());
  const std::string path = (std::filesystem::temp_directory_path() / "sy50-DataLog.log").string();
  ASSERT_TRUE(Keeper().SaveLogTo(path));
  // The text in memory ends its lines in a bare \n. The header and four records make five lines,
  // and each gains one byte in the file.
  EXPECT_EQ(std::filesystem::file_size(path), Keeper().LogText().size() + 5) << "five lines end in \\r\\n";
  std::filesystem::remove(path);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(Keeper().SaveSummaryTo("/nonexistent/folder/DataSummary.log"));
  EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr("Can't open log file"));
}

TEST_F(DataLogKeeperTest, TheHexadecimalSwitchStaysWithTheVariable) {
  const int32_t counter = AddDataLogEntry(Variable("counter", 0x1));
  EXPECT_TRUE(Keeper().IsEntryHexFormat(counter));
  Keeper().SetEntryHexFormat(counter, false);
  EXPECT_FALSE(Keeper().IsEntryHexFormat(counter));
  ASSERT_TRUE(RemoveDataLogEntry(counter));
  // The freed place itself doesn't remember the decimal setting; it answers with the default,
  // hexadecimal.
  EXPECT_TRUE(Keeper().IsEntryHexFormat(counter)) << "an entry not in use";
  EXPECT_FALSE(Keeper().IsEntryHexFormat(AddDataLogEntry(Variable("counter", 0x1)))) << "the cached settings";
  EXPECT_TRUE(Keeper().IsEntryHexFormat(AddDataLogEntry(Variable("level", 0x3))));
  // The cache is saved with the settings and read by the next keeper.
  Keeper().SaveSettings();
  DestroyDataLogKeeper();
  CreateDataLogKeeper();
  EXPECT_FALSE(Keeper().IsEntryHexFormat(AddDataLogEntry(Variable("counter", 0x1))));
}

// The simulator core's face of the data log: slots are entries, accesses one-record
// fragments; without a keeper no slot is given.
TEST_F(DataLogKeeperTest, TheSimulatorsFeedCarriesSlotsAndAccesses) {
  Keeper().SetLogEnabled(true);
  TduDataLogFeed feed;
  TdDataLogRequest request;
  request.addressSize = 3;
  request.address = 0x1;
  request.locationText = "counter";
  ASSERT_EQ(0, feed.AddSlot(request));
  DataLogInfo info;
  ASSERT_TRUE(Keeper().GetEntryDescriptor(0, info));
  EXPECT_EQ(3, info.pcSizeInBytes);
  // The request sets no mask, and the entry then gets one that leaves every address bit in place.
  EXPECT_EQ(0xFFFFFFFFu, info.baseAddressMask);
  feed.AddRecord(TdDataLogRecord{40, 0x8038, 0x12, 0, 0, 0x5F});
  Keeper().WaitUntilMerged();
  ASSERT_EQ(1u, Keeper().GetRecordCount());
  EXPECT_EQ(0x12u, Row(0).value);
  // The flag byte must arrive exactly as the simulator passed it.
  EXPECT_EQ(0x5F, Row(0).flag);
  EXPECT_TRUE(feed.RemoveSlot(0));
  EXPECT_FALSE(feed.RemoveSlot(0));
  DestroyDataLogKeeper();
  // The captured messages are emptied first, so the match below can be met only by what the feed
  // reports after the keeper is gone.
  log.clear();
  EXPECT_EQ(-1, feed.AddSlot(request));
  // An access that arrives without a keeper must be ignored quietly.
  feed.AddRecord(TdDataLogRecord{});
  EXPECT_THAT(log, testing::Contains(testing::HasSubstr("'counter' not started")));
  // The fixture's TearDown destroys the keeper, so one is put back for it.
  CreateDataLogKeeper();
}

}  // namespace
