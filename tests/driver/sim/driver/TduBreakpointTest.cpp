// The breakpoint table: its hash set's growth and deletion, categories by access, ranges
// of addresses, immediate against delivered hits, trace switches and the collector's verdict.
#include "driver/sim/driver/TduBreakpoint.h"

#include "tests/driver/sim/driver/SimDriverFakes.h"

#include <gtest/gtest.h>

namespace {

TEST(TduLocationKindSetTest, GrowsAtTheFiftiethInsertion) {
  TduLocationKindSet set;
  EXPECT_EQ(101u, set.Capacity());
  for (uint64_t a = 0; a < 49; ++a)
    ASSERT_EQ(0, set.AddKind({0, a * 101}, 1));  // every key on one home slot
  EXPECT_EQ(101u, set.Capacity());
  ASSERT_EQ(0, set.AddKind({0, 49 * 101}, 1));
  EXPECT_EQ(211u, set.Capacity());
  for (uint64_t a = 0; a < 50; ++a) {
    uint32_t kinds = 0;
    ASSERT_TRUE(set.Lookup({0, a * 101}, kinds)) << a;
    EXPECT_EQ(2u, kinds);
  }
  uint32_t kinds = 0;
  EXPECT_FALSE(set.Lookup({1, 0}, kinds));  // zones tell keys apart
}

TEST(TduLocationKindSetTest, KindsComeAndGoPerLocation) {
  TduLocationKindSet set;
  const TdLocation at{0, 0x8000};
  set.AddKind(at, 1);
  set.AddKind(at, 3);
  EXPECT_EQ(-1, set.RemoveKind(at, 2));
  EXPECT_EQ(0, set.RemoveKind(at, 1));
  uint32_t kinds = 0;
  ASSERT_TRUE(set.Lookup(at, kinds));
  EXPECT_EQ(1u << 3, kinds);
  EXPECT_EQ(0, set.RemoveKind(at, 3));
  EXPECT_FALSE(set.Lookup(at, kinds));
  EXPECT_EQ(-1, set.RemoveKind(at, 3));
  // Many deletions rebuild the table in place; what is left stays findable.
  for (uint64_t a = 0; a < 40; ++a)
    set.AddKind({0, a}, 0);
  for (uint64_t a = 0; a < 39; ++a)
    ASSERT_EQ(0, set.RemoveKind({0, a}, 0));
  EXPECT_TRUE(set.Lookup({0, 39}, kinds));
  EXPECT_EQ(5u, TduLocationKindSet::PrimeAtLeast(4));
}

struct RecordingTrace : TduTraceRecording {
  void Resume() override { calls.push_back("resume"); }
  void Pause() override { calls.push_back("pause"); }
  std::vector<std::string> calls;
};

class TduBreakpointTest : public ::testing::Test {
protected:
  TduBreakpointTest() {
    // The registrations a session start makes.
    for (uint32_t k : {0, 6, 7})
      table.RegisterFetchKind(k, false);
    for (uint32_t k : {1, 3, 4})
      table.RegisterReadKind(k, k == 4);
    for (uint32_t k : {2, 3, 5})
      table.RegisterWriteKind(k, k == 5);
  }
  FakeDriver driver;
  RecordingCollector collector;
  RecordingTrace trace;
  TduBreakpoint table{driver, collector, &trace};
};

TEST_F(TduBreakpointTest, ReadWriteKindLivesInBothSets) {
  EXPECT_FALSE(table.HasDataBreakpoints());
  ASSERT_EQ(0, table.Add({{0, 0x100}, TduBreakReadWrite}, 1));
  table.CheckReadAccess({0, 0x100}, 8);
  table.CheckWriteAccess({0, 0x100}, 8);
  EXPECT_EQ((std::vector<std::string>{}), collector.log);
  TduBreakVerdict verdict;
  int pending = 0;
  collector.verdict = 2;
  table.FlushHits(verdict, pending);
  EXPECT_EQ((std::vector<std::string>{"begin", "hit 3 @256", "hit 3 @256"}), collector.log);
  EXPECT_EQ(2, verdict.stopCode);
  EXPECT_EQ(1, pending);
  ASSERT_EQ(0, table.Remove({{0, 0x100}, TduBreakReadWrite}, 1));
  EXPECT_FALSE(table.HasDataBreakpoints());
  EXPECT_EQ(-1, table.Remove({{0, 0x100}, TduBreakReadWrite}, 1));
}

TEST_F(TduBreakpointTest, RangesAndMultiByteAccesses) {
  ASSERT_EQ(0, table.Add({{0, 0x200}, TduBreakRead}, 4));
  table.CheckReadAccess({0, 0x201}, 16);  // the second and third address
  table.CheckReadAccess({0, 0x1FF}, 8);   // before the range
  TduBreakVerdict verdict;
  int pending = 0;
  table.FlushHits(verdict, pending);
  EXPECT_EQ((std::vector<std::string>{"begin", "hit 1 @513", "hit 1 @514"}), collector.log);
  EXPECT_EQ(0, verdict.stopCode);
  // A range carries into the address's high word.
  ASSERT_EQ(0, table.Add({{0, 0xFFFFFFFF}, TduBreakWrite}, 2));
  collector.log.clear();
  table.CheckWriteAccess({0, 0x100000000}, 8);
  table.FlushHits(verdict, pending);
  EXPECT_EQ((std::vector<std::string>{"begin", "hit 2 @4294967296"}), collector.log);
}

TEST_F(TduBreakpointTest, ImmediateHitsRunDuringTheAccess) {
  table.Add({{0, 0x300}, TduBreakReadImmediate}, 1);
  table.Add({{0, 0x300}, TduBreakRead}, 1);
  table.CheckReadAccess({0, 0x300}, 8);
  EXPECT_EQ((std::vector<std::string>{"hit 4 @768"}), collector.log);
  EXPECT_EQ((std::vector<std::string>{"EndExecution(0)", "BeginExecution()"}), driver.calls);
  TduBreakVerdict verdict;
  int pending = 0;
  table.FlushHits(verdict, pending);
  EXPECT_EQ((std::vector<std::string>{"hit 4 @768", "begin", "hit 1 @768"}), collector.log);
}

TEST_F(TduBreakpointTest, FetchAndTraceSwitches) {
  EXPECT_EQ(0, table.CheckFetch({0, 0x8000}));  // empty category
  table.Add({{0, 0x8000}, TduBreakTraceStart}, 1);
  table.Add({{0, 0x8010}, TduBreakTraceStop}, 1);
  table.Add({{0, 0x8020}, TduBreakFetch}, 1);
  EXPECT_EQ(0, table.CheckFetch({0, 0x8000}));
  EXPECT_EQ(0, table.CheckFetch({0, 0x8010}));
  EXPECT_EQ(0, table.CheckFetch({0, 0x8020}));
  EXPECT_EQ(0, table.CheckFetch({0, 0x8030}));
  EXPECT_EQ((std::vector<std::string>{"resume", "pause"}), trace.calls);
  TduBreakVerdict verdict;
  int pending = 0;
  table.FlushHits(verdict, pending);
  EXPECT_EQ((std::vector<std::string>{"begin", "hit 0 @32800"}), collector.log);
}

TEST_F(TduBreakpointTest, UnregisteredAndOutOfRangeKinds) {
  EXPECT_EQ(-1, table.RegisterReadKind(32, false));
  EXPECT_EQ(-1, table.Add({{0, 0x100}, TduBreakDataLogRead}, 1));
  EXPECT_EQ(-1, table.Add({{0, 0x100}, 40}, 1));
  EXPECT_EQ(-1, table.Remove({{0, 0x100}, 40}, 1));
  EXPECT_FALSE(table.HasDataBreakpoints());
  // A removal stops at the first address without the kind, after removing those before it.
  table.Add({{0, 0x100}, TduBreakRead}, 2);
  EXPECT_EQ(-1, table.Remove({{0, 0x100}, TduBreakRead}, 3));
  EXPECT_FALSE(table.HasDataBreakpoints());
}

TEST(TduBreakKindTextTest, Texts) {
  EXPECT_EQ("Read/Write", TduBreakKindText(3));
  EXPECT_EQ("Data Log Read/Write", TduBreakKindText(10));
  EXPECT_EQ("<unknown>", TduBreakKindText(11));
}

}  // namespace
