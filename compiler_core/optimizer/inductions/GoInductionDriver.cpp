// The two steps of induction-variable elimination per loop, the blocks they look at, the
// counter of the deciding exit test and the place in front of the loop where new variables
// get their start values.
#include "compiler_core/optimizer/inductions/GoInductionElimination.h"

#include "compiler_core/optimizer/blocktrees/GoBlockTree.h"
#include "compiler_core/optimizer/blocktrees/GoLoopInfo.h"
#include "compiler_core/optimizer/ir/GoBlockFlow.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/loops/GoDeferDelete.h"
#include "compiler_core/optimizer/loops/GoLoopCounter.h"
#include "compiler_core/optimizer/loops/GoLoopOptimizerState.h"
#include "compiler_core/optimizer/settings/GoOptimizeSettings.h"

#include <utility>

uint8_t GoInductionEliminationRunning = 0;
uint32_t GoInductionExitMode = 0;

namespace {

// Keeps the running flag set for the length of one step.
class InductionRunning {
public:
  InductionRunning() { GoInductionEliminationRunning = 1; }
  ~InductionRunning() { GoInductionEliminationRunning = 0; }
  InductionRunning(const InductionRunning&) = delete;
  InductionRunning& operator=(const InductionRunning&) = delete;
};

// The closing conditional jump of a block, before its final jump.
GoJumpCvm* InductionClosingTest(const GoBasicBlock* block) {
  GoRootCvm* last = block->LastRoot();
  if (!last) return nullptr;
  if (GoJumpCvm* jump = last->AsJump(go_jump_if_true)) return jump;
  GoRootCvm* before = last->AsJump(go_jump) ? block->PrevRoot(last) : nullptr;
  return before ? before->AsJump(go_jump_if_true) : nullptr;
}

}  // namespace

GoInductionElimination::GoInductionElimination(GoLoop* loop, GoLoopInfo& info, GoMakerBase& maker,
                                               GoFunction& function, GoLoopOptimizerState& state)
    : canonicalizer_(info.Canonicalizer()), maker_(maker), loop_(loop), function_(function), info_(info),
      state_(state) {}

GoInductionElimination::~GoInductionElimination() {
  for (const std::unique_ptr<GoInductionCandidate>& candidate : owned_)
    if (candidate->start) GoDeferDelete(candidate->start);
  for (GoVarAddrCvm* address : addresses_) GoDeferDelete(address);
  for (GoExprCvm* shape : shapes_) GoDeferDelete(shape);
}

bool GoInductionElimination::CollectBlocks() {
  std::vector<GoLoop*> pending{loop_};
  GoBasicBlock* header = loop_->Header();
  while (!pending.empty()) {
    GoLoop* current = pending.back();
    pending.pop_back();
    // Every candidate is a form over a counter of this loop, made of loads the loop analysis
    // gave such a form: the statements of an inner loop it found none in need no scan.
    const bool scanned = current == loop_ || info_.CounterFormsReach(current);
    for (GoBasicBlock* block = current->Header(); block; block = block->LoopNext()) {
      blocks_.push_back(block);
      if (scanned) scannedBlocks_.push_back(block);
      bool backJump = false;
      for (auto it = GoSuccessorIterator::Begin(block, false); GoBasicBlock* successor = it.Current(); it.Next())
        backJump |= successor == header;
      if (!backJump) continue;
      // A back jump out of an inner loop shares its block with that loop's iterations: an
      // increment after its last statement would run once per inner iteration.
      if (latchStatement_ || block->Loop() != loop_) return false;
      GoRootCvm* last = block->LastRoot();
      GoRootCvm* statement = last ? block->PrevRoot(last) : nullptr;
      if (statement && statement->Kind() == go_jump_if_true) statement = block->PrevRoot(statement);
      if (!statement || statement->Kind() == go_call_with_exit) return false;
      latchStatement_ = statement;
    }
    std::vector<GoLoop*> children;
    for (GoLoop* child = current->FirstChild(); child; child = child->NextSibling()) children.push_back(child);
    pending.insert(pending.end(), children.rbegin(), children.rend());
  }
  return true;
}

bool GoInductionElimination::InThisLoopDirectly(const GoBasicBlock* block) const {
  return block && block->Loop() == loop_;
}

GoLoopCounter* GoInductionElimination::FindExitCounter(const GoBasicBlock* block) {
  GoJumpCvm* test = InductionClosingTest(block);
  GoExprCvm* compare = test ? test->Expr() : nullptr;
  if (!compare) return nullptr;
  for (GoExprCvm* side : {compare->Op1(), compare->Op2()}) {
    GoLinearForm form;
    if (side && info_.CounterForm(side, form, true, GoInductionEliminationRunning != 0, nullptr) && form.Counter())
      return form.Counter();
  }
  return nullptr;
}

GoBasicBlock* GoInductionElimination::FindExitBlock() const {
  GoBasicBlock* exit = nullptr;
  for (GoBasicBlock* block : blocks_)
    if (info_.BlockLeavesLoop(block)) exit = block;
  return exit;
}

void GoInductionElimination::ChooseExitCounter() {
  GoInductionExitMode = 0;
  exitSteps_ = 0;
  GoBasicBlock* header = loop_->Header();
  if (info_.BlockLeavesLoop(header) && !header->LoopNext() && GoCountUses(header, 3) == 2) {
    GoInductionExitMode = 2;
    exitSteps_ = 2;
    exitTestBlock_ = header;
    exitCounter_ = FindExitCounter(header);
    return;
  }
  GoBasicBlock* exit = FindExitBlock();
  if (!exit) return;
  if (exit != header) {
    const GoTreeNode* node = exit->PostDominatorNode();
    for (GoBasicBlock* block : blocks_)
      if (block != header && block != exit && !GoTreeNode::IsAncestorOf(node, block->PostDominatorNode())) return;
  }
  exitTestBlock_ = exit;
  exitCounter_ = FindExitCounter(exit);
  // The increments follow the latch statement: a test in a block before the latch's runs
  // before them. Without exit compares the mode takes every test off the header for one
  // after them; no exit value is made then, but an outer loop counts on the steps.
  const bool afterIncrements = latchStatement_ && exit == latchStatement_->Block();
  exitSteps_ = exit == header || !afterIncrements ? 1 : 2;
  const bool exitCompares = function_.Settings().IsEnabled(go_flag_exit_compare);
  GoInductionExitMode = exitCompares ? exitSteps_ : exit == header ? 1 : 2;
}

void GoInductionElimination::ScanBlocks() {
  for (GoBasicBlock* block : scannedBlocks_) {
    for (GoRootCvm* root = block->Roots().First(); root; root = block->NextRoot(root)) {
      GoRootExprCvm* statement = root->AsRootExpr(go_any_kind);
      if (!statement || !statement->Expr()) continue;
      currentRoot_ = root;
      bool blocked = false;
      ScanExpr(statement->Expr(), blocked, nullptr);
    }
  }
  currentRoot_ = nullptr;
}

GoRootCvm* GoInductionElimination::InsertionPoint(GoRootCvm* entry) const {
  // No transformation here pairs blocks yet, so the entry predecessor's closing root holds.
  return entry;
}

namespace {

GoRootCvm* InductionEntry(GoLoop* loop) { return GoLoopEntryPredecessor(loop->Header()); }

bool InductionSizeGoal(const GoFunction& function) { return function.Settings().Goal() == go_goal_size; }

}  // namespace

bool GoEliminateInductions(GoLoop* loop, GoLoopInfo& info, GoMakerBase& maker, GoFunction& function,
                           GoLoopOptimizerState& state) {
  InductionRunning running;
  GoRootCvm* entry = InductionEntry(loop);
  if (!entry || InductionSizeGoal(function)) return false;
  GoInductionElimination elimination(loop, info, maker, function, state);
  // Here rather than in the preparing step: nothing later in this run asks for the new
  // block's place in the trees.
  elimination.SeparateLatch();
  // Every candidate is a form over a counter of this loop: without one the walk over the
  // blocks of all inner loops would find nothing, and a nest would pay for it once per level.
  if (!info.HasCounter()) return false;
  if (!elimination.CollectBlocks() || !elimination.HasLatchStatement()) return false;
  elimination.ChooseExitCounter();
  elimination.ScanBlocks();
  GoRootCvm* before = elimination.InsertionPoint(entry);
  elimination.PlanReplacements(false);
  elimination.Materialize(before);
  elimination.ReplaceExitTest(before);
  return false;
}

bool GoPrepareInductions(GoLoop* loop, GoLoopInfo& info, GoMakerBase& maker, GoFunction& function,
                         GoLoopOptimizerState& state) {
  InductionRunning running;
  GoJumpCvm* entryJump = GoLoopEntryJump(loop->Header());
  if (!entryJump || !info.HasCounter()) return false;
  GoInductionElimination elimination(loop, info, maker, function, state);
  if (!elimination.CollectBlocks() || !elimination.HasLatchStatement()) return false;
  elimination.ChooseExitCounter();
  elimination.ScanBlocks();
  GoRootCvm* entry = InductionEntry(loop);
  if (entry && info.IsInnermost() && !InductionSizeGoal(function)) {
    elimination.PlanReplacements(true);
    elimination.Materialize(elimination.InsertionPoint(entry));
  }
  if (elimination.HasExitCounter()) elimination.GuardLoop(entryJump);
  return false;
}
