// The loop optimizer's state machine and its passes by state.
#include "compiler_core/optimizer/loops/GoLoopOptimizerState.h"

#include "compiler_core/optimizer/blocktrees/GoBlockTree.h"
#include "compiler_core/optimizer/controlflow/GoCtrlFlow.h"
#include "compiler_core/optimizer/ir/GoFailures.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/loops/GoDeferDelete.h"
#include "compiler_core/optimizer/loops/GoLoopAnalysis.h"
#include "compiler_core/optimizer/loops/GoLoopCounter.h"
#include "compiler_core/optimizer/loops/GoLoopInfoImpl.h"
#include "compiler_core/optimizer/settings/GoOptimizeSettings.h"
#include "compiler_core/optimizer/ir/GoBlockFlow.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <algorithm>
#include <vector>

namespace {

// The next state, by state x 3 + event; 0 is an illegal transition.
constexpr int32_t kTransitions[30] = {
    0, 0, 0,  // 0
    2, 0, 0,  // 1
    4, 3, 0,  // 2
    4, 3, 0,  // 3
    6, 5, 0,  // 4
    7, 5, 0,  // 5
    9, 7, 0,  // 6
    9, 7, 8,  // 7
    6, 8, 8,  // 8
    0, 9, 0,  // 9
};
// The states after which a run that asks ends early.
constexpr bool kRestart[10] = {false, false, false, true, false, true, false, true, true, true};

// The switches of each transformation; all must be on.
std::vector<int32_t> SwitchesOf(GoLoopTransformId id) {
  // An empty list passes the check in Apply, so no switch can turn replacement off.
  switch (id) {
  case GoLoopTransformId::collapse: return {18};
  case GoLoopTransformId::unroll_and_jam: return {38, 4, 37};
  case GoLoopTransformId::nesting: return {16};
  case GoLoopTransformId::replacement: return {};
  case GoLoopTransformId::rewrite: return {17};
  case GoLoopTransformId::counter_rewrite: return {11};
  case GoLoopTransformId::code_motion: return {6};
  case GoLoopTransformId::reassociation: return {6};
  case GoLoopTransformId::vectorizer: return {33};
  case GoLoopTransformId::unroll: return {4};
  case GoLoopTransformId::final_counter_rewrite: return {11};
  case GoLoopTransformId::count: break;
  }
  return {};
}

// The loops of the tree, inner before outer, without the root.
std::vector<GoLoop*> LoopsInPostorder(GoLoop* root) {
  std::vector<GoLoop*> loops;
  if (!root) return loops;
  // The loops are copied out first, so a pass walks this list and not a tree that its
  // transformations may be changing.
  for (BlockTree* node : GoPostorder(root))
    if (node != root) loops.push_back(static_cast<GoLoop*>(node));
  return loops;
}

int32_t ChildCount(const GoLoop* loop) {
  int32_t count = 0;
  for (const GoLoop* child = loop->FirstChild(); child; child = child->NextSibling()) ++count;
  return count;
}

// The cast holds because GoAttachLoopInformation attaches GoLoopInfoImpl objects. A null loop, as
// the reassociation is given, answers null.
GoLoopInfoImpl* InfoOf(GoLoop* loop) { return loop ? static_cast<GoLoopInfoImpl*>(loop->Attachment()) : nullptr; }

// A loop counts as enclosing itself; callers that need a strict answer compare the two loops
// first.
bool Encloses(const GoLoop* outer, const GoLoop* inner) {
  return outer && inner && GoTreeNode::IsAncestorOf(outer, inner);
}

}  // namespace

// State 1 allows no event but kStep, so a change reported before the first run is an illegal
// transition.
GoLoopOptimizerState::GoLoopOptimizerState(GoFunction& function)
    : function_(function), state_(std::make_unique<int32_t>(1)), data_(std::make_unique<GoLoopOptimizerData>()) {}

// Defined here, where GoLoopAnalysis is complete: the header only declares it, and its unique_ptr
// needs the full type to delete it.
GoLoopOptimizerState::~GoLoopOptimizerState() = default;

int32_t GoLoopOptimizerState::Event(int32_t event) {
  const int32_t from = *state_;
  // In state 7 kRepeat reads entry 7 x 3 + 2 = 23, which is 8. In state 6 it reads entry 20, which
  // is 0: a repeat needs a change reported first.
  const int32_t to = from >= 0 && from <= 9 && event >= 0 && event <= 2 ? kTransitions[from * 3 + event] : 0;
  *state_ = to;
  if (to == 0) GoInternalError("GoLoopOptimizerState::Event", "bad state transition");
  if (event == kStep) {
    Trace("state " + std::to_string(from) + " -> " + std::to_string(to));
    traced_.clear();
  }
  return to;
}

bool GoLoopOptimizerState::NeedsRestart() const { return kRestart[*state_]; }

// The event matters as much as the function's own marks: it moves the state, for instance from 2
// to 3, and NeedsRestart looks at nothing else.
void GoLoopOptimizerState::MarkChanged() {
  function_.MarkChangedAll();
  Event(kChanged);
}

void GoLoopOptimizerState::ReplaceAndMarkChanged(GoJumpCvm* jump, GoRootCvm* label) {
  jump->SetTarget(label);
  MarkChanged();
}

void GoLoopOptimizerState::Trace(const std::string& line) const {
  if (trace_) trace_(line);
}

static GoLoop* RootLoopOf(GoFunction& function) {
  GoCtrlFlow* flow = function.ControlFlow();
  return flow ? flow->LoopTree() : nullptr;
}

void GoLoopOptimizerState::AttachLoopInformation() {
  GoAttachLoopInformation(RootLoopOf(function_), analysis_.get(), function_, this);
}

void GoLoopOptimizerState::DetachLoopInformation() { GoDetachLoopInformation(RootLoopOf(function_)); }

// False also stands for a transformation that was switched off or not built, so a caller cannot
// tell these from one that ran and answered false.
bool GoLoopOptimizerState::Apply(GoLoopTransformId id, GoLoop* loop) {
  const GoLoopTransformEntry& entry = GoLoopTransforms::Instance().Entry(id);
  const auto once = [&](const std::string& what) {
    // The key is the transformation alone, so one line covers all loops until the next step clears
    // the set.
    if (traced_.insert(static_cast<int32_t>(id)).second)
      Trace("state " + std::to_string(*state_) + " " + entry.name + ": " + what);
  };
  for (int32_t flag : SwitchesOf(id)) {
    if (!function_.Settings().IsEnabled(flag)) {
      once("off (flag " + std::to_string(flag) + ")");
      return false;
    }
  }
  if (!entry.run) {
    once("skipped (not built yet)");
    return false;
  }
  return entry.run(*this, loop, InfoOf(loop));
}

// Call again while this answers true, but not after false: the state is then 9, from which another
// step is illegal.
bool GoLoopOptimizerState::Optimize() {
  GoLoopCounter::ResetSerials();
  // Both sets hold loop numbers of a single run and start empty; the state, data_ and
  // unrollPasses_ carry over from run to run.
  collapsed_.clear();
  done_.clear();
  analysis_ = std::make_unique<GoLoopAnalysis>();
  if (function_.ControlFlow() && function_.DataFlow() && RootLoopOf(function_)) {
    analysis_->Init(function_);
    AttachLoopInformation();
    analysis_->NoteMultiples();
  }
  // The opening step leads from 1, 3, 8 or 7 to 2, 4, 6 or 9. Each case falls into the next, so a
  // run that is not cut short reaches the final pass.
  switch (Event(kStep)) {
  case 2:
    NestingPass();
    // A change has made the state 3, and the next run steps from there to 4: the nesting pass is
    // not repeated, and the per-loop pass sees rebuilt information.
    if (NeedsRestart()) return EndEarly();
    Event(kStep);
    [[fallthrough]];
  case 4:
    PerLoopPass();
    Event(kStep);
    [[fallthrough]];
  case 6:
    UnrollingPass();
    // A change in the per-loop pass turns 4 into 5, which steps to 7. The run then ends here even
    // if nothing was unrolled.
    if (NeedsRestart()) return EndEarly();
    Event(kStep);
    [[fallthrough]];
  case 9:
    FinalPass();
    break;
  default:
    GoInternalError("GoLoopOptimizerState::Optimize", "bad state");
  }
  DetachLoopInformation();
  analysis_.reset();
  GoDeleteDeferred();
  return false;
}

bool GoLoopOptimizerState::EndEarly() {
  // The information stays attached; the next run rebuilds it over the updated trees.
  analysis_.reset();
  GoDeleteDeferred();
  return true;
}

void GoLoopOptimizerState::NestingPass() {
  for (GoLoop* loop : LoopsInPostorder(RootLoopOf(function_))) {
    const bool oneInner = ChildCount(loop) == 1;
    GoLoop* inner = loop->FirstChild();
    // In a nest A, B, C the walk meets B first. Once B has collapsed with C its number is in the
    // set, and A tries neither collapsing nor jamming over it.
    if (oneInner && !collapsed_.count(inner->Order()) && Apply(GoLoopTransformId::collapse, loop))
      collapsed_.insert(loop->Order());
    // A collapsed nest has no inner loop left to jam until its information is rebuilt.
    if (oneInner && !inner->FirstChild() && !collapsed_.count(inner->Order()) && !collapsed_.count(loop->Order()))
      Apply(GoLoopTransformId::unroll_and_jam, loop);
    if (Apply(GoLoopTransformId::nesting, loop)) collapsed_.insert(loop->Order());
  }
}

void GoLoopOptimizerState::PerLoopPass() {
  const std::vector<GoLoop*> loops = LoopsInPostorder(RootLoopOf(function_));
  for (GoLoop* loop : loops) {
    // The target declines every loop replacement here: no target asks for one.
    Apply(GoLoopTransformId::rewrite, loop);
    Apply(GoLoopTransformId::counter_rewrite, loop);
    // A loop recorded here is passed over by the vectorizer below and by the unrolling pass of the
    // same run.
    if (Apply(GoLoopTransformId::code_motion, loop)) done_.insert(loop->Order());
  }
  // The code motion over the whole function: invariant operands regrouped for global CSE to hoist.
  Apply(GoLoopTransformId::reassociation, nullptr);
  for (GoLoop* loop : loops)
    if (!done_.count(loop->Order())) Apply(GoLoopTransformId::vectorizer, loop);
}

void GoLoopOptimizerState::UnrollingPass() {
  // Unrolling can circle through states 6, 7 and 8 and back to 6. The ninth pass does nothing, so
  // the state stays 6 and the run steps on to the final pass.
  if (++unrollPasses_ > kUnrollLimit) {
    Trace("state " + std::to_string(*state_) + " unroll: capped");
    return;
  }
  for (GoLoop* loop : LoopsInPostorder(RootLoopOf(function_)))
    if (!done_.count(loop->Order())) Apply(GoLoopTransformId::unroll, loop);
}

void GoLoopOptimizerState::FinalPass() {
  for (GoLoop* loop : LoopsInPostorder(RootLoopOf(function_))) {
    Apply(GoLoopTransformId::final_counter_rewrite, loop);
    // A change made here keeps state 9, so it causes no further run.
    SkipFirstTest(loop);
  }
}

// When the exit test is known to hold for the first trip, sends the jump that enters the loop
// straight to where the test would go on. Jumps from inside the loop still reach the test.
void GoLoopOptimizerState::SkipFirstTest(GoLoop* loop) {
  GoLoopInfoImpl* info = InfoOf(loop);
  GoBasicBlock* test = info ? info->TestBlock() : nullptr;
  if (!test || !info->TestHoldsInitially()) return;
  GoRootCvm* root = GoLeadingStatement(test);
  GoJumpCvm* condition = root ? root->AsJump(go_jump_if_true) : nullptr;
  GoRootCvm* following = condition ? test->NextRoot(condition) : nullptr;
  GoJumpCvm* jump = following ? following->AsJump(go_jump) : nullptr;
  // The block may hold nothing besides the two jumps, as the entry would now bypass any other
  // statement.
  if (!jump || test->NextRoot(jump)) return;
  const bool conditionLeaves = info->LeavesLoop(condition);
  if (conditionLeaves == info->LeavesLoop(jump)) return;
  // For "jump_if_true out; jump body" the condition leaves, so the target of the second jump,
  // body, becomes the new entry target.
  GoRootCvm* stay = (conditionLeaves ? jump : condition)->Target();
  GoJumpCvm* entry = EntryJump(test);
  if (entry && stay) ReplaceAndMarkChanged(entry, stay);
}

GoJumpCvm* GoLoopOptimizerState::EntryJump(GoBasicBlock* block) {
  GoBasicBlock* entering = nullptr;
  for (auto it = GoPredecessorIterator::Begin(block); GoBasicBlock* predecessor = it.Current(); it.Next()) {
    // Predecessors in the same loop, an inner loop or a sibling loop are passed over and do not
    // count as a second entry.
    if (predecessor->Loop() == block->Loop() || !Encloses(predecessor->Loop(), block->Loop())) continue;
    if (entering) return nullptr;
    entering = predecessor;
  }
  if (!entering) return nullptr;
  const GoRootCvm* label = block->Roots().First();
  GoRootCvm* last = entering->LastRoot();
  GoJumpCvm* final = last ? last->AsJump(go_jump) : nullptr;
  if (final && final->Target() == label) return final;
  GoRootCvm* before = last ? entering->PrevRoot(last) : nullptr;
  GoJumpCvm* jump = before ? before->AsJump(go_any_kind) : nullptr;
  // A call with an exit is refused here even when it targets the block; GoLoopEntryJump makes no
  // such exception.
  if (jump && jump->Kind() != go_call_with_exit && jump->Target() == label) return jump;
  return nullptr;
}

void GoLoopOptimizerState::RemoveRecordedLatchTests(GoFunction& function) {
  if (data_->redundantTests.empty()) return;
  for (GoLoop* loop : LoopsInPostorder(RootLoopOf(function))) {
    GoBasicBlock* latch = nullptr;
    int32_t inside = 0;
    for (auto it = GoPredecessorIterator::Begin(loop->Header()); GoBasicBlock* predecessor = it.Current(); it.Next()) {
      if (predecessor->Loop() != loop) continue;
      latch = predecessor;
      ++inside;
    }
    // Only blocks directly in this loop were counted, not those of inner loops. With several
    // latches the recorded tests stay.
    if (inside != 1) continue;
    GoRootCvm* last = latch->LastRoot();
    if (!last || last->Kind() != go_jump) continue;
    GoRootCvm* before = latch->PrevRoot(last);
    if (!before || before->Kind() != go_jump_if_true || !data_->redundantTests.count(before->CreationNumber())) continue;
    // With the conditional jump gone, control always takes the latch's final jump.
    GoCvmIterator at(&latch->Roots(), before);
    latch->Roots().Delete(at);
    function.MarkChangedAll();
  }
}

namespace {

// The blocks outside the header's loop that jump to the header.
std::vector<GoBasicBlock*> OutsidePredecessors(GoBasicBlock* header) {
  std::vector<GoBasicBlock*> outside;
  bool any = false;
  for (auto it = GoPredecessorIterator::Begin(header); GoBasicBlock* predecessor = it.Current(); it.Next()) {
    any = true;
    // A predecessor without a loop also counts as outside, since Encloses answers false for null.
    if (!Encloses(header->Loop(), predecessor->Loop())) outside.push_back(predecessor);
  }
  if (!any || outside.empty()) FatalGeneralErrorF("pred can't be zero");
  return outside;
}

}  // namespace

GoRootCvm* GoLoopEntryPredecessor(GoBasicBlock* header) {
  const std::vector<GoBasicBlock*> outside = OutsidePredecessors(header);
  // With one successor, whatever stands at the end of that block runs only on the way into the
  // loop.
  if (outside.size() != 1 || GoBasicBlock::Successors(outside.front()) != 1) return nullptr;
  return outside.front()->LastRoot();
}

GoRootCvm* GoLeadingStatement(const GoBasicBlock* block) {
  GoRootCvm* root = block->Roots().First();
  if (root && root->AsLabel()) root = block->NextRoot(root);
  while (root && root->Kind() == go_sync) root = block->NextRoot(root);
  // Null also for a block that holds just a label and syncs.
  return root;
}

GoJumpCvm* GoLoopEntryJump(GoBasicBlock* header) {
  const std::vector<GoBasicBlock*> outside = OutsidePredecessors(header);
  // Unlike EntryJump, this counts every block outside the loop, whether or not its loop encloses
  // the header's.
  if (outside.size() != 1) return nullptr;
  const GoRootCvm* label = header->Roots().First();
  GoRootCvm* last = outside.front()->LastRoot();
  GoJumpCvm* final = last ? last->AsJump(go_any_kind) : nullptr;
  if (final && final->Target() == label) return final;
  GoRootCvm* before = last ? outside.front()->PrevRoot(last) : nullptr;
  GoJumpCvm* jump = before ? before->AsJump(go_any_kind) : nullptr;
  return jump && jump->Target() == label ? jump : nullptr;
}
