// The interrupt log keeper: summaries per interrupt, nesting levels and their marks, what
// is kept for which client, names, the log and summary files byte for byte, the settings.
#include "tests/driver/ui/logs/InterruptLogFixture.h"

#include <fstream>
#include <sstream>

namespace {

// Binary mode keeps the carriage returns that the callers compare. A file that can't be opened
// gives an empty string, so the comparison fails.
std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Turns the expected text into what the saved file holds: the keeper's text has bare newlines, its
// files have CR LF.
std::string Crlf(const std::string& text) {
  std::string out;
  for (char c : text)
    out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

class InterruptLogKeeperTest : public InterruptLogFixture {};

TEST_F(InterruptLogKeeperTest, OneHandlerRunAndTheIntervalsBetweenEntries) {
  Keeper().SetLogEnabled(true);
  // The run lasts 150 - 100 = 50 cycles, which is total, shortest and longest at once. With a
  // single entry there is no interval yet, so the minimum stays unknown and the summary text
  // leaves the interval out.
  Merge({InterruptRecord(100, 3, kInterruptEnter), InterruptRecord(150, 3, kInterruptLeave)});
  InterruptSummary summary = Keeper().GetSummary(3);
  EXPECT_EQ(1u, summary.enterCount);
  EXPECT_EQ(50u, summary.totalDuration);
  EXPECT_EQ(50u, summary.minDuration);
  EXPECT_EQ(50u, summary.maxDuration);
  EXPECT_EQ(kUnknownTime, summary.minInterval);
  EXPECT_EQ(100u, summary.firstEnter);
  EXPECT_EQ(std::string::npos, Keeper().SummaryText().find("Interval"));
  // Intervals run from enter to enter: 400 - 100 = 300, not the 250 since the leave.
  Merge({InterruptRecord(400, 3, kInterruptEnter)});
  summary = Keeper().GetSummary(3);
  EXPECT_EQ(300u, summary.minInterval);
  EXPECT_EQ(300u, summary.maxInterval);
  EXPECT_EQ((std::vector<uint32_t>{3}), Keeper().GetOccurredInterrupts());
}

TEST_F(InterruptLogKeeperTest, NestingLevelsAndTheirMarks) {
  Keeper().SetLogEnabled(true);
  SetInterruptName(IdText{5, 0, "TIM1"});
  SetInterruptName(IdText{3, 0, "TIM3"});
  // The depth goes 1 for interrupt 3, then 2 for interrupt 5. The trigger shows the current depth,
  // and each leave shows the level it closes before the depth falls. The leave of 7 finds depth 0
  // and still shows level 1; the enter after it opens level 1 as usual.
  Merge({InterruptRecord(100, 3, kInterruptEnter), InterruptRecord(110, 5, kInterruptEnter),
         InterruptRecord(115, 5, kInterruptTriggered), InterruptRecord(120, 5, kInterruptLeave),
         InterruptRecord(130, 3, kInterruptLeave), InterruptRecord(140, 7, kInterruptLeave),
         InterruptRecord(150, 7, kInterruptEnter)});
  const uint8_t levels[] = {1, 2, 2, 2, 1, 1, 1};
  for (uint64_t row = 0; row < std::size(levels); ++row)
    EXPECT_EQ(levels[row], Row(row).level) << "row " << row;
  std::vector<EntryMark> marks;
  MarkRequest request{5, 0, 1000, &marks, 0};
  Keeper().CollectMarks(request);
  ASSERT_EQ(2u, marks.size()) << "enter and leave; the trigger makes no mark";
  EXPECT_EQ(1u, marks[0].value);
  EXPECT_EQ(0u, marks[1].value);
  EXPECT_EQ(1u, marks[1].extra) << "the leave closes the level its enter opened";
  // Interrupt 5 had three records, but its trigger isn't in the entry queue. Interrupt 7 has a
  // queue although it has no name.
  EXPECT_EQ(2u, Keeper().GetEntryQueueSize(5));
  EXPECT_EQ(2u, Keeper().GetEntryQueueSize(7));
  request.key = 7;
  // The vector still holds the two marks of interrupt 5; a key without a mark queue empties it.
  Keeper().CollectMarks(request);
  EXPECT_TRUE(marks.empty()) << "interrupt 7 was never named: it has no mark queue";
}

TEST_F(InterruptLogKeeperTest, NestingStopsAtTwenty) {
  Keeper().SetLogEnabled(true);
  std::vector<DbuInterruptLog> enters;
  // Rows 0 to 19 take levels 1 to 20, and the last two enters stay at 20. The leave, in row 22,
  // then closes level 20, not 22.
  for (uint64_t i = 0; i < 22; ++i)
    enters.push_back(InterruptRecord(i, 1, kInterruptEnter));
  enters.push_back(InterruptRecord(30, 1, kInterruptLeave));
  Merge(enters);
  EXPECT_EQ(20u, Row(21).level);
  EXPECT_EQ(20u, Row(22).level);
}

TEST_F(InterruptLogKeeperTest, OnlyTheSummaryWantsTheLog) {
  // Without a client the record is thrown away before it is counted, so it is missing from the
  // summary later on too.
  Merge({InterruptRecord(100, 3, kInterruptEnter)});
  EXPECT_EQ(0u, Keeper().GetSummary(3).enterCount) << "nobody wants the log";
  Keeper().SetSumEnabled(true);
  EXPECT_EQ(std::vector<bool>{true}, driver.switches);
  Merge({InterruptRecord(200, 3, kInterruptEnter), InterruptRecord(250, 3, kInterruptLeave)});
  EXPECT_EQ(1u, Keeper().GetSummary(3).enterCount);
  // The summary needs only the counts, so neither the record nor an entry index is stored for it.
  EXPECT_EQ(0u, Keeper().GetRecordCount());
  EXPECT_EQ(0u, Keeper().GetEntryQueueSize(3));
  Keeper().SetGraphEnabled(true);
  EXPECT_TRUE(Keeper().IsChanged());
  // The graph reads single records, so from now on they are kept. Those merged before it was
  // enabled don't come back.
  Merge({InterruptRecord(300, 3, kInterruptEnter)});
  EXPECT_EQ(1u, Keeper().GetRecordCount());
  Keeper().SetSumEnabled(false);
  Keeper().SetGraphEnabled(false);
  // The driver hears only of the first client coming and the last one going: enabling the graph
  // while the summary was on, and then disabling the summary, sent nothing.
  EXPECT_EQ(std::vector<bool>({true, false}), driver.switches);
}

TEST_F(InterruptLogKeeperTest, NamesFromTheDriverAndTheDefaults) {
  EXPECT_EQ("<Unknown ID: 5>", Keeper().GetInterruptName(5));
  // The last two ids lie outside 0 to 1023. Masked to ten bits they would land on 0 and 1023, so
  // the checks below show that they are ignored and not wrapped: 0 keeps "TLI" and 1023 stays
  // undefined.
  driver.interrupts = {{0, 0x8008, "TLI"}, {23, 0x8064, "TIM4_UPDATE"}, {1024, 0, "beyond"}, {-1, 0, "below"}};
  // This event makes the keeper fetch the driver's interrupt list; until then even listed
  // interrupts have default names.
  Keeper().Notify(7);
  EXPECT_EQ("TLI", Keeper().GetInterruptName(0));
  EXPECT_EQ("TIM4_UPDATE", Keeper().GetInterruptName(23));
  EXPECT_EQ("<unknown>", Keeper().GetInterruptName(1023));
  EXPECT_TRUE(Keeper().IsInterruptDefined(23));
  EXPECT_FALSE(Keeper().IsInterruptDefined(1023));
  EXPECT_EQ("<Unknown ID: 1>", Keeper().GetInterruptName(1));
  SetInterruptName(IdText{2000, 0, "ignored"});
  // 2000 masked to ten bits is 976, the slot that a wrapped id would have named.
  EXPECT_EQ("<Unknown ID: 976>", Keeper().GetInterruptName(2000 & 0x3FF));
  // Entry names and infos only for interrupts that occurred.
  std::string name;
  EXPECT_FALSE(Keeper().GetEntryName(23, name));
  Keeper().SetLogEnabled(true);
  // One trigger is enough for an interrupt to count as occurred, even though it never ran.
  Merge({InterruptRecord(1, 23, kInterruptTriggered)});
  ASSERT_TRUE(Keeper().GetEntryName(23, name));
  EXPECT_EQ("TIM4_UPDATE", name);
  DataLogSymbol info;
  ASSERT_TRUE(Keeper().GetEntryInfo(23, info));
  // The entry's data is the vector address that the driver listed with the name.
  EXPECT_EQ(0x8064, info.data);
  EXPECT_EQ("Interrupt Log Keeper bg updater", Keeper().GetUpdaterName());
}

TEST_F(InterruptLogKeeperTest, TheLogFile) {
  Keeper().SetLogEnabled(true);
  SetInterruptName(IdText{3, 0, "TIM3"});
  Keeper().SetShowTimeLog(false);
  // Flags of 0 give the X for an approximate time and an empty address column. Status 7 has no
  // text, so that column stays empty as well.
  Merge({InterruptRecord(100, 3, kInterruptEnter, kExactWithAddress, 0x80AB),
         InterruptRecord(120, 3, kInterruptTriggered, 0), OverflowRecord(130),
         InterruptRecord(150, 3, kInterruptLeave, kExactWithAddress, 0x8100), InterruptRecord(160, 9, 7, 0)});
  const std::string expected =
      "Cycles\tApprox\tInterrupt\tStatus\tAddress\n"
      "100\t \tTIM3\tEnter\t0x80ab\n"
      "120\tX\tTIM3\tTriggered\t\n"
      "130\tOverflow\n"
      "150\t \tTIM3\tLeave\t0x8100\n"
      "160\tX\t<Unknown ID: 9>\t\t\n";
  EXPECT_EQ(expected, Keeper().LogText());
  EXPECT_EQ(1u, Keeper().GetFlaggedCount());
  // The approximate records are those at 120 and 160. The overflow has no exact flag either, but
  // it is counted only as flagged.
  EXPECT_EQ(2u, Keeper().GetApproxCount());
  const std::string path = ::testing::TempDir() + "/InterruptLog.log";
  Keeper().SaveLogTo(path);
  EXPECT_EQ(Crlf(expected), FileBytes(path));
  Keeper().SetShowTimeLog(true);
  // A search from the end limited to position 0 finds the text only at the very start, so this
  // checks the heading and the first row.
  EXPECT_EQ(0u, Keeper().LogText().rfind("Time\tApprox\tInterrupt\tStatus\tAddress\n100.000us\t \tTIM3\tEnter\t0x80ab\n", 0));
  ::testing::internal::CaptureStderr();
  Keeper().SaveLogTo("/nonexistent-folder/InterruptLog.log");
  EXPECT_NE(std::string::npos, ::testing::internal::GetCapturedStderr().find(
                                   "Warning: Can't open log file /nonexistent-folder/InterruptLog.log.\nNo logs saved."));
}

TEST_F(InterruptLogKeeperTest, TheSummaryFile) {
  Keeper().SetSumEnabled(true);
  SetInterruptName(IdText{3, 0, "TIM3"});
  Keeper().SetShowTimeSum(false);
  driver.cycles = 4321;
  // Interrupt 4 enters and never leaves. It counts as one entry with no duration, so its fastest
  // run still has the starting value, the largest 64-bit number, which the time format below shows
  // as a dash.
  Merge({InterruptRecord(100, 3, kInterruptEnter), InterruptRecord(150, 3, kInterruptLeave),
         InterruptRecord(200, 4, kInterruptEnter, 0)});
  const std::string expected =
      "TIM3\n"
      "  Count:        \t1\n"
      "  First Time:     \t100\n"
      "  Total Cycles:   \t50\n"
      "  Fastest:        \t50\n"
      "  Slowest:        \t50\n"
      "\n\n"
      "<Unknown ID: 4>\n"
      "  Count:        \t1\n"
      "  First Time:     \t200\n"
      "  Total Cycles:   \t0\n"
      "  Fastest:        \t18446744073709551615\n"
      "  Slowest:        \t0\n"
      "\n\n"
      "\n"
      "Approximative time count: 1\n"
      "\n"
      "Overflow count:           0\n"
      "\n"
      "Current cycles: 4321";
  EXPECT_EQ(expected, Keeper().SummaryText());
  const std::string path = ::testing::TempDir() + "/InterruptSummary.log";
  Keeper().SaveSummaryTo(path);
  EXPECT_EQ(Crlf(expected), FileBytes(path));
  Keeper().SetShowTimeSum(true);
  const std::string timed = Keeper().SummaryText();
  EXPECT_NE(std::string::npos, timed.find("  Total Time:     \t50.000us\n"));
  EXPECT_NE(std::string::npos, timed.find("  Fastest:        \t-\n"));
  // The text has no newline at its end, so what follows the last one is the whole closing line.
  EXPECT_EQ("Current time: 4321.000us", timed.substr(timed.rfind('\n') + 1));
}

TEST_F(InterruptLogKeeperTest, ResetEmptiesWhatClearKeeps) {
  Keeper().SetLogEnabled(true);
  SetInterruptName(IdText{3, 0, "TIM3"});
  // Two open enters leave the depth at 2. If a clear kept it, the leave below would get level 2.
  Merge({InterruptRecord(100, 3, kInterruptEnter), InterruptRecord(110, 3, kInterruptEnter)});
  Keeper().Clear();
  EXPECT_EQ(0u, Keeper().GetRecordCount());
  EXPECT_EQ(2u, Keeper().GetSummary(3).enterCount);
  Merge({InterruptRecord(150, 3, kInterruptLeave)});
  EXPECT_EQ(1u, Row(0).level) << "the depth starts again at a clear";
  ResetInterruptLogKeeper();
  EXPECT_EQ(0u, Keeper().GetSummary(3).enterCount);
  EXPECT_TRUE(Keeper().GetOccurredInterrupts().empty());
  EXPECT_EQ("TIM3", Keeper().GetInterruptName(3)) << "names survive a reset";
  EXPECT_TRUE(Keeper().IsInterruptDefined(3));
}

TEST_F(InterruptLogKeeperTest, SettingsRoundTrip) {
  Keeper().SetLogEnabled(true);
  Keeper().SetGraphEnabled(true);
  Keeper().SetShowTimeSum(false);
  DataLogSymbol symbol;
  symbol.ok = true;
  symbol.signedVal = true;
  symbol.noOfBytes = 2;
  symbol.text = "counter";
  Keeper().CacheSymbol(symbol);
  IfPersistentStorage* storage = IfPersistentStorage::Open("Debug");
  // A key that the keeper doesn't know, to see whether storing replaces the section or only adds
  // to it.
  storage->WriteNumber("InterruptLog", "Stale", 1);
  Keeper().Notify(20);
  EXPECT_FALSE(storage->HasKey("InterruptLog", "Stale")) << "the section is written anew";
  int64_t number = -1;
  ASSERT_TRUE(storage->ReadNumber("InterruptLog", "LogEnabled", number));
  EXPECT_EQ(1, number);
  ASSERT_TRUE(storage->ReadNumber("InterruptLog", "SumEnabled", number));
  // Settings that are off are written as 0, not left out.
  EXPECT_EQ(0, number);
  ASSERT_TRUE(storage->ReadNumber("InterruptLog", "ShowTimeLog", number));
  EXPECT_EQ(1, number);
  ASSERT_TRUE(storage->ReadNumber("InterruptLog", "SumSortOrder", number));
  EXPECT_EQ(0, number);
  IfPerIStream stream;
  std::string text;
  ASSERT_TRUE(storage->ReadStream("InterruptLog", "Symbol0", stream));
  stream >> text;
  // Signed, the number of bytes, then hexadecimal.
  EXPECT_EQ("1 2 0", text);
  // 15 is the highest sort order accepted; 16 and -1 fall back to 0. The value must be written
  // before the keeper is destroyed and read back by the new one, which also shows that destroying
  // a keeper doesn't store its settings over it.
  for (int64_t order : {15, 16, -1}) {
    storage->WriteNumber("InterruptLog", "SumSortOrder", order);
    DestroyInterruptLogKeeper();
    CreateInterruptLogKeeper();
    EXPECT_EQ(order == 15 ? 15 : 0, Keeper().GetSumSortOrder()) << order;
  }
  EXPECT_TRUE(Keeper().IsLogEnabled());
  EXPECT_TRUE(Keeper().IsGraphEnabled());
  EXPECT_FALSE(Keeper().IsSumEnabled());
  EXPECT_FALSE(Keeper().ShowTimeSum());
  DataLogSymbol loaded;
  // The symbol was stored once and has been loaded by each new keeper since.
  ASSERT_TRUE(Keeper().TakeCachedSymbol("counter", loaded));
  EXPECT_EQ(2, loaded.noOfBytes);
}

}  // namespace
