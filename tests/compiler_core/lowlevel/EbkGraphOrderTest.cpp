// The module order of the graphs: which graphs share a group, where primary entries stand in
// module order, insertion behind a graph and the chain it runs into, removal, look-ups, the
// end of a fall-through chain and the order of a group by its jumps.
#include "tests/compiler_core/lowlevel/ModuleFixture.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class EbkGraphOrderTest : public ModuleFixture {
protected:
  EbkGraphOrder& Order() { return handler->GraphOrder(); }
  std::vector<EbkGraph*> Group(size_t index) {
    auto group = Order().GroupList().begin();
    std::advance(group, index);
    return (*group)->layout;
  }
};

TEST_F(EbkGraphOrderTest, GroupsBySegmentAndPrimaryEntry) {
  EbkGraph& f = Function("f");
  EbkGraph& g = Function("g");
  EbkGraph& data = Function("d", "OTHER");
  EbkGraph& main = Function("main", "CODE", true);
  EbkGraph& second = Function("second", "CODE", true);
  ASSERT_EQ(Order().GroupList().size(), 4u);
  EXPECT_THAT(Group(0), ElementsAre(&f, &g)) << "two functions of a segment share a group";
  EXPECT_THAT(Group(1), ElementsAre(&data));
  EXPECT_THAT(Group(2), ElementsAre(&main)) << "a primary entry has a group of its own";
  EXPECT_THAT(Group(3), ElementsAre(&second)) << "and so has each primary entry";
  EXPECT_THAT(Order().AllGraphs(), ElementsAre(&main, &second, &f, &g, &data))
      << "primary entries stand before the other graphs of their segment";
  EXPECT_THAT(Order().DistinctGraphs(), ElementsAre(&f, &g, &data, &main, &second));
  EXPECT_THAT(StopReport([&] { Order().InsertGraph(&g); }),
              HasSubstr(At("EbkGraphOrder::InsertGraph", "Graph inserted twice.")));
}

TEST_F(EbkGraphOrderTest, InsertionBehindAGraphAndTheGraphsItRunsInto) {
  EbkGraph& f = Function("f");
  EbkGraph& g = Function("g");
  EbkGraph& h = Function("h");
  f.AddGraphLink(&g);
  EbkGraph& behindChain = *new EbkGraph(f, 3, nullptr);
  Order().InsertGraphAfter(&behindChain, &f, false);
  EXPECT_THAT(Group(0), ElementsAre(&f, &g, &behindChain, &h)) << "behind g, which f runs into";
  EXPECT_THAT(Order().AllGraphs(), ElementsAre(&f, &g, &behindChain, &h));
  EbkGraph& directly = *new EbkGraph(f, 3, nullptr);
  Order().InsertGraphAfter(&directly, &f, true);
  EXPECT_THAT(Group(0), ElementsAre(&f, &directly, &g, &behindChain, &h));
  EXPECT_THAT(Order().GroupList().front()->insertion, ElementsAre(&f, &g, &h, &behindChain, &directly));
  EXPECT_THAT(StopReport([&] { Order().InsertGraphAfter(&directly, &h, false); }),
              HasSubstr(At("EbkGraphOrder::InsertGraphAfter", "Graph inserted twice.")));
  EbkGraph outside(f, 3, nullptr);
  EbkGraph other(f, 3, nullptr);
  EXPECT_THAT(StopReport([&] { Order().InsertGraphAfter(&other, &outside, false); }),
              HasSubstr(At("EbkGraphOrder::InsertGraphAfter", "Graph not found.")));
}

TEST_F(EbkGraphOrderTest, RemovalAndLookUps) {
  EbkGraph& f = Function("f");
  EbkGraph& g = Function("g");
  EbkGraph& main = Function("main", "CODE", true);
  EXPECT_EQ(Order().NextGraphInGroup(&f), &g);
  EXPECT_EQ(Order().NextGraphInGroup(&g), nullptr);
  EXPECT_EQ(Order().PreviousGraphInGroup(&f), nullptr);
  EXPECT_EQ(Order().PreviousGraphInGroup(&g), &f);
  EXPECT_EQ(&Order().GroupOfInInsertionList(&main), Order().FindGroup(&main));
  Order().RemoveGraph(&main);
  EXPECT_EQ(Order().GroupList().size(), 1u) << "the group goes with its last graph";
  EXPECT_EQ(Order().FindGroup(&main), nullptr);
  EXPECT_THAT(Order().AllGraphs(), ElementsAre(&f, &g));
  EXPECT_THAT(StopReport([&] { Order().GroupOf(&main); }), HasSubstr("Couldn't find the graph"));
  EXPECT_THAT(StopReport([&] { Order().GroupOfInInsertionList(&main); }), HasSubstr("Couldn't find the graph"));
  Order().InsertGraph(&main);
  EXPECT_EQ(Order().GroupList().size(), 2u);
}

TEST_F(EbkGraphOrderTest, TheEndOfAFallThroughChain) {
  EbkGraph& a = Function("a");
  EbkGraph& b = Function("b");
  EbkGraph& c = Function("c");
  EbkGraph& d = Function("d");
  const std::vector<EbkGraph*>& layout = Group(0);
  EXPECT_EQ(EbkGraphOrder::FallThroughChainEnd(layout, &a), &a);
  a.SetFallsIntoNext(true);
  b.AddGraphLink(&c);
  c.AddGraphLink(&a);
  EXPECT_EQ(EbkGraphOrder::FallThroughChainEnd(layout, &a), &c) << "c links another graph, not d";
  c.AddGraphLink(&d);
  EXPECT_EQ(EbkGraphOrder::FallThroughChainEnd(layout, &b), &d);
}

// a jumps into c, c falls into d, b jumps into a: b, a, c, d. With a cycle the first graph
// still waiting is taken.
TEST_F(EbkGraphOrderTest, AGroupOrderedByItsJumps) {
  EbkGraph& a = Function("a");
  EbkGraph& b = Function("b");
  EbkGraph& c = Function("c");
  EbkGraph& d = Function("d");
  Emit(a, "JP c", EbkCodeNode::kLeavesGraph);
  Emit(b, "JP a", EbkCodeNode::kLeavesGraph);
  Emit(b, "JP outside", EbkCodeNode::kLeavesGraph);
  Emit(c, "LD A, #1");
  Emit(d, "RET");
  Place(*new EbkGraph(a, 3, nullptr), "outside");
  Done();
  EXPECT_THAT(EbkGraphOrder::OrderGroupByJumps(*Order().GroupList().front()), ElementsAre(&b, &a, &c, &d));
  Emit(d, "JP b", EbkCodeNode::kLeavesGraph);
  EXPECT_THAT(EbkGraphOrder::OrderGroupByJumps(*Order().GroupList().front()), ElementsAre(&a, &c, &d, &b));
}

}  // namespace
