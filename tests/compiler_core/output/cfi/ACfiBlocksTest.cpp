// Call-frame block bookkeeping: opening and closing data blocks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "compiler_core/output/cfi/ACfiDataBlockTable.h"
#include "tests/support/ConsoleStop.h"

namespace {

struct RecordingReport : CfiDirectiveReport {
  std::vector<std::string> errors;
  void Error(const std::string& text) override { errors.push_back(text); }
};

// Only the identity of blocks matters to the table.
ACfiDataBlock* FakeBlock(std::uintptr_t n) { return reinterpret_cast<ACfiDataBlock*>(n * 16); }

TEST(ACfiDataBlockTable, OpensAndClosesByName) {
  RecordingReport report;
  ACfiDataBlockTable table;
  EXPECT_EQ(table.OpenCount(), 0);
  table.Open("a", FakeBlock(1));
  table.Open("b", FakeBlock(2));
  EXPECT_EQ(table.OpenCount(), 2);
  EXPECT_TRUE(table.Close(report, "a"));
  EXPECT_EQ(table.OpenCount(), 1);
  EXPECT_EQ(table.Find("a"), nullptr);
  EXPECT_EQ(table.Find("b"), FakeBlock(2));
  EXPECT_TRUE(report.errors.empty());
}

TEST(ACfiDataBlockTable, ClosingAnUnopenedBlockIsReported) {
  RecordingReport report;
  ACfiDataBlockTable table;
  table.Open("a", FakeBlock(1));
  EXPECT_FALSE(table.Close(report, "x"));
  EXPECT_EQ(report.errors, std::vector<std::string>{"Closing a non-existing block"});
  EXPECT_EQ(table.OpenCount(), 1);
  EXPECT_EQ(table.Find("a"), FakeBlock(1));
}

TEST(ACfiDataBlockTable, OpeningAnOpenBlockStopsTheRun) {
  RecordingReport report;
  ACfiDataBlockTable table;
  table.Open("a", FakeBlock(1));
  EXPECT_THAT(StopReport([&] { table.Open("a", FakeBlock(2)); }),
              testing::HasSubstr(InternalErrorReport("Opening an already open block")));
  EXPECT_EQ(table.OpenCount(), 1);
  EXPECT_EQ(table.Find("a"), FakeBlock(1));
}

}  // namespace
