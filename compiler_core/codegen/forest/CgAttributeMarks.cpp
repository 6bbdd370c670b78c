// The clearing and the check of the attribute-use marks.
#include "compiler_core/codegen/forest/CgAttributeMarks.h"

#include "compiler_core/codegen/CgBasicBlock.h"
#include "compiler_core/codegen/CgCvm.h"
#include "compiler_core/codegen/flow/CgFlowGraph.h"
#include "compiler_core/util/FatalGeneralError.h"

namespace {

// Runs the visit on the nodes of each root in evaluation order, so operands come before the root;
// enabledOnly leaves out roots that report IsEmptied.
template <class Visit>
void ForEachNode(CgFlowGraph& blocks, bool enabledOnly, Visit visit) {
  for (CgBasicBlock* block : blocks.ListOrder())
    for (CgRootCvm* root = block->FirstRoot(); root; root = root->NextRoot()) {
      if (enabledOnly && root->IsEmptied()) continue;
      for (CgCvm* node = root->FirstLeaf();; node = node->NextInEvaluationOrder()) {
        visit(*node);
        // The root is last in evaluation order, so testing after the visit includes it and also
        // ends a tree of a single node.
        if (node == root) break;
      }
    }
}

// Nodes that are none of the three access forms have nothing to consume and pass. A block move
// needs both marks: one set and the other clear still fails.
bool Consumed(CgCvm& node) {
  if (CgLongFargCvm* argument = node.AsLongFarg()) return argument->AttributesUsed();
  if (CgMoveLongCvm* move = node.AsMoveLong()) return move->AttributesUsed() && move->SecondaryAttributesUsed();
  CgIndCvm* access = node.AsInd();
  if (!access || node.Kind() == 59) return true;
  const CgCvm* address = node.Op1();
  // An access through an address node of kind 43 passes whatever its mark says.
  if (address && address->Kind() == 43) return true;
  return access->AttributesUsed();
}

}  // namespace

void CgClearAttributeMarks(CgFlowGraph& blocks) {
  ForEachNode(blocks, false, [](CgCvm& node) {
    if (CgLongFargCvm* argument = node.AsLongFarg()) argument->ClearAttributesUsed();
    if (CgMoveLongCvm* move = node.AsMoveLong()) move->ClearSecondaryAttributesUsed();
    if (CgIndCvm* access = node.AsInd()) access->ClearAttributesUsed();
  });
}

void CgCheckAttributeMarks(CgFlowGraph& blocks) {
  ForEachNode(blocks, true, [](CgCvm& node) {
    if (!Consumed(node)) FatalGeneralErrorF("Backend has not used all attributes, e.g. volatile");
  });
}
