// Before output, each backtrace return point in front of a cross call learns the symbol the
// call returns to: the label right after the call when it has a symbol, else a cross-call
// return label of its own.
#include "compiler_core/lowlevel/EbkBacktraceReturnPoints.h"

#include "compiler_core/codegen/base/BeOutputGenerator.h"
#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/EbkGraph.h"
#include "compiler_core/lowlevel/EbkLabelNode.h"
#include "compiler_core/lowlevel/EbkSyncNodes.h"
#include "compiler_core/output/setup/OgOutput.h"

namespace {

const char* const kSharedReturn = "__CCRETURN";

// The cross call leaving its graph that the return point stands in front of; null when the
// next object node is something else.
EbkCodeNode* CrossCallAfter(const EbkBacktraceReturnPointSyncNode& point) {
  EbkObjectNode* next = point.NextObjectNode();
  EbkCodeNode* call = next ? next->AsCodeNode() : nullptr;
  const uint32_t crossCall = EbkCodeNode::kCrossCall | EbkCodeNode::kLeavesGraph;
  if (!call || (call->Flags() & crossCall) != crossCall || call->Instruction()->IsUnconditionalJump()) return nullptr;
  for (EbkNode* between = point.Next(); between != call; between = between->Next())
    if (between->AsBacktraceReturnPointSyncNode()) FatalGeneralError("Backtrace thread handling error found");
  return call;
}

void Resolve(EbkBacktraceReturnPointSyncNode& point, const EbkCodeNode& call) {
  EbkObjectNode* next = call.NextObjectNode();
  EbkLabelNode* label = next ? next->AsLabelNode() : nullptr;
  if (label && label->Label()->Symbol()) return point.SetReturnSymbol(label->Label()->Symbol(), false);
  // Each call returns to an address of its own: one label for every call.
  point.SetReturnSymbol(GetOutputGenerator().NewLocalLabel(kSharedReturn, true), true);
}

}  // namespace

void ResolveBacktraceReturnPoints(const std::vector<EbkGraph*>& group) {
  for (EbkGraph* graph : group)
    for (EbkNode* node = graph->First(); node; node = node->Next())
      if (EbkBacktraceReturnPointSyncNode* point = node->AsBacktraceReturnPointSyncNode())
        if (const EbkCodeNode* call = CrossCallAfter(*point)) Resolve(*point, *call);
}
