// The data flow's set problems on small graphs where the answer is known: dead variables at
// the ends of blocks (one block, loops, a block that never reaches the return), what indirect
// accesses reach, which accesses are certain; and the edges taken from a function's blocks.
#include "compiler_core/optimizer/dataflow/GoSetEquations.h"

#include "compiler_core/optimizer/dataflow/GoFlowGraph.h"
#include "tests/compiler_core/optimizer/controlflow/FlowFixture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr uint32_t kEquationVariables = 4;

SmallBitSet Set(std::initializer_list<uint32_t> members) {
  SmallBitSet set(kEquationVariables);
  for (uint32_t v : members) set.Insert(v);
  return set;
}

std::string Text(const SmallBitSet& set) {
  std::string text = "{";
  for (uint32_t v : set) text += (text.size() > 1 ? " " : "") + std::to_string(v);
  return text + "}";
}

// Blocks 1..count in list order with the edges given.
GoFlowGraph Graph(int32_t count, std::initializer_list<std::pair<int32_t, int32_t>> edges) {
  std::vector<int32_t> order;
  for (int32_t block = 1; block <= count; ++block) order.push_back(block);
  GoFlowGraph graph(std::move(order), count + 1);
  for (auto [from, to] : edges) graph.AddEdge(from, to);
  return graph;
}

// Local sets by block number 1..n; entry 0 unused.
GoBitSetArray Sets(std::initializer_list<SmallBitSet> sets) {
  GoBitSetArray array{SmallBitSet(kEquationVariables)};
  array.insert(array.end(), sets);
  return array;
}

TEST(SetEquations, DeadAtExit) {
  struct Case {
    const char* name;
    GoFlowGraph graph;
    SmallBitSet liveAtReturn;
    GoBitSetArray mayRead, definedFirst;
    std::vector<SmallBitSet> expected;  // by block 1..n
  };
  const Case cases[] = {
      {"one block: the complement of what the return observes", Graph(1, {}), Set({1, 3}), Sets({Set({0, 1})}),
       Sets({Set({2})}), {Set({0, 2})}},
      {"a read in the middle keeps the variable alive above it", Graph(3, {{1, 2}, {2, 3}}), Set({}),
       Sets({Set({}), Set({0}), Set({})}), Sets({Set({}), Set({}), Set({})}),
       {Set({1, 2, 3}), Set({0, 1, 2, 3}), Set({0, 1, 2, 3})}},
      {"written whole before the read: dead above the block", Graph(3, {{1, 2}, {2, 3}}), Set({}),
       Sets({Set({}), Set({0}), Set({})}), Sets({Set({}), Set({0}), Set({})}),
       {Set({0, 1, 2, 3}), Set({0, 1, 2, 3}), Set({0, 1, 2, 3})}},
      {"a branch back into the last block leaves its set alone", Graph(2, {{1, 2}, {2, 1}}), Set({2}),
       Sets({Set({1}), Set({})}), Sets({Set({}), Set({})}), {Set({0, 1, 3}), Set({0, 1, 3})}},
      {"a loop carries a read around to its own end", Graph(3, {{1, 2}, {2, 2}, {2, 3}}), Set({}),
       Sets({Set({}), Set({0}), Set({})}), Sets({Set({}), Set({}), Set({})}),
       {Set({1, 2, 3}), Set({1, 2, 3}), Set({0, 1, 2, 3})}},
      {"a block without successors: everything dead at its end", Graph(3, {{1, 2}}), Set({0}),
       Sets({Set({}), Set({0}), Set({})}), Sets({Set({}), Set({}), Set({})}),
       {Set({1, 2, 3}), Set({0, 1, 2, 3}), Set({1, 2, 3})}},
      {"an endless loop that reads keeps the read alive", Graph(3, {{1, 2}, {2, 2}}), Set({}),
       Sets({Set({}), Set({0}), Set({})}), Sets({Set({}), Set({}), Set({})}),
       {Set({1, 2, 3}), Set({1, 2, 3}), Set({0, 1, 2, 3})}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const GoBitSetArray dead = GoDeadAtExit(c.graph, c.liveAtReturn, c.mayRead, c.definedFirst, kEquationVariables);
    for (size_t block = 1; block <= c.expected.size(); ++block)
      EXPECT_EQ(Text(dead[block]), Text(c.expected[block - 1])) << "block " << block;
  }
}

TEST(SetEquations, IndirectReach) {
  // 1 -> 2 -> 3, and 2 loops back to 1. Block 2 takes the address of 0 and writes 1; block 3
  // writes 0 on its way.
  const GoFlowGraph graph = Graph(3, {{1, 2}, {2, 3}, {2, 1}});
  const GoBitSetArray taken = Sets({Set({}), Set({0}), Set({})});
  const GoBitSetArray written = Sets({Set({}), Set({1}), Set({0})});
  struct Case {
    const char* name;
    GoBitSetArray writtenOnward;
    SmallBitSet observable;
    std::vector<SmallBitSet> expected;
  };
  const Case cases[] = {
      // Forward the address flows from 2 into 3 but not into the boundary block 1; backward it
      // flows from 2 into 1 (through the edge 1 -> 2) and into 2 itself around the loop.
      {"an address taken in the middle", written, Set({}), {Set({0}), Set({0}), Set({0})}},
      {"the onward writes stop the forward flow", Sets({Set({}), Set({0}), Set({})}), Set({}),
       {Set({0}), Set({0}), Set({})}},
      // The observable set enters at both ends and, nothing writing it, flows everywhere.
      {"observable variables", Sets({Set({}), Set({}), Set({})}), Set({1}),
       {Set({0, 1}), Set({0, 1}), Set({0, 1})}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const GoBitSetArray reach = GoIndirectReach(graph, taken, written, c.writtenOnward, c.observable);
    for (size_t block = 1; block <= c.expected.size(); ++block)
      EXPECT_EQ(Text(reach[block]), Text(c.expected[block - 1])) << "block " << block;
  }
}

TEST(SetEquations, AccessCertainty) {
  // A diamond 1 -> {2, 3} -> 4, and a chain 1 -> 2 -> 3.
  const GoFlowGraph diamond = Graph(4, {{1, 2}, {1, 3}, {2, 4}, {3, 4}});
  const GoFlowGraph chain = Graph(3, {{1, 2}, {2, 3}});
  const GoBitSetArray none4 = Sets({Set({}), Set({}), Set({}), Set({})});
  const GoBitSetArray none3 = Sets({Set({}), Set({}), Set({})});
  struct Case {
    const char* name;
    const GoFlowGraph& graph;
    GoBitSetArray groups, uncovered, clobbered, stored;
    size_t block;
    SmallBitSet expected;
  };
  const Case cases[] = {
      {"both arms access it", diamond, Sets({Set({}), Set({0}), Set({0}), Set({})}),
       Sets({Set({}), Set({0}), Set({0}), Set({})}), none4, none4, 1, Set({0})},
      {"one arm does not", diamond, Sets({Set({}), Set({0}), Set({}), Set({})}),
       Sets({Set({}), Set({0}), Set({}), Set({})}), none4, none4, 1, Set({})},
      {"accessed above and carried down", chain, Sets({Set({0}), Set({}), Set({})}), none3, none3, none3, 2,
       Set({0})},
      {"a clobber in between stops the carry", chain, Sets({Set({0}), Set({}), Set({})}), none3,
       Sets({Set({}), Set({0}), Set({})}), none3, 2, Set({})},
      {"a store below before the access hides it", chain, Sets({Set({}), Set({}), Set({0})}),
       Sets({Set({}), Set({}), Set({0})}), none3, Sets({Set({}), Set({0}), Set({})}), 1, Set({})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const GoBitSetArray certain =
        GoAccessCertainty(c.graph, {c.groups, c.uncovered, c.clobbered, c.stored}, kEquationVariables);
    EXPECT_EQ(Text(certain[c.block]), Text(c.expected));
  }
}

class FlowGraphOfBlocks : public FlowFixture {};

TEST_F(FlowGraphOfBlocks, TakesTheListOrderAndTheEdgesOfTheJumps) {
  GoCtrlFlow& flow = Build(std::string("enter\njumpt L3 ") + kLoadOfV1 +
                           "\njump L2\nlabel L2\njump L4\nlabel L3\nlabel L4\nleave 2\n");
  const GoFlowGraph graph = GoFlowGraph::OfBlocks(flow.FirstBlock(), function.Blocks().NumberCount());
  std::vector<int32_t> order;
  for (const GoBasicBlock* block = flow.FirstBlock(); block; block = block->NextBlock())
    order.push_back(block->Number());
  ASSERT_EQ(graph.Order(), order);
  // Blocks 1-5: the entry branching to 2 and 3, both joining at 4, which leaves to the exit 5.
  const std::vector<std::vector<int32_t>> predecessors{{}, {}, {1}, {1}, {2, 3}, {4}};
  const std::vector<std::vector<int32_t>> successors{{}, {2, 3}, {4}, {4}, {5}, {}};
  ASSERT_EQ(order, (std::vector<int32_t>{1, 2, 3, 4, 5})) << Blocks();
  for (int32_t block : order) {
    EXPECT_EQ(std::vector<int32_t>(graph.Predecessors(block).begin(), graph.Predecessors(block).end()),
              predecessors[block]) << "block " << block;
    EXPECT_EQ(std::vector<int32_t>(graph.Successors(block).begin(), graph.Successors(block).end()),
              successors[block]) << "block " << block;
  }
}

}  // namespace
