// Splitting cross-call subroutines: where a subroutine has an entry that nothing inside it
// branches or calls to (nor to any label after it), the code from that entry on becomes a
// subroutine of its own, which the part before falls into. A split-off part is tried again.
#include "compiler_core/lowlevel/BtBacktraceHandler.h"
#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/EbkCrossCallHandler.h"
#include "compiler_core/lowlevel/EbkGraph.h"
#include "compiler_core/lowlevel/EbkGraphOrder.h"
#include "compiler_core/lowlevel/EbkHandler.h"
#include "compiler_core/lowlevel/EbkLabel.h"
#include "compiler_core/lowlevel/EbkLabelNode.h"
#include "compiler_core/util/GePhaseTimer.h"

#include <cstdlib>
#include <set>
#include <vector>

namespace {

struct LabelNumberLess {
  bool operator()(const EbkLabel* a, const EbkLabel* b) const { return a->Number() < b->Number(); }
};
using LabelSet = std::set<const EbkLabel*, LabelNumberLess>;

// Read once: only whether the variable is there counts.
bool ChopUpSwitchedOff() {
  static const bool off = std::getenv("EBK_NO_CHOP_UP") != nullptr;
  return off;
}

// A call of a function outside the module names no label.
bool NamesOneOf(const EbkCodeNode& code, const LabelSet& labels) {
  const EbkInstruction& instruction = *code.Instruction();
  const bool named = instruction.IsBranch() || instruction.IsCall() || (code.Flags() & EbkCodeNode::kCrossCall);
  const EbkLabel* destination = named ? instruction.Destination() : nullptr;
  if (destination && labels.contains(destination)) return true;
  const EbkLabel* exception = instruction.HasExceptionDestination() ? instruction.ExceptionDestination() : nullptr;
  return exception && labels.contains(exception);
}

}  // namespace

bool EbkHandler::CanSplitAt(const EbkGraph& graph, const EbkLabelNode& entry) {
  LabelSet after;
  bool reached = false;
  for (const EbkNode* node = graph.First(); node; node = node->Next()) {
    reached = reached || node == &entry;
    if (const EbkLabelNode* label = node->AsLabelNode(); label && reached) after.insert(label->Label());
  }
  for (const EbkNode* node = graph.First(); node; node = node->Next())
    if (const EbkCodeNode* code = node->AsCodeNode(); code && NamesOneOf(*code, after)) return false;
  return true;
}

bool EbkHandler::ChopUp(EbkGraph& graph) {
  EbkNode* first = graph.First();
  EbkLabelNode* start = first ? first->AsLabelNode() : nullptr;
  if (!start) return false;
  EbkLabelNode* split = nullptr;
  for (EbkObjectNode* node = start->NextObjectNode(); node && !split; node = node->NextObjectNode()) {
    EbkLabelNode* label = node->AsLabelNode();
    if (label && (label->Label()->Flags() & EbkLabel::kKept) && CanSplitAt(graph, *label) &&
        (!crossCall_ || crossCall_->MayChopUp(0, label)))
      split = label;
  }
  if (!split) return false;
  auto* tail = new EbkGraph(graph, EbkCrossCallHandler::kSubroutineKind, nullptr);
  tail->SetDone(true);
  for (EbkNode* node = split; node; node = node->Next()) node->ClearFlows();
  tail->MoveNodes(graph, split, nullptr, nullptr);
  if (graph.Crossed()) tail->SetCrossed();
  if (graph.KeepCallMark()) tail->SetKeepCallMark(true);
  graph.StopPatching();
  graph.StartPatchingAt(graph.Last(), false);
  if (tail->SegmentAlignment() != 0) graph.EmitPad(tail->SegmentAlignment());
  graph.StopPatching();
  graph.AddGraphLink(tail);
  graph.SetFallsIntoNext(true);
  graph.SetCrossed();
  for (EbkGraph* piece : {&graph, tail}) {
    piece->ClearCaches();
    piece->BuildFlow(true);
  }
  order_.InsertGraphAfter(tail, &graph, true);
  Backtrace().EnteredByCalls(*tail);
  return true;
}

// Shared tails and relays are entered at their start alone: only subroutines with entries
// split.
void EbkHandler::ChopUpModule() {
  if (ChopUpSwitchedOff()) return;
  GePhaseTimer timer("Chopup of cross-subrutines");
  for (const auto& group : order_.GroupList())
    for (size_t index = 0; index < group->layout.size(); ++index) {
      EbkGraph& graph = *group->layout[index];
      if (graph.Kind() == EbkCrossCallHandler::kSubroutineKind) ChopUp(graph);
    }
}
