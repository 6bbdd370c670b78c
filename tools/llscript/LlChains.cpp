// The chains and the dead-code schedule for llscript.
#include "tools/llscript/LlChains.h"

#include "compiler_core/lowlevel/ect/tracker/EctDUChainAnalyzer.h"
#include "compiler_core/lowlevel/ect/tracker/EctDataFlowAnalyzer.h"
#include "compiler_core/lowlevel/ect/tracker/EctFlowGraph.h"
#include "compiler_core/lowlevel/ect/tracker/EctFlowOptimize.h"
#include "compiler_core/lowlevel/ect/tracker/EctTracker.h"
#include "tools/llscript/LlEct.h"
#include "tools/llscript/t8/T8Ect.h"
#include "tools/llscript/t8/T8Instr.h"

#include <ostream>
#include <string>

namespace {

const char* const kResourceNames[] = {"A",  "XL", "XH",  "YL",  "YH",  "SP",  "C",   "Z",   "N",   "I0", "H",
                                      "I1", "V",  "?b0", "?b1", "?b2", "?b3", "?b4", "?b5", "?b6", "?b7"};

std::string Text(const EctBlockNode& node) { return static_cast<const T8Instr*>(node.Instruction())->Text(); }

// A chain by its definer: an instruction by its text, a phi by its block.
std::string Definition(const EctDUChain& chain) {
  const EctBlockNode& definer = *chain.Definer();
  switch (definer.NodeKind()) {
    case EctBlockNode::kEntry: return "entry";
    case EctBlockNode::kPhiHolder: return "phi " + LlBlockName(*definer.Block());
    case EctBlockNode::kInstruction: return LlBlockName(*definer.Block()) + " " + Text(definer);
    default: return LlBlockName(*definer.Block());
  }
}

// Prints the instructions dead code removes.
class RemovalLog final : public EctFlowGraphCallback {
public:
  RemovalLog(EctFlowGraph& graph, std::ostream& out) : graph_(graph), out_(out) { graph_.AddCallback(this); }
  ~RemovalLog() override { graph_.RemoveCallback(this); }
  void DiscardingNode(EctBlockNode& node) override {
    if (node.IsInstruction()) out_ << "  dead " << LlBlockName(*node.Block()) << " " << Text(node) << "\n";
  }

private:
  EctFlowGraph& graph_;
  std::ostream& out_;
};

}  // namespace

void LlPrintChains(EctTracker& tracker, std::ostream& out) {
  const EctFlowGraph& flow = tracker.FlowGraph();
  const uint32_t count = tracker.DataFlow()->Chains()->ResourceCount();
  out << "  chains\n";
  for (const EctBasicBlock* block = flow.FirstInLayout(); block; block = block->NextInLayout()) {
    if (tracker.IsUnreachable(*block)) continue;
    out << "  " << LlBlockName(*block) << "\n";
    for (uint32_t r = 0; r < count; ++r)
      if (const EctPhiNode* phi = EctDUChainAnalyzer::PhiOf(*block, r)) {
        out << "    phi " << kResourceNames[r] << ":";
        for (const EctDUChain* operand : phi->Operands()) out << " [" << Definition(*operand) << "]";
        out << "\n";
      }
    for (const EctBlockNode* node = block->First(); node; node = node->Next()) {
      if (!node->IsInstruction()) continue;
      out << "    " << Text(*node);
      const EctDataFlowNode& data = *node->DataFlow();
      for (uint32_t r : data.UseSet()) out << "  " << kResourceNames[r] << " [" << Definition(*data.UseChain(r)) << "]";
      out << "\n";
    }
  }
}

int LlRunDeadCode(EctTracker& tracker, int rounds, std::ostream& out) {
  T8EctFlowOptimize optimize(tracker);
  RemovalLog log(tracker.FlowGraph(), out);
  int round = 0;
  for (bool changed = true; changed && round < rounds; ++round) {
    const bool dead = tracker.RemoveDeadCode();
    changed = optimize.Run(EctFlowOptimize::kAll) || dead;
  }
  return round;
}
