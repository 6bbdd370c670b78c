// The per-statement state of canonicalisation: the queue of statements that go before the
// current one, the accesses of the open sequence and their access groups, the clean-up of
// statements the rewrite left trivial, and the disposal of replaced nodes.
#include "compiler_core/optimizer/canonical/GoCanonicalState.h"

#include "compiler_core/optimizer/adapter/GoNodeUtilities.h"
#include "compiler_core/optimizer/ir/GoFailures.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoSwitchTable.h"
#include "compiler_core/optimizer/ir/GoTreeDepth.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

GoCanonicalState::GoCanonicalState(GoFunction& function, GoTargetSettingsImpl* settings)
    : function_(function), settings_(settings), maker_(function.SimpleMaker()), target_(function.TargetControl()) {
  if (!target_) GoInternalError("GoCanonicalize", "the function has no target control");
}

GoCanonicalState::~GoCanonicalState() {
  for (GoExprCvm* node : disposedExpressions_) GoDeleteTree(node);
  for (GoRootCvm* root : disposedRoots_) delete root;
}

GoRootCvm* GoCanonicalState::TakePending() {
  GoRootCvm* chain = pending_;
  pending_ = nullptr;
  return chain;
}

void GoCanonicalState::PrecedeCurrent(GoCvm* node) {
  if (!node) return;
  GoRootCvm* root = node->AsRoot(go_any_kind);
  if (!root) {
    GoExprCvm* expr = node->AsExpr(go_any_kind);
    if (!expr) GoInternalError("State::PrecedeCurrent", "bad cvm class");
    GoCallCvm* call = expr->Kind() == go_store && expr->Op2() ? expr->Op2()->AsCall(go_any_kind) : nullptr;
    if (call && call->LinkedRoot())
      root = maker_.MakeJumpOfKind(go_call_with_exit, call->LinkedRoot(), expr);
    else
      root = maker_.MakeRootExpr(expr);
  }
  if (pending_)
    root->InsertBefore(pending_);
  else
    pending_ = root;
}

// An access that nothing but its own variable's name can reach: a local whose address is
// never used. The use flag of a named variable is the front-end adapter's to give, so until
// it answers, a named variable counts as reachable otherwise, which only adds accesses to
// the groups; a temporary answers for itself.
bool GoCanonicalState::IsUnshared(const GoIndExprCvm* access) const {
  const GoVar* variable = access->Variable();
  if (!variable || !variable->IsLocal()) return false;
  return variable->IsTemporary() && !variable->UseFlag(false);
}

void GoCanonicalState::RecordWrite(GoIndExprCvm* access) {
  if (!IsUnshared(access)) writes_.push_back(access);
}

void GoCanonicalState::RecordRead(GoIndExprCvm* load) {
  if (depth_ == 0 && !IsUnshared(load)) reads_.push_back(load);
}

namespace {

bool IsCharacterType(PaType* type) {
  PaIntegerType* integer = type ? type->AsInteger() : nullptr;
  return integer && !integer->AsEnum() && !GoIsBoolType(type) && type->Size() == 1;
}

}  // namespace

void GoCanonicalState::EndSequence() {
  if (writes_.size() > 1) {
    for (GoIndExprCvm* write : writes_) {
      if (!IsCharacterType(write->Type())) continue;
      GoAccessGroup* group = function_.PushQueue();
      auto join = [group](GoIndExprCvm* access) {
        access->SetAccessGroup(group);
        if (GoVar* variable = access->Variable()) group->Add(variable);
      };
      for (GoIndExprCvm* access : writes_) join(access);
      for (GoIndExprCvm* access : reads_) join(access);
      break;
    }
  }
  writes_.clear();
  reads_.clear();
}

void GoCanonicalState::Dispose(GoExprCvm* node) {
  if (!node) return;
  if (node->Parent()) GoInternalError("GoCanonicalState::Dispose", "CVM is attached");
  disposedExpressions_.push_back(node);
}

void GoCanonicalState::Dispose(GoRootCvm* root) {
  if (!root) return;
  root->Unlink();
  // The users a label counts must not include a statement that is gone.
  if (GoJumpCvm* jump = root->AsJump(go_any_kind)) jump->SetTarget(nullptr);
  if (GoSwitchCvm* choice = root->AsSwitch()) choice->Table()->SetDefault(nullptr);
  disposedRoots_.push_back(root);
}

void GoCanonicalState::Tidy(GoRootCvm* root) {
  if (root->Kind() == go_jump_if_true) {
    GoJumpCvm* jump = root->AsJump(go_jump_if_true);
    const GoConstCvm* condition = jump->Expr() ? jump->Expr()->AsConst() : nullptr;
    if (!condition) return;
    if (condition->ValueStorage().IsNonZero()) {
      GoJumpCvm* always = maker_.MakeJump(jump->Target());
      always->InsertBefore(jump);
    }
    return Dispose(jump);
  }
  if (GoLabelCvm* label = root->AsLabel()) {
    if (label->Uses().IsEmpty()) Dispose(label);
    return;
  }
  if (GoSwitchCvm* choice = root->AsSwitch()) {
    if (choice->Table()->CaseCount() != 0) return;
    GoJumpCvm* jump = maker_.MakeJump(choice->Table()->DefaultLink().Target());
    jump->InsertBefore(choice);
    return Dispose(choice);
  }
  if (root->Kind() != go_root_expr) return;
  const GoExprCvm* expr = root->Op1();
  if (!expr || expr->AsConst()) return Dispose(root);
  if (expr->Kind() != go_load) return;
  PaType* pointed = expr->Op1()->Type()->PointedToType();
  if (!pointed) return;
  if ((pointed->AsData() && !pointed->IsVolatile()) || (pointed->AsVoid() && pointed->IsVolatile())) Dispose(root);
}
