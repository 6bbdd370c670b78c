// Applying jump threading's decisions: each marks the whole function changed, since the blocks
// are rebuilt from what it leaves.
#include "compiler_core/optimizer/valuenumber/GoJumpTransformers.h"

#include "compiler_core/optimizer/controlflow/GoCtrlFlow.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoCvmList.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/optimizer/valuenumber/GoValueNumbering.h"

// Writes a settled test back into the IR in one of two ways. An evaluator swaps the condition for
// a constant and leaves the jump itself alone, so it hands back a null pair. A redirector picks a
// target by the outcome, sends its jump there and returns the source and target blocks.
void GoValueNumberJumpEvaluator::Apply(OutPair& out, int32_t outcome, bool& changed, GoFunction& function) {
  out = {nullptr, nullptr};
  GoConstCvm* constant = function.SimpleMaker().MakeConst(outcome, condition_->Type());
  pass_.ReplaceCondition(condition_, constant);
  changed = true;
  function.MarkChangedAll();
}

GoValueNumberJumpRedirector::GoValueNumberJumpRedirector(GoJumpCvm* jump, GoRootCvm* onTrue, GoRootCvm* onFalse,
                                                         std::vector<GoRootCvm*> copies, int32_t expected)
    : jump_(jump), onTrue_(onTrue), onFalse_(onFalse), copies_(std::move(copies)), expected_(expected) {}

GoValueNumberJumpRedirector::~GoValueNumberJumpRedirector() {
  // Apply empties the list once the clones are placed, so this frees only those of a redirector
  // that was dropped or found nothing to do.
  for (GoRootCvm* copy : copies_) delete copy;
}

void GoValueNumberJumpRedirector::Apply(OutPair& out, int32_t outcome, bool& changed, GoFunction& function) {
  out = {nullptr, nullptr};
  GoRootCvm* target = outcome ? onTrue_ : onFalse_;
  // The jump already goes there: the pair stays null and `changed` is left as it was.
  if (target == jump_->Target()) return;
  if (!copies_.empty()) {
    GoSimpleMaker& maker = function.SimpleMaker();
    GoCvmList roots;
    GoLabelCvm* label = maker.MakeLabel(0);
    roots.Splice(label);
    for (GoRootCvm* copy : copies_) roots.Splice(copy);
    // The statements now belong to the new block; left in the list, they would be deleted by the
    // destructor.
    copies_.clear();
    roots.Splice(maker.MakeJump(target));
    function.ControlFlow()->NewBlock(roots, jump_->Block());
    target = label;
  }
  jump_->SetTarget(target);
  changed = true;
  function.MarkChangedAll();
  out = {jump_->Block(), target->Block()};
}
