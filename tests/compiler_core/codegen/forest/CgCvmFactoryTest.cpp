// The tree factory over the test target T8: the choice among registered interfaces, how roots
// are cut into blocks, parameter copies, inline assembler operands, and the calls that end the
// run.
#include "compiler_core/codegen/forest/CgCvmFactory.h"

#include "compiler_core/codegen/BeCallingConvention.h"
#include "compiler_core/codegen/BeCvmFactory.h"
#include "compiler_core/codegen/CgCallCvm.h"
#include "compiler_core/codegen/CgInlineAsmArgInfo.h"
#include "compiler_core/codegen/CgVariableLocation.h"
#include "compiler_core/codegen/InlineAsmStatement.h"
#include "compiler_core/codegen/flow/CgFlowGraph.h"
#include "compiler_core/codegen/forest/CgCvmForest.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "tests/compiler_core/codegen/TreeFixture.h"
#include "tests/compiler_core/codegen/t8/T8Interface.h"

#include <gtest/gtest.h>

namespace {

// An interface that accepts no function.
class RefusingInterface final : public RecordingInterface {
 public:
  bool AcceptsFunction(PaSymbol*) override { return false; }
};

// An interface whose calls pass their arguments in a fixed frame of four bytes.
class FixedFrameInterface final : public RecordingInterface {
 public:
  bool UsesFixedArgumentFrame() override { return true; }
  uint32_t ArgumentFrameSize(uintptr_t, uintptr_t, const BeCvm&) override { return 4; }
  BeCallingConvention* GetCallingConvention(int32_t) override { return &convention; }

  T8CallingConvention convention;
};

class FactoryTest : public TreeFixture {
 protected:
  // A function `uchar f(uchar, uchar)`: T8 passes the first byte in A, the second on the stack.
  PaSymbol* Function() {
    routine_entry* routine = alloc_routine();
    routine->header.name = "f";
    type_entry* parameter = byte->FrontEndType();
    routine->type = make_routine_type_with_params(byte->FrontEndType(), parameter, parameter, nullptr, nullptr);
    return FunctionSymbolFor(routine);
  }
  CgCvmForest* Begin(CgCvmFactory& factory) {
    BeFunctionDescription description;
    description.function = Function();
    forests.emplace_back(static_cast<CgCvmForest*>(factory.BeginFunction(description)));
    return forests.back().get();
  }
  // The kinds of a block's roots.
  static std::vector<int32_t> Kinds(const CgBasicBlock* block) {
    std::vector<int32_t> kinds;
    for (CgRootCvm* root = block->FirstRoot(); root; root = root->NextRoot()) kinds.push_back(root->Kind());
    return kinds;
  }
  BeCvm* Statement(CgCvmFactory& factory, int32_t value) {
    CgVariableLocation* local = static_cast<CgVariableLocation*>(
        factory.NewVariableLocation(byte, true, nullptr, 0, 0, false, nullptr));
    PaType* pointer = local->Type()->PointerTo();
    BeCvm* address = factory.CvmVariable(43, pointer, local);
    BeCvm* store =
        factory.Indirect(49, byte, address, factory.ConstantNode(byte, Value(value)), pointer, nullptr, 0);
    return factory.Expression(47, byte, store, nullptr);
  }

  // A call of f with one byte argument; the argument's value is made by `value`.
  CgCallCvm* CallOf(CgCvmFactory& maker, PaSymbol* callee, BeCvm* value) {
    PaType* functionType = callee->Type();
    BeCvm* chain = maker.Expression(2, PaVoidTypeOf(), nullptr, nullptr);
    chain = maker.Expression(44, byte->PointerTo(), chain, value);
    BeCallDescription call;
    call.resultType = byte;
    call.callee = maker.FunctionRef(functionType->PointerTo(), callee);
    call.functionType = functionType;
    call.arguments = chain;
    return static_cast<CgCvm*>(maker.Call(call))->AsCall();
  }
  static bool FirstArgumentInRegister(const CgCallCvm& call) {
    int32_t reg = -1;
    return call.Layout()->Argument(0).InRegister(reg);
  }

  CgCvmFactory factory{new T8Interface, 0};
  std::vector<std::unique_ptr<CgCvmForest>> forests;
};

TEST_F(FactoryTest, TheLastAcceptingInterfaceWins) {
  auto* second = new T8Interface;
  factory.AddInterface(second);
  factory.AddInterface(new RefusingInterface);
  EXPECT_EQ(&Begin(factory)->Target(), second);

  CgCvmFactory refusing(new RefusingInterface, 0);
  EXPECT_NE(Stop([&] { Begin(refusing); }).find("CgCvmFactory::CreateForest - No interface found"),
            std::string::npos);
}

TEST_F(FactoryTest, LabelsAndTheRootsAfterJumpsSwitchesAndExitsStartBlocks) {
  CgCvmForest& made = *Begin(factory);
  CgBasicBlock* entry = factory.CurrentBlock();
  factory.AddRoot(Statement(factory, 1), false);
  EXPECT_EQ(factory.CurrentBlock(), entry);
  BeCvm* label = factory.LabelNode(0);
  factory.AddRoot(label, false);
  EXPECT_NE(factory.CurrentBlock(), entry);
  factory.AddRoot(factory.Jump(7, label, factory.ConstantNode(byte, Value(1))), false);
  factory.AddRoot(factory.Jump(6, label, nullptr), false);
  EXPECT_EQ(factory.CurrentBlock(), nullptr);
  factory.AddRoot(Statement(factory, 2), false);
  BeSwitchTableBuilder* table = factory.SwitchTable(label);
  factory.AddRoot(factory.VSwitch(byte, factory.ConstantNode(byte, Value(0)), table), false);
  factory.AddRoot(Statement(factory, 3), false);
  factory.AddRoot(factory.Expression(11, byte, nullptr, nullptr), false);
  factory.AddRoot(Statement(factory, 4), false);
  factory.FinishFunction();

  const std::vector<CgBasicBlock*> blocks = made.Blocks().ListOrder();
  ASSERT_GE(blocks.size(), 5u);
  // The entry and the first statement.
  EXPECT_EQ(Kinds(blocks[0]), (std::vector<int32_t>{10, 47}));
  EXPECT_EQ(Kinds(blocks[1]), (std::vector<int32_t>{0, 7, 6}));
  EXPECT_EQ(Kinds(blocks[2]), (std::vector<int32_t>{47, 9}));
  EXPECT_EQ(Kinds(blocks[3]), (std::vector<int32_t>{47, 11}));
  EXPECT_EQ(Kinds(blocks[4]), (std::vector<int32_t>{47}));
}

TEST_F(FactoryTest, ARootAfterConditionalJumpsStartsABlockUnlessItIsAJump) {
  CgCvmForest& made = *Begin(factory);
  BeCvm* top = factory.LabelNode(0);
  BeCvm* out = factory.LabelNode(0);
  auto branch = [&](int32_t kind, BeCvm* target) {
    factory.AddRoot(factory.Jump(kind, target, factory.ConstantNode(byte, Value(1))), false);
  };
  factory.AddRoot(top, false);
  branch(7, top);
  factory.AddRoot(Statement(factory, 1), false);
  branch(8, top);
  branch(93, top);
  factory.AddRoot(factory.Jump(6, out, nullptr), false);
  factory.AddRoot(out, false);
  branch(8, top);
  factory.AddRoot(factory.Expression(11, byte, nullptr, nullptr), false);
  factory.FinishFunction();

  const std::vector<CgBasicBlock*> blocks = made.Blocks().ListOrder();
  ASSERT_EQ(blocks.size(), 5u);
  EXPECT_EQ(Kinds(blocks[1]), (std::vector<int32_t>{0, 7}));
  // The way on after a conditional jump is entered at a label of its own.
  EXPECT_EQ(Kinds(blocks[2]), (std::vector<int32_t>{0, 47, 8, 93, 6}));
  EXPECT_EQ(Kinds(blocks[3]), (std::vector<int32_t>{0, 8}));
  EXPECT_EQ(Kinds(blocks[4]), (std::vector<int32_t>{0, 11}));
  // Every jump keeps its edge: the loop back to the top from each block, and the way on.
  EXPECT_EQ(blocks[1]->Successors(), (std::vector<CgBasicBlock*>{blocks[1], blocks[2]}));
  EXPECT_EQ(blocks[2]->Successors(), (std::vector<CgBasicBlock*>{blocks[1], blocks[3]}));
  EXPECT_EQ(blocks[3]->Successors(), (std::vector<CgBasicBlock*>{blocks[1], blocks[4]}));
}

TEST_F(FactoryTest, AParameterThatStaysWhereItArrivesIsNotCopied) {
  Begin(factory);
  CgBasicBlock* entry = factory.CurrentBlock();
  const size_t before = Kinds(entry).size();
  variable_entry* first = alloc_variable(0);
  variable_entry* second = alloc_variable(0);
  first->type = second->type = byte->FrontEndType();
  // The stack parameter is its symbol's variable; the one in A is copied into that of its symbol.
  factory.ParameterVariable(byte, VariableSymbolFor(second), false, true, 1, false);
  EXPECT_EQ(Kinds(entry).size(), before);
  factory.ParameterVariable(byte, VariableSymbolFor(first), false, true, 0, false);
  EXPECT_EQ(Kinds(entry).size(), before + 1);
}

TEST_F(FactoryTest, ACalleeWithAConventionOfItsOwnGetsTheSharedDefault) {
  Begin(factory);
  PaSymbol* callee = Function();
  // T8 passes the first byte in A.
  std::unique_ptr<CgCallCvm> plain(CallOf(factory, callee, factory.ConstantNode(byte, Value(1))));
  EXPECT_TRUE(FirstArgumentInRegister(*plain));
  factory.SetOwnConventionQuery([callee](PaSymbol* symbol) { return symbol == callee; });
  std::unique_ptr<CgCallCvm> own(CallOf(factory, callee, factory.ConstantNode(byte, Value(1))));
  std::unique_ptr<CgCallCvm> again(CallOf(factory, callee, factory.ConstantNode(byte, Value(2))));
  // The generic convention puts every argument on the stack, for every such call.
  EXPECT_FALSE(FirstArgumentInRegister(*own));
  EXPECT_FALSE(FirstArgumentInRegister(*again));
}

// T8 would give a second byte of the layout a stack slot too, so the layout's count shows the
// extras left out of it; the chain passes them after the declared argument, in call order.
TEST_F(FactoryTest, TheExtrasOfAVariadicCallFollowTheLaidOutArgumentsOnTheStack) {
  Begin(factory);
  routine_entry* routine = alloc_routine();
  routine->header.name = "v";
  routine->type = make_routine_type_with_params(byte->FrontEndType(), byte->FrontEndType(), nullptr, nullptr, nullptr);
  routine->type->routine.supplement->routine_flags |= rf_ellipsis;
  PaSymbol* callee = FunctionSymbolFor(routine);
  PaType* functionType = callee->Type();
  BeCvm* chain = factory.Expression(2, PaVoidTypeOf(), nullptr, nullptr);
  chain = factory.Expression(44, word->PointerTo(), chain, factory.ConstantNode(word, Value(3)));
  chain = factory.Expression(44, word->PointerTo(), chain, factory.ConstantNode(word, Value(2)));
  chain = factory.Expression(44, byte->PointerTo(), chain, factory.ConstantNode(byte, Value(1)));
  BeCallDescription description;
  description.resultType = byte;
  description.callee = factory.FunctionRef(functionType->PointerTo(), callee);
  description.functionType = functionType;
  description.arguments = chain;
  std::unique_ptr<CgCallCvm> call(static_cast<CgCvm*>(factory.Call(description))->AsCall());

  EXPECT_EQ(call->Layout()->Count(), 1u);
  EXPECT_TRUE(FirstArgumentInRegister(*call));
  std::vector<uint32_t> values;
  for (CgCvm* link = call->Arguments(); link && link->AsPara(); link = link->RawOp1()) {
    values.push_back(link->Op2()->Constant(0));
    if (values.size() == 1) continue;
    uint32_t slot = 0, offset = 9;
    ASSERT_TRUE(link->AsPara()->FunctionArgument()->OnStack(slot, offset));
    EXPECT_EQ(slot, uint32_t(word->Size()));
    EXPECT_EQ(offset, 0u);
  }
  EXPECT_EQ(values, (std::vector<uint32_t>{1, 2, 3}));
}

// The optimizer hands over a variable's register candidacy and its placement (alignment in the
// low byte, memory attribute above): the location starts at the variable, aligned as asked.
TEST_F(FactoryTest, AVariableLocationStartsAtItsVariableWithTheAlignmentAsked) {
  Begin(factory);
  variable_entry* record = alloc_variable(1);
  record->type = word->FrontEndType();
  PaSymbol* global = VariableSymbolFor(record);
  const uintptr_t placement = 1 | uintptr_t(near_memory) << 8;
  auto* location = static_cast<CgVariableLocation*>(factory.NewVariableLocation(word, false, global, 1, placement, false, nullptr));
  EXPECT_EQ(location->SymbolOffset(), 0);
  EXPECT_EQ(location->Alignment(), word->Alignment());
  EXPECT_FALSE(location->LocationFlag());
  auto* fresh = static_cast<CgVariableLocation*>(factory.NewVariableLocation(word, true, nullptr, 0, 2, true, nullptr));
  EXPECT_EQ(fresh->SymbolOffset(), 0);
  EXPECT_EQ(fresh->Alignment(), 2u);
  EXPECT_TRUE(fresh->LocationFlag());
}

TEST_F(FactoryTest, AFixedArgumentFrameRefusesNestedCalls) {
  CgCvmFactory fixed(new FixedFrameInterface, 0);
  Begin(fixed);
  PaSymbol* callee = Function();
  std::unique_ptr<CgCallCvm> call(CallOf(fixed, callee, fixed.ConstantNode(byte, Value(1))));
  CgCvm* begin = call->Op2();
  while (begin && begin->Kind() != 2) begin = begin->Op1();
  ASSERT_NE(begin, nullptr);
  ASSERT_NE(begin->Location(), nullptr);
  EXPECT_TRUE(static_cast<CgLocation*>(begin->Location())->AsVariableLocation()->LocationFlag());
  EXPECT_NE(Stop([&] { CallOf(fixed, callee, CallOf(fixed, callee, fixed.ConstantNode(byte, Value(2)))); })
                .find("Cannot combine nested calls with fixed frame"),
            std::string::npos);
}

TEST_F(FactoryTest, MisuseEndsTheRunNamingTheCall) {
  CgCvmFactory other(new T8Interface, 0);
  CgCvmForest* foreign = Begin(other);
  CgCvmForest* made = Begin(factory);
  BeCvm* constant = factory.ConstantNode(byte, Value(1));
  const struct {
    std::function<void()> call;
    const char* text;
  } cases[] = {
      {[&] { factory.Constant(byte, Value(1), true, nullptr); },
       "[CgCvmFactory::Constant]: Can't handle register  constants"},
      {[&] { factory.Jump(6, constant, nullptr); }, "Illegal CVM (39)"},
      {[&] { factory.Jump(9, factory.LabelNode(0), nullptr); }, "Illegal CVM (9)"},
      {[&] { factory.Bit(40, byte, constant, nullptr, byte, 0, 1, nullptr); }, "Illegal CVM (40)"},
      {[&] { factory.Expression(3, byte, constant, nullptr); }, "Illegal CVM (3)"},
      {[&] { factory.CvmVariable(40, byte, nullptr); }, "[CgCvmFactory::CvmVariable]: Illegal location"},
      {[&] { factory.ExtraInfo(foreign); }, "Wrong forest"},
  };
  // The raw console text: the two blanks of the register-constant message count.
  for (const auto& c : cases) {
    EXPECT_NE(Stop(c.call), "") << c.text;
    EXPECT_NE(printed.str().find(c.text), std::string::npos) << printed.str();
  }
  EXPECT_EQ(factory.ExtraInfo(made), &made->Table().ExtraInfo());
}

}  // namespace

namespace {

// asm("..." : "=r"(out), "+r"(both) : "r"(in) : "A"), with inline assembly not enabled: the
// operands are made, an output with the accesses of its location set, but the statement gets
// no information of its own.
TEST_F(FactoryTest, InlineAssemblerOperandsCarryTheirDescriptorsAndOutputsTheirAccesses) {
  Begin(factory);
  const std::vector<InlineAsmOperandDescriptor> descriptors = {
      {0, false, InlineAsmOperandDescriptor::kOut, -1, "=r", "", DiSourceRange()},
      {1, false, InlineAsmOperandDescriptor::kIn | InlineAsmOperandDescriptor::kOut, -1, "+r", "", DiSourceRange()},
      {2, false, InlineAsmOperandDescriptor::kIn, -1, "r", "", DiSourceRange()},
      {3, true, 0, -1, "A", "", DiSourceRange()}};
  const InlineAsmStatement statement("nop", descriptors, 0, DiSourceRange());
  BeCvm* chain = factory.Expression(92, nullptr, nullptr, nullptr);
  for (uint32_t i = 3; i-- > 0;) {
    auto* local = static_cast<CgVariableLocation*>(factory.NewVariableLocation(byte, true, nullptr, 0, 0, false, nullptr));
    chain = factory.AsmArg(byte, factory.CvmVariable(43, byte->PointerTo(), local), chain, statement.Operand(i),
                           factory.LocationSetOf(local));
  }
  std::unique_ptr<CgCvm> node(static_cast<CgCvm*>(factory.Asm(statement, chain)));
  EXPECT_EQ(node->Kind(), 60);
  EXPECT_EQ(node->GetInlineAsmInfo(), nullptr);
  EXPECT_STREQ(node->AsmString(), "nop");

  struct Expected {
    int32_t kind;
    bool reads, writes;
  };
  const Expected expected[] = {{91, false, true}, {91, true, true}, {90, false, false}};
  CgCvm* operand = node->Op1();
  for (const Expected& e : expected) {
    ASSERT_NE(operand, nullptr);
    EXPECT_EQ(operand->Kind(), e.kind);
    EXPECT_EQ(&operand->GetInlineAsmArgInfo()->Descriptor(), &statement.Operand(uint32_t(&e - expected)));
    EXPECT_EQ(!operand->Access().ReadSet().Empty(), e.reads);
    EXPECT_EQ(!operand->Access().WriteSet().Empty(), e.writes);
    operand = operand->Op1();
  }
  ASSERT_NE(operand, nullptr);
  EXPECT_EQ(operand->Kind(), 92);
}

}  // namespace
