// The simple trace's buffer: the newest records in order, however often it wrapped, and
// a clear that starts it afresh.
#include "driver/ui/trace/DbuSimpleTrace.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Fills small buffers through Add and reads them back by index, where index 0 is the oldest record
// still kept. Addresses walks Count() entries, so each comparison checks how many records remain
// as well as their order.
std::vector<uint64_t> Addresses(const DbuSimpleTraceDataProvider& trace) {
  std::vector<uint64_t> addresses;
  for (uint64_t i = 0; i < trace.Count(); ++i)
    addresses.push_back(trace.At(i).address);
  return addresses;
}

TEST(DbuSimpleTraceTest, KeepsTheNewestRecordsOldestFirst) {
  DbuSimpleTraceDataProvider trace(0, 3);
  EXPECT_EQ(0u, trace.Count());
  EXPECT_THROW(trace.At(0), std::out_of_range);
  trace.Add(0x10, 1);
  trace.Add(0x11, 2);
  EXPECT_EQ((std::vector<uint64_t>{0x10, 0x11}), Addresses(trace));
  // Eight records, 0x10 to 0x17, have now gone into room for three, so only 0x15 to 0x17 remain.
  for (uint64_t a = 0x12; a <= 0x17; ++a)
    trace.Add(a, a);
  EXPECT_EQ((std::vector<uint64_t>{0x15, 0x16, 0x17}), Addresses(trace));
  EXPECT_EQ(0x17u, trace.At(2).cycles);
  TdLocation location;
  EXPECT_TRUE(trace.GetRecordLocation(0, location));
  EXPECT_EQ(0x15u, location.address);
  EXPECT_FALSE(trace.GetRecordLocation(3, location));
}

TEST(DbuSimpleTraceTest, AClearedBufferFillsAgainFromItsStart) {
  DbuSimpleTraceDataProvider trace(0, 3);
  for (uint64_t a = 1; a <= 5; ++a)
    trace.Add(a, 0);
  trace.Clear();
  EXPECT_EQ(0u, trace.Count());
  trace.Add(9, 0);
  EXPECT_EQ((std::vector<uint64_t>{9}), Addresses(trace));
  // With the 9 added above this makes five records since the clear, so 9 and 10 drop out.
  for (uint64_t a = 10; a <= 13; ++a)
    trace.Add(a, 0);
  EXPECT_EQ((std::vector<uint64_t>{11, 12, 13}), Addresses(trace));
}

TEST(DbuSimpleTraceTest, ABufferOfNoEntriesStillKeepsTheLastRecord) {
  // A capacity of 0 still leaves room for one record, so the second Add replaces the first.
  DbuSimpleTraceDataProvider trace(0, 0);
  trace.Add(1, 0);
  trace.Add(2, 0);
  EXPECT_EQ((std::vector<uint64_t>{2}), Addresses(trace));
}

}  // namespace
