// Store placement of one hand-made group: dependent stores and loads of the temporary v19 in
// the IR text, handed to a connector in block order, placed, merged and tied.
#include "compiler_core/optimizer/blocktrees/GoBlockTree.h"
#include "compiler_core/optimizer/controlflow/GoCtrlFlow.h"
#include "compiler_core/optimizer/gcse/GoGcseConnector.h"
#include "compiler_core/optimizer/gcse/GoGcseMergeFilter.h"
#include "compiler_core/optimizer/gcse/GoGcseWalk.h"
#include "compiler_core/optimizer/ir/GoAnnotation.h"
#include "tests/compiler_core/optimizer/gcse/GcseFixture.h"
#include "tests/support/ConsoleStop.h"

#include <gmock/gmock.h>

namespace {

std::string Stored(const std::string& value) { return "expr (dstore int var=v19 (varaddr int* v19) " + value + ")\n"; }
std::string Loaded(const std::string& value) { return "(dload int var=v19 off=0 (varaddr int* v19) " + value + ")"; }
// Two uses of the temporary for v1 * v2 in one statement each.
std::string Uses(int first, int second) {
  return Store("int", first, Loaded(Product(1, 2))) + Store("int", second, Loaded(Product(1, 2)));
}

class GcseConnector : public GcseFixture {
protected:
  // Places the stores of the text's group; answers the function afterwards.
  std::string Place(const std::string& text, bool sizeGoal = false) {
    Build(text);
    return Connect(sizeGoal);
  }
  // The same for the function as built and changed by the test.
  std::string Connect(bool sizeGoal) {
    gcse = std::make_unique<GoGcseImpl>(Shared());
    GoGcseConnector connector(*gcse, &gcse->Controller(), sizeGoal, true);
    gcse->SetConnector(&connector);
    // Also when the placement stops: the function's nodes, freed at exit, report to the pass.
    struct Detach {
      GoGcseImpl& run;
      ~Detach() { run.SetConnector(nullptr); }
    } detach{*gcse};
    loads.clear();
    GoGcseForEachExpression(Shared(), [&](GoExprCvm* node) {
      if (GoDependentStoreCvm* store = node->AsDependentStore(go_any_kind)) connector.AddStore(store);
      if (GoDependentLoadCvm* load = node->AsDependentLoad(go_any_kind)) {
        connector.AddLoad(load);
        loads.push_back(load);
      }
    });
    connector.ConnectNodes();
    return Result();
  }
  // The blocks of the stores each load reads from, in the order of the loads.
  std::vector<std::vector<int32_t>> Sources() const {
    std::vector<std::vector<int32_t>> sources;
    GoGcseForEachExpression(Shared(), [&](GoExprCvm* node) {
      GoDependentLoadCvm* load = node->AsDependentLoad(go_any_kind);
      if (!load) return;
      std::vector<int32_t> blocks;
      for (const GoDependentCvm* store : load->Links()) blocks.push_back(store->BlockNumber());
      sources.push_back(blocks);
    });
    return sources;
  }
  std::unique_ptr<GoGcseImpl> gcse;
  std::vector<GoDependentLoadCvm*> loads;
};

TEST_F(GcseConnector, WithoutCodeMotionStoresStayAndLoadsReadWhatReachesThem) {
  Use(go_goal_speed, false);
  // The arm L2 falls into L4, which has no store of its own.
  const std::string text = "enter\njumpt L1 (eq int " + Load("int", 3) + " (const int 0))\njump L2\nlabel L2\n" +
                           Stored(Product(1, 2)) + Uses(4, 5) + "jump L4\nlabel L4\n" +
                           Store("int", 6, Loaded(Product(1, 2))) + "jump L3\nlabel L1\n" + Stored(Product(1, 2)) +
                           Uses(7, 8) + "jump L3\nlabel L3\nleave 2\n";
  const std::string out = Place(text);
  EXPECT_EQ(Count(out, "(dstore"), 2u) << out;
  // The three loads of the first arm and its successor read its store, the two others theirs.
  const std::vector<std::vector<int32_t>> sources = Sources();
  ASSERT_EQ(sources.size(), 5u);
  for (const std::vector<int32_t>& blocks : sources) EXPECT_EQ(blocks.size(), 1u);
  EXPECT_EQ(sources[1], sources[0]);
  EXPECT_EQ(sources[2], sources[0]);
  EXPECT_EQ(sources[4], sources[3]);
  EXPECT_NE(sources[3], sources[0]);
}

TEST_F(GcseConnector, WithoutCodeMotionALoadAtAJoinReadsTheStoresCommonToItsPredecessors) {
  Use(go_goal_speed, false);
  // The store stands before the branch; the join L3 has both arms as predecessors, and one
  // arm, when it stores again, no longer brings the first store alone.
  const struct {
    const char* what;
    std::string then;
    bool readsFirstStore;
  } cases[] = {
      {"arms without stores", "", true},
      {"one arm storing again", Stored(Product(1, 2)) + Store("int", 4, Loaded(Product(1, 2))), false},
  };
  for (const auto& c : cases) {
    const std::string text = Diamond(Stored(Product(1, 2)) + Uses(5, 6), c.then, "");
    const std::string withJoin = text.substr(0, text.rfind("leave")) + Uses(7, 8) + "leave 2\n";
    const std::string out = Place(withJoin);
    // Without the first store alone the join's loads compute their own value.
    const std::string join = out.substr(out.find("label L3"));
    EXPECT_EQ(Count(join, "(dload"), c.readsFirstStore ? 2u : 0u) << c.what << "\n" << out;
    EXPECT_EQ(Count(join, "(mul int"), 2u) << c.what << "\n" << out;
    if (!c.readsFirstStore) continue;
    const std::vector<std::vector<int32_t>> sources = Sources();
    ASSERT_GE(sources.size(), 4u) << c.what << "\n" << out;
    const std::vector<int32_t> expected{Shared().Blocks().First()->Number()};
    EXPECT_EQ(sources.back(), expected) << c.what << "\n" << out;
    EXPECT_EQ(sources[sources.size() - 2], expected) << c.what << "\n" << out;
  }
}

TEST_F(GcseConnector, WithoutCodeMotionAJoinReachedByTwoStoresComputesItsOwnValue) {
  Use(go_goal_speed, false);
  // Each arm stores and reads once; the join reads the temporary too, but neither arm's store
  // alone reaches it. The arms' single loads lose their stores: the join must not read the
  // temporary they no longer write.
  const auto withJoin = [](const std::string& arm, const std::string& join) {
    const std::string text = Diamond("", arm, arm);
    return text.substr(0, text.rfind("leave")) + join + "leave 2\n";
  };
  const std::string out =
      Place(withJoin(Stored(Product(1, 2)) + Store("int", 4, Loaded(Product(1, 2))), Uses(7, 8)));
  EXPECT_EQ(out, Built(withJoin(Store("int", 4, Product(1, 2)), Store("int", 7, Product(1, 2)) +
                                                               Store("int", 8, Product(1, 2)))));
}

TEST_F(GcseConnector, OfTwoStoresInOneBlockTheLaterGoes) {
  const std::string text = "enter\n" + Stored(Product(1, 2)) + Uses(4, 5) + Stored(Product(1, 2)) + Uses(6, 7) + "leave 2\n";
  const std::string out = Place(text);
  EXPECT_EQ(Count(out, "(dstore"), 1u) << out;
  EXPECT_LT(out.find("(dstore"), out.find("(dload")) << out;
  for (const std::vector<int32_t>& sources : Sources()) EXPECT_EQ(sources.size(), 1u);
}

TEST_F(GcseConnector, ArmsMergeBeforeTheBranchOnlyOnAStraightPathOrWhenSizeCounts) {
  const std::string straight = Diamond("", Stored(Product(1, 2)) + Uses(4, 5), Stored(Product(1, 2)) + Uses(6, 7));
  Use(go_goal_speed, true);
  std::string out = Place(straight);
  EXPECT_EQ(Count(out, "(dstore"), 1u) << out;
  EXPECT_LT(out.find("(dstore"), out.find("jumpt")) << out;
  // One arm passes a second branch before its store: off the straight path, weight 2.
  const std::string inner = "jumpt L5 (eq int " + Load("int", 9) + " (const int 0))\njump L6\nlabel L6\njump L5\nlabel L5\n";
  const std::string detour = Diamond("", inner + Stored(Product(1, 2)) + Uses(4, 5), Stored(Product(1, 2)) + Uses(6, 7));
  out = Place(detour);
  EXPECT_EQ(Count(out, "(dstore"), 2u) << out;
  // Four stores in the other arm weigh the branch block above 2.0 (three do not): off the
  // straight path too, the stores then merge in front of the branch.
  std::string four;
  for (int v : {6, 10, 12, 14}) four += Stored(Product(1, 2)) + Uses(v, v + 1);
  const std::string heavy = Diamond("", inner + Stored(Product(1, 2)) + Uses(4, 5), four);
  out = Place(heavy);
  EXPECT_EQ(Count(out, "(dstore"), 1u) << out;
  EXPECT_LT(out.find("(dstore"), out.find("jumpt")) << out;
  Use(go_goal_size, true);
  out = Place(detour, true);
  EXPECT_EQ(Count(out, "(dstore"), 1u) << out;
  EXPECT_LT(out.find("(dstore"), out.find("jumpt")) << out;
}

TEST_F(GcseConnector, AStoreReadingAVariableWrittenOnTheWayStays) {
  Use(go_goal_size, true);
  // Both arms compute 9 * v2, which the branch block cannot.
  const std::string nine = Store("int", 1, "(const int 9)");
  const std::string text = Diamond("", nine + Stored(Product(1, 2)) + Uses(4, 5), nine + Stored(Product(1, 2)) + Uses(6, 7));
  const std::string out = Place(text, true);
  EXPECT_EQ(Count(out, "(dstore"), 2u) << out;
  // The branch's own test sets v2: in front of it the product would read the old value.
  const std::string setsTwo = "(store int var=v2 off=0 (varaddr int* v2) " + Load("int", 3) + ")";
  const std::string testWrites = "enter\njumpt L1 (eq int " + setsTwo + " (const int 0))\njump L2\nlabel L2\n" +
                                 Stored(Product(1, 2)) + Uses(4, 5) + "jump L3\nlabel L1\n" + Stored(Product(1, 2)) +
                                 Uses(6, 7) + "jump L3\nlabel L3\nleave 2\n";
  const std::string kept = Place(testWrites, true);
  EXPECT_EQ(Count(kept, "(dstore"), 2u) << kept;
}

TEST_F(GcseConnector, ASingleLoadLosesItsStore) {
  const std::string text = "enter\n" + Stored(Product(1, 2)) + Store("int", 4, Loaded(Product(1, 2))) + "leave 2\n";
  const std::string out = Place(text);
  EXPECT_EQ(out, Built("enter\n" + Store("int", 4, Product(1, 2)) + "leave 2\n"));
}

TEST_F(GcseConnector, LoadsWithoutStoresStop) {
  Build("enter\n" + Uses(4, 5) + "leave 2\n");
  EXPECT_EXIT(RunAsTheCompiler([&] {
                GoGcseImpl run(Shared());
                GoGcseConnector connector(run, &run.Controller(), false, true);
                GoGcseForEachExpression(Shared(), [&](GoExprCvm* node) {
                  if (GoDependentLoadCvm* load = node->AsDependentLoad(go_any_kind)) connector.AddLoad(load);
                });
                connector.ConnectNodes();
              }),
              testing::ExitedWithCode(3), "GoGcseConnector::ConnectNodes.*no stores\\?\\?");
}

TEST_F(GcseConnector, AStoreMovesOnlyBeforeAJumpOrSwitch) {
  for (const char* place : {"TryHoistingToLCD", "TryHoistingInvariant"}) {
    Build("enter\n" + Stored(Product(1, 2)) + "leave 2\n");
    GoBasicBlock* block = Shared().Blocks().First();
    GoRootCvm* statement = block->NextRoot(block->Roots().First());
    EXPECT_EXIT(RunAsTheCompiler([&] { GoGcseMoveToEnd(statement, block, std::string(place) == "TryHoistingToLCD", place); }),
                testing::ExitedWithCode(3), std::string(place) + ".*bad block");
  }
}

TEST_F(GcseConnector, AMoveToABlockWithoutAClosingJumpStops) {
  // Once built, the branch block's first statement is put after its closing jump: a store
  // merged or hoisted into the block has no closing jump to stand before.
  const std::string arm = Stored(Product(1, 2)) + Uses(4, 5);
  const std::string first = Store("int", 9, "(const int 1)");
  const auto cut = [] {
    GoBasicBlock* block = Shared().Blocks().First();
    GoRootCvm* statement = block->NextRoot(block->Roots().First());
    GoRootCvm* jump = block->LastRoot();
    ASSERT_EQ(jump->Kind(), go_jump);
    statement->Unlink();
    statement->InsertAfter(jump);
  };
  // Under the size goal the arms' stores merge into the branch block.
  EXPECT_EXIT(RunAsTheCompiler([&] {
                Use(go_goal_size, true);
                Build(Diamond(first, arm, arm));
                cut();
                Connect(true);
              }),
              testing::ExitedWithCode(3), "TryHoistingToLCD.*bad block");
  // One store whose loads are marked invariant to a loop entered from the branch block.
  EXPECT_EXIT(RunAsTheCompiler([&] {
                Build(Diamond(first, arm, ""));
                const GoAnnotation mark{Shared().Blocks().First()->Number()};
                GoGcseForEachExpression(Shared(), [&](GoExprCvm* node) {
                  if (GoDependentLoadCvm* load = node->AsDependentLoad(go_any_kind)) load->Op2()->SetAnnotation(&mark);
                });
                cut();
                Connect(false);
              }),
              testing::ExitedWithCode(3), "TryHoistingInvariant.*bad block");
}

TEST_F(GcseConnector, ThePairFilterAnswersAsTheDominatorTreeAndTheArmWalks) {
  // Nested two-way branches with a chain of single blocks on one arm, a join, a loop and a
  // branch whose arms meet at once.
  const auto test = [](int v) { return " (eq int " + Load("int", v) + " (const int 0))\n"; };
  const std::string text = "enter\njumpt L1" + test(3) + "jump L2\nlabel L2\njumpt L5" + test(4) +
                           "jump L6\nlabel L6\njump L10\nlabel L10\njump L5\nlabel L5\njump L3\nlabel L1\n"
                           "jump L3\nlabel L3\njump L7\nlabel L7\njumpt L8" + test(5) +
                           "jump L9\nlabel L9\njumpt L11" + test(6) + "jump L11\nlabel L11\njump L7\n"
                           "label L8\nleave 2\n";
  Build(text);
  GoGcseImpl run(Shared());
  const GoGcseMergeFilter& filter = run.MergeFilter();
  std::vector<GoBasicBlock*> blocks;
  for (GoBasicBlock* block = Shared().Blocks().First(); block; block = block->NextBlock()) blocks.push_back(block);
  ASSERT_GE(blocks.size(), 12u);
  const size_t limit = size_t(Shared().ControlFlow()->NextBlockNumber());
  // Whether some branch's arm walks, stopping at the two, end at the two.
  const auto arms = [&](GoBasicBlock* a, GoBasicBlock* b) {
    for (GoBasicBlock* v : blocks) {
      const std::vector<GoBasicBlock*> successors = GoGcseSuccessors(v);
      if (successors.size() != 2) continue;
      GoBasicBlock* first = GoGcseArmEnd(successors[0], a, b, limit, nullptr);
      GoBasicBlock* second = GoGcseArmEnd(successors[1], a, b, limit, nullptr);
      if ((first == a && second == b) || (first == b && second == a)) return true;
    }
    return false;
  };
  GoGcsePairIndex index(filter, blocks);
  size_t apart = 0, armPairs = 0;
  for (size_t i = 0; i < blocks.size(); ++i) {
    const std::vector<size_t> columns = index.Columns(i);
    for (size_t j = 0; j < blocks.size(); ++j) {
      GoBasicBlock* a = blocks[i];
      GoBasicBlock* b = blocks[j];
      const bool related = GoTreeNode::IsAncestorOf(GoDominatorNode(a), GoDominatorNode(b)) ||
                           GoTreeNode::IsAncestorOf(GoDominatorNode(b), GoDominatorNode(a));
      EXPECT_EQ(filter.Apart(a, b), !related) << i << " " << j;
      const bool ends = arms(a, b);
      EXPECT_TRUE(!ends || filter.MayEndArmsOfOneBranch(a, b)) << i << " " << j;
      const bool mayMerge = !filter.Apart(a, b) || filter.MayEndArmsOfOneBranch(a, b);
      const bool listed = std::find(columns.begin(), columns.end(), j) != columns.end();
      EXPECT_EQ(listed, i != j && mayMerge) << i << " " << j;
      apart += filter.Apart(a, b) && !filter.MayEndArmsOfOneBranch(a, b);
      armPairs += ends;
    }
  }
  // The function has pairs one branch's arms end at, and pairs apart that none's do.
  EXPECT_GT(apart, 0u);
  EXPECT_GT(armPairs, 0u);
}

}  // namespace
