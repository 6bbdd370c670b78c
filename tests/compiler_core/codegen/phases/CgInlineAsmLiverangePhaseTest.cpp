// The live ranges of an inline assembler statement's operands, visited in the statement's order:
// an early-clobber output meets the inputs, a plain output does not, an input-and-output
// operand reaches back to the function's start, and operands without a variable of their own
// (none, or static) take no part.
#include "compiler_core/codegen/phases/CgInlineAsmLiverangePhase.h"
#include "compiler_core/codegen/phases/CgLiverangePhase.h"
#include "tests/compiler_core/codegen/TreeFixture.h"

#include <gtest/gtest.h>

namespace {

class CgInlineAsmLiverangePhaseTest : public TreeFixture {
 protected:
  CgInlineAsmLiverangePhaseTest() {
    input = Variable(byte);
    output = Variable(byte);
    other = Variable(byte);
    constant = table.StaticLocation(byte, nullptr, 0, 1);
    operands = {input, output, nullptr, constant, other};
  }

  // Whether `a` (numbered below `b`) met `b`.
  static bool Met(const CgVariableLocation& a, const CgVariableLocation& b) {
    return a.Interference().Contains(uint32_t(b.Number() - a.Number() - 1));
  }

  // The input live before the statement; the statement's visits in their order; the end.
  void Statement(bool earlyClobber) {
    CgLiverangePhase ranges(target, table);
    ranges.BeginForest();
    ranges.MakeLive(*input, ranges.NewPoint());
    CgInlineAsmLiverangePhase visits(ranges, operands);
    if (earlyClobber) visits.EarlyClobberOutput(1);
    visits.StatementPoint();
    visits.Input(0);
    if (!earlyClobber) visits.Output(1);
    visits.Input(2);  // no variable
    visits.Output(3);  // static: no part
    ranges.EndForest();
  }

  CgVariableLocation* input = nullptr;
  CgVariableLocation* output = nullptr;
  CgVariableLocation* other = nullptr;
  CgVariableLocation* constant = nullptr;
  std::vector<BeLocation*> operands;
};

TEST_F(CgInlineAsmLiverangePhaseTest, AnEarlyClobberOutputMeetsTheInputsAPlainOneDoesNot) {
  Statement(true);
  EXPECT_TRUE(Met(*input, *output));
  EXPECT_EQ(constant->Interference().Empty(), true);
  Statement(false);
  EXPECT_FALSE(Met(*input, *output));
  EXPECT_LT(input->LiveEnd(), output->LiveStart());
}

TEST_F(CgInlineAsmLiverangePhaseTest, AnInputAndOutputOperandIsLiveFromTheStart) {
  CgLiverangePhase ranges(target, table);
  ranges.BeginForest();
  ranges.MakeLive(*other, ranges.NewPoint());
  ranges.MakeLive(*other, ranges.NewPoint());
  CgInlineAsmLiverangePhase visits(ranges, operands);
  visits.InputOutput(4);
  EXPECT_EQ(other->LiveStart(), 0u);
  EXPECT_EQ(other->LiveEnd(), 2u);
  visits.InputOutput(7);  // beyond the operands: nothing
  ranges.EndForest();
}

}  // namespace
