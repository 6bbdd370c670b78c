// The chains, values and the dead- and redundant-code schedules for llscript.
#include "tools/llscript/LlChains.h"

#include "compiler_core/lowlevel/ect/tracker/EctDUChainAnalyzer.h"
#include "compiler_core/lowlevel/ect/tracker/EctDataFlowAnalyzer.h"
#include "compiler_core/lowlevel/ect/tracker/EctDataFlowNode.h"
#include "compiler_core/lowlevel/ect/tracker/EctFlowGraph.h"
#include "compiler_core/lowlevel/ect/tracker/EctFlowOptimize.h"
#include "compiler_core/lowlevel/ect/tracker/EctTracker.h"
#include "tools/llscript/LlEct.h"
#include "tools/llscript/t8/T8Ect.h"
#include "tools/llscript/t8/T8Instr.h"

#include <cinttypes>
#include <cstdio>
#include <map>
#include <ostream>
#include <regex>
#include <string>

namespace {

// Indexed by resource number, so the order must follow the tracker's numbering (index 5 prints SP)
// and each number below ResourceCount() needs a name here.
const char* const kResourceNames[] = {"A",  "XL", "XH",  "YL",  "YH",  "SP",  "C",   "Z",   "N",   "I0", "H",
                                      "I1", "V",  "?b0", "?b1", "?b2", "?b3", "?b4", "?b5", "?b6", "?b7"};

// The cast is unchecked, so callers must first make sure that the node is an instruction: the
// printing loops and the removal log test IsInstruction(), and Definition switches on the node
// kind.
std::string Text(const EctBlockNode& node) { return static_cast<const T8Instr*>(node.Instruction())->Text(); }

// A chain by its definer: an instruction by its text, a phi by its block.
std::string Definition(const EctDUChain& chain) {
  const EctBlockNode& definer = *chain.Definer();
  // The definer is dereferenced, so the chain must have one. An instruction in an unlabelled block
  // 2 prints as "B2" and its text, a phi there as "phi B2"; "entry" stands alone without a block.
  switch (definer.NodeKind()) {
    case EctBlockNode::kEntry: return "entry";
    case EctBlockNode::kPhiHolder: return "phi " + LlBlockName(*definer.Block());
    case EctBlockNode::kInstruction: return LlBlockName(*definer.Block()) + " " + Text(definer);
    default: return LlBlockName(*definer.Block());
  }
}

// Prints the instructions a pass removes.
class RemovalLog final : public EctFlowGraphCallback {
public:
  // Registers with the graph for as long as the log lives, so a log local to a schedule hears that
  // schedule's removals and no later ones. The graph must outlive the log, because the destructor
  // unregisters from it.
  RemovalLog(EctFlowGraph& graph, const char* word, std::ostream& out) : graph_(graph), word_(word), out_(out) {
    graph_.AddCallback(this);
  }
  ~RemovalLog() override { graph_.RemoveCallback(this); }
  // Prints from the node's block and instruction, so it relies on both still being attached when
  // the graph calls it. Other nodes, such as phi holders, go unreported.
  void DiscardingNode(EctBlockNode& node) override {
    if (node.IsInstruction()) out_ << "  " << word_ << " " << LlBlockName(*node.Block()) << " " << Text(node) << "\n";
  }

private:
  EctFlowGraph& graph_;
  const char* word_;
  std::ostream& out_;
};

// Chain values print their chains' addresses; the printout names each by its definition.
class ValuePrinter {
public:
  // Takes a snapshot that maps each chain's printed address to its definition. It walks nodes of
  // every kind, in unreachable blocks too, because a value may name a chain that no instruction
  // defines. Chains made afterwards are not in the map, so build the printer after the analysis
  // and use it before code changes.
  explicit ValuePrinter(const EctTracker& tracker) {
    const uint32_t count = tracker.DataFlow()->Chains()->ResourceCount();
    auto name = [this](const EctDUChain& chain) {
      // The key has to be the address a value prints, that of the EctChainValueSource part, which
      // in C++ need not equal the address of the whole chain.
      const auto* source = static_cast<const EctChainValueSource*>(&chain);
      char address[32];
      // The form must agree with kAddress in Text: "0x" and lower-case digits, as in "0x5f10".
      std::snprintf(address, sizeof address, "0x%" PRIxPTR, reinterpret_cast<uintptr_t>(source));
      names_[address] = Definition(chain);
    };
    for (const EctBasicBlock* block = tracker.FlowGraph().FirstInLayout(); block; block = block->NextInLayout())
      for (const EctBlockNode* node = block->First(); node; node = node->Next())
        if (const EctDataFlowNode* data = node->DataFlow())
          for (uint32_t r = 0; r < count; ++r)
            if (const EctDUChain* chain = data->DefChain(r)) name(*chain);
  }
  // Replaces addresses in the value's printed form, which differ from run to run, so that the
  // printout can be compared. A chain without a value prints "none".
  std::string Text(const EctDUChain& chain) const {
    const EctValueNumberRef value = chain.PeekValue();
    if (value.IsEmpty()) return "none";
    std::string printed;
    value->Print(printed, true);
    static const std::regex kAddress("0x[0-9a-f]+");
    std::string text;
    auto from = printed.cbegin();
    // Copies the text between matches and puts a definition in place of each known address. If
    // 0x5f10 is known as "entry", "0x5f10 + 0x7" becomes "entry + 0x7": a hexadecimal number that
    // is not in the map stays as it is.
    for (std::sregex_iterator at(printed.begin(), printed.end(), kAddress), end; at != end; ++at) {
      const auto found = names_.find(at->str());
      text.append(from, (*at)[0].first);
      text += found == names_.end() ? at->str() : found->second;
      from = (*at)[0].second;
    }
    // Appends what follows the last match; without a match that is the whole text, since from has
    // not moved.
    return text.append(from, printed.cend());
  }

private:
  std::map<std::string, std::string> names_;
};

}  // namespace

// Needs the data flow and its chains, so LlRunTracker raises the complexity to 3 before calling
// it.
void LlPrintChains(EctTracker& tracker, std::ostream& out) {
  const EctFlowGraph& flow = tracker.FlowGraph();
  const uint32_t count = tracker.DataFlow()->Chains()->ResourceCount();
  out << "  chains\n";
  for (const EctBasicBlock* block = flow.FirstInLayout(); block; block = block->NextInLayout()) {
    if (tracker.IsUnreachable(*block)) continue;
    out << "  " << LlBlockName(*block) << "\n";
    // Phis are looked up per resource instead of being met in the node walk below, which skips
    // everything but instructions. A block without a phi for r gives null.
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
      // UseSet limits the output to resources the instruction reads; each of them must have a use
      // chain, as it is dereferenced.
      for (uint32_t r : data.UseSet()) out << "  " << kResourceNames[r] << " [" << Definition(*data.UseChain(r)) << "]";
      out << "\n";
    }
  }
}

int LlRunDeadCode(EctTracker& tracker, int rounds, std::ostream& out) {
  T8EctFlowOptimize optimize(tracker);
  // The log hears every discard until the function returns, so instructions removed by the flow
  // optimiser are listed as "dead" too.
  RemovalLog log(tracker.FlowGraph(), "dead", out);
  int round = 0;
  for (bool changed = true; changed && round < rounds; ++round) {
    // Kept in a variable, and tested after optimize.Run, so that both passes run in every round;
    // with the operands swapped, || would skip the optimiser whenever dead code was found.
    const bool dead = tracker.RemoveDeadCode();
    changed = optimize.Run(EctFlowOptimize::kAll) || dead;
  }
  // The last round, which finds nothing, counts too: changes in rounds 1 and 2 and none in 3
  // answer 3. Reaching the limit answers rounds itself.
  return round;
}

void LlPrintValues(EctTracker& tracker, std::ostream& out) {
  const EctFlowGraph& flow = tracker.FlowGraph();
  const uint32_t count = tracker.DataFlow()->Chains()->ResourceCount();
  // Built once for the whole printout, which changes no code, so its addresses stay valid
  // throughout.
  const ValuePrinter values(tracker);
  out << "  values\n";
  for (const EctBasicBlock* block = flow.FirstInLayout(); block; block = block->NextInLayout()) {
    if (tracker.IsUnreachable(*block)) continue;
    out << "  " << LlBlockName(*block) << "\n";
    for (uint32_t r = 0; r < count; ++r)
      if (const EctPhiNode* phi = EctDUChainAnalyzer::PhiOf(*block, r))
        out << "    phi " << kResourceNames[r] << " = " << values.Text(*phi) << "\n";
    for (const EctBlockNode* node = block->First(); node; node = node->Next()) {
      if (!node->IsInstruction()) continue;
      const EctDataFlowNode& data = *node->DataFlow();
      out << "    " << Text(*node) << (data.MemoryNode(0) ? "  memory" : "");
      // Lists what the instruction writes, where LlPrintChains lists what it reads.
      for (uint32_t r : data.DefSet()) out << "  " << kResourceNames[r] << " = " << values.Text(*data.DefChain(r));
      out << "\n";
    }
  }
}

int LlRunRedundantCode(EctTracker& tracker, int rounds, std::ostream& out) {
  T8EctFlowOptimize optimize(tracker);
  RemovalLog log(tracker.FlowGraph(), "redundant", out);
  int round = 0;
  for (bool changed = true; changed && round < rounds; ++round) {
    // The same order as in LlRunDeadCode: the removal goes first and its answer is stored, so the
    // optimiser still runs after a successful removal.
    const bool redundant = tracker.RemoveRedundantCode();
    changed = optimize.Run(EctFlowOptimize::kAll) || redundant;
  }
  return round;
}
