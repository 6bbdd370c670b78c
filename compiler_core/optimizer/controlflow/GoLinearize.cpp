// The last step of the function's optimization: the blocks are laid out in the layout order
// as one statement list. A block that nothing jumps to is left out; where a conditional jump
// would jump to the block that now follows it, its test is inverted so that it falls through.
#include "compiler_core/optimizer/adapter/GoNodeUtilities.h"
#include "compiler_core/optimizer/controlflow/GoBlockOrder.h"
#include "compiler_core/optimizer/controlflow/GoCtrlFlow.h"
#include "compiler_core/optimizer/controlflow/GoStatementShapes.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"

namespace {

void MoveStatements(GoBasicBlock* block, GoCvmList& target) {
  while (GoRootCvm* root = block->Roots().TakeFirst()) {
    root->SetBlock(nullptr);
    target.Splice(root);
  }
}

// With the block's label next in the list, a conditional jump to it before the closing jump
// takes the closing jump's target instead, and the closing jump goes to the label.
void InvertBranchInto(GoCvmList& target, GoLabelCvm* label) {
  GoRootCvm* last = target.First() ? target.First()->Prev() : nullptr;
  GoJumpCvm* closing = last ? last->AsJump(go_jump) : nullptr;
  GoRootCvm* before = closing && last != target.First() ? last->Prev() : nullptr;
  if (!GoIsConditionalJump(before)) return;
  GoJumpCvm* branch = before->AsJump(go_any_kind);
  GoCmpCvm* test = branch->Op1() ? branch->Op1()->AsCmp(go_any_kind) : nullptr;
  if (branch->Target() != label || !test) return;
  GoNegateCompare(*test);
  branch->SetTarget(closing->Target());
  closing->SetTarget(label);
}

}  // namespace

void GoCtrlFlow::Linearize(GoCvmList& target, bool doLayout, bool avoidSwitches) {
  GoBlockOrder order(FirstBlock(), NextBlockNumber());
  if (doLayout) order.Layout(loopTree_.get(), avoidSwitches);
  MoveStatements(order.Head(), target);
  for (GoBasicBlock* block = order.Next(order.Head()); block; block = order.Next(block)) {
    GoLabelCvm* label = GoBlockLabel(block);
    if (!label || label->Uses().IsEmpty()) continue;
    InvertBranchInto(target, label);
    MoveStatements(block, target);
  }
}
