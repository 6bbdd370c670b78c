// The node container: emission at the insertion position, patching, unlinking and deleting
// nodes (deletion can wait until a pass ends), moving nodes between containers, and the
// outlines of the sync nodes held here.
#include "compiler_core/lowlevel/EbkNodeContainer.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/EbkGraph.h"
#include "compiler_core/lowlevel/EbkHandler.h"
#include "compiler_core/lowlevel/EbkLabelNode.h"
#include "compiler_core/lowlevel/EbkOutline.h"
#include "compiler_core/lowlevel/EbkSyncNodes.h"

#include <algorithm>

namespace {

struct Deferral {
  uint32_t depth = 0;
  std::vector<EbkNode*> nodes;
};

Deferral& Deferred() {
  static Deferral deferral;
  return deferral;
}

}  // namespace

EbkNodeContainer::~EbkNodeContainer() noexcept(false) {
  for (EbkNode* node = first_; node;) {
    EbkNode* next = node->next_;
    delete node;
    node = next;
  }
}

void EbkNodeContainer::ClearCaches() {
  flowsValid_ = positionsValid_ = false;
  passDoneWord_ = 0;
}

void EbkNodeContainer::Link(EbkNode* node, EbkNode* before) {
  node->container_ = this;
  node->next_ = before;
  node->previous_ = before ? before->previous_ : last_;
  (node->previous_ ? node->previous_->next_ : first_) = node;
  (before ? before->previous_ : last_) = node;
  ++nodeCount_;
  if (node->AsObjectNode()) ClearCaches();
}

void EbkNodeContainer::InsertNode(EbkNode* node) {
  if (const EbkSyncWithOutlineNode* sync = node->AsSyncWithOutlineNode()) {
    const std::vector<EbkOutline*>& outlines = GetOutlines();
    if (std::find(outlines.begin(), outlines.end(), sync->Outline()) == outlines.end())
      FatalGeneralError("Wrong outline");
  }
  Link(node, insertBefore_);
}

template <class Node>
Node* EbkNodeContainer::Emit(Node* node) {
  if (EbkObjectNode* object = node->AsObjectNode()) {
    const EbkGraph* graph = AsGraph();
    object->SetUnreached(graph && graph->Kind() == 2);
  }
  InsertNode(node);
  return node;
}

EbkNode* EbkNodeContainer::InsertCloneOf(const EbkNode& node) {
  node.Graph();
  EbkNode* copy = node.Clone();
  InsertNode(copy);
  return copy;
}

EbkCodeNode* EbkNodeContainer::EmitInstruction(EbkInstruction* instruction) {
  return Emit(new EbkCodeNode(instruction));
}

EbkLabelNode* EbkNodeContainer::EmitLabel(EbkLabel* label) { return Emit(new EbkLabelNode(label)); }

EbkSwitchNode* EbkNodeContainer::EmitSwitch(const EbkSwitchDescription& description,
                                            const EbkSwitchPlacement& placement, EbkLabel* tableLabel) {
  return Emit(new EbkSwitchNode(std::make_unique<EbkSwitchTable>(description, placement, tableLabel)));
}

EbkExceptionSwitchNode* EbkNodeContainer::EmitExceptionSwitch(const std::vector<EbkExceptionDestination>& destinations,
                                                              uint8_t byte, uint32_t word) {
  return Emit(new EbkExceptionSwitchNode(destinations, byte, word));
}

EbkSyncNode* EbkNodeContainer::EmitStatementSync(EbkSyncInfo* info, EbkOutline* outline) {
  if (!info) FatalGeneralError("Must have debugInfo");
  return Emit(new EbkStatementSyncNode(info, outline ? outline : DefaultOutline()));
}

EbkSyncNode* EbkNodeContainer::EmitCallPointSync(EbkSyncInfo* info, EbkOutline* outline) {
  if (!info) return nullptr;
  return Emit(new EbkCallPointSyncNode(info, outline ? outline : DefaultOutline()));
}

EbkSyncNode* EbkNodeContainer::EmitReturnPointSync(EbkSyncInfo* info, EbkOutline* outline) {
  if (!info) return nullptr;
  return Emit(new EbkReturnPointSyncNode(info, outline ? outline : DefaultOutline()));
}

EbkOutlineCallPointSyncNode* EbkNodeContainer::CopyOutlineCallPointSync(const EbkOutlineCallPointSyncNode& node) {
  return InsertCloneOf(node)->AsOutlineCallPointSyncNode();
}

EbkOutlineCallPointSyncNode* EbkNodeContainer::EmitOutlineCallPointSync(const std::vector<EbkOutline*>& outlines,
                                                                        EbkOutline* outline) {
  return Emit(new EbkOutlineCallPointSyncNode(outlines, outline ? outline : DefaultOutline()));
}

EbkOutlineReturnPointSyncNode* EbkNodeContainer::CopyOutlineReturnPointSync(
    const EbkOutlineReturnPointSyncNode& node) {
  return InsertCloneOf(node)->AsOutlineReturnPointSyncNode();
}

EbkOutlineReturnPointSyncNode* EbkNodeContainer::EmitOutlineReturnPointSync(const std::vector<EbkOutline*>& outlines,
                                                                            EbkOutline* outline) {
  return Emit(new EbkOutlineReturnPointSyncNode(outlines, outline ? outline : DefaultOutline()));
}

EbkBacktraceReturnPointSyncNode* EbkNodeContainer::CopyBacktraceReturnPointSync(
    const EbkBacktraceReturnPointSyncNode& node) {
  return InsertCloneOf(node)->AsBacktraceReturnPointSyncNode();
}

EbkBacktraceReturnPointSyncNode* EbkNodeContainer::EmitBacktraceReturnPointSync(EbkLabel* label) {
  return Emit(new EbkBacktraceReturnPointSyncNode(label));
}

EbkPadNode* EbkNodeContainer::EmitPad(uint32_t kind) { return Emit(new EbkPadNode(kind)); }

EbkCommentNode* EbkNodeContainer::EmitComment(const std::string& text) { return Emit(new EbkCommentNode(text)); }

namespace {

EbkCodeNode& CodeNodeInFront(EbkNode* node, const char* where) {
  EbkCodeNode* code = node ? node->AsCodeNode() : nullptr;
  if (!code) MsConsole::Instance().InternalError(where, "no code node in front of the insertion position");
  return *code;
}

}  // namespace

void EbkNodeContainer::AttachSet(const EbkAttachedSet& set, uint32_t index) {
  if (set.IsEmpty()) return;
  EbkNode* front = insertBefore_ ? insertBefore_->Previous() : last_;
  CodeNodeInFront(front, "EbkNodeContainer::AttachSet").AttachSet(set, index);
}

void EbkNodeContainer::AttachOperand(const OgLocationExprRef& operand, uint32_t index) {
  if (EbkIsTrivialLocation(operand)) return;
  EbkNode* front = insertBefore_ ? insertBefore_->Previous() : last_;
  CodeNodeInFront(front, "EbkNodeContainer::AttachOperand").AttachOperand(operand, index);
}

void EbkNodeContainer::AttachTransfer(const BtTransferList& list, uint32_t index) {
  if (list.IsEmpty()) return;
  EbkNode* front = insertBefore_ ? insertBefore_->Previous() : last_;
  CodeNodeInFront(front, "EbkNodeContainer::AttachTransfer").AttachTransfer(list, index);
}

EbkNode* EbkNodeContainer::Current() { FatalGeneralError("Current can't be called"); }

EbkNode* EbkNodeContainerOld::Current() { return InsertBefore() ? InsertBefore()->Previous() : Last(); }

void EbkNodeContainer::SetInsertAfter(EbkNode* node) { insertBefore_ = node ? node->Next() : first_; }

void EbkNodeContainer::StartPatching(EbkNodeContainer*, EbkNode* node) {
  if (patching_) MsConsole::Instance().InternalError("EbkNodeContainer::StartPatching", "already patching");
  patching_ = true;
  insertBefore_ = node;
}

void EbkNodeContainer::StartPatchingAt(EbkNode* node, bool before) {
  StartPatching(this, before ? node : node ? node->Next() : first_);
}

void EbkNodeContainer::StopPatching() {
  if (!patching_) return;
  insertBefore_ = nullptr;
  patching_ = false;
}

void EbkNodeContainer::DecCount() {
  if (nodeCount_ == 0) MsConsole::Instance().InternalError("EbkGraph::DecCount", "node count < 0");
  --nodeCount_;
}

void EbkNodeContainer::Unlink(EbkNode* node) {
  if (node == insertBefore_) insertBefore_ = node->next_;
  DecCount();
  ClearCaches();
  // The list is the one of the node's own container.
  EbkNodeContainer* list = node->container_;
  (node->previous_ ? node->previous_->next_ : list->first_) = node->next_;
  (node->next_ ? node->next_->previous_ : list->last_) = node->previous_;
  node->next_ = node->previous_ = nullptr;
  node->container_ = nullptr;
}

void EbkNodeContainer::DeleteNode(EbkNode* node) {
  if (owner_ && owner_->Optimization()) owner_->Optimization()->NodeRemoved(node);
  Unlink(node);
  if (Deferred().depth != 0)
    Deferred().nodes.push_back(node);
  else
    delete node;
}

void EbkNodeContainer::BeginDeferDeletion() { ++Deferred().depth; }

void EbkNodeContainer::EndDeferDeletion() {
  Deferral& deferral = Deferred();
  if (--deferral.depth != 0) return;
  while (!deferral.nodes.empty()) {
    delete deferral.nodes.back();
    deferral.nodes.pop_back();
  }
}

bool EbkNodeContainer::IsDeletionDeferred() { return Deferred().depth != 0; }

void EbkNodeContainer::MoveNodes(EbkNodeContainer& source, EbkNode* from, EbkNode* end, EbkNode* position) {
  for (EbkNode* node = from; node != end;) {
    EbkNode* next = node->next_;
    if (position == node) position = next;
    source.Unlink(node);
    Link(node, position);
    node = next;
  }
  insertBefore_ = position;
}

void EbkNodeContainer::MoveRangeAfter(EbkNode* first, EbkNode* last, EbkNode* after) {
  MoveNodes(*first->container_, first, last->next_, after ? after->next_ : first_);
}

void EbkNodeContainer::MoveNode(EbkNode* node, EbkNode* position) {
  if (node == position) return;
  node->container_->Unlink(node);
  Link(node, position);
}

void EbkNodeContainer::MoveNodeAfter(EbkNode* node, EbkNode* after) {
  if (node == after) return;
  MoveNode(node, after ? after->next_ : first_);
}

void EbkNodeContainer::InsertAfter(EbkNode* node, EbkNode* after) { Link(node, after ? after->next_ : first_); }

const std::vector<EbkOutline*>& EbkNodeContainer::GetOutlines() {
  if (outlines_.empty()) NewOutline();
  return outlines_;
}

EbkOutline* EbkNodeContainer::DefaultOutline() { return GetOutlines().front(); }

EbkOutline* EbkNodeContainer::NewOutline() {
  outlines_.push_back(EbkOutline::Make(this));
  return outlines_.back();
}
