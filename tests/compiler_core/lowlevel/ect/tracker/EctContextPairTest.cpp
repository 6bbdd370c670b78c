// Context pairs over T8 functions at complexity 3: definers and next users of register pairs,
// the queries of a pair without a node, redundancy and the value locator below level 4.
#include "compiler_core/lowlevel/ect/tracker/EctContextPair.h"

#include "tests/compiler_core/lowlevel/ect/tracker/ChainFixture.h"
#include "tests/support/ConsoleStop.h"

#include <functional>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Asks pairs for definers, users, redundancy and values over functions given as T8 text, and
// compares the answers with the nodes of the same build. Pair joins the tracker's data flow to the
// record of the nth node with that text, counted from 0, so each test calls Chains first. The
// answers come from the def-use chains, which treat XL and XH as separate resources even when a
// query names kX.
class EctContextPairTest : public ChainFixture {
protected:
  EctContextPair Pair(const std::string& text, int nth = 0) {
    return EctContextPair(*tracker_->DataFlow(), *Node(text, nth).DataFlow());
  }
  static constexpr uint32_t kX = T8EctHandler::kX;
};

TEST_F(EctContextPairTest, APairsHalvesMayHaveTwoDefinersButNotTwoNextUsers) {
  // CLRW X overwrites both halves before the exit. Without it the exit would read X too and turn
  // up among the users collected below.
  Chains({"LD A, #1", "LD XL, A", "LD A, #2", "LD XH, A", "LDW ?w0, X", "LDW X, #5", "LD A, XL", "LD A, XH",
          "LDW ?w1, X", "TNZ A", "JREQ L1", "LD XL, A", "L1:", "LDW ?w2, X", "CLRW X", "RET"});
  EctBlockNode* found = nullptr;
  // X is written here in halves, by LD XL, A and then LD XH, A. One definer for each half still
  // counts as unique.
  EXPECT_TRUE(Pair("LDW ?w0, X").HasUniqueDefiner(kX, found));
  EXPECT_EQ(found, &Node("LD XH, A")) << "the higher half's";
  EXPECT_FALSE(Pair("LDW X, #5").HasUniqueNextUser(kX, found)) << "XL and XH are read next by two loads";
  // After LD A, XH the next reader of either half is LDW ?w1, X, so the two halves agree on one
  // node.
  EXPECT_TRUE(Pair("LD A, XH").HasUniqueNextUser(kX, found));
  EXPECT_EQ(found, &Node("LDW ?w1, X"));
  EXPECT_FALSE(Pair("LDW ?w2, X").HasUniqueDefiner(kX, found)) << "XL comes through a phi";
  EctNodeSet definers;
  // The walk goes through the phi at L1 to its operands: LDW X, #5 when JREQ jumps, the second LD
  // XL, A when it falls through.
  Pair("LDW ?w2, X").CollectAllDefiners(definers, T8EctHandler::kXL);
  EXPECT_THAT(definers, ElementsAre(&Node("LDW X, #5"), &Node("LD XL, A", 1)));
  EctNodeSet users;
  // The use in LDW ?w2, X counts although it reads the phi, because the value of LDW X, #5 is one
  // of the phi's operands.
  Pair("LDW X, #5").CollectAllUsers(users, T8EctHandler::kXL);
  EXPECT_THAT(users, ElementsAre(&Node("LD A, XL"), &Node("LDW ?w1, X"), &Node("LDW ?w2, X")));
  // Nothing writes X between LDW ?w1, X and TNZ A. At LDW ?w2, X the phi for XL stands in between,
  // so the definition differs.
  EXPECT_TRUE(Pair("LDW ?w1, X").IsSameDefinition(kX, Node("TNZ A")));
  EXPECT_FALSE(Pair("LDW ?w2, X").IsSameDefinition(kX, Node("TNZ A")));
  // The second LD XL, A reaches just LDW ?w2, X, through the phi, while LDW X, #5 has the three
  // users listed above.
  EXPECT_TRUE(Pair("LD XL, A", 1).HasSingleUse(T8EctHandler::kXL, true));
  EXPECT_FALSE(Pair("LDW X, #5").HasSingleUse(T8EctHandler::kXL, false));
}

TEST_F(EctContextPairTest, EveryQueryOfAPairWithoutANodeStops) {
  Chains({"NOP", "RET"});
  EctContextPair pair;
  EctBlockNode* node = nullptr;
  EctNodeSet nodes;
  EctDUChainConcrete chain(&Node("NOP"));
  // Each row pairs the name the stop must report with the call that causes it, so a stop raised
  // under another query's name fails the test.
  const std::vector<std::pair<const char*, std::function<void()>>> queries = {
      {"EctContextPair::Node", [&] { pair.Node(); }},
      {"EctContextPair::HasUniqueDefiner", [&] { pair.HasUniqueDefiner(kA, node); }},
      {"EctContextPair::HasUniqueNextUser", [&] { pair.HasUniqueNextUser(kA, node); }},
      {"EctContextPair::HasUniquePrevUser", [&] { pair.HasUniquePrevUser(kA, node); }},
      {"EctContextPair::IsFirstUse", [&] { pair.IsFirstUse(kA, Node("NOP")); }},
      {"EctContextPair::IsSameDefinition", [&] { pair.IsSameDefinition(kA, Node("NOP")); }},
      {"EctContextPair::CountReferences", [&] { pair.CountReferences(chain, kA); }},
      {"EctContextPair::HasSingleUse", [&] { pair.HasSingleUse(kA, true); }},
      {"EctContextPair::CollectAllUsers", [&] { pair.CollectAllUsers(nodes, kA); }},
      {"EctContextPair::CollectAllDefiners", [&] { pair.CollectAllDefiners(nodes, kA); }},
      {"EctContextPair::FindValue", [&] { pair.FindValue(EctValueNumberRef::FromConstant(1), SmallBitSet()); }},
  };
  for (const auto& [name, query] : queries)
    EXPECT_THAT(StopReport(query), HasSubstr(GraphFixture::At(name, "Using uninitialized context!"))) << name;
  // These two do not stop: without a node they answer false, which claims neither redundancy nor
  // an unchanged resource.
  EXPECT_FALSE(pair.IsRedundant());
  EXPECT_FALSE(pair.IsUnchanged(kA));
}

TEST_F(EctContextPairTest, BelowLevelFourOnlyDeadResultsMakeANodeRedundant) {
  Chains({"LD A, ?b0", "LD ?b0, A", "LD ?b1, A", "CLR ?b1", "RET"});
  EXPECT_FALSE(Pair("LD ?b0, A").IsRedundant()) << "it rewrites ?b0 with its own value, which level 3 cannot see";
  EXPECT_TRUE(Pair("LD ?b1, A").IsRedundant()) << "CLR ?b1 overwrites all it writes";
  EXPECT_FALSE(Pair("RET").IsRedundant());
  // The store reads A without writing it, but it does write ?b0, and at this level a write counts
  // as a change whatever the value.
  EXPECT_TRUE(Pair("LD ?b0, A").IsUnchanged(kA));
  EXPECT_FALSE(Pair("LD ?b0, A").IsUnchanged(kB0));
  SmallBitSet wanted;
  wanted.Insert(kA);
  wanted.Insert(kB0);
  // No resource is found to hold the constant, yet the locator still knows the node it was made at
  // and can answer about definers.
  EctValueLocator locator = Pair("LD ?b0, A").FindValue(EctValueNumberRef::FromConstant(0), wanted);
  EXPECT_FALSE(locator.AnyResourceFound());
  EXPECT_EQ(locator.Node(), &Node("LD ?b0, A"));
  // Nothing after the store writes A, so the definition seen there still holds at RET.
  EXPECT_TRUE(locator.IsDominatingDefiner(kA, Node("RET")));
  EXPECT_THAT(StopReport([] { EctValueLocator().AnyResourceFound(); }),
              HasSubstr("EctValueLocator::AnyResourceFound - Uninitialized object"));
}

TEST_F(EctContextPairTest, ContextsTellDeadValuesAndKeepTheLiveOnes) {
  Chains({"LD A, #1", "LD ?b0, A", "CLR ?b0", "LD ?b1, A", "RET"});
  EctContextPair pair = Pair("LD ?b0, A");
  // CLR ?b0 overwrites the stored byte before anything reads it, whereas A is read again by LD
  // ?b1, A.
  EXPECT_TRUE(pair.Output().IsDead(kB0));
  EXPECT_FALSE(pair.Output().IsDead(kA));
  EXPECT_TRUE(pair.Output().IsNodeRemovable());
  SmallBitSet resources;
  resources.Insert(kA);
  resources.Insert(kB0);
  resources.Insert(kZ);
  // KeepLive narrows the caller's set in place: three resources go in and only kA stays.
  EXPECT_TRUE(pair.Output().KeepLive(resources));
  EXPECT_EQ(resources.Count(), 1u);
  EXPECT_TRUE(resources.Contains(kA));
  // A context without a node calls nothing dead.
  EXPECT_TRUE(EctContext().IsDead(kA) == false);
}

}  // namespace
