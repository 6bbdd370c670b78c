// The writing of told rows into call frame information: which frame offsets become
// expressions in each direction, the rule each kind of cell becomes, and code advances.
#include "compiler_core/debuginfo/BtRowExporter.h"
#include "tests/compiler_core/debuginfo/BtCellFixture.h"
#include "tests/compiler_core/debuginfo/BtRowRecorders.h"
#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

namespace {

using Written = std::vector<std::string>;

// With direction true, offsets from 0 upwards are written plainly; with false, negative ones are.
// The others need an expression: for true, -2 becomes SP + -2.
TEST(BtRowExporter, CfaOffsetsAgainstTheDirectionBecomeExpressions) {
  BtCellFixture f;
  struct Case {
    bool direction;
    int32_t offset;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {true, -2, "CfaExpression SP + -2"},
      {true, 3, "CfaOffset SP 3"},
      {true, 0, "CfaOffset SP 0"},
      {false, -2, "CfaOffset SP -2"},
      {false, 3, "CfaExpression SP + 3"},
  };
  for (const Case& c : cases) {
    // A new recorder for each case, because the comparison is with the whole list.
    BtWrittenCfi cfi;
    BtRowExporter exporter(c.direction, cfi);
    exporter.CfaOffset(f.cfa, f.sp, c.offset);
    EXPECT_EQ(cfi.written, Written{c.expected}) << c.direction << " " << c.offset;
  }
}

// For frame cells the direction works the other way round than for CFA offsets. With true, the
// cell at -1 is a plain save and the one at 1 needs a load. This fits a frame such as CFA = SP +
// 3, whose saved registers lie below the CFA.
TEST(BtRowExporter, EachCellBecomesItsRule) {
  BtCellFixture f;
  OgLocationExprRef literal = OgLocationExpr::MakeLiteral(5);
  struct Case {
    bool direction;
    OgCfiResourceRef resource;
    const BtCell* cell;
    std::string expected;
  };
  // The load's size is in bytes, so the 16-bit cell gives 2 and the 8-bit one gives 1. A hideout
  // has no counterpart in the output and becomes Undefined.
  const std::vector<Case> cases = {
      {true, f.a, f.A, "CopyOf A A"},
      {true, f.a, f.X, "CopyOf A X"},
      {true, f.sp, f.pool.FrameCell(f.cfa, 1, 16), "Assign SP Load(CFA + 1, 2, DATA)"},
      {true, f.a, f.F(-1), "SavedInFrame A -1"},
      {false, f.a, f.F(-1), "Assign A Load(CFA + -1, 1, DATA)"},
      {false, f.a, f.F(1), "SavedInFrame A 1"},
      {true, f.a, f.pool.ExpressionLocation(literal, 8), "Assign A 5"},
      {true, f.a, f.pool.ExpressionValue(literal), "Assign A 5"},
      {true, f.sp, f.pool.ResourceOffset(f.sp, 2), "Assign SP SP + 2"},
      {true, f.a, f.pool.Hideout(8), "Undefined A"},
  };
  for (const Case& c : cases) {
    BtWrittenCfi cfi;
    BtRowExporter exporter(c.direction, cfi);
    exporter.Value(c.resource, c.cell);
    EXPECT_EQ(cfi.written, Written{c.expected}) << c.expected;
  }
}

// A frame's address and the void cell have no rule to become, so the exporter stops and names the
// cell in its report.
TEST(BtRowExporter, AValueWithoutAnExpressionStops) {
  BtCellFixture f;
  BtWrittenCfi cfi;
  BtRowExporter exporter(true, cfi);
  EXPECT_NE(StopReport([&] { exporter.Value(f.sp, f.pool.FrameAddress(f.cfa, 0)); })
                .find("BtRowConverter - unexpected value: " + f.cfa.Name() + "+0"),
            std::string::npos);
  EXPECT_NE(StopReport([&] { exporter.Value(f.a, f.pool.Void()); }).find("BtRowConverter - unexpected value: void"),
            std::string::npos);
  // Both stops come before anything is written, so no half-made rule is left in the output.
  EXPECT_TRUE(cfi.written.empty());
}

// Advance takes a step but writes the sum of all steps so far: 2 is written as 2, and the next 3
// as 2 + 3 = 5. A step of 0 leaves the output at the same place and writes nothing.
TEST(BtTableExporter, AdvancesAddUpAndAZeroAdvanceWritesNothing) {
  BtCellFixture f;
  BtWrittenCfi cfi;
  BtTableExporter exporter(true, cfi);
  exporter.SetValid(true);
  exporter.Advance(0);
  exporter.Advance(2);
  exporter.Undefined(f.a);
  exporter.Advance(3);
  exporter.SetValid(false);
  exporter.Concat(f.x);
  EXPECT_EQ(cfi.written, (Written{"Valid", "Advance 2", "Undefined A", "Advance 5", "Invalid", "Concat X"}));
}

}  // namespace
