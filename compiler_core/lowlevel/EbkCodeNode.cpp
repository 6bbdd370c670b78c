// Code nodes: their instruction and span, the replacement of a destination, merging two
// copies of one piece of code, and the sets attached per flow outcome.
#include "compiler_core/lowlevel/EbkCodeNode.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/lowlevel/EbkGraph.h"
#include "compiler_core/lowlevel/EbkHandler.h"
#include "compiler_core/lowlevel/EbkLabelNode.h"

EbkCodeNode::EbkCodeNode(EbkInstruction* instruction) : instruction_(instruction), span_(instruction->ByteSize()) {
  UseFixedFlowSlots(fixedTo_, fixedFrom_);
}

EbkCodeNode::~EbkCodeNode() { delete instruction_; }

EbkNode* EbkCodeNode::Clone() const {
  auto* copy = new EbkCodeNode(instruction_->Clone());
  copy->flags_ = flags_;
  copy->span_ = span_;
  if (sets_) copy->sets_ = std::make_unique<std::vector<EbkAttachedSet>>(*sets_);
  copy->CopyObjectMarks(*this);
  return copy;
}

EbkLabel* EbkCodeNode::ExceptionDestinationIfAny() const {
  return instruction_->HasExceptionDestination() ? instruction_->ExceptionDestination() : nullptr;
}

void EbkCodeNode::Changed() {
  if (Container()) Container()->ClearCaches();
}

void EbkCodeNode::SetInstruction(EbkInstruction* instruction) {
  if (instruction != instruction_) delete instruction_;
  instruction_ = instruction;
  RefreshSpan();
}

void EbkCodeNode::ReplaceInstructionClearFlags(EbkInstruction* instruction) {
  SetInstruction(instruction);
  flags_ = 0;
}

void EbkCodeNode::RefreshSpan() {
  const uint32_t span =
      IsConditionalBranch() || IsUnconditionalJump() ? instruction_->ShortestSpan() : instruction_->ByteSize();
  if (span == span_) return;
  span_ = span;
  Changed();
}

void EbkCodeNode::WillNotTerminate(const char* where) {
  MsConsole::Instance().InternalError(where, "Jump size optimization will not terminate!");
  __builtin_unreachable();
}

void EbkCodeNode::SetNextSpan(bool mayStay) {
  const uint32_t span = instruction_->NextSpan(span_);
  if (span == span_) {
    if (!mayStay) WillNotTerminate("EbkCodeNode::SetNextSpan");
    return;
  }
  span_ = span;
  Changed();
}

uint32_t EbkCodeNode::JumpSize(const EbkNode& destination) const {
  const int32_t distance = DistanceTo(destination).distance;
  uint32_t span = instruction_->ShortestSpan();
  while (instruction_->IsOutOfRange(distance, span)) {
    const uint32_t next = instruction_->NextSpan(span);
    if (next == span) WillNotTerminate("EbkCodeNode::JumpSize");
    span = next;
  }
  return span;
}

bool EbkCodeNode::EndsBlock() const {
  const EbkInstruction& instruction = *instruction_;
  if (flags_ & (kEndsFlow | kLocalReturn)) return true;
  if (instruction.EndsFlowHere(this, false)) return true;
  if (instruction.IsCall() && !instruction.FallsThrough() && !instruction.HasExceptionDestination()) return true;
  return instruction.StopsFallThrough() || instruction.StopsFallThroughBefore() || instruction.StopsFallThroughAfter();
}

bool EbkCodeNode::BranchAlike(const EbkCodeNode& other) const {
  return instruction_->IsBranchAlike(Graph(), other.Graph(), *other.instruction_);
}

void EbkCodeNode::Retarget(EbkLabel* label) {
  Retarget(label, false);
  if (Container()) Container()->ClearCaches();
}

void EbkCodeNode::RemoveFromGraph() { Graph()->RemoveNode(this); }

void EbkCodeNode::MergeFrom(const EbkCodeNode& other) {
  EbkHandler* owner = Container() ? Container()->Owner() : nullptr;
  EbkInstruction* merged =
      owner && owner->Instructions() ? owner->Instructions()->InstructionQuery(*instruction_, *other.instruction_)
                                     : nullptr;
  if (merged && merged != instruction_) SetInstruction(merged);
  flags_ |= other.flags_ & (kEndsFlow | kLocalReturn | kCrossCall);
  if (other.InUse()) SetInUse(true);
  if (!other.Unreached()) SetUnreached(false);
}

void EbkCodeNode::Retarget(EbkLabel* replacement, bool exception) {
  EbkGraph* labelGraph = replacement && replacement->Node() ? replacement->Node()->Graph() : nullptr;
  EbkGraph* graph = Container() ? Container()->AsGraph() : nullptr;
  EbkInstruction* copy = instruction_->Clone();
  if (exception)
    copy->SetExceptionDestination(graph, labelGraph, replacement);
  else
    copy->SetDestination(graph, labelGraph, replacement);
  SetInstruction(copy);
  Changed();
}

void EbkCodeNode::ReplaceDestination(EbkLabel* old, EbkLabel* replacement) {
  if (instruction_->IsBranch()) {
    if (instruction_->Destination() == old) Retarget(replacement, false);
    return;
  }
  if (instruction_->IsCall()) {
    if (instruction_->Destination() == old) Retarget(replacement, false);
    if (instruction_->HasExceptionDestination() && instruction_->ExceptionDestination() == old)
      Retarget(replacement, true);
    return;
  }
  if ((flags_ & kLeavesGraph) && (flags_ & kCrossCall) && !instruction_->IsUnconditionalJump()) {
    if (instruction_->Destination() == old) Retarget(replacement, false);
    return;
  }
  // A jump through a table: the table that follows holds the destinations.
  EbkObjectNode* next = NextObjectNode();
  while (next && next->AsPadNode()) next = next->NextObjectNode();
  if (next && next->AsSwitchNode()) next->ReplaceDestination(old, replacement);
}

uint32_t EbkCodeNode::OutgoingFlowSlots() const {
  // The branch flows of the instruction, until the tracker's flow rules answer this.
  uint32_t count = instruction_->IsConditionalBranch() || instruction_->IsUnconditionalJump() ? 1 : 0;
  if (count == 1 && instruction_->IsSpecialFlow()) return 2;
  if (count != 0) return count;
  // A call an exception may leave has that flow after its straight-line one.
  if (instruction_->IsCall() && instruction_->HasExceptionDestination()) return 2;
  const bool endsFlow = (flags_ & kEndsFlow) || instruction_->EndsFlowHere(this, false);
  const bool stops = instruction_->StopsFallThrough() || instruction_->StopsFallThroughBefore() ||
                     instruction_->StopsFallThroughAfter();
  return (endsFlow && !(flags_ & kLocalReturn)) || stops ? 1 : 0;
}

EbkAttachedSet& EbkCodeNode::SetAt(uint32_t index, const char* where) {
  // Index 0 is straight-line code; a set for a further outcome needs that outcome.
  if (index != 0 && index >= OutgoingFlowSlots())
    MsConsole::Instance().InternalError(where, "no flow outcome at that index");
  if (!sets_) sets_ = std::make_unique<std::vector<EbkAttachedSet>>();
  if (sets_->size() <= index) sets_->resize(index + 1);
  return (*sets_)[index];
}

void EbkCodeNode::AttachSet(const EbkAttachedSet& set, uint32_t index) {
  if (set.IsEmpty()) return;
  SetAt(index, "EbkCodeNode::AttachSet") = set;
}

void EbkCodeNode::AttachOperand(const OgLocationExprRef& operand, uint32_t index) {
  if (EbkIsTrivialLocation(operand)) return;
  EbkAttachedSet::Map& map = SetAt(index, "EbkCodeNode::AttachOperand").Edit();
  if (map.empty()) map.emplace(0, OgLocationExprRef());
  map.begin()->second = operand;
}

void EbkCodeNode::AttachTransfer(const BtTransferList& list, uint32_t index) {
  if (list.IsEmpty()) return;
  SetAt(index, "EbkCodeNode::AttachTransfer").AppendTransfer(list);
}

bool EbkCodeNode::AttachedSetsValid() const {
  if (!sets_) return true;
  for (const EbkAttachedSet& set : *sets_) {
    if (!set.Entries()) continue;
    for (const auto& [key, location] : *set.Entries())
      if (!EbkIsPlainLocation(location)) return false;
  }
  return true;
}
