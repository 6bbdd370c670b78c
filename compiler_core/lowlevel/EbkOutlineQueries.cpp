// The queries of the node chain that the outlining passes and their data flow ask: block ends,
// code order, where an outlined sequence continues, and whether a container holds code.
#include "compiler_core/lowlevel/EbkOutlineQueries.h"

#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/EbkGraph.h"
#include "compiler_core/lowlevel/EbkGraphEmission.h"
#include "compiler_core/lowlevel/EbkLabel.h"
#include "compiler_core/lowlevel/EbkLabelNode.h"
#include "compiler_core/util/FatalGeneralError.h"

namespace {

const EbkInstruction* CallOf(const EbkNode& node) {
  const EbkCodeNode* code = node.AsCodeNode();
  return code && code->Instruction()->IsCall() ? code->Instruction() : nullptr;
}

EbkGraph& GraphOf(const EbkNode& node) {
  EbkGraph* graph = node.Container() ? node.Container()->AsGraph() : nullptr;
  if (!graph) FatalGeneralError("NodeContainer should be graph.");
  return *graph;
}

// Code of a graph of outlined code or of a subroutine reached through return points.
bool InOutlinedCode(const EbkNode& node) {
  const EbkGraph* graph = node.Container() ? node.Container()->AsGraph() : nullptr;
  return graph && (graph->Kind() == 1 || graph->Kind() == 2);
}

}  // namespace

int32_t MeetTriState(int32_t a, int32_t b) {
  if (a == 0 || b == 0) return 0;
  if (b == 2) return a;
  if (a == 2) return b;
  return 1;
}

EbkDeferredNodeDeletion::EbkDeferredNodeDeletion() { EbkNodeContainer::BeginDeferDeletion(); }

EbkDeferredNodeDeletion::~EbkDeferredNodeDeletion() { EbkNodeContainer::EndDeferDeletion(); }

// A sync node between a code node and the next object node does not end the block: only the
// flow decides there, not how many flows enter the object node.
bool EbkNode::EndsBlock(const EbkNode& node) {
  const EbkNode* next = node.Next();
  if (!next) return true;
  const EbkObjectNode* following = node.NextObjectNode();
  const EbkInstruction* call = CallOf(node);
  if (!following) {
    if (call) return !call->FallsThrough();
    return node.AsObjectNode() && node.SuccessorCount() != 0;
  }
  if (!node.AsObjectNode()) return next->AsLabelNode() != nullptr;
  if (call && (node.SuccessorCount() == 0 || !call->FallsThrough())) return true;
  if (next->AsLabelNode() || node.SuccessorCount() != 1) return true;
  if (next->AsObjectNode() && next->PredecessorCount() != 1) return true;
  return node.Successor(0) != following;
}

bool EbkNode::AtOrBefore(const EbkNode& a, const EbkNode& b) {
  const uint32_t offsetA = static_cast<uint32_t>(a.Position().address);
  const uint32_t offsetB = static_cast<uint32_t>(b.Position().address);
  if (offsetA != offsetB) return offsetA < offsetB;
  for (const EbkNode* at = &a; at && static_cast<uint32_t>(at->Position().address) == offsetA; at = at->Next())
    if (at == &b) return true;
  return false;
}

EbkCodeNode* EbkNode::FollowingLocalCall(const EbkNode& node) {
  EbkGraph& graph = GraphOf(node);
  EbkCodeNode* code = node.NextObjectNode() ? node.NextObjectNode()->AsCodeNode() : nullptr;
  if (code && (code->Flags() & EbkCodeNode::kLeavesGraph)) return code;
  if (!GraphFallsThrough(graph)) FatalGeneralError("Graph must be fallthrough");
  return nullptr;
}

bool EbkNode::GraphKindIsOneOrTwo(const EbkNode& node) {
  const int32_t kind = GraphOf(node).Kind();
  return kind == 1 || kind == 2;
}

EbkLabel* EbkNode::ReturnJumpTarget(const EbkNode& node) {
  const EbkCodeNode* code = nullptr;
  for (const EbkNode* at = &node; at && !code; at = at->Next()) code = at->AsCodeNode();
  if (!code || !(code->Flags() & EbkCodeNode::kLeavesGraph) || !code->Instruction()->IsUnconditionalJump() ||
      !InOutlinedCode(*code))
    return nullptr;
  EbkLabel* label = code->Instruction()->Destination();
  if (!label || !label->Node() || !label->HasBtThreads() || InOutlinedCode(*label->Node())) return nullptr;
  return label;
}

bool EbkNodeContainer::HasNoCode(const EbkNodeContainer& container, EbkLabelNode*& label) {
  const EbkNode* first = container.First();
  if (!first) return true;
  const EbkObjectNode* object = first->AsObjectNode() ? first->AsObjectNode() : first->NextObjectNode();
  if (!object) return true;
  EbkLabelNode* leading = const_cast<EbkObjectNode*>(object)->AsLabelNode();
  if (!leading) return false;
  label = leading;
  return leading->NextObjectNode() == nullptr;
}
