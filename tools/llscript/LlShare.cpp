// The module's code sharing run from a script: cross-jump across the functions (with the
// fall-through joining after each run), the relays of every group, or the cross-call with the
// chop-up, then each shared graph printed with the graphs that go on into it or call it.
#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/EbkCrossCallHandler.h"
#include "compiler_core/lowlevel/EbkCrossJumpHelper.h"
#include "compiler_core/lowlevel/EbkGraph.h"
#include "compiler_core/lowlevel/EbkGraphOrder.h"
#include "compiler_core/lowlevel/EbkHandler.h"
#include "compiler_core/lowlevel/EbkLabel.h"
#include "compiler_core/lowlevel/EbkLabelNode.h"
#include "compiler_core/lowlevel/EbkRelays.h"
#include "tools/llscript/LlScript.h"

#include <ostream>

namespace {

// Whether `from` jumps into `shared`, calls it or falls into it.
bool GoesOnInto(const EbkGraphOrder& order, const EbkGraph& from, const EbkGraph& shared) {
  if (from.FallsIntoNext() && order.NextGraphInGroup(&from) == &shared) return true;
  for (const EbkNode* node = from.First(); node; node = node->Next()) {
    const EbkCodeNode* code = node->AsCodeNode();
    if (!code || !(code->Instruction()->IsBranch() || (code->Flags() & EbkCodeNode::kCrossCall))) continue;
    const EbkLabel* label = code->Instruction()->Destination();
    if (label && label->Node() && label->Node()->Container() == &shared) return true;
  }
  return false;
}

}  // namespace

void LlShareCode(EbkHandler& handler, LlSharing sharing, std::ostream& out) {
  EbkCrossCallHandler& passes = *handler.CrossCall();
  if (sharing == LlSharing::kRelays) {
    for (const auto& group : handler.GraphOrder().GroupList()) EbkRelayModule(handler, *group);
  } else if (sharing == LlSharing::kCalls) {
    passes.ModuleCrossCall();
    const uint32_t rounds = passes.CrossCallRounds();
    out << "cross-call: " << rounds << (rounds == 1 ? " round" : " rounds") << " shared code\n";
    handler.ChopUpModule();
  } else {
    EbkInterproceduralCrossJumpHelper generic;
    int runs = 0;
    while (passes.ModuleCrossJump(generic) || passes.JoinAllFallThrough()) ++runs;
    out << "cross-jump: " << runs << (runs == 1 ? " run" : " runs") << " changed the module\n";
  }
  const EbkGraphOrder& order = handler.GraphOrder();
  for (const EbkGraph* shared : order.AllGraphs()) {
    if (shared->Kind() == EbkGraph::kFunction) continue;
    out << "shared " << shared->Name() << " entered from";
    for (const EbkGraph* from : order.AllGraphs())
      if (from != shared && GoesOnInto(order, *from, *shared)) out << " " << from->Name();
    out << "\n";
  }
  for (const EbkGraph* graph : order.AllGraphs()) LlPrintGraph(*graph, out);
}
