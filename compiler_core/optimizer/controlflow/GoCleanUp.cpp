// The clean-up of the block graph after a pass changed it: blocks that only jump on are
// merged with their one successor or bypassed, branches on constants and switches without
// choice become jumps, unreachable blocks go, and the trees are built again.
#include "compiler_core/optimizer/blocktrees/GoBlockOrders.h"
#include "compiler_core/optimizer/blocktrees/GoDominators.h"
#include "compiler_core/optimizer/blocktrees/GoLoopTree.h"
#include "compiler_core/optimizer/controlflow/GoCtrlFlow.h"
#include "compiler_core/optimizer/controlflow/GoStatementShapes.h"
#include "compiler_core/optimizer/ir/GoBlockFlow.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoSwitchTable.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/optimizer/settings/GoOptimizeSettings.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <vector>

namespace {

// Simplify's passes stop after this many in one call; the graph is valid after every pass.
constexpr int32_t kPassLimit = 64;

bool Marked(const GoBasicBlock* block) { return block->HasMark(0) || block->HasMark(1); }

GoBasicBlock* TargetBlock(const GoJumpCvm* jump) { return jump->Target() ? jump->Target()->Block() : nullptr; }

// The unconditional jump that closes the block when no other jump comes before it.
GoJumpCvm* LoneClosingJump(const GoBasicBlock* block) {
  GoJumpCvm* jump = GoClosingJump(block);
  GoRootCvm* before = jump ? block->PrevRoot(jump) : nullptr;
  return jump && !(before && before->AsJump(go_any_kind)) ? jump : nullptr;
}

bool EndsInInlineLeave(const GoBasicBlock* block) {
  GoRootCvm* last = block->LastRoot();
  return last && last->AsLeave(1);
}

}  // namespace

bool GoCtrlFlow::Simplify(bool keepMark0, bool keepMark1, bool foldCallJumps) {
  for (GoBasicBlock* block = FirstBlock(); block; block = block->NextBlock()) {
    if (!keepMark0) block->SetMark(0, false);
    if (!keepMark1) block->SetMark(1, false);
  }
  bool changed = false;
  for (int32_t pass = 0;; ++pass) {
    if (pass == kPassLimit) {
      capped_ = true;
      break;
    }
    bool progress = false;
    changed |= MergeBlocks();
    for (GoBasicBlock* block = FirstBlock(); block; block = block->NextBlock())
      progress |= SimplifyTerminator(block, foldCallJumps);
    changed |= MergeBlocks();
    for (GoBasicBlock* block = FirstBlock(); block; block = block->NextBlock()) progress |= BypassEmptyBlock(block);
    changed |= progress;
    if (!progress) break;
  }
  return changed;
}

bool GoCtrlFlow::WouldMerge(const GoBasicBlock* from, const GoBasicBlock* to) const {
  GoJumpCvm* jump = LoneClosingJump(from);
  return jump && TargetBlock(jump) == to && to != from && to != exitBlock_ && GoCountUses(to, 2) == 1 &&
         !EndsInInlineLeave(to) && !Marked(from) && !Marked(to);
}

bool GoCtrlFlow::MergeBlocks() {
  bool changed = false;
  for (GoBasicBlock* block = FirstBlock(); block && block != exitBlock_;) {
    GoJumpCvm* jump = LoneClosingJump(block);
    GoBasicBlock* next = jump ? TargetBlock(jump) : nullptr;
    if (!next || !WouldMerge(block, next)) {
      block = block->NextBlock();
      continue;
    }
    jump->Unlink();
    GoRootCvm* label = next->Roots().First();
    while (GoRootCvm* moved = next->NextRoot(label)) {
      moved->Unlink();
      block->Roots().Splice(moved);
      moved->SetBlock(block);
    }
    mergedNumbers_[next->Number()] = block->Number();
    if (next->HasMark(2)) block->SetMark(2, true);
    jump->InsertAfter(label);
    changed = true;
  }
  return changed;
}

bool GoCtrlFlow::SimplifyTerminator(GoBasicBlock* block, bool foldCallJumps) {
  GoRootCvm* last = block->LastRoot();
  if (!last) return false;
  GoJumpCvm* closing = last->AsJump(go_jump);
  GoRootCvm* current = closing ? GoBranchBeforeClosing(block) : nullptr;
  if (!current) current = last;
  bool changed = false;
  if (GoIsConditionalJump(current) && closing) {
    GoJumpCvm* branch = current->AsJump(go_any_kind);
    if (const GoConstCvm* condition = branch->Op1() ? branch->Op1()->AsConst() : nullptr) {
      const bool holds = condition->ValueStorage().IsNonZero();
      if (holds == (branch->Kind() == go_jump_if_true)) closing->SetTarget(branch->Target());
      delete branch;
      return true;
    }
    if (branch->Target() == closing->Target() && GoIsSideEffectFree(branch)) {
      delete branch;
      return true;
    }
    return false;
  }
  if (GoSwitchCvm* choice = current->AsSwitch()) {
    GoSwitchTable* table = choice->Table();
    if (const GoConstCvm* selector = choice->Op1() ? choice->Op1()->AsConst() : nullptr) {
      GoRootCvm* target = table->Find(SsValue::Convert(selector->ValueStorage(), *table->CaseType()->SsType()));
      maker_.MakeJump(target)->InsertAfter(choice);
      delete choice;
      return true;
    }
    changed = table->RemoveDefaultCases();
    if (table->CaseCount() == 0 && GoIsSideEffectFree(choice)) {
      maker_.MakeJump(table->Target())->InsertAfter(choice);
      delete choice;
      return true;
    }
    if (table->CaseCount() == 1) {
      const GoCaseLabel* only = table->FirstCaseLabel();
      GoExprCvm* operand = choice->Op1();
      PaType* type = operand->Type();
      const SsValue value = SsValue::Convert(only->Value(), *type->SsType());
      GoExprCvm* test = maker_.MakeCompare(go_eq, 0, operand->Clone(maker_), maker_.CreateConst(value, type));
      GoJumpCvm* toDefault = maker_.MakeJump(table->Target());
      toDefault->InsertAfter(choice);
      maker_.MakeJumpOfKind(go_jump_if_true, only->Target(), test)->InsertBefore(toDefault);
      delete choice;
      return true;
    }
    return changed;
  }
  if (current->Kind() == go_call_with_exit && foldCallJumps) {
    GoExprCvm* expr = current->Op1();
    if (expr && expr->Kind() == go_store && !(expr->Op2() && expr->Op2()->AsCall(go_any_kind))) {
      maker_.MakeRootExpr(expr->Detach())->InsertBefore(current);
      delete current;
      return true;
    }
  }
  return false;
}

bool GoCtrlFlow::BypassEmptyBlock(GoBasicBlock* block) {
  if (Marked(block)) return false;
  GoJumpCvm* jump = LoneClosingJump(block);
  if (!jump) return false;
  GoRootCvm* reached = block->PrevRoot(jump);
  bool debugOnly = false;
  while (reached && reached->AsSync()) {
    debugOnly = true;
    reached = block->PrevRoot(reached);
  }
  GoLabelCvm* label = reached ? reached->AsLabel() : nullptr;
  if (!label || label != block->Roots().First() || label->Uses().IsEmpty()) return false;
  if (debugOnly) {
    // The debug statements stay reachable for debugging at the low levels; at the others the
    // block is merged with a neighbour, which MergeBlocks does on its next walk.
    if (settings_.Level() < go_level_medium) return false;
    GoBasicBlock* next = TargetBlock(jump);
    if (next && GoCountUses(next, 2) == 1 && LabelFlag(next) == LabelFlag(block) && WouldMerge(block, next)) return true;
    if (GoCountUses(block, 2) == 1) {
      GoBasicBlock* previous = block->Predecessors().Current();
      if (previous && GoBasicBlock::Successors(previous) == 1 && LabelFlag(previous) == LabelFlag(block) &&
          WouldMerge(previous, block))
        return true;
    }
  }
  GoRootCvm* target = jump->Target();
  if (target == label) return false;
  const bool fedBySwitch = switchAwareBypass_ && GoFedBySwitch(block);
  if (fedBySwitch) {
    for (auto it = block->Predecessors(); GoBasicBlock* previous = it.Current(); it.Next()) {
      if (!previous->LastRoot()->AsSwitch()) continue;
      bool alreadyFeeds = false;
      for (auto other = target->Block()->Predecessors(); GoBasicBlock* feeding = other.Current(); other.Next())
        alreadyFeeds |= feeding == previous;
      if (!alreadyFeeds) return false;
      break;
    }
  } else {
    target = FinalTarget(block, target);
  }
  label->Users()->MoveUsesTo(target);
  return true;
}

// Where a chain of blocks that hold nothing but their label and a jump on ends, starting at
// `target`: the later bypasses of those blocks would move the users on to it one block at a
// time. The chain's jumps are pointed at the end too, so that no chain is walked twice and a
// long chain costs its length once, not its length for every block on it.
GoRootCvm* GoCtrlFlow::FinalTarget(const GoBasicBlock* from, GoRootCvm* target) const {
  std::vector<GoJumpCvm*> chain;
  for (GoBasicBlock* at = target->Block(); at && at != from && !Marked(at);) {
    GoJumpCvm* jump = LoneClosingJump(at);
    if (!jump || at->PrevRoot(jump) != target || jump->Target() == target) break;
    if (switchAwareBypass_ && GoFedBySwitch(at)) break;
    // A cycle of such blocks leads nowhere: the chain stops where it came back.
    if (chain.size() > static_cast<size_t>(NextBlockNumber())) break;
    chain.push_back(jump);
    target = jump->Target();
    at = target->Block();
  }
  for (GoJumpCvm* jump : chain) jump->SetTarget(target);
  return target;
}

bool GoCtrlFlow::RemoveUnreachable(GoFunction& function) {
  for (GoBasicBlock* block = FirstBlock(); block; block = block->NextBlock()) block->ClearFlowFields();
  DeleteTrees();
  GoForwardOrder::Run(FirstBlock(), exitBlock_, NextBlockNumber());
  return GoBasicBlock::RemoveUnreachableCode(FirstBlock(), exitBlock_, function);
}

void GoCtrlFlow::BuildTrees() {
  for (GoBasicBlock* block = FirstBlock(); block; block = block->NextBlock()) {
    block->SetLoop(nullptr);
    block->SetLoopNext(nullptr);
  }
  DeleteTrees();
  GoBackwardOrder::Run(FirstBlock(), exitBlock_, NextBlockNumber());
  dominatorTree_.reset(GoBuildDominatorTree(FirstBlock()));
  postDominatorTree_.reset(GoBuildPostDominatorTree(exitBlock_));
  loopTree_.reset(GoBuildLoopTree(FirstBlock()));
}
