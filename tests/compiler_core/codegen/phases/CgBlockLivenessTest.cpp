// Block liveness: live-in after a complete write, the return value kept out of predecessors,
// and the death marks a call's location set holds back.
#include "compiler_core/codegen/phases/CgBlockLiveness.h"

#include "compiler_core/codegen/CgCallCvm.h"
#include "compiler_core/codegen/flow/CgFlowGraph.h"
#include "tests/compiler_core/codegen/TreeFixture.h"

#include <gtest/gtest.h>

namespace {

class LivenessTest : public TreeFixture {
 protected:
  CgBasicBlock* Block(std::vector<CgRootCvm*> roots) {
    CgBasicBlock* block = graph.AppendBlock(true);
    if (previous) previous->SetFallThrough(block);
    previous = block;
    for (CgRootCvm* root : roots) {
      if (CgLabelCvm* label = root->AsLabel()) graph.AdoptLabel(label);
      block->Append(root);
    }
    return block;
  }
  void Solve() {
    graph.FindExit();
    liveness = std::make_unique<CgBlockLiveness>(graph.BlockCount());
    liveness->Compute(graph, table);
  }
  CgRootCvm* Store(CgVariableLocation* into, CgCvm* value) {
    return maker.MakeQuitExpr(byte, maker.MakeStoreTo(*into, value));
  }
  static std::vector<uint32_t> Numbers(const SmallBitSet& set) {
    std::vector<uint32_t> numbers;
    for (uint32_t number : set) numbers.push_back(number);
    return numbers;
  }
  static uint32_t N(const CgVariableLocation* location) { return uint32_t(location->Number()); }

  CgFlowGraph graph;
  CgBasicBlock* previous = nullptr;
  std::unique_ptr<CgBlockLiveness> liveness;
};

TEST_F(LivenessTest, AReadAfterACompleteWriteIsNotLiveIn) {
  CgVariableLocation* v = Variable(byte);
  CgVariableLocation* w = Variable(byte);
  CgVariableLocation* u = Variable(byte);
  CgBasicBlock* only = Block({Store(v, Const(1)), Store(w, LoadOf(v)), Store(w, LoadOf(u)), maker.MakeBareRoot(byte)});
  Solve();
  EXPECT_EQ(Numbers(liveness->LiveIn(*only)), (std::vector<uint32_t>{N(u)}));
  // The exit's live-out is what lives after the function: nothing here.
  EXPECT_TRUE(liveness->LiveOut(*graph.ExitBlock()).Empty());
}

TEST_F(LivenessTest, TheReturnValueReachesNoPredecessor) {
  CgVariableLocation* result = table.ReturnLocation(byte, -1);
  CgVariableLocation* x = Variable(byte);
  CgBasicBlock* first = Block({Store(x, Const(2))});
  CgBasicBlock* last = Block({maker.MakeLabel(0), maker.MakeReturnValue(byte, LoadOf(result)),
                              Store(x, LoadOf(x)), maker.MakeBareRoot(byte)});
  Solve();
  EXPECT_EQ(Numbers(liveness->LiveIn(*last)), (std::vector<uint32_t>{N(result), N(x)}));
  EXPECT_EQ(Numbers(liveness->LiveOut(*first)), (std::vector<uint32_t>{N(x)}));
}

// v = 1, then a call statement whose location set names v when asked, then the exit.
TEST_F(LivenessTest, ADeadStoreMarksItsVariableDying) {
  CgVariableLocation* v = Variable(byte);
  CgRootCvm* store = Store(v, Const(1));
  Block({store, maker.MakeBareRoot(byte)});
  Solve();
  EXPECT_TRUE(store->Op1()->Access().IsEnding(N(v)));
}

TEST_F(LivenessTest, AVariableACallMayReadDiesNotBeforeTheCall) {
  CgVariableLocation* v = Variable(byte);
  CgRootCvm* store = Store(v, Const(1));
  CgCallCvm* call = maker.MakeCall(5, byte, Const(0), maker.MakeBeginCall(byte), nullptr, nullptr, 0, 0, nullptr, 0,
                                   0, 0, nullptr, CgAccessRef(), maker.MakeLocationSet(*v), false);
  Block({store, call, maker.MakeBareRoot(byte)});
  Solve();
  EXPECT_FALSE(store->Op1()->Access().IsEnding(N(v)));
}

}  // namespace
