// Store placement of one hand-made group: dependent stores and loads of the temporary v19 in
// the IR text, handed to a connector in block order, placed, merged and tied.
#include "compiler_core/optimizer/gcse/GoGcseConnector.h"
#include "compiler_core/optimizer/gcse/GoGcseWalk.h"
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
    gcse = std::make_unique<GoGcseImpl>(Shared());
    GoGcseConnector connector(*gcse, &gcse->Controller(), sizeGoal, true);
    gcse->SetConnector(&connector);
    loads.clear();
    GoGcseForEachExpression(Shared(), [&](GoExprCvm* node) {
      if (GoDependentStoreCvm* store = node->AsDependentStore(go_any_kind)) connector.AddStore(store);
      if (GoDependentLoadCvm* load = node->AsDependentLoad(go_any_kind)) {
        connector.AddLoad(load);
        loads.push_back(load);
      }
    });
    connector.ConnectNodes();
    gcse->SetConnector(nullptr);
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

}  // namespace
