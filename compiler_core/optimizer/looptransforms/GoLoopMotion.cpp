#include "compiler_core/optimizer/looptransforms/GoLoopMotion.h"

#include "compiler_core/optimizer/blocktrees/GoBlockTree.h"
#include "compiler_core/optimizer/blocktrees/GoLoopInfo.h"
#include "compiler_core/optimizer/canonical/GoCanonicalize.h"
#include "compiler_core/optimizer/ir/GoBlockFlow.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoMaker.h"
#include "compiler_core/optimizer/looptransforms/GoLoopBlocks.h"
#include "compiler_core/optimizer/loops/GoDeferDelete.h"
#include "compiler_core/optimizer/loops/GoLoopAnalysis.h"
#include "compiler_core/optimizer/loops/GoLoopOptimizerState.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <memory>

namespace {

bool MotionSameTree(const GoExprCvm* a, const GoExprCvm* b) { return a && b && a->Compare(b) == 0; }

// Whether the node is a load of the very location `address` names, in the store's type.
bool MotionLoadsAddress(const GoExprCvm* node, const GoExprCvm* store) {
  return node && node->Kind() == go_load && MotionSameTree(node->Op1(), store->Op1()) &&
         node->Type()->IsSame(store->Type());
}

bool MotionWholeVariableStore(const GoRootCvm* statement) {
  const GoRootExprCvm* root = statement->AsRootExpr(go_root_expr);
  const GoExprCvm* expression = root ? root->Expr() : nullptr;
  const GoIndExprCvm* store = expression && expression->Kind() == go_store ? expression->AsIndExpr(go_store) : nullptr;
  return store && store->IsWholeVariable() && !store->IsVolatileAccess();
}

// Gives every node of the expression the mark; null takes marks away.
void MotionMarkNodes(GoExprCvm* expression, const GoAnnotation* mark) {
  for (GoExprCvm* node = static_cast<GoCvm*>(expression)->FirstLeaf(); node; node = node->PostOrderNext()) {
    node->SetAnnotation(mark);
    if (node == expression) break;
  }
}

GoExprCvm* MotionStoreOf(GoRootCvm* root) {
  GoRootExprCvm* statement = root->AsRootExpr(go_root_expr);
  GoExprCvm* expression = statement ? statement->Expr() : nullptr;
  return expression && expression->Kind() == go_store ? expression : nullptr;
}

}  // namespace

GoLoopMotion::GoLoopMotion(GoFunction& function, GoLoopInfo& info, GoLoopOptimizerState& state,
                           GoLoopAnalysis* analysis, GoMakerBase& maker)
    : GoAccessSets(function), function_(function), info_(info), state_(state), analysis_(analysis), maker_(maker) {}

bool GoLoopMotion::InLoop(const GoBasicBlock* block) const {
  return block && block->Loop() && GoTreeNode::IsAncestorOf(loop_, block->Loop());
}

void GoLoopMotion::CollectBlocks(GoLoop* loop) {
  loopBlocks_ = GoLoopBlocks(loop);
  GoBasicBlock* header = loop->Header();
  candidateBlocks_.clear();
  if (info_.IsEntered() || !info_.BlockLeavesLoop(header)) {
    BlockTree* common = nullptr;
    for (GoBasicBlock* block : loopBlocks_) {
      bool relevant = block != header && info_.BlockLeavesLoop(block);
      for (auto it = GoSuccessorIterator::Begin(block, false); GoBasicBlock* successor = it.Current(); it.Next())
        relevant |= successor == header;
      if (!relevant) continue;
      BlockTree* node = GoDominatorNode(block);
      common = common ? BlockTree::CommonAncestor(common, node) : node;
    }
    for (BlockTree* node = common; node && node->Block() != header; node = node->Parent()) {
      if (info_.BlockLeavesLoop(node->Block())) candidateBlocks_.clear();
      candidateBlocks_.push_front(node->Block());
    }
  }
  candidateBlocks_.push_front(header);
}

bool GoLoopMotion::LoadDefinedInInnerLoop(const GoExprCvm* expression) const {
  GoBasicBlock* preheader = entryJump_->Block();
  for (const GoExprCvm* node = expression->FirstLeaf(); node; node = node->PostOrderNext()) {
    if (node->Kind() == go_load) {
      const GoCvm* source = info_.InvariantLoadSource(node);
      GoBasicBlock* definitionBlock = source ? source->Block() : nullptr;
      GoLoop* defined = definitionBlock ? definitionBlock->Loop() : nullptr;
      GoLoop* at = currentRoot_->Block() ? currentRoot_->Block()->Loop() : nullptr;
      GoLoop* common = defined && preheader->Loop()
                           ? static_cast<GoLoop*>(BlockTree::CommonAncestor(preheader->Loop(), defined))
                           : nullptr;
      for (GoLoop* loop = at; defined && loop && loop != common; loop = loop->Parent())
        if (loop == defined) return true;
    }
    if (node == expression) break;
  }
  return false;
}

void GoLoopMotion::CollectInvariants(GoExprCvm* expression, bool record) {
  pending_.assign(1, expression);
  std::vector<GoExprCvm*>* recorded = nullptr;
  while (!pending_.empty()) {
    GoExprCvm* node = pending_.back();
    pending_.pop_back();
    if (!node) continue;
    const int32_t kind = node->Kind();
    const bool descend = kind == go_lt || kind == go_ge || kind == go_eq || kind == go_ne || kind == go_store;
    if (!descend && info_.IsInvariant(node) && !LoadDefinedInInnerLoop(node)) {
      if (record && !recorded) recorded = &invariants_[currentRoot_];
      if (recorded) recorded->push_back(node);
      MarkForHoisting(node);
      continue;
    }
    pending_.push_back(node->Op2());
    pending_.push_back(node->Op1());
  }
}

GoExprCvm* GoLoopMotion::UpdateStep(GoExprCvm* store, bool firstFormToo, int32_t* kind) const {
  GoExprCvm* value = store->Op2();
  if (!value) return nullptr;
  *kind = value->Kind();
  if (*kind != go_add && *kind != go_sub && *kind != go_addr_add) return nullptr;
  if (MotionLoadsAddress(value->Op1(), store)) return value->Op2();
  if (firstFormToo && *kind == go_add && MotionLoadsAddress(value->Op2(), store)) return value->Op1();
  return nullptr;
}

// The records are taken as the walk reaches them, so a use met early spares the rest of a deep
// nest. They equal records taken before the run's first move: what it moved is out of the walk,
// and it rewrote nothing else.
bool GoLoopMotion::UsedElsewhere(GoRootCvm* statement, int mode) {
  const GoAccessRecord* own = ComputedRecord(*statement);
  if (!own) return true;
  const SmallBitSet& written = own->writes;
  GoJumpCvm* exitTest = nullptr;
  for (GoBasicBlock* block : loopBlocks_) {
    for (GoRootCvm* root = block->Roots().First(); root; root = block->NextRoot(root)) {
      if (root == statement) continue;
      const GoAccessRecord* record = ComputedRecord(*root);
      if (!record) continue;
      if (record->writes.Disjoint(written)) {
        if (record->reads.Disjoint(written)) continue;
        GoJumpCvm* test = root->AsJump(go_jump_if_true);
        GoRootCvm* after = test ? block->NextRoot(test) : nullptr;
        if (mode == 1 && test && (info_.JumpLeavesLoop(test) || (after && info_.JumpLeavesLoop(after))) &&
            (!exitTest_ || exitTest_ == test)) {
          exitTest = test;
          continue;
        }
        return true;
      }
      int32_t kind = 0;
      GoExprCvm* store = mode == 1 ? MotionStoreOf(root) : nullptr;
      GoExprCvm* ownStore = MotionStoreOf(statement);
      GoExprCvm* c = store && ownStore && MotionSameTree(store->Op1(), ownStore->Op1()) && record->writes == written
                         ? UpdateStep(store, true, &kind)
                         : nullptr;
      if (c && info_.IsInvariant(c)) continue;
      return true;
    }
  }
  if (!exitTest) return false;
  exitTest_ = exitTest;
  exitFedUpdates_.insert(statement);
  return true;
}

void GoLoopMotion::MarkForHoisting(GoExprCvm* expression) {
  GoBasicBlock* preheader = entryJump_->Block();
  // Asked once per loop: every statement of a deep nest has invariants of every loop around it.
  if (!mark_) mark_ = function_.LoopMark(preheader->Number());
  MotionMarkNodes(expression, mark_);
  preheader->SetMark(1, true);
}

// A statement computed in front of the loop has nothing left to hoist.
void GoLoopMotion::Hoist(GoRootCvm* statement) {
  GoRootExprCvm* root = statement->AsRootExpr(go_any_kind);
  if (root && root->Expr()) MotionMarkNodes(root->Expr(), nullptr);
  statement->Unlink();
  statement->InsertBefore(entryJump_);
  state_.MarkChanged();
}

bool GoLoopMotion::CanMoveUpdateOut(GoRootCvm* statement) const {
  if (!info_.IsEntered() || info_.ExitCount() >= 2) return false;
  if (info_.FlaggedExitCount() > 0) {
    const GoIndExprCvm* store = MotionStoreOf(statement)->AsIndExpr(go_store);
    if (!store->Variable() || !info_.IsDeadAtFlaggedExits(*store->Variable())) return false;
  }
  std::unique_ptr<GoExprCvm> count(info_.TripCount());
  return count != nullptr;
}

void GoLoopMotion::MoveUpdateOut(GoRootCvm* statement, int32_t kind, GoExprCvm* c) {
  GoExprCvm* n = info_.TripCount();
  if (statement->Block() == loop_->Header()) n = maker_.MakeBinary16(n, maker_.MakeConst(1, n->Type()));
  if (!n->Type()->IsSame(c->Type())) n = maker_.MakeUnary(n, c->Type(), 0);
  GoExprCvm* store = MotionStoreOf(statement);
  GoExprCvm* value = store->Op2();
  const GoConstCvm* constant = c->AsConst();
  PaType* cType = c->Type();
  if (kind == go_add && constant && cType->AsInteger() && !cType->IsSigned() && value->Op2() == c &&
      constant->ValueStorage().Add(SsValue::FromInt(*cType->SsType(), 1)).IsZero()) {
    // Counting down by adding all ones: the moved update subtracts the trip count.
    GoExprCvm* first = value->Op1()->Detach();
    GoDeferDelete(value->ReplaceWith(maker_.MakeBinary17(first, n)));
  } else {
    GoCvm* parent = c->Parent();
    const int position = c->Cut().second;
    maker_.MakeBinaryTyped(go_mul, cType, c, n)->PasteInto(parent, position);
  }
  if (GoCanonicalize* canonical = info_.Canonicalizer()) canonical->Expression(store->Op2());
  statement->Unlink();
  statement->InsertBefore(entryJump_);
  state_.MarkChanged();
}

bool GoLoopMotion::Run(GoLoop* loop) {
  loop_ = loop;
  GoRootCvm* entry = GoLoopEntryPredecessor(loop->Header());
  entryJump_ = entry ? entry->AsJump(go_jump) : nullptr;
  if (!entryJump_) return false;
  CollectBlocks(loop);
  // Only the statements of the candidate blocks are looked up; a deep nest's inner statements
  // are marked for every loop around them, and keeping their lists would cost each time.
  const std::set<const GoBasicBlock*> candidates(candidateBlocks_.begin(), candidateBlocks_.end());
  for (GoBasicBlock* block : loopBlocks_) {
    const bool record = candidates.count(block) != 0;
    for (GoRootCvm* root = block->Roots().First(); root; root = block->NextRoot(root)) {
      const int32_t kind = root->Kind();
      if (kind != go_jump_if_true && kind != go_call_with_exit && kind != go_switch && kind != go_root_expr) continue;
      GoRootExprCvm* statement = root->AsRootExpr(go_any_kind);
      if (!statement || !statement->Expr()) continue;
      currentRoot_ = root;
      CollectInvariants(statement->Expr(), record);
    }
  }
  const bool headerLeaves = info_.BlockLeavesLoop(loop->Header());

  struct Update {
    GoRootCvm* statement;
    int32_t kind;
    GoExprCvm* c;
  };
  std::vector<Update> updates;
  for (GoBasicBlock* block : candidateBlocks_) {
    GoRootCvm* next = nullptr;
    for (GoRootCvm* root = block->Roots().First(); root; root = next) {
      next = block->NextRoot(root);
      GoExprCvm* store = MotionStoreOf(root);
      auto found = invariants_.find(root);
      if (!store || found == invariants_.end()) continue;
      const std::vector<GoExprCvm*>& recorded = found->second;
      GoExprCvm* other = nullptr;
      int others = 0;
      for (GoExprCvm* invariant : recorded)
        if (!MotionSameTree(invariant, store->Op1())) {
          other = invariant;
          ++others;
        }
      if (others != 1 || !MotionWholeVariableStore(root)) continue;
      if (recorded.size() == 2) {
        if (other == store->Op2() && !UsedElsewhere(root, 0)) Hoist(root);
      } else if (recorded.size() == 3 && headerLeaves) {
        int32_t kind = 0;
        if (UpdateStep(store, true, &kind) != other) continue;
        if (!UsedElsewhere(root, 1)) {
          if (CanMoveUpdateOut(root)) MoveUpdateOut(root, kind, other);
        } else {
          updates.push_back({root, kind, other});
        }
      }
    }
  }

  // Emptying: nothing but the updates the exit test reads.
  if (exitFedUpdates_.empty() || exitFedUpdates_.size() != updates.size() || !exitTest_) return false;
  for (const Update& update : updates)
    if (!exitFedUpdates_.count(update.statement)) return false;
  for (GoBasicBlock* block : loopBlocks_) {
    for (GoRootCvm* root = block->Roots().First(); root; root = block->NextRoot(root)) {
      const int32_t kind = root->Kind();
      if (kind == go_jump_if_true && root != exitTest_) return false;
      if (kind == go_call_with_exit || kind == go_switch || kind == go_asm || kind == go_exception_switch) return false;
      if (kind == go_root_expr && !exitFedUpdates_.count(root)) return false;
      if (kind != go_label && kind != go_jump && kind != go_sync && kind != go_jump_if_true && kind != go_root_expr)
        return false;
    }
  }
  for (const Update& update : updates)
    if (!CanMoveUpdateOut(update.statement)) return false;
  for (const Update& update : updates) MoveUpdateOut(update.statement, update.kind, update.c);
  const GoBasicBlock* target = exitTest_->Target() ? exitTest_->Target()->Block() : nullptr;
  const bool targetOutside = !InLoop(target);
  GoExprCvm* condition = exitTest_->Expr();
  GoDeferDelete(condition->ReplaceWith(maker_.MakeConst(targetOutside ? 1 : 0, condition->Type())));
  state_.MarkChanged();
  return true;
}

bool GoMoveLoopCode(GoLoopOptimizerState& state, GoLoop* loop, GoLoopInfo& info, GoMakerBase& maker) {
  // The statements this run moved or folded keep the access sets of the others true.
  if (!state.Function().DataFlow()) return false;
  GoLoopMotion motion(state.Function(), info, state, state.Analysis(), maker);
  return motion.Run(loop);
}
