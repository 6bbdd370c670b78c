// Chains kept through random edits equal chains built afresh: generated T8 functions at
// complexity 3 take instructions inserted, replaced and removed through their blocks, and
// flow optimisation and unreachable-block removal change blocks and arcs; after every step the
// chains, phis, reaching chains and dead-code marks equal a new build of the same code, and
// the phis of each resource stand exactly on the iterated frontier of its definitions.
#include "compiler_core/lowlevel/ect/tracker/EctFlowOptimize.h"
#include "tests/compiler_core/lowlevel/T8Interpreter.h"
#include "tests/compiler_core/lowlevel/ect/tracker/ChainFixture.h"
#include "tests/compiler_core/lowlevel/ect/tracker/ChainPicture.h"
#include "tools/llscript/t8/T8Ect.h"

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
};

TEST_F(EctDUChainOracleTest, ChainsKeptThroughEditsEqualAFreshBuild) {
  static const char* const kInserted[] = {"LD A, #3", "INC A",     "CP A, #1",  "SCF",  "ADD A, #200",
                                          "NOP",      "LD ?b0, A", "LD A, ?b0", "DEC A"};
  T8EctHandler rules;
  int steps = 0;
  for (int function = 0; function < 300; ++function) {
    std::mt19937 random(static_cast<unsigned>(function));
    const std::string prefix = "o" + std::to_string(function) + "_";
    EbkGraph& graph = Build(GenerateT8Function(random, prefix), prefix);
    {
      EctTracker tracker(graph, rules);
      T8EctFlowOptimize optimize(tracker);
      tracker.SetComplexity(3);
      for (int step = 0; step < 12; ++step) {
        std::vector<EctBlockNode*> nodes = Instructions(tracker);
        const std::string before = ChainPicture(tracker, true);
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
        const std::string kept = ChainPicture(tracker, true);
        ASSERT_EQ(ChainConsistency(tracker), "") << "function " << function << " step " << step << " " << what;
        ASSERT_EQ(PhiPlacement(tracker), "")
            << "function " << function << " step " << step << " " << what << "\nbefore:\n"
            << before << "after:\n"
            << kept;
        ASSERT_EQ(kept, FreshChainPicture(tracker, true)) << "function " << function << " step " << step << " " << what;
      }
    }
    handler->Teardown();
  }
  EXPECT_GT(steps, 2000);
}

}  // namespace
