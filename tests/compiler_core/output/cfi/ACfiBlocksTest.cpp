// Call-frame block bookkeeping: entering a common block, opening and closing data blocks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "compiler_core/output/cfi/ACfiCommonBuilder.h"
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
  ACfiDataBlockTable table(nullptr);
  EXPECT_EQ(table.OpenCount(), 0);
  EXPECT_TRUE(table.Open(report, "a", FakeBlock(1)));
  EXPECT_TRUE(table.Open(report, "b", FakeBlock(2)));
  EXPECT_EQ(table.OpenCount(), 2);
  EXPECT_TRUE(table.Close(report, "a"));
  EXPECT_EQ(table.OpenCount(), 1);
  EXPECT_EQ(table.Find("a"), nullptr);
  EXPECT_EQ(table.Find("b"), FakeBlock(2));
  EXPECT_TRUE(report.errors.empty());
}

TEST(ACfiDataBlockTable, ClosingAnUnopenedBlockIsReported) {
  RecordingReport report;
  ACfiDataBlockTable table(nullptr);
  table.Open(report, "a", FakeBlock(1));
  EXPECT_FALSE(table.Close(report, "x"));
  EXPECT_EQ(report.errors, std::vector<std::string>{"Closing a non-existing block"});
  EXPECT_EQ(table.OpenCount(), 1);
  EXPECT_EQ(table.Find("a"), FakeBlock(1));
}

TEST(ACfiDataBlockTable, OpeningAnOpenBlockStopsTheRun) {
  RecordingReport report;
  ACfiDataBlockTable table(nullptr);
  table.Open(report, "a", FakeBlock(1));
  EXPECT_THAT(StopReport([&] { table.Open(report, "a", FakeBlock(2)); }),
              testing::HasSubstr(InternalErrorReport("Opening an already open block")));
  EXPECT_EQ(table.OpenCount(), 1);
  EXPECT_EQ(table.Find("a"), FakeBlock(1));
}

TEST(ACfiCommonBuilderImpl, BeginMakesATracerOfUnsetEntries) {
  ACfiCommonBuilder::Impl impl;
  EXPECT_FALSE(impl.active);
  EXPECT_EQ(impl.block, nullptr);
  EXPECT_EQ(impl.extension, 0);
  EXPECT_EQ(impl.selected, nullptr);
  EXPECT_EQ(impl.tracer, nullptr);

  RecordingReport report;
  ACfiCommonBlock* block = reinterpret_cast<ACfiCommonBlock*>(std::uintptr_t{64});
  EXPECT_TRUE(impl.Begin(report, nullptr, block, {"CFA", "CFA2", "CFA"}, {"A", "X"}));
  EXPECT_TRUE(impl.active);
  EXPECT_EQ(impl.block, block);
  ASSERT_NE(impl.tracer, nullptr);
  const std::map<std::string, int> frames{{"CFA", ACfiLineTracer::kUnset}, {"CFA2", ACfiLineTracer::kUnset}};
  const std::map<std::string, int> resources{{"A", ACfiLineTracer::kUnset}, {"X", ACfiLineTracer::kUnset}};
  EXPECT_EQ(impl.tracer->Frames(), frames) << "a frame listed twice is one entry";
  EXPECT_EQ(impl.tracer->Resources(), resources);

  impl.Begin(report, nullptr, block, {}, {});
  EXPECT_TRUE(impl.tracer->Frames().empty());
  EXPECT_TRUE(impl.tracer->Resources().empty());
  EXPECT_TRUE(report.errors.empty());
}

}  // namespace
