// Statement nodes: ownership of expressions, use links and case tables, and the bookkeeping
// of the sync nodes that belong to an inlined call.
#include "compiler_core/optimizer/ir/GoRootNodes.h"

#include "compiler_core/parser/tqf_specific/debug/DiStep.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoFailures.h"
#include "compiler_core/optimizer/ir/GoSwitchTable.h"
#include "compiler_core/optimizer/ir/GoVar.h"

GoRootExprCvm::GoRootExprCvm(int32_t kind, GoExprCvm* expr) : GoRootCvm(kind), expr_(expr) {
  if (expr_) expr_->AttachToParent(this);
}

GoRootExprCvm::~GoRootExprCvm() { GoReleaseOperand(expr_); }

// Stores the pointer and nothing else; the child's parent link is not set here. The one slot,
// position 1, must be empty, so an expression is replaced by cutting the old one first.
void GoRootExprCvm::PasteChild(GoExprCvm* child, int position, bool) {
  if (position != 1 || expr_) GoInternalError("GoRootCvm::PasteChild", "Illegal argument");
  expr_ = child;
}

// Hands the child back without releasing it: once expr_ is null the destructor has nothing of it
// to release. The answer is the position PasteChild takes.
int GoRootExprCvm::CutChild(GoExprCvm* child) {
  if (child != expr_ || !child) GoInternalError("GoRootCvm::CutChild", "Inconsistent tree");
  expr_ = nullptr;
  return 1;
}

const GoExprCvm* GoRootExprCvm::FirstLeaf() const { return expr_ ? expr_->FirstLeaf() : nullptr; }

GoVar* GoPhiCvm::Variable() const {
  const GoIndExprCvm* access = Expr() ? Expr()->AsIndExpr(go_any_kind) : nullptr;
  return access ? access->Variable() : nullptr;
}

int32_t GoPhiCvm::VariableNumber() const {
  GoVar* variable = Variable();
  return variable ? variable->Number() : -1;
}

PaType* GoPhiCvm::VariableType() const {
  GoVar* variable = Variable();
  return variable ? variable->Type() : nullptr;
}

GoJumpCvm::GoJumpCvm(int32_t kind, GoRootCvm* target, GoExprCvm* condition)
    : GoRootExprCvm(kind, condition), targetLink_(this) {
  targetLink_.Attach(target);
}

void GoJumpCvm::SetTarget(GoRootCvm* target) { targetLink_.Attach(target); }

GoSwitchCvm::GoSwitchCvm(GoRootCvm* defaultLabel, GoExprCvm* selector)
    : GoRootExprCvm(go_switch, selector),
      table_(std::make_unique<GoSwitchTable>(this, defaultLabel, selector ? selector->Type() : nullptr)) {}

// Defined here because destroying table_ needs the complete GoSwitchTable, which the header only
// declares.
GoSwitchCvm::~GoSwitchCvm() = default;

GoEnterCvm::GoEnterCvm(GoFunction* function, GoSyncConcreteCvm* entrySync)
    : GoRootCvm(go_enter), function_(function), entrySync_(entrySync) {}

GoEnterCvm::~GoEnterCvm() { delete entrySync_; }

GoLabelCvm::~GoLabelCvm() { users_.MoveUsesTo(nullptr); }

void GoLabelCvm::SetPragma(std::unique_ptr<GoPragma> pragma) { pragma_ = std::move(pragma); }

void GoExceptionSwitchCvm::SetDefaultTarget(GoRootCvm* target) { defaultLink_.Attach(target); }

void GoExceptionSwitchCvm::AddHandler(PaSymbol* catchSymbol, uint8_t isReference, GoRootCvm* target) {
  // The link has its own allocation, so its address in the target's ring of users stays valid when
  // handlers_ grows and moves its elements.
  auto link = std::make_unique<GoUseDef>(this);
  link->Attach(target);
  handlers_.push_back(Handler{std::move(link), catchSymbol, isReference});
}

GoRootCvm* GoLeaveCvm::ExitTarget(uint8_t exit) const {
  auto found = exits_.find(exit);
  return found == exits_.end() ? nullptr : found->second->Target();
}

void GoLeaveCvm::SetExit(uint8_t exit, GoRootCvm* root) {
  if (!root) {
    exits_.erase(exit);
    return;
  }
  // Indexing makes an empty slot for a new exit; an existing link is kept and attached to the new
  // root.
  std::unique_ptr<GoUseDef>& link = exits_[exit];
  if (!link) link = std::make_unique<GoUseDef>(this);
  link->Attach(root);
}

// A member is inserted by creation number, so that number must be fixed once the base class is
// built.
GoSyncCvm::GoSyncCvm(const DiStatement* step, GoSyncInlineCallCvm* inlineOwner)
    : GoRootCvm(go_sync), step_(step), inlineOwner_(inlineOwner) {
  if (!inlineOwner_) return;
  if (step_ && step_->IsContinuation())
    inlineOwner_->continuation_ = this;
  else
    inlineOwner_->members_.insert(this);
}

GoSyncCvm::~GoSyncCvm() {
  GoSyncInlineCallCvm* owner = inlineOwner_;
  // An owner that is being destroyed empties its own containers, so they are left alone.
  if (!owner || owner->dying_) return;
  inlineOwner_ = nullptr;
  if (owner->continuation_ == this) {
    // The end of an inlined body goes with the body.
    owner->continuation_ = nullptr;
    // Clearing continuation_ first keeps the owner's destructor from deleting this node again. The
    // owner's members go too, and its base destructor then takes it out of the inline call around
    // it, if there is one.
    delete owner;
    return;
  }
  owner->members_.erase(this);
}

bool GoSerialLess::operator()(const GoCallCvm* a, const GoCallCvm* b) const { return a->Serial() < b->Serial(); }

bool GoSerialLess::operator()(const GoSyncCvm* a, const GoSyncCvm* b) const {
  return a->CreationNumber() < b->CreationNumber();
}

GoSyncInlineCallCvm::GoSyncInlineCallCvm(const DiStatement* step, GoSyncInlineCallCvm* inlineOwner)
    : GoSyncCvm(step, inlineOwner) {}

GoSyncInlineCallCvm::~GoSyncInlineCallCvm() {
  dying_ = true;
  for (GoCallCvm* call : calls_) call->ClearInlineOwner();
  calls_.clear();
  std::set<GoSyncCvm*, GoSerialLess> members;
  // The loop walks a local set, so a change to members_ during the deletions cannot invalidate its
  // iterator.
  members.swap(members_);
  for (GoSyncCvm* member : members) {
    // Without an owner the member's ~GoSyncCvm returns early instead of reaching back into this
    // node.
    member->inlineOwner_ = nullptr;
    delete member;
  }
  if (GoSyncCvm* continuation = continuation_) {
    continuation_ = nullptr;
    continuation->inlineOwner_ = nullptr;
    delete continuation;
  }
}
