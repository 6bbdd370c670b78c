// Flows are kept on both ends: a flow added twice stays one, a half-present pair is an
// internal error, code nodes have two fixed slots each way and other kinds grow their lists
// in capacity classes.
#include "tests/compiler_core/lowlevel/GraphFixture.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class EbkNodeFlowsTest : public GraphFixture {
protected:
  EbkCodeNode code{Instruction("NOP")};
  EbkLabelNode a{nullptr}, b{nullptr}, c{nullptr}, d{nullptr};
};

TEST_F(EbkNodeFlowsTest, AFlowIsKeptOnBothEndsOnce) {
  a.AddFlow(&b);
  a.AddFlow(&b);
  a.AddFlow(nullptr);
  EXPECT_THAT(Successors(a), ElementsAre(&b));
  EXPECT_THAT(Predecessors(b), ElementsAre(&a));
  a.RemoveFlow(&b);
  EXPECT_EQ(a.SuccessorCount(), 0u);
  EXPECT_EQ(b.PredecessorCount(), 0u);
}

TEST_F(EbkNodeFlowsTest, HalfPresentPairsAndMissingFlowsStop) {
  a.AddFlow(&b);
  b.ClearFlows();  // a still names b, b no longer names a
  EXPECT_THAT(StopReport([&] { a.AddFlow(&b); }), HasSubstr(At("EbkNode::AddFlow", "to node exists, but not from")));
  EXPECT_THAT(StopReport([&] { a.RemoveFlow(&b); }), HasSubstr(At("EbkNode::RemoveFlow", "no flow")));
  d.AddFlow(&b);  // b has a predecessor again, but not a
  EXPECT_THAT(StopReport([&] { a.RemoveFlow(&b); }), HasSubstr(At("EbkNode::RemoveFlow", "from node not found")));
  c.AddFlow(&d);
  c.ClearFlows();  // d still names c
  EXPECT_THAT(StopReport([&] { c.AddFlow(&d); }), HasSubstr(At("EbkNode::AddFlow", "from node exists, but not to")));
  EXPECT_THAT(StopReport([&] { a.RemoveFlow(&d); }), HasSubstr(At("EbkNode::RemoveFlow", "to node not found")));
}

TEST_F(EbkNodeFlowsTest, ACodeNodeHasTwoSuccessorsAndOnePredecessorAtMost) {
  code.AddFlow(&a);
  code.AddFlow(&b);
  EXPECT_EQ(code.SuccessorCapacity(), 2u);
  EXPECT_THAT(StopReport([&] { code.AddFlow(&c); }),
              HasSubstr(At("EbkNode::ReallocFlowIncTo", "too many 'to' code flows")));
  a.AddFlow(&code);
  EXPECT_THAT(StopReport([&] { d.AddFlow(&code); }),
              HasSubstr(At("EbkNode::ReallocFlowIncFrom", "too many 'from' code flows")));
  // Forgetting the flows keeps the two slots.
  code.ClearFlows();
  EXPECT_EQ(code.SuccessorCount(), 0u);
  EXPECT_EQ(code.SuccessorCapacity(), 2u);
  EXPECT_EQ(code.PredecessorCapacity(), 2u);
}

TEST_F(EbkNodeFlowsTest, RemovingAFlowKeepsTheOrderOfTheOthers) {
  code.AddFlow(&a);
  code.AddFlow(&b);
  code.RemoveFlow(&a);
  EXPECT_THAT(Successors(code), ElementsAre(&b));
  a.AddFlow(&b);
  a.AddFlow(&c);
  a.AddFlow(&d);
  a.RemoveFlow(&c);
  EXPECT_THAT(Successors(a), ElementsAre(&b, &d));
}

TEST_F(EbkNodeFlowsTest, ListsGrowAndShrinkByCapacityClass) {
  a.AddFlow(&d);
  b.AddFlow(&d);
  EXPECT_EQ(d.PredecessorCapacity(), 2u);
  c.AddFlow(&d);
  EXPECT_EQ(d.PredecessorCapacity(), 16u);
  EXPECT_THAT(Predecessors(d), ElementsAre(&a, &b, &c));
  b.RemoveFlow(&d);
  EXPECT_EQ(d.PredecessorCapacity(), 2u);
  EXPECT_THAT(Predecessors(d), ElementsAre(&a, &c));
  a.RemoveFlow(&d);
  c.RemoveFlow(&d);
  EXPECT_EQ(d.PredecessorCapacity(), 0u);
}

TEST_F(EbkNodeFlowsTest, CapacityClasses) {
  const std::pair<uint32_t, uint32_t> classes[] = {{0, 0},       {1, 2},         {2, 2},         {3, 16},
                                                   {16, 16},     {17, 64},       {65, 256},      {257, 1024},
                                                   {1025, 8192}, {8193, 65536}, {65537, 524288}, {524288, 524288}};
  for (const auto& [entries, capacity] : classes) EXPECT_EQ(EbkNode::ActualAllocated(entries), capacity) << entries;
  EXPECT_THAT(StopReport([] { EbkNode::ActualAllocated(524289); }),
              HasSubstr(At("EbkNode::ActualAllocated", "too large number")));
}

// A label that 300 branches reach keeps every flow in order across the class boundaries.
TEST_F(EbkNodeFlowsTest, ManyPredecessors) {
  std::vector<std::unique_ptr<EbkLabelNode>> sources;
  for (int i = 0; i < 300; ++i) {
    sources.push_back(std::make_unique<EbkLabelNode>(nullptr));
    sources.back()->AddFlow(&a);
  }
  EXPECT_EQ(a.PredecessorCapacity(), 1024u);
  for (int i = 0; i < 300; i += 2) sources[i]->RemoveFlow(&a);
  EXPECT_EQ(a.PredecessorCount(), 150u);
  EXPECT_EQ(a.PredecessorCapacity(), 256u);
  for (uint32_t i = 0; i < a.PredecessorCount(); ++i) EXPECT_EQ(a.Predecessor(i), sources[2 * i + 1].get());
  for (int i = 1; i < 300; i += 2) sources[i]->RemoveFlow(&a);
}

}  // namespace
