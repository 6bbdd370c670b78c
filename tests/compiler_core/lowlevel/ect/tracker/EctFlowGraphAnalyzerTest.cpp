// The analyzer's reachability, dominators, frontiers and loops on T8 functions, and the
// results it keeps through random changes against a fresh computation by other means.
#include "tests/compiler_core/lowlevel/ect/tracker/TrackerFixture.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <set>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

// Small functions with known shapes check single answers, and UpdateFlow and SplitBlock change the
// graph under a live analyzer to see that its results follow. The random test does this at length
// and compares with slow reference computations: Reachable feeds DominatorSets, and both feed
// NaturalLoops, so they must be called in that order. These helpers read only the arcs of the flow
// graph and never ask the analyzer, so an error in it cannot hide in the expected values.
class EctFlowGraphAnalyzerTest : public TrackerFixture {
protected:
  // The label must still have a block, since the lookup gives null once the block is removed and
  // the result is dereferenced.
  EctBasicBlock& At(const std::string& label) { return *tracker_->FlowGraph().LabelBlock(Named(label)); }

  // Names keep the order in which the set yields its members, and the ElementsAre checks depend on
  // it.
  std::vector<std::string> Names(const SmallBitSet& set) {
    std::vector<std::string> names;
    EctForEachMember(set, [&](uint32_t member) { names.push_back(Name(*tracker_->FlowGraph().Block(member))); });
    return names;
  }

  SmallBitSet One(const EctBasicBlock& block) {
    SmallBitSet set;
    set.Insert(block.Number());
    return set;
  }
};

// Keeps block numbers in the order they are reported, which the test compares as well as the
// members.
class Cut final : public EctFlowGraphAnalyzer::Callback {
public:
  using Callback::Callback;
  void BlockUnreachable(EctBasicBlock& block) override { blocks.push_back(block.Number()); }
  std::vector<uint32_t> blocks;
};

TEST_F(EctFlowGraphAnalyzerTest, FrontiersOfADiamond) {
  // A branches to B and C, which meet again at D. B dominates itself but not D, so D is on its
  // frontier. A dominates all the blocks and has none.
  Track(Function({"A:", "TNZ A", "JREQ C", "B:", "INC A", "JRA D", "C:", "DEC A", "D:", "RET"}));
  EctFlowGraphAnalyzer& analyzer = tracker_->Analyzer();
  EXPECT_THAT(Names(analyzer.Frontier(At("B"))), ElementsAre("D"));
  EXPECT_THAT(Names(analyzer.Frontier(At("C"))), ElementsAre("D"));
  EXPECT_THAT(Names(analyzer.Frontier(At("A"))), IsEmpty());
  EXPECT_EQ(analyzer.ImmediateDominator(At("D")), &At("A"));
  EXPECT_TRUE(tracker_->Dominates(At("A"), At("C")));
  EXPECT_FALSE(tracker_->Dominates(At("B"), At("D")));
}

TEST_F(EctFlowGraphAnalyzerTest, LoopsTheirFrontiersAndDepths) {
  // H1 heads the outer loop, H2 the inner one; L2 and L1 are their latches.
  Track(Function({"INC A", "H1:", "DEC A", "H2:", "INC A", "L2:", "TNZ A", "JRNE H2", "L1:", "TNZ A", "JRNE H1",
                  "RET"}));
  EctFlowGraphAnalyzer& analyzer = tracker_->Analyzer();
  EXPECT_THAT(Names(analyzer.Frontier(At("L1"))), ElementsAre("H1"));
  EXPECT_THAT(Names(analyzer.Frontier(At("H1"))), ElementsAre("H1"));
  // L2 has only H2 on its frontier, but H2 also dominates L1, which jumps to H1. Repeating the
  // step from H2 therefore adds H1.
  EXPECT_THAT(Names(analyzer.IteratedFrontier(One(At("L2")))), ElementsAre("H1", "H2"));
  const EctLoopInfo* inner = tracker_->InnermostLoop(At("L2"));
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->header, &At("H2"));
  // The root record counts as level 1, so the outer loop is at 2 and the inner one at 3.
  EXPECT_EQ(inner->Depth(), 3u);
  EXPECT_EQ(tracker_->InnermostLoop(At("L1"))->Depth(), 2u);
  EXPECT_TRUE(tracker_->SameLoop(At("H2"), At("L2")));
  // H1 also encloses L2, but the question is about the innermost loop, and that differs.
  EXPECT_FALSE(tracker_->SameLoop(At("H1"), At("L2")));

  // A loop headed by the entry spans as many blocks as the outermost record, and is the
  // parent of the loops in it.
  tracker_.reset();
  Track(Function({"INC A", "H:", "DEC A", "JRNE H", "RET"}));
  EctFlowGraph& flow = tracker_->FlowGraph();
  // An arc from the exit back to the entry makes the entry a loop header. H is then at depth 3:
  // the root, the entry's loop and its own.
  flow.UpdateFlow(*flow.Exit(), One(*flow.Entry()), SmallBitSet());
  ASSERT_NE(tracker_->InnermostLoop(At("H")), nullptr);
  EXPECT_EQ(tracker_->InnermostLoop(At("H"))->Depth(), 3u);
  EXPECT_EQ(tracker_->InnermostLoop(At("H"))->parent->header, flow.Entry());

  tracker_.reset();
  // The branch only goes forward, so no arc leads back to a dominator and the root stays without
  // children.
  Track(Function({"TNZ A", "JREQ E", "INC A", "E:", "RET"}));
  EXPECT_THAT(tracker_->LoopRoot().children, IsEmpty());
  EXPECT_EQ(tracker_->InnermostLoop(At("E")), nullptr);
}

TEST_F(EctFlowGraphAnalyzerTest, ABlockReachedOnlyFromItselfIsUnreachable) {
  // S has predecessors, its own branch and the jump after it, so counting them would not show that
  // it is cut off. Only a walk from the entry does.
  Track(Function({"INC A", "RET", "S:", "DEC A", "JRNE S", "JRA S"}));
  EXPECT_TRUE(tracker_->IsUnreachable(At("S")));
  // Once a block is unreachable its arcs out are withdrawn, so it cannot count as a predecessor of
  // live code.
  EXPECT_TRUE(tracker_->FlowGraph().Successors(At("S")).Empty());
  EXPECT_TRUE(tracker_->RemoveUnreachableBlocks());
  EXPECT_EQ(tracker_->FlowGraph().LabelBlock(Named("S")), nullptr);
}

TEST_F(EctFlowGraphAnalyzerTest, CuttingTheOnlyArcIntoALoopReportsEveryBlockOfIt) {
  Track(Function({"TNZ A", "JREQ H", "RET", "H:", "DEC A", "B:", "JRNE H", "JRA H"}));
  EctFlowGraph& flow = tracker_->FlowGraph();
  // Must be registered before the arc is cut to hear of the blocks lost.
  Cut cut(tracker_->Analyzer());
  EctBasicBlock& entry = *flow.Entry();
  flow.UpdateFlow(entry, SmallBitSet(), One(At("H")));
  // H, B and the jump after B's branch.
  EXPECT_THAT(cut.blocks, ElementsAre(At("H").Number(), At("B").Number(), At("B").Number() + 1));
  EXPECT_TRUE(tracker_->IsUnreachable(At("B")));
  // An arc back into the region makes it reachable again, with its arcs out.
  flow.UpdateFlow(entry, One(At("H")), SmallBitSet());
  EXPECT_FALSE(tracker_->IsUnreachable(At("B")));
  // The arcs withdrawn when the region was cut off have to come back with it, or the loop would be
  // lost.
  EXPECT_TRUE(flow.Successors(At("B")).Contains(At("H").Number()));
  EXPECT_EQ(tracker_->Analyzer().ImmediateDominator(At("B")), &At("H"));
}

TEST_F(EctFlowGraphAnalyzerTest, SplittingADominatorMakesTheNewHalfTheDominator) {
  Track(Function({"TNZ A", "JREQ C", "INC A", "NOP", "JRA D", "C:", "DEC A", "D:", "RET"}));
  EctFlowGraph& flow = tracker_->FlowGraph();
  EctBasicBlock& entry = *flow.Entry();
  // The split starts at the last node, so the new half takes the branch and the entry keeps TNZ A.
  // Paths to C and D now divide in the half, which becomes their immediate dominator.
  EctBasicBlock& half = flow.SplitBlock(entry, *entry.Last());
  EXPECT_EQ(tracker_->Analyzer().ImmediateDominator(At("C")), &half);
  EXPECT_EQ(tracker_->Analyzer().ImmediateDominator(At("D")), &half);
  EXPECT_EQ(tracker_->Analyzer().ImmediateDominator(half), &entry);
  // The half still dominates C and D, so removing it would leave them without a parent in the
  // tree.
  EXPECT_THAT(StopReport([&] { tracker_->Analyzer().RemovingBasicBlock(half); }),
              HasSubstr(GraphFixture::At("EctFlowGraphAnalyzer::RemovingBasicBlock", "Removing dominator node with children")));
}

TEST_F(EctFlowGraphAnalyzerTest, TwentyThousandBlocksInAChainAreAnalysedAndTornDown) {
  // Each block loops on itself and falls into the next: a dominator tree 20,000 deep.
  std::vector<std::string> lines;
  for (int block = 0; block < 20000; ++block) {
    lines.push_back("B" + std::to_string(block) + ":");
    lines.push_back("DEC A");
    lines.push_back("JRNE B" + std::to_string(block));
  }
  lines.push_back("RET");
  Track(Function(lines));
  EctFlowGraphAnalyzer& analyzer = tracker_->Analyzer();
  EXPECT_EQ(analyzer.ImmediateDominator(At("B19999")), &At("B19998"));
  EXPECT_TRUE(tracker_->Dominates(At("B0"), At("B19999")));
  // The loops follow one another and none is nested, so all are direct children of the root.
  EXPECT_EQ(tracker_->LoopRoot().children.size(), 20000u);
  // B777 dominates the blocks after it, which leaves only the arc back to itself for its frontier.
  EXPECT_THAT(Names(analyzer.Frontier(At("B777"))), ElementsAre("B777"));
  EXPECT_FALSE(tracker_->RemoveUnreachableBlocks());
  tracker_.reset();
}

// Dominators by the textbook data flow over sets, independent of the analyzer's method:
// Dom(entry) = {entry}, Dom(b) = {b} + the intersection over b's reachable predecessors.
std::vector<std::set<uint32_t>> DominatorSets(const EctFlowGraph& flow, const std::set<uint32_t>& reachable) {
  // Indexed by block number, so there is a slot for each number, and those of unreachable or
  // removed blocks stay empty.
  std::vector<std::set<uint32_t>> dom(flow.BlockSlots());
  // Starts from the full set and only shrinks. Starting from empty sets would let a loop's back
  // arc wipe out dominators that really hold.
  for (uint32_t b : reachable) dom[b] = reachable;
  const uint32_t entry = flow.Entry()->Number();
  dom[entry] = {entry};
  for (bool changed = true; changed;) {
    changed = false;
    for (uint32_t b : reachable) {
      // The entry stays {entry} even when random arcs lead back to it.
      if (b == entry) continue;
      std::set<uint32_t> meet = reachable;
      EctForEachMember(flow.Predecessors(*flow.Block(b)), [&](uint32_t p) {
        // An unreachable predecessor has an empty set and would empty the intersection.
        if (!reachable.count(p)) return;
        std::set<uint32_t> both;
        for (uint32_t d : meet)
          if (dom[p].count(d)) both.insert(d);
        meet = both;
      });
      meet.insert(b);
      if (meet != dom[b]) {
        dom[b] = meet;
        changed = true;
      }
    }
  }
  return dom;
}

std::set<uint32_t> Reachable(const EctFlowGraph& flow) {
  std::set<uint32_t> seen{flow.Entry()->Number()};
  std::vector<uint32_t> work{flow.Entry()->Number()};
  while (!work.empty()) {
    const uint32_t b = work.back();
    work.pop_back();
    EctForEachMember(flow.Successors(*flow.Block(b)), [&](uint32_t s) {
      // A block is queued only when first seen, so the walk ends on loops too.
      if (seen.insert(s).second) work.push_back(s);
    });
  }
  return seen;
}

// The natural loop of each header: the header and every block that reaches one of its latches
// (predecessors the header dominates) without passing through it.
std::map<uint32_t, std::set<uint32_t>> NaturalLoops(const EctFlowGraph& flow, const std::set<uint32_t>& reachable,
                                                    const std::vector<std::set<uint32_t>>& dom) {
  std::map<uint32_t, std::set<uint32_t>> loops;
  for (uint32_t h : reachable)
    EctForEachMember(flow.Predecessors(*flow.Block(h)), [&](uint32_t latch) {
      // An arc closes a loop only if its target dominates its source. Other arcs into h are
      // ordinary entries.
      if (!reachable.count(latch) || !dom[latch].count(h)) return;
      // Latches of the same header add to one body, so two arcs back to h still make one loop.
      std::set<uint32_t>& body = loops[h];
      // The header goes in before the walk backwards, which therefore stops at it. For a block
      // that loops on itself the latch is already present and the body is just {h}.
      body.insert(h);
      std::vector<uint32_t> work;
      if (body.insert(latch).second) work.push_back(latch);
      while (!work.empty()) {
        const uint32_t b = work.back();
        work.pop_back();
        EctForEachMember(flow.Predecessors(*flow.Block(b)), [&](uint32_t p) {
          if (reachable.count(p) && body.insert(p).second) work.push_back(p);
        });
      }
    });
  return loops;
}

// One line of the step for check_dominance.py: the entry, the arcs between reachable blocks and
// the analyzer's immediate dominators and frontiers.
void DumpDominance(EctFlowGraph& flow, EctFlowGraphAnalyzer& analyzer, const std::set<uint32_t>& reachable,
                   std::ostream& out) {
  out << "{\"entry\":" << flow.Entry()->Number() << ",\"arcs\":[";
  const char* separator = "";
  for (uint32_t b : reachable)
    EctForEachMember(flow.Successors(*flow.Block(b)), [&](uint32_t to) {
      out << separator << "[" << b << "," << to << "]";
      separator = ",";
    });
  out << "],\"idom\":{";
  separator = "";
  // The entry has no immediate dominator and so gets no key here, while the frontiers list it like
  // the other reachable blocks, even when the list is empty.
  for (uint32_t b : reachable)
    if (EctBasicBlock* idom = analyzer.ImmediateDominator(*flow.Block(b))) {
      out << separator << "\"" << b << "\":" << idom->Number();
      separator = ",";
    }
  out << "},\"frontiers\":{";
  separator = "";
  for (uint32_t b : reachable) {
    out << separator << "\"" << b << "\":[";
    const char* comma = "";
    EctForEachMember(analyzer.Frontier(*flow.Block(b)), [&](uint32_t m) {
      out << comma << m;
      comma = ",";
    });
    out << "]";
    separator = ",";
  }
  out << "}}\n";
}

// Random functions of blocks that end in a jump, a conditional branch, a return or nothing.
std::vector<std::string> RandomFunction(std::mt19937& random, int blocks) {
  std::vector<std::string> lines;
  auto label = [&](int n) { return "B" + std::to_string(n); };
  for (int n = 0; n < blocks; ++n) {
    lines.push_back(label(n) + ":");
    lines.push_back("INC A");
    // Any block can be the target, the current one and earlier ones included, which is where loops
    // and unreachable stretches come from.
    const int target = int(random() % blocks);
    switch (random() % 4) {
      case 0: lines.push_back("JRA " + label(target)); break;
      case 1: lines.push_back("JRNE " + label(target)); break;
      case 2: lines.push_back("RET"); break;
      // No ending at all: the block falls into the next one.
      default: break;
    }
  }
  // Gives the last block somewhere to fall to when it ends in nothing or in a conditional branch.
  lines.push_back("RET");
  return lines;
}

TEST_F(EctFlowGraphAnalyzerTest, ResultsAfterRandomChangesEqualAFreshComputation) {
  // With KV_DOMINANCE_DUMP every step goes to that file for the networkx check of
  // check_dominance.py.
  std::ofstream dump;
  if (const char* path = std::getenv("KV_DOMINANCE_DUMP")) dump.open(path);
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    // Seeding from the traced number lets a failing function and its changes be reproduced
    // exactly.
    std::mt19937 random(seed);
    tracker_.reset();
    // Between 4 and 15 blocks, small enough for the slow reference computations to run after each
    // step.
    Track(Function(RandomFunction(random, 4 + int(random() % 12))));
    EctFlowGraph& flow = tracker_->FlowGraph();
    EctFlowGraphAnalyzer& analyzer = tracker_->Analyzer();
    for (int step = 0; step < 12; ++step) {
      std::vector<EctBasicBlock*> live;
      // Changes start from and lead to reachable blocks only. A later step can still cut some off,
      // and they then drop out of this list.
      for (EctBasicBlock* block = flow.FirstInLayout(); block; block = block->NextInLayout())
        if (!analyzer.IsUnreachable(*block)) live.push_back(block);
      EctBasicBlock& from = *live[random() % live.size()];
      EctBasicBlock& to = *live[random() % live.size()];
      switch (random() % 4) {
        case 0: flow.UpdateFlow(from, One(to), SmallBitSet()); break;
        case 1:
          // A block never loses its last successor this way. If to is not a successor, the request
          // names an arc that does not exist and the results must simply hold.
          if (flow.Successors(from).Count() > 1) flow.UpdateFlow(from, SmallBitSet(), One(to));
          break;
        case 2:
          // Splitting at the last node needs another node to stay in front, and the moved part
          // must not be a label.
          if (from.NodeCount() > 1 && !from.Last()->IsLabel()) flow.SplitBlock(from, *from.Last());
          break;
        default: {
          EctBasicBlock* next = from.NextInLayout();
          // Merging is tried only when the two blocks are each other's only successor and
          // predecessor and adjacent in layout. The exit is left alone.
          if (next && flow.Successors(from).Count() == 1 && flow.Successors(from).Contains(next->Number()) &&
              flow.Predecessors(*next).Count() == 1 && next != flow.Exit())
            flow.MergeBlocks(from, *next);
        }
      }
      // Worked out anew from the arcs after each step, so an error in an incremental update is
      // caught at the step that caused it.
      const std::set<uint32_t> reachable = Reachable(flow);
      const std::vector<std::set<uint32_t>> dom = DominatorSets(flow, reachable);
      for (uint32_t b = 0; b < flow.BlockSlots(); ++b) {
        EctBasicBlock* block = flow.Block(b);
        if (!block) continue;
        ASSERT_EQ(analyzer.IsUnreachable(*block), !reachable.count(b)) << "block " << b << " step " << step;
        if (!reachable.count(b)) continue;
        // The immediate dominator is the strict dominator that all others dominate.
        uint32_t idom = SmallBitSet::kNoMember;
        for (uint32_t d : dom[b])
          if (d != b && dom[d].size() == dom[b].size() - 1) idom = d;
        EctBasicBlock* got = analyzer.ImmediateDominator(*block);
        ASSERT_EQ(got ? got->Number() : SmallBitSet::kNoMember, idom) << "block " << b << " step " << step;
        // The frontier: blocks with a predecessor b dominates that b does not strictly dominate.
        std::set<uint32_t> frontier;
        for (uint32_t y : reachable)
          EctForEachMember(flow.Predecessors(*flow.Block(y)), [&](uint32_t p) {
            // The test y != b lets a loop header be on its own frontier, since a block does not
            // strictly dominate itself.
            if (reachable.count(p) && dom[p].count(b) && !(dom[y].count(b) && y != b)) frontier.insert(y);
          });
        std::set<uint32_t> kept;
        EctForEachMember(analyzer.Frontier(*block), [&](uint32_t m) { kept.insert(m); });
        ASSERT_EQ(kept, frontier) << "block " << b << " step " << step;
      }
      if (dump.is_open()) DumpDominance(flow, analyzer, reachable, dump);
      // Loop nesting: the innermost natural loop holding a block, and one level per loop
      // around it (natural loops of two headers are nested or disjoint).
      const std::map<uint32_t, std::set<uint32_t>> loops = NaturalLoops(flow, reachable, dom);
      for (uint32_t b : reachable) {
        uint32_t innermost = SmallBitSet::kNoMember;
        // Starts at 1 because Depth() counts the root record, so a block outside all loops
        // compares equal to the 1 used for null.
        uint32_t depth = 1;
        for (const auto& [header, body] : loops)
          if (body.count(b)) {
            ++depth;
            // Of the nested loops around a block the one with the fewest blocks is the innermost.
            if (innermost == SmallBitSet::kNoMember || body.size() < loops.at(innermost).size()) innermost = header;
          }
        const EctLoopInfo* loop = analyzer.InnermostLoop(*flow.Block(b));
        ASSERT_EQ(loop ? loop->header->Number() : SmallBitSet::kNoMember, innermost) << "block " << b << " step " << step;
        ASSERT_EQ(loop ? loop->Depth() : 1u, depth) << "block " << b << " step " << step;
      }
    }
  }
}

}  // namespace
