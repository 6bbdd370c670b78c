// Source positions: construction rules, the order with its two markers, and printing.
#include "compiler_core/diag/DiSourcePosition.h"
#include "tests/compiler_core/diag/TestLineSequence.h"
#include "tests/support/ConsoleStop.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

namespace {

// Checks how source positions are built, ordered and printed, and how ranges rest on them. The two
// Printed helpers turn a position or a range into text, so expectations compare plain strings.
// Positions point to a local TestLineSequence, whose fields are changed before the step that
// should feel them: firstColumn before construction, endLine and depth before printing.
std::string Printed(const DiSourcePosition& position, bool withFile = false) {
  std::ostringstream text;
  position.Print(text, withFile);
  return text.str();
}

std::string Printed(const DiSourceRange& range) {
  std::ostringstream text;
  range.Print(text);
  return text.str();
}

TEST(DiSourcePosition, MarkersOrderBeforeAndAfterEverything) {
  TestLineSequence lines;
  DiSourcePosition none, end = DiSourcePosition::End(), p(3, 5, &lines);
  // Less is strict, so a marker is not even less than itself; equal positions satisfy LessOrEqual
  // instead.
  EXPECT_FALSE(Less(none, none));
  EXPECT_FALSE(Less(end, end));
  EXPECT_TRUE(Less(none, end));
  EXPECT_TRUE(Less(p, end));
  EXPECT_TRUE(Less(none, p));
  EXPECT_FALSE(Less(end, p));
  EXPECT_TRUE(LessOrEqual(p, p));
  EXPECT_TRUE(Less(DiSourcePosition(3, 4, &lines), p));
  // The line decides before the column: 2:9 precedes 3:5 although 9 is greater than 5.
  EXPECT_TRUE(Less(DiSourcePosition(2, 9, &lines), p));
}

TEST(DiSourcePosition, ConstructionAppliesTheFirstColumnAndDropsTheSequenceOfMarkers) {
  TestLineSequence lines;
  lines.firstColumn = 4;
  // Column 2 lies before the first column and comes out as 4, while column 0 is kept as 0.
  EXPECT_EQ(DiSourcePosition(7, 2, &lines).Column(), 4u);
  EXPECT_EQ(DiSourcePosition(7, 0, &lines).Column(), 0u);
  DiSourcePosition end(DiSourcePosition::kEndLine, 0, &lines);
  EXPECT_TRUE(end.IsEnd());
  EXPECT_EQ(end.Sequence(), nullptr);
  EXPECT_EQ(DiSourcePosition(0, 0, &lines), DiSourcePosition::None());
  EXPECT_EQ(DiSourcePosition(0, 3, &lines).PreviousLineStart().Line(), 0u);
}

TEST(DiSourcePosition, PositionsOfDifferentSequencesCannotBeCompared) {
  TestLineSequence a, b;
  // Both positions read 1:1, so nothing but the sequence differs, and that alone stops the run.
  EXPECT_THAT(StopReport([&] { Less(DiSourcePosition(1, 1, &a), DiSourcePosition(1, 1, &b)); }),
              testing::HasSubstr(
                  InternalErrorReport("Comparison of source positions from different source line sequences.")));
}

TEST(DiSourcePosition, Printing) {
  TestLineSequence lines;
  lines.endLine = 9;
  EXPECT_EQ(Printed(DiSourcePosition()), "sNone");
  EXPECT_EQ(Printed(DiSourcePosition::End()), "sEnd");
  EXPECT_EQ(Printed(DiSourcePosition(9, 1, &lines)), "at end of source");
  EXPECT_EQ(Printed(DiSourcePosition(3, 5, &lines)), "3:5");
  EXPECT_EQ(Printed(DiSourcePosition(3, 5, &lines), true), "t.c\\3:5");
  // At depth 2 the file name is printed although withFile is false.
  lines.depth = 2;
  EXPECT_EQ(Printed(DiSourcePosition(3, 5, &lines)), "t.c\\3:5");
}

TEST(DiSourceRange, PrintingShortensTheEndInTheSameFile) {
  TestLineSequence lines;
  EXPECT_EQ(Printed(DiSourceRange()), "[]");
  EXPECT_EQ(Printed(DiSourceRange(DiSourcePosition(3, 5, &lines), DiSourcePosition(3, 9, &lines))), "[3:5-9]");
  EXPECT_EQ(Printed(DiSourceRange(DiSourcePosition(3, 5, &lines), DiSourcePosition(4, 2, &lines))), "[3:5-4:2]");
}

TEST(DiSourceRange, ContainsAndEndsBefore) {
  TestLineSequence lines;
  DiSourceRange range(DiSourcePosition(3, 5, &lines), DiSourcePosition(4, 2, &lines));
  EXPECT_TRUE(range.Contains(DiSourcePosition(3, 5, &lines)));
  // Both ends belong to the range: 4:2 is inside and 4:3 is the first column outside.
  EXPECT_TRUE(range.Contains(DiSourcePosition(4, 2, &lines)));
  EXPECT_FALSE(range.Contains(DiSourcePosition(4, 3, &lines)));
  EXPECT_TRUE(range.EndsBefore(DiSourceRange(DiSourcePosition(4, 3, &lines))));
  EXPECT_TRUE(DiSourceRange().IsEmpty());
}

}  // namespace
