// The STM8 code-generator interface: reserved and clobbered registers with the options that
// change them, register-variable terminals, spills, loop weights and the evaluation order.
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "compiler_core/stm8/model/TaReg.h"
#include "compiler_core/stm8/select/TCgTable_P01.h"
#include "tests/compiler_core/stm8/cgen/TaCodeGeneratorFixture.h"
#include "tests/compiler_core/stm8/function/TaOptionsRun.h"
#include "tests/support/ConsoleStop.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class CodeGeneratorInterface : public TaCodeGeneratorFixture {
protected:
  PaSymbol* Function(const char* name) {
    routine_entry* routine = alloc_routine();
    routine->type = FunctionReturning(Void())->FrontEndType();
    routine->header.name = const_cast<char*>(name);
    return FunctionSymbolFor(routine);
  }
  // A direct call of the function.
  CgCvm* Call(PaSymbol* callee) {
    PaType* type = callee->Type();
    return Kept(maker.MakeCall(3, Void(), maker.MakeFunction(PointerInto(5), callee), nullptr, type, callee, 0, 0,
                               nullptr, 0, 0, 0, nullptr, CgAccessRef(), nullptr, false));
  }
  std::vector<int32_t> Clobbered(const CgCvm* call) {
    std::vector<int32_t> registers;
    target.GetDynamicRegisters(registers, *call);
    return registers;
  }
  static std::vector<int32_t> CgNumbers(std::initializer_list<uint32_t> regs) {
    std::vector<int32_t> numbers;
    for (uint32_t reg : regs) numbers.push_back(TaReg(reg).CgNumber());
    return numbers;
  }
};

// The options are read once per run, so the run without them comes first.
TEST_F(CodeGeneratorInterface, ReservedRegistersAndLeafCallsFollowTheOptions) {
  std::vector<int32_t> reserved;
  target.ReservedRegisters(reserved);
  EXPECT_TRUE(reserved.empty());
  EXPECT_FALSE(target.AllowEmptyRegisterClasses());

  PaSymbol* leaf = Function("leaf");
  PaSymbol* later = Function("later");
  SmallBitSet defined;
  for (uint32_t reg : {uint32_t(TaReg::kX), uint32_t(TaReg::kY), uint32_t(TaReg::kW0), uint32_t(TaReg::kA),
                       uint32_t(TaReg::kB0 + 3), uint32_t(TaReg::kYH)})
    defined.Insert(reg);
  target.NoteScratchRegistersDefined(leaf, defined);
  EXPECT_EQ(Clobbered(Call(leaf)), CgNumbers({TaReg::kA, TaReg::kYH, TaReg::kB0 + 3}));
  const std::vector<int32_t> full = Clobbered(Call(later));
  EXPECT_GT(full.size(), 3u);
  EXPECT_THAT(StopReport([&] { target.NoteScratchRegistersDefined(leaf, defined); }),
              testing::HasSubstr("TCgInterface::NoteScratchRegistersDefined: Scratch registers noted twice."));

  TaReadOptions({"kvcstm8", "--vregs", "12", "--no_leaf_opt", "x.c"});

  target.ReservedRegisters(reserved);
  std::vector<int32_t> expected;
  for (uint32_t reg = TaReg::kB0 + 12; reg <= TaReg::kB15; ++reg) expected.push_back(TaReg(reg).RegalNumber());
  EXPECT_EQ(reserved, expected);
  EXPECT_TRUE(target.AllowEmptyRegisterClasses());
  // Without leaf optimisation every call clobbers the convention's whole set.
  EXPECT_EQ(Clobbered(Call(leaf)), full);
}

// The register-variable allocator asks by the allocator's numbers: a register variable in Y
// is the call frame's YH and YL, one in ?w0 its ?b0 and ?b1.
TEST_F(CodeGeneratorInterface, ARegisterVariablesResourcesAreItsRegistersCallFrameNames) {
  auto names = [&](uint32_t reg) {
    std::vector<int32_t> resources;
    target.RegisterTuple(resources, TaReg(reg).RegalNumber());
    std::vector<std::string> text;
    for (int32_t index : resources) text.push_back(target.CfiNames().Resource(uint32_t(index)).StoredName());
    return text;
  };
  EXPECT_EQ(names(TaReg::kA), (std::vector<std::string>{"A"}));
  EXPECT_EQ(names(TaReg::kY), (std::vector<std::string>{"YH", "YL"}));
  EXPECT_EQ(names(TaReg::kW0), (std::vector<std::string>{"?b0", "?b1"}));
  std::vector<int32_t> none;
  target.RegisterTuple(none, -1);
  EXPECT_TRUE(none.empty());
}

TEST_F(CodeGeneratorInterface, TheCoreLabelsAndReducesWithTheStm8Table) {
  EXPECT_EQ(target.SelectionTable(), &TCgTable_P01::Instance());
}

TEST_F(CodeGeneratorInterface, OnlyCallsHaveDynamicRegisters) {
  CgCvm* constant = Kept(Const(Int(), 1));
  EXPECT_THAT(StopReport([&] { Clobbered(constant); }), testing::HasSubstr("Bad use of #dynamic."));
}

TEST_F(CodeGeneratorInterface, RegisterVariableTerminals) {
  CgVariableLocation* location = maker.MakeLocation(Int(), true, nullptr, 0, false, 2, nullptr);
  struct Case {
    uint16_t code;
    int32_t used, unused;
  } cases[] = {{2, 290, 294}, {3, 291, 295}, {7, 290, 294}, {8, 293, 297}, {13, 292, 296}, {18, 0, 0}, {16, 0, 0}, {99, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(target.RegisterClassForVariable(c.code, nullptr, true, *location), c.used) << c.code;
    EXPECT_EQ(target.RegisterClassForVariable(c.code, nullptr, false, *location), c.unused) << c.code;
  }
}

// LD XL,A and back cost as much as PUSH A and POP A (a byte and a cycle each): the move wins
// the tie. Two LDW of ?w0 and X (three bytes each) lose against PUSHW X and POPW X.
TEST_F(CodeGeneratorInterface, ASpillPushesOrMovesByTheCosts) {
  for (bool speed : {false, true}) {
    EXPECT_EQ(TCgInterface::SpillWay(TaReg::kA, TaReg::kNone, TaReg::kA, speed), 1);
    EXPECT_EQ(TCgInterface::SpillWay(TaReg::kA, TaReg::kXL, TaReg::kA, speed), 2);
  }
  EXPECT_EQ(TCgInterface::SpillWay(TaReg::kX, TaReg::kW0, TaReg::kX, false), 1);
}

TEST_F(CodeGeneratorInterface, LoopWeightsByGoal) {
  Goal(1);
  EXPECT_TRUE(target.UseFrequencyWeights());
  std::vector<uint32_t> balanced, speed;
  for (int32_t depth : {0, 1, 2, 3, 4, 5, 7, 30}) balanced.push_back(target.FrequencyWeight(depth));
  Goal(2);
  for (int32_t depth : {0, 1, 2, 3, 4, 5, 7, 30}) speed.push_back(target.FrequencyWeight(depth));
  EXPECT_EQ(balanced, (std::vector<uint32_t>{1, 2, 3, 4, 5, 6, 6, 6}));
  EXPECT_EQ(speed, (std::vector<uint32_t>{1, 4, 8, 16, 20, 25, 25, 25}));
  Goal(0);
  EXPECT_FALSE(target.UseFrequencyWeights());
}

// 1: the second operand first; 2: the first.
TEST_F(CodeGeneratorInterface, EvaluationOrder) {
  auto sum = [&](PaType* type, CgCvm* a, CgCvm* b) { return Kept(maker.MakeOperator(14, type, a, b)); };
  auto deep = [&](PaType* type) { return maker.MakeOperator(14, type, Const(type, 1), Const(type, 2)); };
  EXPECT_EQ(target.OperandOrder(0, *sum(Int(), Const(Int(), 1), Const(Int(), 2))), 1);
  EXPECT_EQ(target.OperandOrder(0, *sum(Int(), deep(Int()), Const(Int(), 2))), 2);
  EXPECT_EQ(target.OperandOrder(0, *sum(Int(), Const(Int(), 2), deep(Int()))), 1);
  // A long or float operation takes the operand that is itself an operation first.
  EXPECT_EQ(target.OperandOrder(0, *sum(Long(), Const(Long(), 2), deep(Long()))), 1);
  EXPECT_EQ(target.OperandOrder(0, *sum(Float(), deep(Float()), deep(Float()))), 1);
  EXPECT_EQ(target.OperandOrder(0, *sum(Long(), deep(Long()), Const(Long(), 2))), 2);
  // A read as the second operand of an addition, subtraction, multiplication or logic operation
  // comes last when the operation may take it as its memory operand: a compare's, a long's or a
  // byte's always, a word's at a static or frame address, any beside a leaf. Otherwise, and for a
  // remainder, size decides.
  CgVariableLocation* location = maker.MakeLocation(Int(), false, nullptr, 0, false, 1, nullptr);
  auto read = [&](CgCvm* address) { return maker.MakeLoad(Int(), address, PointerInto(5), CgAccessRef()); };
  auto at = [&](int32_t kind) { return read(maker.MakeVar(kind, PointerInto(5), location)); };
  EXPECT_EQ(target.OperandOrder(0, *sum(Int(), at(43), at(40))), 2);
  EXPECT_EQ(target.OperandOrder(0, *sum(Int(), Const(Int(), 1), at(43))), 2);
  EXPECT_EQ(target.OperandOrder(0, *Kept(maker.MakeOperator(15, Int(), Const(Int(), 1), at(40)))), 2);
  EXPECT_EQ(target.OperandOrder(0, *Kept(maker.MakeOperator(28, Int(), Const(Int(), 1), at(40)))), 2);
  EXPECT_EQ(target.OperandOrder(0, *sum(Long(), at(43), read(deep(Int())))), 2);
  EXPECT_EQ(target.OperandOrder(0, *sum(Int(), deep(Int()), read(deep(Int())))), 1);
  EXPECT_EQ(target.OperandOrder(0, *Kept(maker.MakeOperator(30, Long(), deep(Long()), read(deep(Int()))))), 2);
  EXPECT_EQ(target.OperandOrder(0, *Kept(maker.MakeOperator(35, Int(), deep(Int()), read(deep(Int()))))), 2);
  EXPECT_EQ(target.OperandOrder(0, *Kept(maker.MakeOperator(18, Int(), Const(Int(), 1), at(40)))), 1);
  bool pointer = false;
  EXPECT_EQ(target.MixedOperationType(12, 3, 3, pointer), 3);
  EXPECT_TRUE(pointer);
  pointer = false;
  EXPECT_EQ(target.MixedOperationType(7, 5, 2, pointer), 2);
  EXPECT_EQ(target.MixedOperationType(7, 8, 8, pointer), 8);
  EXPECT_FALSE(pointer);
}

}  // namespace
