// The orders and trees over blocks against their definitions, on random graphs of up to 60
// blocks with unreachable parts, endless loops, irreducible cycles, self loops and several back
// edges into one header; the merge sets; and the stops of the tree builders.
#include "compiler_core/optimizer/blocktrees/GoBlockTree.h"
#include "compiler_core/optimizer/blocktrees/GoDominators.h"
#include "compiler_core/optimizer/blocktrees/GoMergeTable.h"
#include "compiler_core/optimizer/blocktrees/GoTreeAncestors.h"
#include "compiler_core/optimizer/ir/GoBlockFlow.h"
#include "tests/compiler_core/optimizer/controlflow/FlowFixture.h"
#include "tests/support/ConsoleStop.h"

#include <gmock/gmock.h>

#include <map>
#include <random>
#include <set>
#include <sstream>
#include <vector>

namespace {

using BlockSet = std::set<int32_t>;

// The graph of the function's blocks by number.
struct Graph {
  std::map<int32_t, std::vector<int32_t>> successors;
  std::map<int32_t, std::vector<int32_t>> predecessors;
  int32_t entry = 0;
  int32_t exit = 0;

  explicit Graph(const GoCtrlFlow& flow) : entry(flow.FirstBlock()->Number()), exit(flow.ExitBlock()->Number()) {
    for (const GoBasicBlock* block = flow.FirstBlock(); block; block = block->NextBlock()) {
      successors[block->Number()];
      predecessors[block->Number()];
      for (auto it = GoSuccessorIterator::Begin(block, false); GoBasicBlock* next = it.Current(); it.Next()) {
        successors[block->Number()].push_back(next->Number());
        predecessors[next->Number()].push_back(block->Number());
      }
    }
  }
  BlockSet Reached(int32_t from, bool forward, int32_t avoiding = -1) const {
    BlockSet seen;
    std::vector<int32_t> work{from};
    while (!work.empty()) {
      const int32_t block = work.back();
      work.pop_back();
      if (block == avoiding || !seen.insert(block).second) continue;
      for (int32_t next : (forward ? successors : predecessors).at(block)) work.push_back(next);
    }
    return seen;
  }
  // The (post-)dominators of every block of `universe` by the set equations.
  std::map<int32_t, BlockSet> Dominators(const BlockSet& universe, int32_t root, bool forward) const {
    std::map<int32_t, BlockSet> sets;
    for (int32_t block : universe) sets[block] = block == root ? BlockSet{root} : universe;
    for (bool changed = true; changed;) {
      changed = false;
      for (int32_t block : universe) {
        if (block == root) continue;
        BlockSet meet = universe;
        for (int32_t other : (forward ? predecessors : successors).at(block)) {
          if (!universe.count(other)) continue;
          BlockSet both;
          for (int32_t b : meet)
            if (sets[other].count(b)) both.insert(b);
          meet = both;
        }
        meet.insert(block);
        if (meet != sets[block]) sets[block] = meet, changed = true;
      }
    }
    return sets;
  }
};

// The immediate dominator: the dominator whose own dominators are all the others.
int32_t Immediate(const std::map<int32_t, BlockSet>& sets, int32_t block) {
  for (int32_t candidate : sets.at(block))
    if (candidate != block && sets.at(candidate).size() + 1 == sets.at(block).size()) return candidate;
  return 0;
}

int32_t ParentBlock(const BlockTree* node) { return node && node->Parent() ? node->Parent()->Block()->Number() : 0; }

// A random function: the entry and numbered blocks, each closing with a jump, a two-way
// branch, a switch or a leave to the exit.
std::string RandomFunction(std::mt19937& random, int32_t blocks) {
  std::ostringstream text;
  auto pick = [&] { return "L" + std::to_string(2 + random() % (blocks - 1)); };
  const char* load = "(load int var=v1 off=0 (varaddr int* v1))";
  for (int32_t i = 1; i <= blocks; ++i) {
    text << (i == 1 ? "enter\n" : "label L" + std::to_string(i) + "\n");
    switch (random() % 6) {
    case 0: text << "leave 2\n"; break;
    case 1:
    case 2: text << "jump " << pick() << '\n'; break;
    case 3:
    case 4: text << "jumpt " << pick() << ' ' << load << "\njump " << pick() << '\n'; break;
    default:
      text << "switch " << pick() << ' ' << load << " case 1 " << pick() << " case 2 " << pick() << '\n';
      break;
    }
  }
  return text.str();
}

class BlockTrees : public FlowFixture {};

TEST_F(BlockTrees, OrdersAndTreesMeetTheirDefinitionsOnRandomGraphs) {
  std::mt19937 random(103);
  for (int32_t round = 0; round < 10000; ++round) {
    Reset();
    const std::string text = RandomFunction(random, 2 + static_cast<int32_t>(random() % 59));
    SCOPED_TRACE(text);
    GoCtrlFlow& flow = Build(text);
    Graph before(flow);
    const BlockSet reachable = before.Reached(before.entry, true);
    flow.RemoveUnreachable(function);
    flow.BuildTrees();
    Graph graph(flow);
    // Unreachable blocks went, the exit stays.
    BlockSet kept;
    for (const auto& [block, next] : graph.successors) kept.insert(block);
    BlockSet expected = reachable;
    expected.insert(graph.exit);
    ASSERT_EQ(kept, expected);

    // The forward order holds every block, the exit last; the backward order the exit first.
    std::vector<int32_t> forward, backward;
    for (const GoBasicBlock* b = flow.FirstBlock(); b; b = b->ForwardNext()) forward.push_back(b->Number());
    for (const GoBasicBlock* b = flow.ExitBlock(); b; b = b->BackwardNext()) backward.push_back(b->Number());
    ASSERT_EQ(BlockSet(forward.begin(), forward.end()), kept);
    ASSERT_EQ(forward.size(), kept.size());
    EXPECT_EQ(forward.back(), graph.exit);
    ASSERT_EQ(BlockSet(backward.begin(), backward.end()), kept);
    EXPECT_EQ(backward.front(), graph.exit);
    EXPECT_EQ(backward.back(), graph.entry);

    const BlockSet fromEntry = graph.Reached(graph.entry, true);
    const auto dominators = graph.Dominators(fromEntry, graph.entry, true);
    for (int32_t block : fromEntry)
      EXPECT_EQ(ParentBlock(GoDominatorNode(flow.Block(block))), Immediate(dominators, block)) << "idom " << block;

    const BlockSet toExit = graph.Reached(graph.exit, false);
    const auto postDominators = graph.Dominators(toExit, graph.exit, false);
    for (int32_t block : kept) {
      const GoBasicBlock* b = flow.Block(block);
      if (block == graph.exit) continue;
      if (toExit.count(block)) {
        EXPECT_EQ(ParentBlock(GoPostDominatorNode(b)), Immediate(postDominators, block)) << "ipdom " << block;
        EXPECT_FALSE(b->NoExitPath()) << block;
      } else {
        EXPECT_EQ(ParentBlock(GoPostDominatorNode(b)), graph.exit) << "no exit path " << block;
        EXPECT_TRUE(b->NoExitPath()) << block;
      }
    }

    // Natural loops: a back edge goes to a block that dominates its source; the loop of a header
    // holds what reaches the back edges without passing the header.
    std::map<int32_t, BlockSet> natural;
    for (int32_t source : fromEntry)
      for (int32_t header : graph.successors.at(source))
        if (dominators.at(source).count(header)) {
          BlockSet body = graph.Reached(source, false, header);
          body.insert(header);
          natural[header].insert(body.begin(), body.end());
        }
    std::map<int32_t, BlockSet> found;
    std::vector<const GoLoop*> work{flow.LoopTree()};
    int32_t rootLoops = 0;
    while (!work.empty()) {
      const GoLoop* loop = work.back();
      work.pop_back();
      if (!loop->Parent()) ++rootLoops;
      // Every block of the loop or of an inner one, and the body list exactly its own blocks.
      BlockSet all;
      std::vector<const GoLoop*> inner{loop};
      while (!inner.empty()) {
        const GoLoop* each = inner.back();
        inner.pop_back();
        for (const GoBasicBlock* b = each->Header(); b; b = b->LoopNext()) {
          EXPECT_EQ(b->Loop(), each);
          all.insert(b->Number());
        }
        for (const GoLoop* child = each->FirstChild(); child; child = child->NextSibling()) {
          EXPECT_TRUE(GoTreeNode::IsAncestorOf(each, child));
          inner.push_back(child);
        }
      }
      if (loop->Parent()) found[loop->Header()->Number()] = all;
      for (const GoLoop* child = loop->FirstChild(); child; child = child->NextSibling()) work.push_back(child);
    }
    EXPECT_EQ(rootLoops, 1);
    EXPECT_EQ(found, natural);
  }
}

TEST_F(BlockTrees, TheFirstBlocksMergeSetIsEmptyAndEveryMergeIsADefinitionMeeting) {
  std::mt19937 random(1003);
  for (int32_t round = 0; round < 2000; ++round) {
    Reset();
    const std::string text = RandomFunction(random, 2 + static_cast<int32_t>(random() % 30));
    SCOPED_TRACE(text);
    GoCtrlFlow& flow = Build(text);
    flow.RemoveUnreachable(function);
    flow.BuildTrees();
    Graph graph(flow);
    const int32_t count = flow.NextBlockNumber();
    std::vector<SmallBitSet> writes(static_cast<size_t>(count));
    for (const auto& [block, next] : graph.successors)
      for (uint32_t v = 0; v < 3; ++v)
        if (random() % 4 == 0) writes[static_cast<size_t>(block)].Insert(v);
    const std::vector<SmallBitSet> merges = GoMergeSets(flow.DominatorTree(), writes, count);
    EXPECT_TRUE(merges[static_cast<size_t>(graph.entry)].Empty());
    // By the dominance frontiers: a variable written in a block meets another definition
    // wherever the block's dominance ends, and again wherever that merge's dominance ends.
    const BlockSet fromEntry = graph.Reached(graph.entry, true);
    const auto dominators = graph.Dominators(fromEntry, graph.entry, true);
    auto strictlyDominates = [&](int32_t a, int32_t b) { return a != b && dominators.at(b).count(a); };
    for (uint32_t v = 0; v < 3; ++v) {
      BlockSet merged, work;
      for (int32_t block : fromEntry)
        if (writes[static_cast<size_t>(block)].Contains(v)) work.insert(block);
      while (!work.empty()) {
        const int32_t block = *work.begin();
        work.erase(work.begin());
        for (int32_t join : fromEntry) {
          if (graph.predecessors.at(join).size() < 2 || strictlyDominates(block, join)) continue;
          bool frontier = false;
          for (int32_t from : graph.predecessors.at(join))
            frontier |= fromEntry.count(from) && dominators.at(from).count(block);
          if (frontier && merged.insert(join).second) work.insert(join);
        }
      }
      for (int32_t block : merged)
        EXPECT_TRUE(merges[static_cast<size_t>(block)].Contains(v)) << "variable " << v << " at " << block;
      for (int32_t block : fromEntry)
        EXPECT_TRUE(!merges[static_cast<size_t>(block)].Contains(v) || merged.count(block)) << v << " at " << block;
    }
  }
}

TEST_F(BlockTrees, TheCommonAncestorClimbsFromTheLaterNode) {
  BlockTree root(nullptr, 0), other(nullptr, 5);
  auto* a = new BlockTree(nullptr, -1);
  auto* b = new BlockTree(nullptr, -2);
  auto* c = new BlockTree(nullptr, -3);
  a->AttachToParent(&root);
  b->AttachToParent(a);
  c->AttachToParent(&root);
  for (BlockTree* node : {a, c}) node->InsertChild();
  b->InsertChild();
  EXPECT_EQ(BlockTree::CommonAncestor(b, c), &root);
  EXPECT_EQ(BlockTree::CommonAncestor(b, a), a);
  EXPECT_EQ(BlockTree::CommonAncestor(c, c), c);
  EXPECT_EQ(BlockTree::CommonAncestor(b, &other), nullptr);
}

// Random trees of 400 nodes, mostly long chains so that depths reach the hundreds, and a
// second tree beside: the jumping answer is the climbing one for every pair, asked in an
// order that makes later nodes find their ancestors' tables half built.
TEST_F(BlockTrees, CommonAncestorsByJumpsMeetTheClimbingAnswer) {
  for (uint32_t seed = 1; seed <= 4; ++seed) {
    std::mt19937 random(seed);
    constexpr int32_t kNodes = 400;
    BlockTree root(nullptr, 0), other(nullptr, 1);
    std::vector<BlockTree*> nodes{&root};
    for (int32_t order = -1; -order < kNodes; --order) {
      // Three times in four the newest node is the parent: chains hundreds deep.
      const size_t last = nodes.size() - 1;
      const size_t parent = random() % 4 ? last : static_cast<size_t>(random() % nodes.size());
      auto* node = new BlockTree(nullptr, order);
      node->AttachToParent(nodes[parent]);
      node->InsertChild();
      nodes.push_back(node);
    }
    auto* stranger = new BlockTree(nullptr, -1);
    stranger->AttachToParent(&other);
    stranger->InsertChild();
    GoTreeAncestors ancestors;
    for (size_t i = nodes.size(); i-- > 0;)
      for (size_t j = 0; j < nodes.size(); j += 1 + static_cast<size_t>(random() % 3))
        ASSERT_EQ(ancestors.Common(nodes[i], nodes[j]), BlockTree::CommonAncestor(nodes[i], nodes[j]))
            << "seed " << seed << ", nodes " << i << " and " << j;
    EXPECT_EQ(ancestors.Common(nodes.back(), stranger), nullptr);
    EXPECT_EQ(ancestors.Common(&other, nodes[1]), nullptr);
    EXPECT_EQ(ancestors.Common(stranger, &other), &other);
    EXPECT_EQ(ancestors.Common(nullptr, &root), nullptr);
  }
}

TEST_F(BlockTrees, MissingRootsAndNodesLinkedTwiceStop) {
  EXPECT_THAT(StopReport([] { GoBuildDominatorTree(nullptr); }), testing::HasSubstr("initial can't be zero"));
  EXPECT_THAT(StopReport([] { GoBuildPostDominatorTree(nullptr); }), testing::HasSubstr("final can't be zero"));
  BlockTree root(nullptr, 0);
  auto* first = new BlockTree(nullptr, -1);
  auto* second = new BlockTree(nullptr, -2);
  first->AttachToParent(&root);
  second->AttachToParent(&root);
  first->InsertChild();
  second->InsertChild();
  // The node inserted first now has a sibling after it.
  EXPECT_THAT(StopReport([&] { second->AttachToParent(&root); }),
              testing::HasSubstr("[BlockTree::attach_to_parent]: Already inserted"));
  EXPECT_THAT(StopReport([&] { second->InsertChild(); }),
              testing::HasSubstr("[BlockTree::insert child]: Already inserted"));
}

}  // namespace
