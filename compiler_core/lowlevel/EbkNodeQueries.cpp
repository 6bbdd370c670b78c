// The questions the graph, the branch sizing and the code-sharing passes ask of any node:
// neighbouring object nodes, alignment, position and distance, and whether control falls
// into a node from the one before it.
#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/EbkGraph.h"
#include "compiler_core/lowlevel/EbkLabelNode.h"

EbkGraph* EbkNode::Graph() const {
  EbkGraph* graph = container_ ? container_->AsGraph() : nullptr;
  if (!graph) FatalGeneralError("NodeContainer should be graph.");
  return graph;
}

EbkObjectNode* EbkNode::NextObjectNode() const {
  for (EbkNode* node = next_; node; node = node->next_)
    if (EbkObjectNode* object = node->AsObjectNode()) return object;
  return nullptr;
}

EbkObjectNode* EbkNode::PreviousObjectNode() const {
  for (EbkNode* node = previous_; node; node = node->previous_)
    if (EbkObjectNode* object = node->AsObjectNode()) return object;
  return nullptr;
}

uint32_t EbkNode::NodeAlignment() const {
  if (const EbkLabelNode* label = AsLabelNode()) return label->Alignment();
  if (const EbkSwitchNode* table = AsSwitchNode()) return table->Alignment();
  if (const EbkExceptionSwitchNode* table = AsExceptionSwitchNode()) return table->Alignment();
  return 1;
}

void EbkNode::SetNodeAlignment(uint32_t alignment) {
  if (EbkLabelNode* label = AsLabelNode()) return label->SetAlignment(alignment);
  if (EbkSwitchNode* table = AsSwitchNode()) return table->SetAlignment(alignment);
  if (EbkExceptionSwitchNode* table = AsExceptionSwitchNode()) return table->SetAlignment(alignment);
  FatalGeneralError("Node doesn't support alignement");
}

EbkGraph* EbkNode::SizedGraph() const {
  EbkGraph* graph = Graph();
  if (!graph->PositionsValid()) FatalGeneralError("Graph size info not updated.");
  return graph;
}

// Stale positions would give a wrong distance, and with it a branch that does not reach.
EbkNodePlace EbkNode::Position() const {
  EbkGraph* graph = SizedGraph();
  if (const EbkObjectNode* object = AsObjectNode()) return {object->NodePosition(), object->Size()};
  const EbkObjectNode* before = PreviousObjectNode();
  if (!before) return {graph->StartPosition(), 0};
  return {before->NodePosition() + static_cast<int32_t>(before->Size()), 0};
}

EbkDistance EbkNode::DistanceToPosition(int32_t target) const {
  const EbkNodePlace branch = Position();
  if (branch.address < target) return {target - (branch.address + static_cast<int32_t>(branch.size)), false};
  return {target - branch.address, true};
}

EbkDistance EbkNode::DistanceTo(const EbkNode& target) const {
  if (&target == this) return {};
  return DistanceToPosition(target.Position().address);
}

EbkDistance EbkNode::DistanceToGraphStart() const { return DistanceToPosition(Graph()->StartPosition()); }

uint32_t EbkNode::FallThroughFlowIndex() const {
  const EbkObjectNode* before = PreviousObjectNode();
  for (uint32_t index = 0; before && index < fromCount_; ++index)
    if (from_[index] == before) return index;
  FatalGeneralError("Did not find the fall-through node.");
}

namespace {

// Whether control can never continue from the code node into the node after it.
bool StopsBefore(const EbkCodeNode& code, const EbkNode& node) {
  const EbkInstruction& instruction = *code.Instruction();
  if (code.IsUnconditionalJump() || code.EndsFlow()) return true;
  if (instruction.StopsFallThrough() || instruction.StopsFallThroughBefore() || instruction.StopsFallThroughAfter())
    return true;
  if (instruction.IsCall() && !instruction.FallsThrough()) return true;
  const EbkLabelNode* label = node.AsLabelNode();
  return code.IsConditionalBranch() && label && instruction.Destination() == label->Label();
}

}  // namespace

bool EbkNode::IsEnteredByFallThrough() const {
  const EbkObjectNode* before = PreviousObjectNode();
  if (!before) return false;
  if (before->AsPadNode()) return true;
  if (before->AsSwitchNode() || before->AsExceptionSwitchNode()) return false;
  if (const EbkCodeNode* code = before->AsCodeNode(); code && StopsBefore(*code, *this)) return false;
  return HasPredecessor(before);
}

bool EbkNode::SuccessorHasExceptionFlow() const {
  for (const EbkNode* node = toCount_ ? to_[0] : nullptr; node; node = node->toCount_ ? node->to_[0] : nullptr) {
    if (const EbkObjectNode* object = node->AsObjectNode()) return object->HasExceptionFlow();
    if (node == this) return false;
  }
  return false;
}

void EbkObjectNode::ReplaceDestination(EbkLabel*, EbkLabel*) {
  FatalGeneralError("Wrong node type for ReplaceDestination");
}

EbkNode* EbkPadNode::Clone() const {
  auto* copy = new EbkPadNode(kind_);
  copy->extra_ = extra_;
  copy->CopyObjectMarks(*this);
  return copy;
}
