// The decisions and the sweep of dead code elimination: which branches live code needs, and
// what becomes of each statement nothing marked live.
#include "compiler_core/optimizer/deadcode/GoDeadCode.h"

#include "compiler_core/optimizer/blocktrees/GoBlockTree.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoBlockFlow.h"
#include "compiler_core/optimizer/ir/GoFailures.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoSwitchTable.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <unordered_set>

namespace {

const GoBasicBlock* BlockOfLabel(const GoRootCvm* label) { return label ? label->Block() : nullptr; }

const GoRootCvm* SkipSyncsBack(const GoBasicBlock& block, const GoRootCvm* root) {
  while (root && root->Kind() == go_sync) root = block.PrevRoot(root);
  return root;
}

const GoRootCvm* SkipSyncsOn(const GoBasicBlock& block, const GoRootCvm* root) {
  while (root && root->Kind() == go_sync) root = block.NextRoot(root);
  return root;
}

}  // namespace

// The statement's own bit is not enough, because MarkLive leaves it unset when only an inner node
// is live. An empty tree holds nothing live.
bool GoDeadCodeImpl::ContainsLive(const GoExprCvm* tree) const {
  std::vector<const GoExprCvm*> work;
  if (tree) work.push_back(tree);
  while (!work.empty()) {
    const GoExprCvm* node = work.back();
    work.pop_back();
    if (IsLive(node)) return true;
    if (node->Op2()) work.push_back(node->Op2());
    if (node->Op1()) work.push_back(node->Op1());
  }
  return false;
}

// The blocks between a successor and the branch's immediate post-dominator are those whose
// execution hangs on the decision. For an if with two arms that meet again, the climb checks each
// arm and stops at the meeting point; with both arms dead the branch decides nothing. With no join
// known the branch is kept.
bool GoDeadCodeImpl::BranchNeeded(const GoBasicBlock& block) const {
  const BlockTree* node = GoPostDominatorNode(&block);
  const BlockTree* join = node ? node->Parent() : nullptr;
  if (!join) return true;
  for (auto it = GoSuccessorIterator::Begin(&block, false); const GoBasicBlock* successor = it.Current(); it.Next())
    for (const BlockTree* up = GoPostDominatorNode(successor); up && up != join; up = up->Parent())
      if (up->Block()->NoExitPath() || IsLive(up->Block()->Roots().First())) return true;
  if (block.HasMark(2)) return false;
  return LoopThroughRegion(block, *join->Block());
}

// Whether the blocks the branch decides between (those its join post-dominates, up to the
// join) reach back to the branch or above it.
bool GoDeadCodeImpl::LoopThroughRegion(const GoBasicBlock& block, const GoBasicBlock& join) const {
  const BlockTree* own = GoDominatorNode(&block);
  if (!own) return true;
  std::vector<const GoBasicBlock*> work;
  std::unordered_set<int32_t> seen;
  auto reach = [&](const GoBasicBlock* from) {
    for (auto it = GoSuccessorIterator::Begin(from, false); const GoBasicBlock* next = it.Current(); it.Next())
      if (next != &join && GoBasicBlock::IsAncestorOf(&join, next) && seen.insert(next->Number()).second)
        work.push_back(next);
  };
  reach(&block);
  while (!work.empty()) {
    const GoBasicBlock* next = work.back();
    work.pop_back();
    const BlockTree* dominator = GoDominatorNode(next);
    // Equality counts: a block that branches to itself finds itself in the region with its own
    // order and is reported as a loop.
    if (!dominator || dominator->Order() >= own->Order()) return true;
    reach(next);
  }
  return false;
}

void GoDeadCodeImpl::RemoveInBlock(GoBasicBlock& block) {
  for (GoRootCvm* root = block.Roots().First(); root;) {
    // Fetched first, because RemoveStatement may unlink the current statement.
    GoRootCvm* next = block.NextRoot(root);
    switch (root->Kind()) {
    case go_label: case go_jump: case go_call_with_exit: case go_leave: case go_return_value: case go_sync:
    case go_exception_switch:
      break;
    case go_jump_if_true: case go_jump_if_false:
      if (!IsLive(root) && !root->Op1()->AsConst() && !ContainsLive(root->Op1())) DecideBranch(*root);
      break;
    case go_switch:
      if (!IsLive(root) && !root->Op1()->AsConst() && !ContainsLive(root->Op1())) DecideSwitch(*root);
      break;
    case go_root_expr: {
      if (IsLive(root)) break;
      GoExprCvm* expression = root->Op1();
      if (expression->Kind() == go_store) {
        GoExprCvm* value = expression->Op2();
        // A whole structure read through a pointer to volatile has no statement form of its own.
        if (value->Kind() == go_load && value->AsIndExpr(go_any_kind)->IsVolatileAccess() && !value->Type()->AsScalar())
          break;
        // In `x = f()` with x never needed, the call is live and the store is not: the statement
        // shrinks to `f()`. The value is detached before the store is replaced, so that it does
        // not go away with the discarded store.
        if (IsLive(value)) {
          value->Detach();
          Discard(expression->ReplaceWith(value));
          function_.MarkChanged();
          break;
        }
      }
      // A call or volatile access deeper inside keeps the whole statement.
      if (!ContainsLive(expression)) RemoveStatement(*root);
      break;
    }
    default:
      // Kinds not listed above must have been marked by the scan; an unmarked one stops the
      // compilation rather than being dropped silently.
      if (!IsLive(root)) GoInternalError("GoDeadCode::RemoveInBlock", "Illegal CVM");
    }
    root = next;
  }
}

void GoDeadCodeImpl::DecideBranch(GoRootCvm& jump) {
  const GoBasicBlock& block = *jump.Block();
  const GoBasicBlock* target = BlockOfLabel(jump.AsJump(go_any_kind)->Target());
  // A target from which control comes back to this block is avoided, so that the fixed decision
  // leads onward.
  const bool fallThrough = target == &block || (target && GoBasicBlock::IsAncestorOf(&block, target));
  // The value that makes the jump fall through, or take its target.
  const bool taken = jump.Kind() == go_jump_if_true ? !fallThrough : fallThrough;
  GoExprCvm* condition = jump.Op1();
  const SsAbstractType* type = condition->Type() ? condition->Type()->SsType() : nullptr;
  if (!type) return;
  Discard(condition->ReplaceWith(maker_.CreateConst(SsValue::FromInt(*type, taken ? 1 : 0), condition->Type())));
  function_.MarkChangedAll();
}

void GoDeadCodeImpl::DecideSwitch(GoRootCvm& root) {
  const GoBasicBlock& block = *root.Block();
  const GoSwitchTable& table = *root.AsSwitch()->Table();
  GoExprCvm* selector = root.Op1();
  PaType* type = table.CaseType() ? table.CaseType() : selector->Type();
  const SsAbstractType* scalar = type ? type->SsType() : nullptr;
  if (!scalar) return;
  const GoCaseLabel* chosen = nullptr;
  for (const GoCaseLabel* label = table.FirstCaseLabel(); label && !chosen; label = table.NextCaseLabel(label))
    if (const GoBasicBlock* target = BlockOfLabel(label->Target()); !target || !GoBasicBlock::IsAncestorOf(&block, target))
      chosen = label;
  SsValue value = chosen ? chosen->Value() : SsValue::Zero(*scalar);
  if (!chosen) {
    // Every case leads back here: a value no case has takes the default.
    for (const GoCaseLabel* label = table.FirstCaseLabel(); label; label = table.NextCaseLabel(label)) {
      // Relies on labels coming in ascending order. With cases 0, 1 and 3 the value climbs from 0
      // to 2 and stops at 3, so 2 is used; labels below zero are passed over.
      if (label->Value() < value) continue;
      if (label->Value() != value) break;
      value.Increment();
    }
  }
  Discard(selector->ReplaceWith(maker_.CreateConst(value, type)));
  function_.MarkChangedAll();
}

void GoDeadCodeImpl::RemoveStatement(GoRootCvm& root) {
  const GoBasicBlock& block = *root.Block();
  // The neighbours are looked up while the statement is still linked. If only a label and a jump
  // remain around it, the block has become a mere detour, and the flow clean-up is told through
  // the stronger change mark.
  const GoRootCvm* before = SkipSyncsBack(block, block.PrevRoot(&root));
  const GoRootCvm* after = SkipSyncsOn(block, block.NextRoot(&root));
  if (before && before->Kind() == go_label && after && after->Kind() == go_jump) function_.MarkChangedAll();
  root.Unlink();
  Discard(&root);
  function_.MarkChanged();
}
