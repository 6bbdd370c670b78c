// Chains kept through random edits equal chains built afresh: generated T8 functions at
// complexity 3 take instructions inserted, replaced and removed through their blocks, and
// flow optimisation and unreachable-block removal change blocks and arcs; after every step the
// chains, phis and reaching chains equal a new build of the same code, what the kept marks
// take for dead is dead there too, and the phis of each resource stand exactly on the iterated
// frontier of its definitions.
#include "compiler_core/lowlevel/ect/tracker/EctFlowOptimize.h"
#include "tests/compiler_core/lowlevel/T8Interpreter.h"
#include "tests/compiler_core/lowlevel/ect/tracker/ChainFixture.h"
#include "tests/compiler_core/lowlevel/ect/tracker/ChainPicture.h"
#include "tools/llscript/t8/T8Ect.h"

#include <cstdlib>
#include <fstream>

namespace {

class EctDUChainOracleTest : public T8RunFixture {
protected:
  // The instruction nodes of reachable blocks, in layout order.
  static std::vector<EctBlockNode*> Instructions(EctTracker& tracker) {
    std::vector<EctBlockNode*> nodes;
    for (EctBasicBlock* block = tracker.FlowGraph().FirstInLayout(); block; block = block->NextInLayout())
      if (!tracker.IsUnreachable(*block))
        for (EctBlockNode* node = block->First(); node; node = node->Next())
          if (node->IsInstruction()) nodes.push_back(node);
    return nodes;
  }

  // Phi blocks equal the iterated frontier of the blocks that define the resource.
  static std::string PhiPlacement(EctTracker& tracker) {
    EctDUChainAnalyzer& chains = *tracker.DataFlow()->Chains();
    std::string faults;
    for (uint32_t r = 0; r < chains.ResourceCount(); ++r) {
      SmallBitSet phis = chains.PhiBlocks(r);
      phis.Subtract(tracker.Analyzer().UnreachableSet());
      const SmallBitSet frontier = tracker.Analyzer().IteratedFrontier(chains.DefinitionBlocks(r));
      if (!(phis == frontier)) {
        faults += "resource " + std::to_string(r) + ":";
        for (uint32_t member : phis) faults += " " + std::to_string(member);
        faults += " /";
        for (uint32_t member : frontier) faults += " " + std::to_string(member);
        faults += " defs";
        for (uint32_t member : chains.DefinitionBlocks(r)) faults += " " + std::to_string(member);
        faults += "; ";
      }
    }
    return faults;
  }

  // One line for tests/compiler_core/lowlevel/ect/tracker/check_dominance.py, which checks
  // the phi blocks against networkx's dominance frontiers: the entry, the arcs between
  // reachable blocks, and per resource its definition blocks and phi blocks.
  static void Dump(EctTracker& tracker, std::ostream& out) {
    EctDUChainAnalyzer& chains = *tracker.DataFlow()->Chains();
    const EctFlowGraph& flow = tracker.FlowGraph();
    auto list = [](const SmallBitSet& set) {
      std::string text;
      for (uint32_t member : set) text += (text.empty() ? "" : ",") + std::to_string(member);
      return "[" + text + "]";
    };
    out << "{\"entry\":" << flow.Entry()->Number() << ",\"arcs\":[";
    const char* separator = "";
    for (const EctBasicBlock* block = flow.FirstInLayout(); block; block = block->NextInLayout())
      if (!tracker.IsUnreachable(*block))
        for (uint32_t to : flow.Successors(*block)) {
          out << separator << "[" << block->Number() << "," << to << "]";
          separator = ",";
        }
    out << "],\"resources\":[";
    for (uint32_t r = 0; r < chains.ResourceCount(); ++r) {
      SmallBitSet phis = chains.PhiBlocks(r);
      phis.Subtract(tracker.Analyzer().UnreachableSet());
      out << (r ? "," : "") << "{\"defs\":" << list(chains.DefinitionBlocks(r)) << ",\"phis\":" << list(phis) << "}";
    }
    out << "]}\n";
  }
};

TEST_F(EctDUChainOracleTest, ChainsKeptThroughEditsEqualAFreshBuild) {
  static const char* const kInserted[] = {"LD A, #3", "INC A",     "CP A, #1",  "SCF",  "ADD A, #200",
                                          "NOP",      "LD ?b0, A", "LD A, ?b0", "DEC A"};
  T8EctHandler rules;
  int steps = 0;
  // KV_CHAIN_ORACLE_FUNCTIONS asks for a longer run (40,000 functions pass); with
  // KV_CHAIN_ORACLE_DUMP every step's flow and phis go to that file for the networkx check.
  const char* asked = std::getenv("KV_CHAIN_ORACLE_FUNCTIONS");
  const char* dumpPath = std::getenv("KV_CHAIN_ORACLE_DUMP");
  std::ofstream dump;
  if (dumpPath) dump.open(dumpPath);
  const int functions = asked ? std::atoi(asked) : 300;
  for (int function = 0; function < functions; ++function) {
    std::mt19937 random(static_cast<unsigned>(function));
    const std::string prefix = "o" + std::to_string(function) + "_";
    EbkGraph& graph = Build(GenerateT8Function(random, prefix), prefix);
    {
      EctTracker tracker(graph, rules);
      T8EctFlowOptimize optimize(tracker);
      tracker.SetComplexity(3);
      for (int step = 0; step < 12; ++step) {
        std::vector<EctBlockNode*> nodes = Instructions(tracker);
        const std::string before = ChainPicture(tracker, false);
        const unsigned choice = random() % 6;
        std::string what;
        if (choice == 0) {
          what = "flow";
          tracker.RemoveUnreachableBlocks();
          optimize.Run(EctFlowOptimize::kAll);
        } else if (choice == 1) {
          what = "dead code";
          tracker.RemoveDeadCode();
        } else if (nodes.empty()) {
          continue;
        } else {
          EctBlockNode* node = nodes[random() % nodes.size()];
          const bool plain = !node->EndsBlock();
          const char* text = kInserted[random() % 9];
          if (choice == 2) {
            what = std::string("insert ") + text;
            node->Block()->InsertInstruction(node, T8Parse(text));
          } else if (choice == 3 && plain) {
            what = std::string("replace by ") + text;
            node->Block()->ReplaceInstruction(node, T8Parse(text));
          } else if (plain) {
            what = "remove";
            node->Block()->Remove(node);
          } else {
            continue;
          }
        }
        ++steps;
        const std::string where = "function " + std::to_string(function) + " step " + std::to_string(step) + " " + what;
        const std::string kept = ChainPicture(tracker, false);
        ASSERT_EQ(ChainConsistency(tracker), "") << where;
        ASSERT_EQ(PhiPlacement(tracker), "") << where << "\nbefore:\n" << before << "after:\n" << kept;
        const std::set<std::string> keptDead = DeadMarks(tracker);
        if (dump.is_open()) Dump(tracker, dump);
        ASSERT_EQ(kept, FreshChainPicture(tracker, false)) << where;
        // Liveness kept through changes may hold on to a dead cycle that a fresh marking lets go;
        // it never takes for dead what is live.
        const std::set<std::string> freshDead = DeadMarks(tracker);
        for (const std::string& mark : keptDead) ASSERT_TRUE(freshDead.count(mark)) << where << ": " << mark;
      }
    }
    handler->Teardown();
  }
  EXPECT_GT(steps, functions * 6);
}

}  // namespace
