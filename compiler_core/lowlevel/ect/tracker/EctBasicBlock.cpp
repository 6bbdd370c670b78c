// Basic blocks: their node lists with positions, and the changes that go through them.
#include "compiler_core/lowlevel/ect/tracker/EctBasicBlock.h"

#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/EbkGraph.h"
#include "compiler_core/lowlevel/EbkLabelNode.h"
#include "compiler_core/lowlevel/ect/tracker/EctDataFlowNode.h"
#include "compiler_core/lowlevel/ect/tracker/EctEbkInterface.h"
#include "compiler_core/lowlevel/ect/tracker/EctFlowGraph.h"

namespace {

constexpr uint32_t kStep = 5;

}  // namespace

EbkCodeNode* EctBlockNode::CodeNode() const { return code_ ? code_->AsCodeNode() : nullptr; }

EbkInstruction* EctBlockNode::Instruction() const {
  const EbkCodeNode* code = CodeNode();
  return code ? code->Instruction() : nullptr;
}

EbkLabel* EctBlockNode::Label() const {
  const EbkLabelNode* label = code_ ? code_->AsLabelNode() : nullptr;
  return label ? label->Label() : nullptr;
}

namespace {

const SmallBitSet& SetOf(const EctDataFlowNode* data, bool uses, const char* where) {
  static const SmallBitSet kNone;
  if (data) return uses ? data->UseSet() : data->DefSet();
  MsConsole::Instance().InternalError(where, "Dereferencing an invalid iterator!");
  return kNone;
}

}  // namespace

const SmallBitSet& EctBlockNode::UseSet() const {
  return SetOf(dataFlow_, true, "EctBasicBlock::EctBasicBlockIterator::UseSet");
}

const SmallBitSet& EctBlockNode::DefSet() const {
  return SetOf(dataFlow_, false, "EctBasicBlock::EctBasicBlockIterator::DefSet");
}

EctBasicBlock::~EctBasicBlock() {
  while (first_) DropNode(first_);
}

void EctBasicBlock::Link(EctBlockNode* node, EctBlockNode* before) {
  node->block_ = this;
  node->next_ = before;
  node->prev_ = before ? before->prev_ : last_;
  if (node->prev_) node->prev_->next_ = node;
  else first_ = node;
  if (before) before->prev_ = node;
  else last_ = node;
  ++count_;
}

void EctBasicBlock::Unlink(EctBlockNode* node) {
  if (node->prev_) node->prev_->next_ = node->next_;
  else first_ = node->next_;
  if (node->next_) node->next_->prev_ = node->prev_;
  else last_ = node->prev_;
  node->next_ = node->prev_ = nullptr;
  --count_;
}

void EctBasicBlock::DropNode(EctBlockNode* node) {
  Unlink(node);
  delete node;
}

void EctBasicBlock::ValidateIterator(const EctBlockNode* node, bool endAllowed) const {
  if (node && node->block_ != this)
    MsConsole::Instance().InternalError("EctBasicBlock::ValidateIterator",
                                        "Trying to manipulate a block with an iterator from another block");
  if (!node && !endAllowed)
    MsConsole::Instance().InternalError("EctBasicBlock::ValidateIterator", "Cannot manipulate end of block");
}

void EctBasicBlock::Renumber(EctBlockNode* node, bool force, uint32_t step) {
  uint32_t position = 0;
  if (node != first_) {
    if (force) position = node->position_;
    else if (!node->next_ || node->prev_->position_ + 1 == node->next_->position_)
      position = node->prev_->position_ + 2 * step;
    else
      position = (node->prev_->position_ + node->next_->position_) / 2;
  }
  // Followers move on only while they collide: positions stay strictly increasing.
  node->position_ = position;
  for (EctBlockNode* current = node->next_; current && (force || current->position_ <= position);
       current = current->next_) {
    position += step;
    current->position_ = position;
  }
}

EctBlockNode* EctBasicBlock::Insert(EctBlockNode* position, EbkNode* code, uint8_t kind, bool notify, bool endsBlock) {
  auto* node = new EctBlockNode(kind, code, this);
  node->endsBlock_ = endsBlock;
  Link(node, position);
  Renumber(node, false, kStep);
  graph_.NodeInserted(*node);
  if (!notify) return node;
  if (kind == EctBlockNode::kIllegal)
    MsConsole::Instance().InternalError("EctBasicBlock::Insert", "Inserting an illegal node type");
  if (kind == EctBlockNode::kInstruction || kind == EctBlockNode::kExit) graph_.InstructionInserted(*node);
  if (node->IsLabel()) graph_.MapLabel(*node);
  return node;
}

EctBlockNode* EctBasicBlock::InsertLabel(EctBlockNode* position, EbkLabel* label) {
  ValidateIterator(position, true);
  EbkNode* code = EctEbkInterface::InsertLabel(graph_.CodeGraph(), InsertionPoint(position, true), label);
  return InsertCode(position, code, EctBlockNode::kLabel);
}

EctBlockNode* EctBasicBlock::InsertInstruction(EctBlockNode* position, EbkInstruction* instruction) {
  ValidateIterator(position, true);
  EbkNode* code =
      EctEbkInterface::InsertInstruction(graph_.CodeGraph(), InsertionPoint(position, false), instruction, false);
  return InsertCode(position, code, EctBlockNode::kInstruction);
}

EctBlockNode* EctBasicBlock::InsertCode(EctBlockNode* position, EbkNode* code, uint8_t kind) {
  EctBasicBlock* block = this;
  EctBlockNode* at = position;
  graph_.AdjustInsertionPoint(block, at, *code, kind);
  if (block != this || at != position) {
    EbkNode* point = block->InsertionPoint(at, kind != EctBlockNode::kInstruction);
    if (point != code) graph_.CodeGraph().MoveNode(code, point);
  }
  const bool endsBlock = graph_.NewBlockNode(*block, at, *code, kind);
  EctBlockNode* node = block->Insert(at, code, kind, true, endsBlock);
  if (kind == EctBlockNode::kInstruction) graph_.ChangesDone();
  return node;
}

EctBlockNode* EctBasicBlock::Remove(EctBlockNode* node) {
  ValidateIterator(node, false);
  graph_.DiscardingNode(*node);
  EctBlockNode* following = node->next_;
  EbkNode* code = node->code_;
  Unlink(node);
  graph_.NodeRemoved(*node);
  delete node;
  graph_.ChangesDone();
  if (code) EctEbkInterface::RemoveNode(graph_.CodeGraph(), code, true, true);
  return following;
}

EctBlockNode* EctBasicBlock::ReplaceInstruction(EctBlockNode* node, EbkInstruction* instruction) {
  ValidateIterator(node, false);
  EbkCodeNode* old = node->CodeNode();
  auto* code = EctEbkInterface::InsertInstruction(graph_.CodeGraph(), node->code_, instruction, true)->AsCodeNode();
  if (old) {
    code->SetFlags(old->Flags());
    if (const std::vector<EbkAttachedSet>* sets = old->AttachedSets())
      for (uint32_t index = 0; index < sets->size(); ++index)
        if (!(*sets)[index].IsEmpty()) code->AttachSet((*sets)[index], index);
  }
  const bool endsBlock = graph_.ReplacingInstruction(*this, *node, *code);
  EctBlockNode* replacement = Insert(node->next_, code, EctBlockNode::kInstruction, false, endsBlock);
  graph_.NodeReplaced(*node, *replacement);
  graph_.CodeGraph().RemoveNodeAndFlows(node->code_);
  Unlink(node);
  graph_.NodeRemoved(*node);
  delete node;
  graph_.ChangesDone();
  return replacement;
}

EbkNode* EctBasicBlock::InsertionPoint(const EctBlockNode* position, bool forLabel) const {
  if (!position) return lastHook_;
  EbkNode* point = position->code_;
  while (point->Previous() && point->Previous() != firstHook_) {
    const EbkNode& before = *point->Previous();
    if (!before.AsSyncNode()) break;
    if (forLabel ? EctEbkInterface::IsSyncMarkingReturn(before) : !EctEbkInterface::IsSyncMarkingCall(before)) break;
    point = point->Previous();
  }
  return point;
}

void EctBasicBlock::MoveNodesTo(EctBlockNode* first, EctBasicBlock& other, EbkNode* newLast, EbkNode* newFirst) {
  other.firstHook_ = newFirst;
  other.lastHook_ = lastHook_;
  lastHook_ = newLast;
  while (first) {
    EctBlockNode* next = first->next_;
    Unlink(first);
    other.Link(first, nullptr);
    first = next;
  }
  if (other.first_) other.Renumber(other.first_, true, kStep);
}

void EctBasicBlock::TakeNodes(EctBasicBlock& other) {
  EbkNode* oldLast = lastHook_;
  lastHook_ = other.lastHook_;
  other.lastHook_ = other.firstHook_;
  other.firstHook_ = oldLast;
  while (EctBlockNode* node = other.first_) {
    other.Unlink(node);
    Link(node, nullptr);
  }
  if (first_) Renumber(first_, true, kStep);
}
