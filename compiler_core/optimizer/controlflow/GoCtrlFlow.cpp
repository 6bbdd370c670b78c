// The control-flow object and block construction: the statement list is cut into blocks at
// labels and after transfers, every block's end is made an explicit transfer, code after a
// transfer that no label makes reachable is deleted, and the exit block closes the list.
#include "compiler_core/optimizer/controlflow/GoCtrlFlow.h"

#include "compiler_core/optimizer/controlflow/GoStatementShapes.h"
#include "compiler_core/optimizer/ir/GoFailures.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/optimizer/settings/GoOptimizeSettings.h"

#include <deque>

GoCtrlFlow::GoCtrlFlow(GoFunction& function)
    : function_(function), maker_(function.SimpleMaker()), settings_(function.Settings()),
      switchAwareBypass_(function.Settings().IsEnabled(35)) {}

// The block list belongs to the function and outlives this object, so it has to be emptied here
// explicitly.
GoCtrlFlow::~GoCtrlFlow() {
  function_.Blocks().Clear();
  DeleteTrees();
}

// The tree accessors return null from here until BuildTrees runs again.
void GoCtrlFlow::DeleteTrees() {
  dominatorTree_.reset();
  postDominatorTree_.reset();
  loopTree_.reset();
}

GoBasicBlock* GoCtrlFlow::FirstBlock() const { return function_.Blocks().First(); }

// Null until Build has made the exit block.
GoLabelCvm* GoCtrlFlow::ExitLabel() const { return exitBlock_ ? GoBlockLabel(exitBlock_) : nullptr; }

GoBasicBlock* GoCtrlFlow::Block(int32_t number) const { return function_.Blocks().ByNumber(number); }

int32_t GoCtrlFlow::NextBlockNumber() const { return function_.Blocks().NumberCount(); }

int32_t GoCtrlFlow::MergedInto(int32_t number) const {
  auto found = mergedNumbers_.find(number);
  return found == mergedNumbers_.end() ? number : found->second;
}

GoBasicBlock* GoCtrlFlow::NewBlock(GoCvmList& roots, GoBasicBlock* after) {
  GoBasicBlock* block = function_.Blocks().NewBlock(nullptr, after);
  while (GoRootCvm* root = roots.TakeFirst()) {
    block->Roots().Splice(root);
    // Jumps name label statements, not blocks; Target()->Block() finds the block only because
    // every moved statement is told its new owner here.
    root->SetBlock(block);
  }
  return block;
}

namespace {

// Conditional jumps and call-jumps count too, although control can run past them: Build adds the
// jump that makes the second way out explicit.
bool EndsBlock(const GoRootCvm* root) {
  switch (root->Kind()) {
  case go_jump:
  case go_jump_if_false:
  case go_jump_if_true:
  case go_call_with_exit:
  case go_switch:
  case go_leave:
  case go_exception_switch: return true;
  default: return GoIsNoReturnCallStatement(root);
  }
}

}  // namespace

void GoCtrlFlow::Build(GoCvmList& roots) {
  if (!roots.First() || roots.First()->Kind() != go_enter) GoInternalError("GoCtrlFlow::Build", "Illegal CVM");
  function_.Blocks().Clear();
  DeleteTrees();
  exitBlock_ = nullptr;
  std::deque<GoRootCvm*> rest;
  while (GoRootCvm* root = roots.TakeFirst()) rest.push_back(root);
  // Made before any block so that leaves and final statements can already target it; it enters a
  // statement list only after the loop.
  GoLabelCvm* exitLabel = maker_.MakeLabel(0);
  GoBasicBlock* previous = nullptr;
  while (!rest.empty()) {
    GoCvmList statements;
    GoRootCvm* last = nullptr;
    // Taking one statement before testing lets a block begin with its own label; the next label
    // then stops it.
    do {
      last = rest.front();
      rest.pop_front();
      statements.Splice(last);
    } while (!EndsBlock(last) && !rest.empty() && !rest.front()->AsLabel());
    // Says only that statements remain, not that control reaches them.
    const bool fallsThrough = !rest.empty();
    if (GoLeaveCvm* leave = last->AsLeave(go_any_leave)) {
      leave->SetExit(static_cast<uint8_t>(leave->LeaveKind()), exitLabel);
    } else if (last->Kind() == go_jump || last->Kind() == go_switch || last->Kind() == go_exception_switch) {
      // The block already ends in its transfer.
    } else if ((GoIsConditionalJump(last) || last->Kind() == go_call_with_exit) && !GoIsNoReturnCallStatement(last) &&
               fallsThrough) {
      // A jump directly behind the condition becomes the closing transfer. Otherwise control needs
      // a label to go on to: "jump_if_true L; x" becomes "jump_if_true L; jump N" and a next block
      // "N: x". The label put in front also keeps x from the deletion loop below.
      if (rest.front()->Kind() == go_jump) {
        statements.Splice(rest.front());
        rest.pop_front();
      } else {
        if (!rest.front()->AsLabel()) rest.push_front(maker_.MakeLabel(0));
        statements.Splice(maker_.MakeJump(rest.front()));
      }
    } else if (GoIsNoReturnCallStatement(last) || !fallsThrough) {
      // A conditional jump that is the very last statement also comes here, so its other way out
      // is the exit.
      statements.Splice(maker_.MakeJump(exitLabel));
    } else {
      // A plain statement ends the inner loop only before a label or at the end of the list, so
      // anything else here is a broken invariant.
      if (!rest.front()->AsLabel()) GoInternalError("GoCtrlFlow::Build", "Illegal CVM");
      statements.Splice(maker_.MakeJump(rest.front()));
    }
    previous = NewBlock(statements, previous);
    // Nothing reaches the statements before the next label.
    while (!rest.empty() && !rest.front()->AsLabel()) {
      // Afterwards the list is empty or starts with a label, which gives every block after the
      // entry block its leading label.
      delete rest.front();
      rest.pop_front();
    }
  }
  GoCvmList exit;
  exit.Splice(exitLabel);
  exit.Splice(maker_.MakeLeave(0));
  exitBlock_ = NewBlock(exit, previous);
}
