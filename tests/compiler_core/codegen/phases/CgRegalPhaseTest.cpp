// The allocation pass's own work around the rules: the paths of the spill records of a node's
// first operand, reloads after the second, loop weights and register variables across block
// boundaries.
#include "compiler_core/codegen/phases/CgRegalPhase.h"
#include "compiler_core/codegen/regal/CgRegal.h"
#include "tests/compiler_core/codegen/phases/AllocatorFixture.h"

#include <gtest/gtest.h>


namespace {

using C01::reg_node;

class WeightedInterface final : public RecordingInterface {
 public:
  bool UseFrequencyWeights() override { return true; }
  int32_t SpillWeight(int32_t cls) override { return 10 + cls; }
};

class CgRegalPhaseTest : public AllocatorFixture<WeightedInterface> {
 protected:
  CgRegalPhaseTest() : phase(target, table) {}

  reg_node* Live(int32_t cls = 1) { return new_regvar_C01(cls, true); }

  CgRegalPhase phase;
};

TEST_F(CgRegalPhaseTest, SpillRecordsNameTheirWordByPathFromTheFirstOperand) {
  reg_node* own = Live();
  reg_node* op1 = Live();
  reg_node* op2 = Live();
  reg_node* op2op1 = Live();
  Record* first = NewRecord(own, NewRecord(op1), NewRecord(op2, NewRecord(op2op1)));
  CgCvm* node = Const(1);
  phase.BetweenOperands(*node, first);
  std::vector<std::pair<reg_node*, int32_t>> made;
  for (auto* r = static_cast<spill_node_C01*>(node->PhaseData()); r; r = r->next) made.push_back({r->spilled, r->path});
  // Newest first: the record's own value, then op2's subtree, then op1's.
  EXPECT_EQ(made, (std::vector<std::pair<reg_node*, int32_t>>{{op1, 2}, {op2op1, 5}, {op2, 3}, {own, 1}}));
  phase.AfterOperands(*node, first);
  for (auto* r = static_cast<spill_node_C01*>(node->PhaseData()); r; r = r->next) {
    EXPECT_EQ(r->word, nullptr);
    ASSERT_NE(r->replacement, nullptr);
    EXPECT_EQ(r->reload->cost, 11);  // the class's spill weight
  }
  EXPECT_EQ(CgRegalPhase::Value(first), static_cast<spill_node_C01*>(node->PhaseData())->next->next->next->replacement);
  release_C01(cons_C01(static_cast<reg_node*>(CgRegalPhase::Value(first)), nullptr));
}

TEST_F(CgRegalPhaseTest, ANodeWithoutLiveValuesInItsFirstOperandGetsNoSpillRecord) {
  reg_node* dead = new_regvar_C01(1, false);
  Record* first = NewRecord(dead, NewRecord(nullptr));
  CgCvm* node = Const(1);
  phase.BetweenOperands(*node, first);
  EXPECT_EQ(node->PhaseData(), nullptr);
  phase.AfterOperands(*node, first);
  EXPECT_EQ(CgRegalPhase::Value(first), dead);
  EXPECT_TRUE(target.calls.empty());
}

TEST_F(CgRegalPhaseTest, APatternsRecordHoldsItsTreeNodeAndOnlyItsOperandsSpill) {
  // The first operand is a pattern over two subtrees, the first of them a pattern too: their
  // records hold their tree nodes, not vertices, and are no spill words.
  CgCvm* inner = maker.MakeOperator(14, byte, Const(1), Const(2));
  CgCvm* pattern = maker.MakeOperator(14, byte, inner, Const(3));
  CgCvm* node = maker.MakeOperator(14, byte, pattern, Const(4));
  reg_node* deep = Live();
  reg_node* right = Live();
  Record* first = NewRecord(pattern, NewRecord(inner, NewRecord(deep)), NewRecord(right));
  phase.BetweenOperands(*node, first);
  std::vector<std::pair<reg_node*, int32_t>> made;
  for (auto* r = static_cast<spill_node_C01*>(node->PhaseData()); r; r = r->next) made.push_back({r->spilled, r->path});
  EXPECT_EQ(made, (std::vector<std::pair<reg_node*, int32_t>>{{deep, 4}, {right, 3}}));
  phase.AfterOperands(*node, first);
  EXPECT_EQ(CgRegalPhase::Value(first), static_cast<void*>(pattern));
  EXPECT_EQ(CgRegalPhase::Value(first->first), static_cast<void*>(inner));
}

TEST_F(CgRegalPhaseTest, ARecordTreeDeeperThanAPathStops) {
  Record* deep = NewRecord(nullptr);
  for (int i = 0; i < 29; ++i) deep = NewRecord(nullptr, deep);
  EXPECT_EQ(phase.AllocSpillRegisters(deep, nullptr, 0, 2, nullptr), nullptr);  // 30 levels: markers up to 2^30
  deep = NewRecord(nullptr, deep);
  EXPECT_NE(Stopped([&] { phase.AllocSpillRegisters(deep, nullptr, 0, 2, nullptr); })
                .find("[CgRegalPhase::AllocSpillRegisters]: Illegal argument path"),
            std::string::npos);
}

TEST_F(CgRegalPhaseTest, BlocksSetTheLoopWeightAndTheRegisterVariablesLiveIntoThem) {
  CgVariableLocation* inside = Variable(byte);
  CgVariableLocation* outside = Variable(byte);
  reg_node* in = new_regvar_variable_C01(0, true, 0, uint32_t(inside->Number()));
  reg_node* out = new_regvar_variable_C01(0, true, 0, uint32_t(outside->Number()));
  inside->SetAllocatorNode(in);
  outside->SetAllocatorNode(out);
  SmallBitSet liveIn;
  liveIn.Insert(uint32_t(inside->Number()));
  phase.BeginBlock(liveIn, 2);
  EXPECT_EQ(frequency_C01(), 64);
  EXPECT_TRUE(in->flags & C01::kLive);
  EXPECT_FALSE(out->flags & C01::kLive);
  EXPECT_TRUE(live_variables_C01().Contains(uint32_t(inside->Number())));
  EXPECT_FALSE(live_variables_C01().Contains(uint32_t(outside->Number())));
  phase.BeginBlock(SmallBitSet(), 12);
  EXPECT_EQ(frequency_C01(), 1 << 24);
  EXPECT_TRUE(live_variables_C01().Empty());
  phase.EndForest();
  EXPECT_EQ(frequency_C01(), 8);
  inside->SetAllocatorNode(nullptr);
  outside->SetAllocatorNode(nullptr);
}

}  // namespace
