// What the unroller tells the controller about a loop body, and the bodies it refuses.
#include "compiler_core/optimizer/looptransforms/GoLoopUnroller.h"

#include "compiler_core/optimizer/blocktrees/GoBlockTree.h"
#include "compiler_core/optimizer/blocktrees/GoLoopInfo.h"
#include "compiler_core/optimizer/entry/GoUnrollController.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/loops/GoLinearForm.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <vector>

namespace {

// Nodes a copy of the body cannot hold: assembly, statement expressions and the dependent
// accesses, which the copying makers refuse.
bool UnrollerRefusesKind(int32_t kind) {
  return kind == go_asm || kind == go_stmt_expr || kind == go_dependent_load || kind == go_dependent_store ||
         kind == go_dependent_load_paired || kind == go_paired_store || kind == go_volatile_use;
}

// Rests on the compare kinds lying side by side in the enumeration, from go_gt to go_ne; a compare
// kind outside that range would be recorded as an ordinary operation.
bool UnrollerIsCompare(int32_t kind) { return kind >= go_gt && kind <= go_ne; }

}  // namespace

// Matches i = i + 4 only with the constant as the second operand: for i = 4 + i, Op2 of the
// addition is the load and the answer is false.
bool GoUnrollerInductionUpdate(const GoExprCvm* store) {
  const GoExprCvm* value = store->Op2();
  if (!value || (value->Kind() != go_add && value->Kind() != go_addr_add)) return false;
  const GoExprCvm* load = value->Op1();
  return value->Op2() && value->Op2()->AsConst() && load && load->Kind() == go_load &&
         load->Op1()->Compare(store->Op1()) == 0;
}

// Clears the tallies of an earlier body first. The last line refuses a body whose one conditional
// jump besides the exit test checks the upper half of v and which stores one narrow value to v.
// With an unsigned 32-bit v, that is a loop that leaves when v >> 16 == 0 and otherwise sets v =
// (v & 0xffff) + (v >> 16).
bool GoLoopUnroller::AcceptBody() {
  shiftVariable_ = nullptr;
  shiftStores_ = 0;
  branches_ = 0;
  for (GoBasicBlock* block : blocks_)
    if (!AcceptBlock(block)) return false;
  return !(shiftVariable_ && shiftStores_ == 1 && branches_ == 1);
}

bool GoLoopUnroller::AcceptBlock(GoBasicBlock* block) {
  for (GoRootCvm* root = block->Roots().First(); root; root = block->NextRoot(root)) {
    const int32_t kind = root->Kind();
    // The exit test is passed over before the switch, so it neither raises branches_ nor reaches
    // the controller.
    if (kind == go_label || kind == go_jump || kind == go_sync || root == exitTest_) continue;
    const GoExprCvm* expression = nullptr;
    switch (kind) {
    case go_call_with_exit:
    case go_root_expr:
      expression = root->Op1();
      break;
    case go_exception_switch:
      // Not even under a pragma: its handlers belong to the one try statement, and the
      // copier takes no such root.
      return false;
    case go_switch:
      if (!pragma_) return false;
      expression = root->Op1();
      break;
    case go_jump_if_true:
      ++branches_;
      NoteShiftTest(root->Op1(), block);
      expression = root->Op1();
      break;
    default:
      return false;
    }
    if (expression && !AccountExpression(expression) && !pragma_) return false;
  }
  return true;
}

void GoLoopUnroller::NoteShiftTest(const GoExprCvm* condition, GoBasicBlock* block) {
  // v >> w/2 == 0 for a v of w bits, in a block leaving the loop: a loop that shifts v down.
  if (!condition || condition->Kind() != go_eq || !condition->Op2() || !condition->Op2()->AsConstValue(0)) return;
  const GoExprCvm* shift = condition->Op1();
  // One integer conversion between the shift and the compare is looked through.
  if (shift && shift->Kind() == go_convert && shift->Op1() && shift->Op1()->Type()->AsInteger() &&
      shift->Type()->AsInteger())
    shift = shift->Op1();
  if (!shift || shift->Kind() != go_shr || !shift->Op2() || !shift->Op2()->AsConst()) return;
  const GoExprCvm* load = shift->Op1();
  const GoIndExprCvm* access = load && load->Kind() == go_load ? load->AsIndExpr(go_load) : nullptr;
  if (!access || !access->Variable() || !info_.BlockLeavesLoop(block)) return;
  const uint32_t width = static_cast<uint32_t>(load->Type()->Size() * 8);
  // A 4-byte v has a width of 32, so only a shift by 16 matches.
  if (shift->Op2()->AsConst()->Value64() != width / 2) return;
  // With two tested variables the pattern no longer fits: 99 puts both counts where the == 1 tests
  // in AcceptBody cannot hold, as they only grow from there.
  if (shiftVariable_ && shiftVariable_ != access->Variable()) {
    shiftStores_ = 99;
    branches_ = 99;
    return;
  }
  shiftVariable_ = access->Variable();
  shiftWidth_ = width;
}

bool GoLoopUnroller::IsNarrowValue(const GoExprCvm* e) const {
  if (!e) return false;
  const uint32_t half = shiftWidth_ / 2;
  switch (e->Kind()) {
  // Narrow is meant loosely for a sum, which may carry one bit further: 0xffff + 0xffff = 0x1fffe
  // still counts.
  case go_add:
  case go_or:
    return IsNarrowValue(e->Op1()) && IsNarrowValue(e->Op2());
  case go_shr:
    // The shift must be unsigned, since a signed one would fill the upper half with copies of the
    // sign bit.
    return e->Type()->AsInteger() && !e->Type()->IsSigned() && e->Op2() && e->Op2()->AsConst() &&
           e->Op2()->AsConst()->Value64() == half;
  // One narrow operand is enough here, because it clears the upper bits of the other.
  case go_and:
    return IsNarrowValue(e->Op1()) || IsNarrowValue(e->Op2());
  case go_const: {
    const uint64_t value = static_cast<uint64_t>(e->AsConst()->Value64());
    // Shifting a 64-bit value by 64 or more is undefined, hence the first test. With half at 16,
    // 0xffff passes and 0x10000 leaves 1 and fails.
    return half >= 64 || (value >> half) == 0;
  }
  default:
    return false;
  }
}

bool GoLoopUnroller::AccountExpression(const GoExprCvm* expression) {
  // A stack instead of recursion: Op2 is pushed before Op1 so that Op1 is taken up first, and null
  // operands are dropped once popped.
  std::vector<const GoExprCvm*> pending{expression};
  while (!pending.empty()) {
    const GoExprCvm* node = pending.back();
    pending.pop_back();
    if (!node) continue;
    const int32_t kind = node->Kind();
    if (UnrollerRefusesKind(kind)) return false;
    if (GoIsCallKind(kind)) {
      controller_->RecordThirdClass(node);
      pending.push_back(node->Op2());
      pending.push_back(node->Op1());
      continue;
    }
    if (kind == go_arg_end) continue;
    if (kind == go_arg) {
      pending.push_back(node->Op2());
      pending.push_back(node->Op1());
      continue;
    }
    if (kind == go_load) {
      GoLinearForm form;
      const bool linear = info_.CounterFormInRange(node->Op1(), form);
      const bool invariant = info_.IsInvariant(node->Op1());
      // A linear or invariant address is summed up by the two flags; any other is walked, so that
      // its own operations are recorded too.
      if (!linear && !invariant) pending.push_back(node->Op1());
      // Loads are never promoted here: the standard controller allows no promotion.
      controller_->RecordFirstClass(node, linear, invariant, false);
      continue;
    }
    if (kind == go_store) {
      // The update is recorded as one unit: its load and addition are not pushed, which keeps them
      // from being counted a second time.
      if (GoUnrollerInductionUpdate(node)) {
        controller_->RecordFourthClass(node);
        continue;
      }
      const GoIndExprCvm* store = node->AsIndExpr(go_store);
      if (shiftVariable_ && store && store->Variable() == shiftVariable_) {
        if (IsNarrowValue(node->Op2())) ++shiftStores_;
        else shiftVariable_ = nullptr;
      }
      pending.push_back(node->Op2());
      GoLinearForm form;
      controller_->RecordSecondClass(node, info_.CounterFormInRange(node->Op1(), form), 0);
      continue;
    }
    pending.push_back(node->Op2());
    pending.push_back(node->Op1());
    // A compare directly under a jump is recorded with whether that jump stays in the loop; one
    // whose result is used as a value falls to the fifth class.
    if (UnrollerIsCompare(kind) && node->Parent() && node->Parent()->AsJump(go_any_kind)) {
      const GoJumpCvm* jump = node->Parent()->AsJump(go_any_kind);
      controller_->RecordSixthClass(node, InLoop(jump->Target() ? jump->Target()->Block() : nullptr));
    } else {
      controller_->RecordFifthClass(node);
    }
  }
  return true;
}
