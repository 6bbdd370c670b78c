// The tracker's printout for llscript.
#include "tools/llscript/LlEct.h"

#include "compiler_core/lowlevel/EbkGraph.h"
#include "compiler_core/lowlevel/ect/tracker/EctFlowGraph.h"
#include "compiler_core/lowlevel/ect/tracker/EctFlowGraphAnalyzer.h"
#include "compiler_core/lowlevel/ect/tracker/EctFlowOptimize.h"
#include "compiler_core/lowlevel/ect/tracker/EctTracker.h"
#include "tools/llscript/LlChains.h"
#include "tools/llscript/t8/T8Ect.h"
#include "tools/llscript/t8/T8Instr.h"

#include <chrono>
#include <ostream>
#include <sstream>
#include <string>

namespace {

// The rounds of the schedule before it counts as capped: a stop is still correct code.
constexpr int kRounds = 64;

// Members are block numbers. Each name brings its own leading space, so callers write none:
// members 1 and 3 give " B1 B3" for unlabelled blocks, and an empty set gives " -".
std::string Set(const EctFlowGraph& flow, const SmallBitSet& set) {
  std::string text;
  EctForEachMember(set, [&](uint32_t member) { text += " " + LlBlockName(*flow.Block(member)); });
  return text.empty() ? " -" : text;
}

// Prints the blocks in layout order. The first printout asks for the analyses; those after a
// schedule show just the blocks, their instructions and their arcs.
void PrintBlocks(EctTracker& tracker, bool analyses, std::ostream& out) {
  const EctFlowGraph& flow = tracker.FlowGraph();
  EctFlowGraphAnalyzer& analyzer = tracker.Analyzer();
  for (const EctBasicBlock* block = flow.FirstInLayout(); block; block = block->NextInLayout()) {
    out << "  " << LlBlockName(*block) << (block == flow.Entry() ? " entry" : "") << (block == flow.Exit() ? " exit" : "")
        << (analyzer.IsUnreachable(*block) ? " unreachable" : "") << "\n";
    for (const EctBlockNode* node = block->First(); node; node = node->Next())
      if (node->IsInstruction()) out << "    " << static_cast<const T8Instr*>(node->Instruction())->Text() << "\n";
    out << "    ->" << Set(flow, flow.Successors(*block)) << "\n";
    // An unreachable block still shows its arcs, but dominator, frontier and loop are asked for
    // reachable blocks only.
    if (!analyses || analyzer.IsUnreachable(*block)) continue;
    // Both answers may be null, for a block without an immediate dominator or outside any loop,
    // and then print as "-".
    const EctBasicBlock* idom = analyzer.ImmediateDominator(*block);
    const EctLoopInfo* loop = analyzer.InnermostLoop(*block);
    out << "    idom " << (idom ? LlBlockName(*idom) : "-") << ", frontier" << Set(flow, analyzer.Frontier(*block))
        << ", loop " << (loop ? LlBlockName(*loop->header) + " depth " + std::to_string(loop->Depth()) : "-") << "\n";
  }
}

}  // namespace

// Allows for an empty block, whose First() is null. The label is added only if the first node
// carries one: block 3 headed by label loop is "B3(loop)", otherwise "B3".
std::string LlBlockName(const EctBasicBlock& block) {
  const EctBlockNode* first = block.First();
  const std::string number = "B" + std::to_string(block.Number());
  return first && first->Label() ? number + "(" + T8LabelText(first->Label()) + ")" : number;
}

void LlRunTracker(EbkGraph& graph, std::ostream& out, bool timing, std::ostream& times) {
  // Taken before the tracker is made, so the reported times include building it.
  const auto start = std::chrono::steady_clock::now();
  T8EctHandler handler;
  EctTracker tracker(graph, handler);
  T8EctFlowOptimize optimize(tracker);
  out << "ect " << graph.Name() << "\n";
  if (!timing) PrintBlocks(tracker, true, out);
  int rounds = 0;
  for (bool changed = true; changed; ++rounds) {
    // Tested before a round starts, so exactly kRounds rounds have run when the message appears.
    // Otherwise the loop ends after a round without changes, which is counted as well.
    if (rounds == kRounds) {
      out << "  capped after " << kRounds << " rounds\n";
      break;
    }
    // Stored first so that flow optimisation runs in each round, whether or not blocks were
    // removed.
    const bool removed = tracker.RemoveUnreachableBlocks();
    changed = optimize.Run(EctFlowOptimize::kAll) || removed;
  }
  out << "  after " << rounds << " rounds\n";
  if (timing) {
    // Then the deeper levels as the level-3 schedule reaches them: dead code, and redundant
    // code over value numbers with the memory tracker.
    const std::chrono::duration<double, std::milli> flow = std::chrono::steady_clock::now() - start;
    // Takes the removal lines that the schedules write, so a timed run adds nothing but its header
    // and round count to out.
    std::ostringstream unused;
    tracker.RaiseComplexity(3);
    LlRunDeadCode(tracker, kRounds, unused);
    // Goes to 5, while the printed run below stops at 4, so the second time is not that of the
    // printed schedule.
    tracker.RaiseComplexity(5);
    LlRunRedundantCode(tracker, kRounds, unused);
    const std::chrono::duration<double, std::milli> all = std::chrono::steady_clock::now() - start;
    times << graph.Name() << ": tracker " << flow.count() << " ms, to redundant code " << all.count() << " ms\n";
    return;
  }
  PrintBlocks(tracker, false, out);
  // The chains are printed before the dead-code schedule changes the code, so the printout shows
  // what that schedule starts from.
  tracker.RaiseComplexity(3);
  LlPrintChains(tracker, out);
  const int deadRounds = LlRunDeadCode(tracker, kRounds, out);
  out << "  dead code after " << deadRounds << " rounds\n";
  PrintBlocks(tracker, false, out);
  // Values are printed at this level before redundant code goes, for the same reason: they explain
  // the removals listed after them.
  tracker.RaiseComplexity(4);
  LlPrintValues(tracker, out);
  const int redundantRounds = LlRunRedundantCode(tracker, kRounds, out);
  out << "  redundant code after " << redundantRounds << " rounds\n";
  PrintBlocks(tracker, false, out);
}
