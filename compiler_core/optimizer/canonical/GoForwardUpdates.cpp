// Forwarding of increments: the statements "t = *p; *p = t + k" that a post-increment queues
// become "*p = *p + k" placed after the one statement that reads t, which then reads *p
// itself, when nothing between can change *p.
#include "compiler_core/optimizer/canonical/GoCanonicalState.h"

#include "compiler_core/optimizer/canonical/GoCanonicalizeImpl.h"
#include "compiler_core/optimizer/entry/GoTargetControlAdvanced.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/optimizer/settings/GoOptimizeSettings.h"

namespace {

// The copy "t = *p" and the update "*p = t + k" of a pending pair.
struct Update {
  GoRootCvm* copy = nullptr;
  GoRootCvm* update = nullptr;
  GoVar* temporary = nullptr;
  GoExprCvm* load = nullptr;
};

const GoExprCvm* StoredExpression(const GoRootCvm* root) {
  const GoExprCvm* expr = root->Kind() == go_root_expr ? root->Op1() : nullptr;
  return expr && expr->Kind() == go_store ? expr : nullptr;
}

bool IsLoadOf(const GoExprCvm* node, const GoVar* variable) {
  return node && node->Kind() == go_load && node->Op1()->AsVarAddr() && node->Op1()->AsVarAddr()->Variable() == variable;
}

bool IsDirectCall(const GoExprCvm* node) { return node && node->Kind() == go_fcall; }

// A call cannot reach a local whose address is never used; a named variable's use flag is the
// front-end adapter's, so only a temporary is known to be out of a call's reach.
bool OutOfCallsReach(const GoExprCvm* address) {
  const GoVarAddrCvm* direct = GoIsDirectVariableAddress(address) ? address->AsVarAddr() : nullptr;
  const GoVar* variable = direct ? direct->Variable() : nullptr;
  return variable && variable->IsTemporary() && variable->IsLocal() && !variable->UseFlag(false);
}

// Judges one candidate pair. Its counters and flags build up during Scan, so each pair needs a
// fresh object.
class Forwarder {
public:
  Forwarder(GoCanonicalState& state, GoRootCvm* current) : state_(state), current_(current) {}

  bool Match(GoRootCvm* copy, GoRootCvm* head, Update& pair) const;
  // Counts the loads of the temporary after the update; true when exactly one may be forwarded.
  bool Scan(const Update& pair, GoRootCvm* head);
  GoExprCvm* Use() const { return use_; }
  GoRootCvm* UseRoot() const { return useRoot_; }
  bool NeedsCopyAtTarget() const { return copyAtTarget_; }

private:
  // false when the statement shows more than one use, or a use that cannot move.
  bool Count(const GoRootCvm* root, const GoVar* temporary, bool pending);
  bool CurrentIsJump() const {
    return current_->Kind() == go_jump_if_true || current_->Kind() == go_jump_if_false;
  }
  bool TargetIsOnlyReachedHere() const;

  GoCanonicalState& state_;
  GoRootCvm* current_;
  int32_t uses_ = 0;
  // Set once the scan meets a statement other than an expression, or a call that may reach the
  // address; it then stays set.
  bool mark_ = false;
  // The single use stands in a queued statement before mark_ was set, so what follows does not
  // matter: the update will sit right after that use.
  bool early_ = false;
  bool copyAtTarget_ = false;
  GoExprCvm* use_ = nullptr;
  GoRootCvm* useRoot_ = nullptr;
  const GoExprCvm* address_ = nullptr;
};

bool Forwarder::Match(GoRootCvm* copy, GoRootCvm* head, Update& pair) const {
  const GoExprCvm* store = StoredExpression(copy);
  if (!store || !GoIsTemporaryAddress(store->Op1())) return false;
  GoExprCvm* load = const_cast<GoExprCvm*>(store->Op2());
  GoIndExprCvm* access = load->Kind() == go_load ? load->AsIndExpr(go_load) : nullptr;
  if (!access || access->IsVolatileAccess()) return false;
  if (!access->HasVariable() && !state_.Target().MayForwardLoad()) return false;
  GoRootCvm* update = copy->Next();
  // The queue is circular: meeting the head again means the copy is last and has no update behind
  // it.
  if (update == head) return false;
  const GoExprCvm* write = StoredExpression(update);
  if (!write || write->Op1()->Compare(load->Op1()) != 0) return false;
  const GoExprCvm* sum = write->Op2();
  if ((sum->Kind() != go_add && sum->Kind() != go_addr_add) || !sum->Op2()->AsConst()) return false;
  GoVar* temporary = store->Op1()->AsVarAddr()->Variable();
  if (!IsLoadOf(sum->Op1(), temporary)) return false;
  pair = Update{copy, update, temporary, load};
  return true;
}

// Statements must come in execution order, since mark_ and uses_ carry over from one to the next.
// A call sets the mark before its own statement's loads are looked at, so a use among its
// arguments counts as marked.
bool Forwarder::Count(const GoRootCvm* root, const GoVar* temporary, bool pending) {
  const int32_t kind = root->Kind();
  bool scanned = kind == go_root_expr;
  if (!scanned) {
    mark_ = true;
    scanned = kind >= go_jump_if_true && kind <= go_switch;
  } else {
    const GoExprCvm* expr = root->Op1();
    const bool call = IsDirectCall(expr) || (expr && expr->Kind() == go_store && IsDirectCall(expr->Op2()));
    if (call && !OutOfCallsReach(address_)) mark_ = true;
  }
  if (!scanned || !root->Op1()) return true;
  GoExprCvm* top = const_cast<GoRootCvm*>(root)->Op1();
  for (GoExprCvm* node = const_cast<GoExprCvm*>(top->FirstLeaf()); node; node = node == top ? nullptr : node->PostOrderNext()) {
    if (!IsLoadOf(node, temporary)) continue;
    if (++uses_ > 1) return false;
    // A marked use passes only in the current statement, and only if that is a conditional jump,
    // which has just marked itself. A use in a switch is refused.
    if (mark_ && (pending || !CurrentIsJump())) return false;
    use_ = node;
    useRoot_ = const_cast<GoRootCvm*>(root);
  }
  return true;
}

bool Forwarder::TargetIsOnlyReachedHere() const {
  GoRootCvm* target = current_->AsJump(go_any_kind)->Target();
  GoLabelCvm* label = target ? target->AsLabel() : nullptr;
  if (!label) return false;
  const GoLink& users = label->Uses();
  // The use list is circular with users as its head, so with exactly one element the second step
  // is back at the head. An empty list would pass that test too, hence the check before it.
  if (users.IsEmpty() || users.Next()->Next() != &users) return false;
  // An unconditional jump ahead of the label means that nothing falls into it.
  return label->Prev()->Kind() == go_jump;
}

bool Forwarder::Scan(const Update& pair, GoRootCvm* head) {
  // Count consults address_ when it meets a call, so it must be set first.
  address_ = pair.load->Op1();
  for (GoRootCvm* root = pair.update->Next(); root != head; root = root->Next()) {
    if (!Count(root, pair.temporary, true)) return false;
    if (uses_ == 1 && !mark_) early_ = true;
  }
  if (!Count(current_, pair.temporary, false)) return false;
  if (uses_ != 1) return false;
  if (!mark_ || early_) return true;
  const GoOptimizeSettings& settings = state_.Function().Settings();
  // The update has to run on both ways out of the jump, which takes a second copy of it; hence the
  // demand for level 3 and a goal other than size.
  if (useRoot_ != current_ || settings.Level() != 3 || settings.Goal() == go_goal_size || !CurrentIsJump() ||
      !TargetIsOnlyReachedHere())
    return false;
  copyAtTarget_ = true;
  return true;
}

}  // namespace

// With *p holding 5, t = *p; *p = t + 1; x = t becomes x = *p; *p = *p + 1, and both leave x at 5
// and *p at 6.
void GoCanonicalState::ForwardUpdates(GoRootCvm* current) {
  for (GoRootCvm* root = pending_; root;) {
    Forwarder forwarder(*this, current);
    Update pair;
    GoRootCvm* next = root->Next() == pending_ ? nullptr : root->Next();
    if (!forwarder.Match(root, pending_, pair) || !forwarder.Scan(pair, pending_)) {
      root = next;
      continue;
    }
    // Taken while the update still has its neighbours; null when the pair ends the queue.
    GoRootCvm* after = pair.update->Next() == pending_ ? nullptr : pair.update->Next();
    if (root == pending_) pending_ = after;
    pair.copy->Unlink();
    pair.update->Unlink();
    // Detached before the copy is disposed of, because the load is used again in the sum below.
    pair.load->Detach();
    Dispose(pair.copy);
    GoExprCvm* use = forwarder.Use();
    Dispose(use->ReplaceWith(pair.load->Clone(maker_)));
    GoExprCvm* sum = pair.update->Op1()->Op2();
    Dispose(sum->Op1()->ReplaceWith(pair.load));
    if (forwarder.NeedsCopyAtTarget()) {
      // Cloned only after the sum reads *p, so the copy does not mention the temporary. It serves
      // the taken path, the original behind the jump the fall-through path.
      GoRootCvm* copy = maker_.MakeRootExpr(pair.update->Op1()->Clone(maker_));
      copy->InsertAfter(current->AsJump(go_any_kind)->Target());
    }
    pair.update->InsertAfter(forwarder.UseRoot());
    root = after;
  }
}
