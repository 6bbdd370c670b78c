// Source positions and the kernel's source ranges: the order of positions, the
// ranges of every line-table row of the committed SDCC program (the rows come
// from llvm-dwarfdump --debug-line of the same file), function ranges, source
// text, path expansion, and every kernel handle handed back.
#include "driver/framework/SourcePosition.h"
#include "driver/framework/SourceRanges.h"
#include "tests/driver/framework/FrameworkTestKernel.h"

#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

namespace {

using testing::Contains;

class SourceRangesTest : public FrameworkTest {
protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    BindWithProgram();
    ExpectNothingLentOutAtEnd();
  }
};

struct DumpRow {
  uint64_t address;
  uint32_t line, column;
  bool end;
};

// "0x0000000000008024     10      0      1   0             0  is_stmt [end_sequence]"
std::vector<DumpRow> DumpedRows() {
  std::ifstream in(TEST_PROGRAM_LINES);
  std::vector<DumpRow> rows;
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string address;
    DumpRow row{};
    fields >> address >> row.line >> row.column;
    row.address = std::stoull(address, nullptr, 16);
    row.end = line.find("end_sequence") != std::string::npos;
    rows.push_back(row);
  }
  return rows;
}

std::string Describe(const SourceRangeInfo& info) {
  SourceSpan span;
  if (!info.GetRange(span)) return "no range";
  char text[96];
  std::snprintf(text, sizeof text, "%llX %s:%u:%u", static_cast<unsigned long long>(info.GetLocation().GetAddress()),
                span.GetFileName().c_str(), span.GetStart().GetLine(), span.GetStart().GetColumn());
  return text;
}

TEST(SourcePositionTest, EqualityNeedsTheFileWhileTheOrderIgnoresIt) {
  SourcePosition a("a.c", 10, 2), b("b.c", 10, 2), later("a.c", 0xFFFFFFFF, 1), first("a.c", 1, 1);
  EXPECT_FALSE(a == b);
  EXPECT_FALSE(a < b);
  EXPECT_FALSE(a > b);
  EXPECT_TRUE(a <= b && a >= b);
  EXPECT_TRUE(later > first) << "lines compare unsigned";
  EXPECT_TRUE(SourcePosition("a.c", 10, 3) > a);
  SourcePosition copy = a;
  EXPECT_TRUE(copy == a);
  EXPECT_EQ(SourcePosition().GetFileName(), "");
  SourceSpan span(first, later);
  EXPECT_EQ(span.GetFileName(), "a.c");
  EXPECT_EQ(span.GetEnd(), later);
}

TEST_F(SourceRangesTest, EveryLineTableRowIsARangeAtItsAddressAndAtItsLine) {
  std::vector<DumpRow> rows = DumpedRows();
  ASSERT_EQ(rows.size(), 12u);
  for (const DumpRow& row : rows) {
    if (row.end) continue;
    char expected[64];
    std::snprintf(expected, sizeof expected, "%llX program.c:%u:%u", static_cast<unsigned long long>(row.address),
                  row.line, row.column);
    std::vector<SourceRangeInfo> infos;
    ASSERT_EQ(GetSourceRangeInfosAt(DkLocation(0, row.address), infos), 0);
    std::vector<std::string> found;
    for (const SourceRangeInfo& info : infos) found.push_back(Describe(info));
    EXPECT_THAT(found, Contains(expected)) << "at the address";

    std::vector<SourceRangeInfo> atLine;
    ASSERT_EQ(GetSourceRangeInfosAtPosition(SourcePosition("program.c", row.line, 0), atLine), 0);
    found.clear();
    for (const SourceRangeInfo& info : atLine) found.push_back(Describe(info));
    EXPECT_THAT(found, Contains(expected)) << "at the line";
  }
}

TEST_F(SourceRangesTest, RangesInsideARowHoldTheirFunctionAndAppendToTheVector) {
  std::vector<SourceRangeRef> ranges;
  ranges.emplace_back(0);  // a holder of no handle returns nothing at release
  ASSERT_EQ(GetSourceRangesAt(DkLocation(0, 0x8050), ranges), 0);
  ASSERT_EQ(ranges.size(), 2u);
  SourceRangeInfo info = ranges[1].GetInfo();
  EXPECT_EQ(Describe(info), "8047 program.c:18:0");
  EXPECT_EQ(info.GetKind(), 1);
  EXPECT_EQ(info.GetFunction().GetName(), "main");
  EXPECT_EQ(info.GetFunctionSymbol().GetName(), "main");
  EXPECT_EQ(info.GetRelatedRange().GetHandle(), 0);

  std::vector<SourceRangeInfo> none;
  EXPECT_EQ(GetSourceRangeInfosAt(DkLocation(0, 0x9000), none), 0);
  EXPECT_TRUE(none.empty());
}

TEST_F(SourceRangesTest, AnEmptyInformationHasNoRangeAndReturnsNothingToTheKernel) {
  {
    SourceRangeInfo empty;
    SourceSpan span(SourcePosition("kept.c", 1, 1), SourcePosition("kept.c", 2, 1));
    EXPECT_FALSE(empty.GetRange(span));
    EXPECT_EQ(span.GetFileName(), "kept.c");
    EXPECT_EQ(empty.GetKind(), 0);
  }
  EXPECT_EQ(CountCalls("202 "), 0);
}

TEST_F(SourceRangesTest, FunctionRangesCoverEveryFunction) {
  std::vector<FunctionRange> ranges;
  EXPECT_EQ(GetFunctionRanges(ranges), 2);
  std::vector<std::string> names;
  for (const FunctionRange& range : ranges) {
    ASSERT_EQ(range.functions.size(), 1u);
    names.push_back(range.functions[0].GetName());
    EXPECT_LE(range.first, range.second);
  }
  EXPECT_THAT(names, testing::UnorderedElementsAre("helper", "main"));
}

TEST_F(SourceRangesTest, SourceTextCountsFromOneForUsAndFromZeroForTheKernel) {
  std::string text;
  EXPECT_EQ(GetSourceLines("program.c", 10, 12, text), 3);
  EXPECT_EQ(CountCalls("219 FormatSourceText(\"program.c\", 9, -1, 11, -1)"), 1);
  EXPECT_EQ(text, "unsigned int helper(unsigned int value) {\n  ticks++;\n  return value * 3u + ticks;");
  SourceSpan span(SourcePosition("program.c", 11, 3), SourcePosition("program.c", 11, 7));
  EXPECT_EQ(span.GetText(text), 1);
  EXPECT_EQ(text, "ticks");
}

TEST_F(SourceRangesTest, PathExpansionPassesTheTextAndAnswersFalseWhenNothingIsWritten) {
  std::string expanded = "old";
  EXPECT_FALSE(KernelExpandPath("plain/path.c", expanded));
  EXPECT_EQ(expanded, "");
  EXPECT_EQ(CountCalls("15 ExpandPath(\"plain/path.c\""), 1);
  EXPECT_TRUE(KernelExpandPath("$PROGRAM_DIR$/program.c", expanded));
  EXPECT_EQ(expanded, kernel.Program().SourceFolder() + "/program.c");
}

}  // namespace
