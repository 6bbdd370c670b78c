// The tree rewriter and the phase runner over T8-labelled trees: the order of the hooks in goal
// and walk mode, the second operand first, chain rules lowest first, the trees left alone, and
// the failures that end the run.
#include "compiler_core/codegen/phases/CgTreeRewriter.h"

#include "compiler_core/codegen/flow/CgFlowGraph.h"
#include "compiler_core/codegen/phases/CgBlockLiveness.h"
#include "compiler_core/codegen/phases/CgForestPhaseRunner.h"
#include "tests/compiler_core/codegen/TreeFixture.h"
#include "tests/compiler_core/codegen/t8/T8Interface.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Logs every hook; a record is named after the node that made it, a chain rule's output after
// its input with a quote per rule.
class RecordingRewriter final : public CgTreeRewriter {
 public:
  RecordingRewriter(CgInterface& target, Mode mode) : CgTreeRewriter(target, mode) {}

  bool EnterFunction(const SmallBitSet&) override { return entryFirst; }
  void BeginBlock(const SmallBitSet&, int32_t) override { log.push_back("block"); }
  void DebugRecord(const DiStep*) override { log.push_back("debug"); }
  void CallBegins(uintptr_t, CgCvm&) override {}
  void CallEnds(uintptr_t, CgCvm&) override {}
  void EndDebugRecords() override { log.push_back("end debug"); }
  void BeforeNode(CgCvm& node, Record* record) override {
    names[record] = std::to_string(node.Kind());
    log.push_back("before " + names[record] + Operands(record));
  }
  void AfterNode(CgCvm& node, Record*) override { log.push_back("after " + std::to_string(node.Kind())); }
  void DefineVariable(CgVarCvm&) override { log.push_back("define"); }
  void VariableDies(CgVarCvm&) override { log.push_back("dies"); }
  void BeforeTree(CgRootCvm& root) override { log.push_back("tree " + std::to_string(root.Kind())); }
  void AfterTree(CgRootCvm& root) override { log.push_back("tree end " + std::to_string(root.Kind())); }
  void BetweenOperands(CgCvm& node, Record* first) override {
    log.push_back("between " + std::to_string(node.Kind()) + " " + names[first]);
  }
  void AfterOperands(CgCvm& node, Record*) override { log.push_back("operands " + std::to_string(node.Kind())); }
  void ApplyRule(int32_t action, Record* input, Record* output) override {
    names[output] = names[input] + "'";
    log.push_back("chain " + names[output]);
    actions.push_back(action);
  }

  std::string Operands(Record* record) {
    if (!record->first) return "";
    return " (" + names[record->first] + (record->second ? ", " + names[record->second] : "") + ")";
  }

  // Whether the phase takes the function's entry tree before the first block begins.
  bool entryFirst = false;
  std::vector<std::string> log;
  std::vector<int32_t> actions;
  std::map<const Record*, std::string> names;
};

class RewriterTest : public TreeFixture {
 protected:
  // A block of roots, the blocks closed, labelled with T8 terminals and states.
  CgBasicBlock* Block(std::vector<CgRootCvm*> roots) {
    CgBasicBlock* block = graph.AppendBlock(true);
    if (!blocks.empty() && !blocks.back()->LastRoot()->AsJump()) blocks.back()->SetFallThrough(block);
    blocks.push_back(block);
    for (CgRootCvm* root : roots) {
      if (CgLabelCvm* label = root->AsLabel()) graph.AdoptLabel(label);
      root->SetCanonical(true);
      block->Append(root);
    }
    return block;
  }
  void Prepare() {
    graph.FindExit();
    ASSERT_TRUE(runner.LabelTerminals(graph));
    runner.RelabelStates(graph);
    liveness = std::make_unique<CgBlockLiveness>(graph.BlockCount());
    liveness->Compute(graph, table);
  }
  // a = a + 1, stored as a statement.
  CgRootCvm* Increment(CgVariableLocation* a) {
    CgCvm* sum = maker.MakeOperator(14, byte, LoadOf(a), Const(1));
    return maker.MakeQuitExpr(byte, maker.MakeStoreTo(*a, sum));
  }

  T8Interface t8;
  CgFlowGraph graph;
  std::vector<CgBasicBlock*> blocks;
  CgForestPhaseRunner runner{t8};
  std::unique_ptr<CgBlockLiveness> liveness;
};

TEST_F(RewriterTest, GoalModeReducesTheSecondOperandFirstAndChainsLowestFirst) {
  CgVariableLocation* a = Variable(byte);
  CgRootCvm* root = Increment(a);
  Block({root, maker.MakeBareRoot(byte)});
  Prepare();
  RecordingRewriter phase(t8, CgTreeRewriter::kGoalMode);
  runner.Run(graph, *liveness, phase);
  // STORE8 and ADD8 take their second operand first; every node's record goes up through its
  // base rule's step, the load's then through the chain rule "a <- <mem8>"; every record keeps
  // op1's record first. `a` dies at its load, and the store defines it for nobody.
  const std::vector<std::string> expected = {
      "block",           "tree 47",        "before 39",       "chain 39'",          "after 39",
      "between 14 39'",  "before 43",      "chain 43'",       "after 43",           "dies",
      "before 48 (43')", "chain 48'",      "chain 48''",      "after 48",           "operands 14",
      "before 14 (48'', 39')", "chain 14'", "after 14",       "between 49 14'",     "before 43",
      "chain 43'",       "after 43",       "operands 49",     "before 49 (43', 14')", "chain 49'",
      "after 49",        "define",         "dies",            "before 47 (49')",    "chain 47'",
      "after 47",        "tree end 47",    "tree 11",         "before 11",          "chain 11'",
      "after 11",        "tree end 11",    "block"};
  EXPECT_EQ(phase.log, expected);
}

TEST_F(RewriterTest, TwoChainRulesApplyLowestFirstAndTheLastRecordGoesUp) {
  // return 5: the constant's base rule makes it an immediate, the chain rule loads it into A.
  Block({maker.MakeReturnValue(byte, Const(5)), maker.MakeBareRoot(byte)});
  Prepare();
  RecordingRewriter phase(t8, CgTreeRewriter::kGoalMode);
  runner.Run(graph, *liveness, phase);
  const std::vector<std::string> expected = {"block",       "tree 46",   "before 39", "chain 39'",
                                             "chain 39''",  "after 39",  "before 46 (39'')", "chain 46'",
                                             "after 46",    "tree end 46", "tree 11", "before 11",
                                             "chain 11'",   "after 11",  "tree end 11", "block"};
  EXPECT_EQ(phase.log, expected);
}

TEST_F(RewriterTest, EveryDerivationRunsItsBaseRuleFirstAndThenEachChainRule) {
  // Three returns of a constant in A: per tree the actions (the grammar's rule numbers) of the
  // constant's derivation, then RET8's base rule.
  Block({maker.MakeReturnValue(byte, Const(5)), maker.MakeReturnValue(byte, Const(1)),
         maker.MakeReturnValue(byte, Const(0)), maker.MakeBareRoot(byte)});
  Prepare();
  RecordingRewriter phase(t8, CgTreeRewriter::kGoalMode);
  runner.Run(graph, *liveness, phase);
  const std::vector<int32_t> expected = {
      2,  17, 47,      // imm8 = CONST8, a = <imm8>
      1,  4,  17, 47,  // one = C1_8, imm8 = <one>, a = <imm8>
      0,  18, 47,      // zero = C0_8, a = <zero> (CLR A is cheaper than loading an immediate)
      62};             // the bare return
  EXPECT_EQ(phase.actions, expected);
}

TEST_F(RewriterTest, APhaseThatTakesTheEntryFirstGetsItBeforeTheFirstBlockAndOnlyThen) {
  CgVariableLocation* a = Variable(byte);
  Block({Increment(a), maker.MakeReturnValue(byte, Const(5)), maker.MakeBareRoot(byte)});
  Prepare();
  RecordingRewriter phase(t8, CgTreeRewriter::kGoalMode);
  phase.entryFirst = true;
  runner.Run(graph, *liveness, phase);
  std::vector<std::string> starts;
  for (const std::string& line : phase.log)
    if (line == "block" || (line.rfind("tree ", 0) == 0 && line.find("end") == std::string::npos))
      starts.push_back(line);
  EXPECT_EQ(starts, (std::vector<std::string>{"tree 47", "block", "tree 46", "tree 11", "block"}));
}

TEST_F(RewriterTest, WalkModeVisitsATreeWithoutStates) {
  CgVariableLocation* a = Variable(byte);
  CgRootCvm* root = Increment(a);
  Block({root});
  RecordingRewriter phase(t8, CgTreeRewriter::kWalkMode);
  CgRegalMemoryPool pool(sizeof(CgTreeRewriter::Record), 8);
  phase.SetPool(&pool);
  phase.Rewrite(*root, nullptr);
  // No states and no operand order: every node is still visited, op1 first.
  const std::vector<std::string> expected = {
      "tree 47",        "before 43",      "after 43",           "between 49 43", "before 43",
      "after 43",       "before 48 (43)", "after 48",           "between 14 48", "before 39",
      "after 39",       "operands 14",    "before 14 (48, 39)", "after 14",      "operands 49",
      "before 49 (43, 14)", "after 49",   "define",             "before 47 (49)", "after 47",
      "tree end 47"};
  EXPECT_EQ(phase.log, expected);
}

TEST_F(RewriterTest, SpillsAndFallThroughJumpsAreLeftToThePhase) {
  CgVariableLocation* a = Variable(byte);
  CgLabelCvm* next = maker.MakeLabel(0);
  Block({Increment(a), maker.MakeGoto(next)});
  Block({next, maker.MakeBareRoot(byte)});
  Prepare();
  RecordingRewriter phase(t8, CgTreeRewriter::kGoalMode);
  runner.Run(graph, *liveness, phase);
  // The goto into the next block and the label only reached by it make no calls.
  EXPECT_EQ(std::count(phase.log.begin(), phase.log.end(), "tree 6"), 0);
  EXPECT_EQ(std::count(phase.log.begin(), phase.log.end(), "tree 0"), 0);
  EXPECT_EQ(std::count(phase.log.begin(), phase.log.end(), "block"), 2);

  std::unique_ptr<CgSpillCvm> spill(maker.MakeSpill(byte, LoadOf(a), Const(0)));
  spill->SetCanonical(true);
  phase.log.clear();
  phase.Rewrite(*spill, nullptr);
  EXPECT_EQ(phase.log, (std::vector<std::string>{"tree 97", "tree end 97"}));
}

TEST_F(RewriterTest, FailuresEndTheRun) {
  CgVariableLocation* a = Variable(byte);
  CgRootCvm* root = Increment(a);
  Block({root, maker.MakeBareRoot(byte)});
  Prepare();
  RecordingRewriter phase(t8, CgTreeRewriter::kGoalMode);
  CgRegalMemoryPool pool(64, 8);
  phase.SetPool(&pool);
  root->SetCanonical(false);
  EXPECT_NE(Stop([&] { phase.Rewrite(*root, nullptr); }).find("Input tree is not in canonical form"),
            std::string::npos);
  root->SetCanonical(true);
  // A node without a state has no rule for the goal asked of it.
  root->Op1()->SetState(-1);
  EXPECT_NE(Stop([&] { phase.Rewrite(*root, nullptr); }).find("Cannot reduce to goal"), std::string::npos);
}

}  // namespace
