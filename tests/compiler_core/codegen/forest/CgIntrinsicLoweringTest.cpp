// The lowering of calls of the target's intrinsic functions over the test target T8: which calls
// become intrinsic nodes, and the arguments those nodes read.
#include "compiler_core/codegen/forest/CgForestRewrites.h"

#include "compiler_core/codegen/BeCvmFactory.h"
#include "compiler_core/codegen/CgCallCvm.h"
#include "compiler_core/codegen/CgFunctionArgument.h"
#include "compiler_core/codegen/flow/CgFlowGraph.h"
#include "compiler_core/codegen/forest/CgCvmFactory.h"
#include "compiler_core/codegen/forest/CgCvmForest.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf_specific/keywords/PaAttributeRegistry.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "tests/compiler_core/codegen/TreeFixture.h"
#include "tests/compiler_core/codegen/t8/T8Interface.h"

#include <gtest/gtest.h>

namespace {

// T8's convention (the first byte and the first word in registers) and one intrinsic, number 7,
// under the name "__known".
class IntrinsicInterface final : public RecordingInterface {
 public:
  BeCallingConvention* GetCallingConvention(int32_t) override { return &convention; }
  bool IntrinsicNumberOf(PaSymbol& declaration, int32_t& number) override {
    if (declaration.Name() != "__known") return false;
    number = 7;
    return true;
  }

  T8CallingConvention convention;
};

class IntrinsicLoweringTest : public TreeFixture {
 protected:
  IntrinsicLoweringTest() {
    pa_register_keyword(pa_object_attribute_token, PaAttributeKind::Function, "__intrinsic", 0, true, true, nullptr,
                        false, false);
  }
  // `uchar name(uchar, uchar, int)`, or `uchar name(void)`, marked intrinsic when asked.
  PaSymbol* Function(const char* name, bool intrinsic, bool parameters = true) {
    routine_entry* routine = alloc_routine();
    routine->header.name = name;
    routine->type = parameters ? make_routine_type_with_params(byte->FrontEndType(), byte->FrontEndType(),
                                                               byte->FrontEndType(), word->FrontEndType(), nullptr)
                               : make_routine_type_with_params(byte->FrontEndType(), nullptr, nullptr, nullptr, nullptr);
    PaSymbol* symbol = FunctionSymbolFor(routine);
    if (intrinsic) symbol->AsFunctionSymbol()->SetIntrinsic();
    return symbol;
  }
  void Begin() {
    BeFunctionDescription description;
    description.function = Function("f", false);
    forest.reset(static_cast<CgCvmForest*>(factory.BeginFunction(description)));
  }
  // A call of the function with the arguments 1, 2 and 3, or none (each link typed as a pointer
  // to its parameter); a statement (kind 5) or a value.
  BeCvm* CallOf(PaSymbol* callee, int32_t kind, bool arguments = true) {
    BeCvm* chain = factory.Expression(2, PaVoidTypeOf(), nullptr, nullptr);
    if (arguments) {
      chain = factory.Expression(44, word->PointerTo(), chain, factory.ConstantNode(word, Value(3)));
      chain = factory.Expression(44, byte->PointerTo(), chain, factory.ConstantNode(byte, Value(2)));
      chain = factory.Expression(44, byte->PointerTo(), chain, factory.ConstantNode(byte, Value(1)));
    }
    BeCallDescription call;
    call.kind = kind;
    call.resultType = byte;
    call.callee = factory.FunctionRef(callee->Type()->PointerTo(), callee);
    call.functionType = callee->Type();
    call.arguments = chain;
    return factory.Call(call);
  }
  // The values an argument chain holds from its head, whether each sits in no stack slot, and
  // whether the begin-call node ends it.
  static std::vector<int64_t> Values(const CgCvm* chain, bool& unplaced, bool& ended) {
    std::vector<int64_t> values;
    unplaced = true;
    for (; chain && chain->Kind() == 44; chain = chain->RawOp1()) {
      values.push_back(int64_t(chain->RawOp2()->Constant(0)));
      uint32_t slot = 1, offset = 1;
      unplaced = unplaced && chain->FunctionArgument()->OnStack(slot, offset) && slot == 0 && offset == 0;
      ended = chain->RawOp1() && chain->RawOp1()->Kind() == 2;
    }
    return values;
  }

  CgCvmFactory factory{new IntrinsicInterface, 0};
  std::unique_ptr<CgCvmForest> forest;
};

TEST_F(IntrinsicLoweringTest, AKnownIntrinsicReadsItsArgumentsInDeclaredOrder) {
  Begin();
  CgBasicBlock* block = factory.CurrentBlock();
  factory.AddRoot(CallOf(Function("__known", true), 5), false);
  // The call passes the byte and the word in registers first; the intrinsic reads the
  // declaration's order and passes nothing.
  const CgCallCvm* call = block->LastRoot()->AsCall();
  ASSERT_NE(call, nullptr);
  bool unplaced = false, ended = false;
  EXPECT_EQ(Values(call->Arguments(), unplaced, ended), (std::vector<int64_t>{1, 3, 2}));

  CgLowerIntrinsicCalls(*forest);
  CgRootCvm* root = block->LastRoot();
  ASSERT_EQ(root->Kind(), 47);
  const CgCvm* intrinsic = root->RawOp1();
  ASSERT_EQ(intrinsic->Kind(), 1);
  EXPECT_EQ(intrinsic->IntrinsicNumber(), 7);
  EXPECT_EQ(intrinsic->Type(), byte);
  EXPECT_EQ(Values(intrinsic->RawOp1(), unplaced, ended), (std::vector<int64_t>{1, 2, 3}));
  EXPECT_TRUE(unplaced);
  EXPECT_TRUE(ended) << "the begin-call node still ends the chain";

  // Without arguments there is no chain, not even the begin-call node.
  factory.AddRoot(CallOf(Function("__known", true, false), 5, false), false);
  CgLowerIntrinsicCalls(*forest);
  ASSERT_EQ(block->LastRoot()->RawOp1()->Kind(), 1);
  EXPECT_EQ(block->LastRoot()->RawOp1()->RawOp1(), nullptr);
}

TEST_F(IntrinsicLoweringTest, OnlyAMarkedDeclarationTheTargetKnowsIsLowered) {
  Begin();
  CgBasicBlock* block = factory.CurrentBlock();
  CgVariableLocation* local = static_cast<CgVariableLocation*>(
      factory.NewVariableLocation(byte, true, nullptr, 0, 0, false, nullptr));
  PaType* pointer = local->Type()->PointerTo();
  // The value of a known intrinsic inside a store; calls of an unknown intrinsic and of a
  // plain function named like the known one.
  BeCvm* store = factory.Indirect(49, byte, factory.CvmVariable(43, pointer, local),
                                  CallOf(Function("__known", true), 3), pointer, nullptr, 0);
  factory.AddRoot(factory.Expression(47, byte, store, nullptr), false);
  factory.AddRoot(CallOf(Function("__unknown", true), 5), false);
  factory.AddRoot(CallOf(Function("__known", false), 5), false);
  CgLowerIntrinsicCalls(*forest);

  CgRootCvm* plain = block->LastRoot();
  CgRootCvm* unknown = plain->PreviousRoot();
  CgRootCvm* stored = unknown->PreviousRoot();
  EXPECT_EQ(stored->RawOp1()->RawOp2()->Kind(), 1);
  EXPECT_EQ(unknown->Kind(), 5);
  EXPECT_EQ(plain->Kind(), 5);
}

}  // namespace
