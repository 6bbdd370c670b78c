// Analyzer rows: made from a convention, moved by transfer lists, told as differences, and
// their frame sizes for stack usage.
#include "compiler_core/debuginfo/BtAnalyzerRow.h"
#include "tests/compiler_core/debuginfo/BtCellFixture.h"
#include "tests/compiler_core/debuginfo/BtRowRecorders.h"
#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

namespace {

using Told = std::vector<std::string>;
using Place = BtAnalyzerRow::Place;

// A function entered with a 2-byte return address: CFA = SP + 2, A lost, X kept.
struct Entry : BtCellFixture {
  // Members are built in this order: the base's names table first, then the description over it,
  // then the convention over the description. Moving one of them up would hand an unbuilt object
  // to the next.
  BtConventionDescription description{names, 1, nullptr, 1, -1, 0, {}};
  BtCallingConvention convention{description};
  // The CFA rule and the places for A and X are the whole entry row. SP gets no rule, so looking
  // it up in a row finds nothing.
  Entry() {
    convention.CfaOffset(cfa, sp, 2);
    // A's own cell as its rule means that A still holds its entry value, which is what lets Push
    // move it. With Undefined here the move would stop, as a later test shows.
    convention.Value(a, A);
    convention.Value(x, X);
  }
  BtAnalyzerRow Row() { return BtAnalyzerRow::FromConvention(convention, pool); }
  // Each pair is source first, then destination, so the register's content goes to the frame cell.
  // The second step adds 1 to the frame's offset, one byte for an 8-bit register.
  BtTransferList Push(const BtCell* reg, int32_t offset) {
    BtTransferList list;
    list.AddPair(reg, F(offset));
    list.AdjustFrameSize(cfa, 1);
    return list;
  }
  // The exact reverse of Push. The offset must be the one given to Push, or the pair would read a
  // different frame cell from the one that was filled.
  BtTransferList Pop(const BtCell* reg, int32_t offset) {
    BtTransferList list;
    list.AddPair(F(offset), reg);
    list.AdjustFrameSize(cfa, -1);
    return list;
  }
};

// Find takes a place and answers which entry value it holds and at what offset, or null when it
// holds none.
TEST(BtAnalyzerRow, AConventionGivesTheEntryPlacesAndTheFrameSize) {
  Entry e;
  BtAnalyzerRow row = e.Row();
  EXPECT_EQ(*row.Find(e.A), (Place{e.A, 0}));
  EXPECT_EQ(*row.Find(e.X), (Place{e.X, 0}));
  EXPECT_EQ(row.Find(e.SP), nullptr);
  EXPECT_EQ(row.FrameOffset(e.cfa), 2);
  EXPECT_TRUE(row.FrameUsed(e.cfa));
  EXPECT_TRUE(row.AllFramesValid());

  // The rules are the same as in Entry, so validity is the one thing that sets this convention
  // apart from the one that converts above.
  BtCallingConvention invalid(e.description);
  invalid.SetValid(false);
  invalid.CfaOffset(e.cfa, e.sp, 2);
  invalid.Value(e.a, e.A);
  invalid.Value(e.x, e.X);
  // The convention tells no validity: only a converter told "invalid" stops.
  EXPECT_NO_FATAL_FAILURE(BtAnalyzerRow::FromConvention(invalid, e.pool));
}

TEST(BtAnalyzerRow, APushMovesTheEntryValueAndGrowsTheFrame) {
  Entry e;
  BtAnalyzerRow row = e.Row();
  // The copy has to be taken before the transfer, because ApplyTransfer changes the row in place.
  BtAnalyzerRow before = row;
  // The return address takes the two bytes at -1 and -2 of the frame, so the first pushed byte
  // lands at -3.
  BtTransferList push = e.Push(e.A, -3);

  BtToldRules told;
  // Told before it is applied, since EmitTransfer works out the outcome from the row as it stands
  // and leaves the row alone. The offset is 2 + 1 = 3 after both calls; had both changed the row,
  // it would be 4.
  row.EmitTransfer(push, told, e.pool);
  row.ApplyTransfer(push);
  EXPECT_EQ(*row.Find(e.F(-3)), (Place{e.A, 0}));
  // A transfer moves the entry value rather than copying it, so the source no longer holds it.
  EXPECT_EQ(row.Find(e.A), nullptr);
  EXPECT_EQ(row.FrameOffset(e.cfa), 3);
  const std::string cfa = e.cfa.Name();
  EXPECT_EQ(told.told, (Told{"A in [-3]:8", "cfa " + cfa + " = SP 3"}));

  // The difference from the entry row tells the same.
  BtToldRules difference;
  // The newer row is the receiver and the older one the argument. What is told leads from the
  // older row to the newer.
  row.EmitDifference(before, difference, e.pool);
  EXPECT_EQ(difference.told, (Told{"A in [-3]:8", "cfa " + cfa + " = SP 3"}));

  row.ApplyTransfer(e.Pop(e.A, -3));
  EXPECT_EQ(row, before) << "a pop undoes the push";
  BtToldRules none;
  row.EmitDifference(before, none, e.pool);
  EXPECT_TRUE(none.told.empty());
}

TEST(BtAnalyzerRow, FrameChangesAndValidity) {
  Entry e;
  BtAnalyzerRow row = e.Row();
  BtTransferList grow, shrink, invalid, otherFrame;
  grow.AdjustFrameSize(e.cfa, 3);
  shrink.AdjustFrameSize(e.cfa, -3);
  row.ApplyTransfer(grow);
  EXPECT_EQ(row.FrameOffset(e.cfa), 5);
  row.ApplyTransfer(shrink);
  EXPECT_EQ(row.FrameOffset(e.cfa), 2);

  // This frame joins the names table after the row was made, so the row has no state for it.
  // Setting its validity must neither create a state nor make the row as a whole invalid.
  OgCfiFrameRef other = e.names.AddStackFrame(e.a, 3);
  otherFrame.SetFrameValid(other, false);
  row.ApplyTransfer(otherFrame);
  EXPECT_TRUE(row.AllFramesValid()) << "a frame without state is not touched";
  EXPECT_EQ(row.GetFrames().count(other), 0u);

  // Keeps a valid row whose frame size is known to be 2, for the stack usage check below.
  BtAnalyzerRow valid = row;
  invalid.SetFrameValid(e.cfa, false);
  BtToldRules told;
  row.EmitTransfer(invalid, told, e.pool);
  row.ApplyTransfer(invalid);
  EXPECT_FALSE(row.AllFramesValid());
  // Only the validity is told, because the CFA rule and the places did not change.
  EXPECT_EQ(told.told, (Told{"invalid"}));

  MaxStackUsageBuilder usage;
  valid.StackUsage(usage);
  // The known size 2 is already recorded here, yet the maximum becomes unknown. One unknown size
  // outweighs every known one, in place of being skipped.
  row.StackUsage(usage);
  EXPECT_EQ(usage.MaximumOf(e.cfa), MaxStackUsageBuilder::kUnknown) << "an invalid frame has no known size";
}

TEST(BtAnalyzerRow, AnExpressionCfaHasAnUnknownSize) {
  Entry e;
  BtCallingConvention convention(e.description);
  // The expression names only SP, but a row takes a frame size from an offset rule alone, so the
  // size is unknown.
  convention.CfaExpression(e.cfa, OgLocationExpr::MakeRegister(e.sp));
  convention.Value(e.a, e.A);
  convention.Value(e.x, e.X);
  BtAnalyzerRow row = BtAnalyzerRow::FromConvention(convention, e.pool);
  MaxStackUsageBuilder usage;
  row.StackUsage(usage);
  EXPECT_EQ(usage.MaximumOf(e.cfa), MaxStackUsageBuilder::kUnknown);

  MaxStackUsageBuilder maxima;
  maxima.StackFrameSize(e.cfa, 4);
  // The smaller size comes second on purpose of the check: a builder that kept the last size would
  // answer 2, not 4.
  maxima.StackFrameSize(e.cfa, 2);
  EXPECT_EQ(maxima.MaximumOf(e.cfa), 4u);
}

TEST(BtAnalyzerRow, MovingAPlaceThatHoldsNothingStops) {
  Entry e;
  BtCallingConvention convention(e.description);
  convention.CfaOffset(e.cfa, e.sp, 2);
  // Undefined leaves A without an entry value, so the push below has nothing to move and stops.
  convention.Undefined(e.a);
  convention.Value(e.x, e.X);
  BtAnalyzerRow row = BtAnalyzerRow::FromConvention(convention, e.pool);
  EXPECT_NE(StopReport([&] { row.ApplyTransfer(e.Push(e.A, -3)); })
                .find("Transfer attempts to move cell with complex rule - concat or expression"),
            std::string::npos);

  BtAnalyzerRow held = e.Row();
  BtTransferList address;
  address.AddPair(e.pool.FrameAddress(e.cfa, -2), e.X);
  // Applied by itself so that X already holds the frame's address - 2 when the next list is
  // applied. Its source X + 1 then asks for an offset on that held address, which the row refuses.
  held.ApplyTransfer(address);
  BtTransferList plusOne;
  plusOne.AddPair(e.pool.ResourceOffset(e.x, 1), e.X);
  EXPECT_NE(StopReport([&] { held.ApplyTransfer(plusOne); }).find("Transfer attempts to add offset to illegal value"),
            std::string::npos);
}

TEST(BtAnalyzerRow, ARegisterHoldingTheFrameAddressTellsTheCfa) {
  Entry e;
  BtAnalyzerRow row = e.Row();
  BtAnalyzerRow before = row;
  // X = the frame's address - 2, as LDW X, SP would.
  BtTransferList address;
  // From X = CFA - 2 follows CFA = X + 2, which is the rule told below. The sign turns round
  // between the transfer and the rule.
  address.AddPair(e.pool.FrameAddress(e.cfa, -2), e.X);
  BtToldRules told;
  row.EmitTransfer(address, told, e.pool);
  row.ApplyTransfer(address);
  EXPECT_TRUE(row.GetFrames().at(e.cfa).Has(BtAnalyzerRow::FrameState::kAddressHeld));
  EXPECT_EQ(told.told, (Told{"cfa " + e.cfa.Name() + " = X 2"}));

  // Once X is overwritten, SP bases the frame again.
  BtTransferList lose;
  // A pair with the void cell as its source overwrites the destination with nothing known.
  lose.AddPair(e.pool.Void(), e.X);
  // A copy, so that the row with X as base stays available as the older side of the difference.
  BtAnalyzerRow after = row;
  after.ApplyTransfer(lose);
  EXPECT_FALSE(after.GetFrames().at(e.cfa).Has(BtAnalyzerRow::FrameState::kAddressHeld));
  BtToldRules back;
  after.EmitDifference(row, back, e.pool);
  // The offset is 2 again because neither transfer adjusted the frame size.
  EXPECT_EQ(back.told, (Told{"cfa " + e.cfa.Name() + " = SP 2"}));
}

}  // namespace
