// The switch dispatch of a state machine, for the speed goal: a loop whose header leads
// through a short path of plain statements to a switch on a state variable that the ways
// back into the header mostly bring as constants. The switch moves to the head of the loop and every
// target gets its own copy of the path, so that the jumps that set the state to a constant
// can be threaded straight to the copy of the case they select. The switch now reads the
// state before the path runs: the rewrite is made only when the path writes nothing the
// switch reads, or when what it writes is a copy of the state the switch can read instead
// (`t = state; switch (t)` becomes a switch on the state).
#include "compiler_core/optimizer/valuenumber/GoJumpThreading.h"

#include "compiler_core/optimizer/blocktrees/GoBlockTree.h"
#include "compiler_core/optimizer/controlflow/GoCtrlFlow.h"
#include "compiler_core/optimizer/controlflow/GoStatementShapes.h"
#include "compiler_core/optimizer/dataflow/GoBlockCollectors.h"
#include "compiler_core/optimizer/dataflow/GoDataFlowImpl.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoBlockFlow.h"
#include "compiler_core/optimizer/ir/GoCvmList.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoSwitchTable.h"
#include "compiler_core/optimizer/ir/GoVarTab.h"
#include "compiler_core/optimizer/makers/GoInlineNumbers.h"
#include "compiler_core/optimizer/makers/GoLabelMapper.h"
#include "compiler_core/optimizer/settings/GoOptimizeSettings.h"
#include "compiler_core/optimizer/valuenumber/GoJumpShapes.h"
#include "compiler_core/optimizer/valuenumber/GoValueNumbering.h"
#include "compiler_core/util/SmallBitSet.h"

#include <algorithm>

namespace {

// The copies grow with the path times the targets.
constexpr size_t kCopyLimit = 100;
// The share of the ways back into the header that must bring a constant state, in percent.
constexpr size_t kConstantShare = 80;

// Whether every inlined call that opens on the path also ends on it, and every one that ends
// there opened there: a copy renumbers the calls it holds whole, and a call cut by the copy's
// end would leave syncs of the old number behind the new one.
bool InlinedCallsClose(const std::vector<GoBasicBlock*>& path) {
  std::vector<const GoSyncInlineCallCvm*> open;
  for (const GoBasicBlock* block : path)
    for (const GoRootCvm* root = block->Roots().First(); root; root = block->NextRoot(root)) {
      const GoSyncCvm* sync = root->AsSync();
      if (!sync) continue;
      if (const GoSyncInlineCallCvm* call = root->AsSyncInlineCall()) open.push_back(call);
      const GoSyncInlineCallCvm* owner = sync->InlineOwner();
      if (!owner || owner->Continuation() != sync) continue;
      if (open.empty() || open.back() != owner) return false;
      open.pop_back();
    }
  return open.empty();
}

// The path from the loop's header to the switch block, header first; the blocks but the
// header have one way in. Counts its tests and expression statements; false when a block
// holds something a copy may not repeat.
bool SwitchPath(GoBasicBlock* block, std::vector<GoBasicBlock*>& path, size_t& counted) {
  const GoLoop* loop = block->Loop();
  if (!loop || !loop->Parent()) return false;
  for (GoBasicBlock* at = block;; ) {
    if (!at->Loop() || !GoTreeNode::IsAncestorOf(loop, at->Loop()) || at->HasMark(0) || at->HasMark(1)) return false;
    path.push_back(at);
    const GoRootCvm* label = at->Roots().First();
    if (!label || label->Kind() != go_label) return false;
    for (const GoRootCvm* root = at->NextRoot(label); root; root = at->NextRoot(root)) {
      switch (root->Kind()) {
      case go_jump:
        continue;
      case go_switch:
        if (at != block) return false;
        continue;
      case go_sync:
        continue;
      case go_jump_if_true: case go_jump_if_false:
        // The switch block keeps its tests while it loses its expression statements.
        if (at == block) return false;
        break;
      case go_root_expr:
        break;
      default:
        return false;
      }
      ++counted;
      bool plain = root->Op1() != nullptr;
      if (plain)
        GoForEachTreeNode(root->Op1(), [&](const GoExprCvm* node) {
          const GoIndExprCvm* store = node->AsIndExpr(go_store);
          plain = plain && !GoIsCallKind(node->Kind()) && node->Kind() != go_asm && !(store && store->IsVolatileAccess());
        });
      if (!plain) return false;
    }
    if (at == loop->Header()) break;
    if (GoCountUses(at, 2) != 1) return false;
    GoPredecessorIterator in = GoPredecessorIterator::Begin(at);
    at = in.Current();
    if (!at || at == block) return false;
  }
  std::reverse(path.begin(), path.end());
  return InlinedCallsClose(path);
}

// Whether a statement of the path, up to `stop` and other than `skip`, may write what the load
// reads.
bool PathWrites(const std::vector<GoBasicBlock*>& path, const GoIndExprCvm& load, GoFunction& function,
                const GoRootCvm* skip = nullptr, const GoRootCvm* stop = nullptr) {
  GoDataFlowImpl* flow = function.DataFlow();
  if (!flow || load.VariableNumber() < 0) return true;
  const auto universe = static_cast<uint32_t>(function.VarTab().LiveCount());
  SmallBitSet read, ignored;
  GoNodeAccesses(load, *flow, universe, read, ignored);
  read.Insert(static_cast<uint32_t>(load.VariableNumber()));
  bool writes = false;
  for (const GoBasicBlock* block : path)
    for (const GoRootCvm* root = block->Roots().First(); root && !writes; root = block->NextRoot(root)) {
      if (root == stop) return writes;
      if (root == skip || root->Kind() == go_switch || !root->Op1()) continue;
      GoForEachTreeNode(root->Op1(), [&](const GoExprCvm* node) {
        const GoIndExprCvm* access = node->AsIndExpr(go_any_kind);
        if (writes || !access || node->Kind() == go_load) return;
        SmallBitSet reads, written;
        GoNodeAccesses(*access, *flow, universe, reads, written);
        if (access->VariableNumber() >= 0) written.Insert(static_cast<uint32_t>(access->VariableNumber()));
        writes = !SmallBitSet::Intersection(written, read).Empty();
      });
    }
  return writes;
}

// A whole load of a plain variable, or null.
const GoIndExprCvm* PlainLoad(const GoExprCvm* node) {
  const GoIndExprCvm* load = node ? node->AsIndExpr(go_load) : nullptr;
  return load && load->Variable() && !load->IsVolatileAccess() && load->IsWholeVariable() ? load : nullptr;
}

// The integer constant an `eq` or `ne` test compares the state with, on either side; null for
// any other test.
const GoConstCvm* ComparedConstant(const GoCmpCvm& compare, const GoIndExprCvm& state,
                                   const ValueNumberDictionary& numbers) {
  if (compare.Kind() != go_eq && compare.Kind() != go_ne) return nullptr;
  const auto readsState = [&](const GoExprCvm* operand) {
    if (operand && operand->Kind() == go_convert) operand = operand->Op1();
    const GoIndExprCvm* read = PlainLoad(operand);
    return read && read->Variable() == state.Variable();
  };
  const GoExprCvm* other = readsState(compare.Op1())   ? compare.Op2()
                           : readsState(compare.Op2()) ? compare.Op1()
                                                       : nullptr;
  const GoConstCvm* constant = other ? numbers.ConstantOf(numbers.NumberOf(other)) : nullptr;
  return constant && constant->IsInteger() ? constant : nullptr;
}

// A state a test leaves the loop on: the test's constant, or with `onEqual` clear every other
// value.
struct LeavingState {
  int64_t value;
  bool onEqual;
};

// What the switch can read before the path runs in place of its operand: the operand itself
// when the path leaves it alone; for `t = state; switch (t)`, the state, when that copy is the
// path's one write of t and nothing before it on the path writes the state. Null otherwise.
const GoIndExprCvm* DispatchOperand(const std::vector<GoBasicBlock*>& path, const GoIndExprCvm& operand,
                                    GoFunction& function) {
  if (!PathWrites(path, operand, function)) return &operand;
  for (const GoBasicBlock* block : path)
    for (const GoRootCvm* root = block->Roots().First(); root; root = block->NextRoot(root)) {
      const GoIndExprCvm* copy = root->Kind() == go_root_expr && root->Op1() ? root->Op1()->AsIndExpr(go_store) : nullptr;
      const GoIndExprCvm* state = copy ? PlainLoad(copy->Op2()) : nullptr;
      if (!state || copy->Variable() != operand.Variable() || !copy->IsWholeVariable() || copy->IsVolatileAccess() ||
          state->Variable() == operand.Variable() || !state->Type()->IsSame(operand.Type()))
        continue;
      if (PathWrites(path, operand, function, root) || PathWrites(path, *state, function, nullptr, root)) return nullptr;
      return state;
    }
  return nullptr;
}

// The states a way back into the loop's header brings, each with the block that brings it:
// the way's own, or, when the way is a join that received the state, its ways in.
std::vector<std::pair<const GoBasicBlock*, uint32_t>> Brought(const GoBasicBlock* from, const GoIndExprCvm& state,
                                                               GoValueNumberImpl& pass) {
  const uint32_t passed = pass.Contents().NumberAt(state, from);
  std::vector<std::pair<const GoBasicBlock*, uint32_t>> inputs;
  if (!passed || pass.Numbers().ConstantOf(passed) ||
      pass.Contents().EntryInputs(passed, state.Type(), inputs) != from || inputs.empty())
    inputs.assign(1, {from, passed});
  return inputs;
}

// The switch's targets, each once: the cases in ascending order, then the default.
std::vector<GoRootCvm*> Targets(const GoSwitchTable& table) {
  std::vector<GoRootCvm*> targets;
  auto add = [&](GoRootCvm* label) {
    if (std::find(targets.begin(), targets.end(), label) == targets.end()) targets.push_back(label);
  };
  for (const GoCaseLabel* c = table.FirstCaseLabel(); c; c = table.NextCaseLabel(c)) add(c->Target());
  add(table.Target());
  return targets;
}

}  // namespace

bool GoJumpThreading::ThreadSwitchLoops() {
  for (GoBasicBlock* block = pass_.Function().Blocks().First(); block; block = block->NextBlock())
    if (ThreadSwitchLoop(block)) {
      pass_.Function().MarkChangedAll();
      return true;
    }
  return false;
}

bool GoJumpThreading::ThreadSwitchLoop(GoBasicBlock* block) {
  GoRootCvm* last = block->LastRoot();
  if (!last || last->Kind() != go_switch) return false;
  GoSwitchCvm& selector = *last->AsSwitch();
  const GoExprCvm* operand = selector.Expr();
  if (operand && operand->Kind() == go_convert) operand = operand->Op1();
  const GoIndExprCvm* read = PlainLoad(operand);
  if (!read) return false;
  std::vector<GoBasicBlock*> path;
  size_t counted = 0;
  if (!SwitchPath(block, path, counted)) return false;
  const GoIndExprCvm* state = DispatchOperand(path, *read, pass_.Function());
  if (!state || !pass_.Contents().IsTracked(*state)) return false;
  GoBasicBlock* header = path.front();
  const std::vector<GoRootCvm*> targets = Targets(*selector.Table());
  if (counted == 0 || counted * targets.size() >= kCopyLimit) return false;
  // A case that goes back into the path would run its original, which loses the switch
  // block's statements.
  for (const GoBasicBlock* on : path)
    if (std::find(targets.begin(), targets.end(), on->Roots().First()) != targets.end()) return false;
  // One way into the header from outside, the others plain jumps back from the loop; each
  // way is its block's closing jump, which then goes to the switch.
  size_t outside = 0, ways = 0, constants = 0;
  std::vector<GoJumpCvm*> jumps;
  for (GoPredecessorIterator in = GoPredecessorIterator::Begin(header); in.Current(); in.Next()) {
    GoBasicBlock* from = in.Current();
    GoRootCvm* closing = from->LastRoot();
    GoJumpCvm* jump = closing && closing->Kind() == go_jump ? closing->AsJump(go_any_kind) : nullptr;
    if (std::find(path.begin(), path.end(), from) != path.end() || !jump ||
        jump->Target() != header->Roots().First() || std::find(jumps.begin(), jumps.end(), jump) != jumps.end())
      return false;
    jumps.push_back(jump);
    if (from->Loop() != header->Loop()) {
      ++outside;
      continue;
    }
    for (const auto& input : Brought(from, *state, pass_)) {
      ++ways;
      constants += pass_.Numbers().ConstantOf(input.second) ? 1 : 0;
    }
  }
  // A use of the header's label that is no block's jump would keep the original path alive.
  if (jumps.size() != GoCountUses(header) || outside != 1 || ways == 0 || constants * 100 / ways <= kConstantShare)
    return false;
  if (ThreadLeavingWays(path, *state)) return true;
  // The copies keep the path's `t = state`: each case still finds t set.
  if (state != read) {
    GoIndExprCvm* replaced = const_cast<GoIndExprCvm*>(read);
    replaced->ReplaceWith(state->Clone(pass_.Function().SimpleMaker()));
    pass_.Discard(replaced);
  }
  CopyPathPerTarget(path, targets);
  // The ways in reach the switch first; its block keeps only the switch.
  GoRootCvm* switchLabel = block->Roots().First();
  for (GoJumpCvm* jump : jumps) jump->SetTarget(switchLabel);
  for (GoRootCvm* root = block->NextRoot(switchLabel); root && root != last;) {
    GoRootCvm* next = block->NextRoot(root);
    if (root->Kind() == go_root_expr) {
      root->Unlink();
      pass_.Discard(root);
    }
    root = next;
  }
  return true;
}

// A way back that brings a state a test on the path leaves the loop on would, after the
// rewrite, reach that test only through the switch and a case's copy; it is threaded past
// the path first, and the rewrite waits for the next round's numbers.
bool GoJumpThreading::ThreadLeavingWays(const std::vector<GoBasicBlock*>& path, const GoIndExprCvm& state) {
  const ValueNumberDictionary& numbers = pass_.Numbers();
  const GoLoop* loop = path.front()->Loop();
  const auto outside = [&](const GoBasicBlock* b) {
    return b && (!b->Loop() || !GoTreeNode::IsAncestorOf(loop, b->Loop()));
  };
  std::vector<LeavingState> leaving;
  for (const GoBasicBlock* block : path)
    for (const GoRootCvm* root = block->Roots().First(); root; root = block->NextRoot(root)) {
      const GoJumpCvm* test = GoIsConditionalJump(root) ? const_cast<GoRootCvm*>(root)->AsJump(go_any_kind) : nullptr;
      const GoCmpCvm* compare = test ? GoDecidableCompare(test->Expr()) : nullptr;
      const GoConstCvm* e = compare ? ComparedConstant(*compare, state, numbers) : nullptr;
      if (!e) continue;
      const GoBasicBlock* target = test->Target() ? test->Target()->Block() : nullptr;
      const GoRootCvm* closing = GoStatementAfter(root);
      const GoBasicBlock* other = closing && closing->Kind() == go_jump
                                      ? const_cast<GoRootCvm*>(closing)->AsJump(go_any_kind)->Target()->Block()
                                      : nullptr;
      const bool takenOnEqual = (compare->Kind() == go_eq) == (test->Kind() == go_jump_if_true);
      if (outside(takenOnEqual ? target : other)) leaving.push_back({e->Value64(), true});
      if (outside(takenOnEqual ? other : target)) leaving.push_back({e->Value64(), false});
    }
  if (leaving.empty()) return false;
  std::vector<const GoBasicBlock*> threaded;
  for (GoPredecessorIterator in = GoPredecessorIterator::Begin(path.front()); in.Current(); in.Next()) {
    if (in.Current()->Loop() != loop) continue;
    for (const auto& [from, number] : Brought(in.Current(), state, pass_)) {
      const GoConstCvm* brought = numbers.ConstantOf(number);
      const auto leaves = [&](const LeavingState& s) { return (brought->Value64() == s.value) == s.onEqual; };
      if (brought && brought->IsInteger() && std::any_of(leaving.begin(), leaving.end(), leaves) &&
          std::find(threaded.begin(), threaded.end(), from) == threaded.end()) {
        threaded.push_back(from);
        ThreadBlock(const_cast<GoBasicBlock*>(from));
      }
    }
  }
  bool redirected = false, repeated = false;
  Apply(cases_, redirected, repeated);
  Apply(decided_, redirected, repeated);
  reversed_ = repeated;
  return redirected || applied_;
}

void GoJumpThreading::CopyPathPerTarget(const std::vector<GoBasicBlock*>& path, const std::vector<GoRootCvm*>& targets) {
  GoFunction& function = pass_.Function();
  GoBasicBlock* switchBlock = path.back();
  GoSwitchCvm& selector = *switchBlock->LastRoot()->AsSwitch();
  // A jump off the path keeps its target; the path's own labels are copied.
  GoLabelPairs kept;
  for (const GoBasicBlock* block : path)
    for (const GoRootCvm* root = block->Roots().First(); root; root = block->NextRoot(root))
      if (const GoJumpCvm* jump = const_cast<GoRootCvm*>(root)->AsJump(go_any_kind)) {
        GoRootCvm* target = jump->Target();
        const bool onPath = std::any_of(path.begin(), path.end(),
                                        [&](const GoBasicBlock* b) { return b->Roots().First() == target; });
        if (!onPath) kept.emplace_back(target, target);
      }
  const GoVariableMap none;
  GoBasicBlock* after = switchBlock;
  std::vector<std::pair<GoRootCvm*, GoRootCvm*>> relinks;
  for (GoRootCvm* target : targets) {
    // Each copy's inlined calls are instances of their own.
    const GoInlineNumbers numbers = GoRenumberInlineCalls(function, path);
    GoBlockCopyMaker maker(&function, numbers.numberMap, kept, &none);
    GoInlineContextFollower follower(maker, numbers.startContext);
    for (GoBasicBlock* block : path) {
      GoCvmList roots;
      for (const GoRootCvm* root = block->Roots().First(); root; root = block->NextRoot(root)) {
        GoRootCvm* copy = root->Kind() == go_switch ? maker.MakeJump(target) : root->Clone(maker);
        follower.Copied(root, copy);
        roots.Splice(copy);
      }
      after = function.ControlFlow()->NewBlock(roots, after);
    }
    relinks.emplace_back(target, maker.RemapLabel(path.front()->Roots().First()));
  }
  for (auto [target, copy] : relinks) selector.Table()->Retarget(target, copy);
}
