// The exit test of a loop turned into the condition under which the loop goes on, and the
// test before a loop that already decides that its body runs.
#include "compiler_core/optimizer/blocktrees/GoBlockTree.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoBlockFlow.h"
#include "compiler_core/optimizer/ir/GoEffects.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/loops/GoLoopInfoImpl.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/util/FatalGeneralError.h"

namespace {

// The compare kind of the opposite condition; 0 for a kind without one.
int32_t Negated(int32_t kind) {
  switch (kind) {
  case go_lt: return go_ge;
  case go_ge: return go_lt;
  case go_eq: return go_ne;
  case go_ne: return go_eq;
  default: return 0;
  }
}

// A conversion to a smaller integer on the counter's side wraps the counter's values: an int
// counter tested as a signed char goes from 127 to -128, and no count follows from its start.
bool NarrowsCounter(const GoExprCvm* side) {
  for (const GoExprCvm* node = side->FirstLeaf(); node; node = node == side ? nullptr : node->PostOrderNext()) {
    if (node->Kind() != go_convert) continue;
    PaType* to = node->Type()->AsInteger();
    PaType* from = node->Op1()->Type()->AsInteger();
    if (to && from && to->Size() < from->Size()) return true;
  }
  return false;
}

const GoExprCvm* ConditionOf(const GoJumpCvm* jump) { return jump ? jump->Expr() : nullptr; }

// Pointers converted to an unsigned integer of their index type's width compare like the
// pointers themselves.
bool ArePointerConversions(const GoExprCvm* a, const GoExprCvm* b, PaType* compareType) {
  if (a->Kind() != go_convert || b->Kind() != go_convert) return false;
  PaType* pa = a->Op1()->Type();
  PaType* pb = b->Op1()->Type();
  if (!pa->AsPointer() || !pb->AsPointer() || pa->Parst() != pb->Parst()) return false;
  PaType* index = pa->PointerIndexType();
  return compareType && compareType->AsInteger() && !compareType->IsSigned() && index &&
         compareType->SignedType()->Parst() == index->Parst();
}

// The limit as the compare reads it. A conversion between int and unsigned int keeps the
// representation but decides how an ordered compare orders: `i < (unsigned)n` with an int n
// compares unsigned, and the count and entry test must too.
const GoExprCvm* LimitAsCompared(const GoExprCvm* operand, const GoExprCvm* stripped) {
  PaType* compared = operand->Type()->AsInteger();
  PaType* own = stripped->Type()->AsInteger();
  return compared && own && compared->IsSigned() != own->IsSigned() ? operand : stripped;
}

int32_t PredecessorCount(const GoBasicBlock* block) {
  int32_t count = 0;
  for (auto it = GoPredecessorIterator::Begin(block); it.Current(); it.Next()) ++count;
  return count;
}

}  // namespace

bool GoLoopInfoImpl::AnalyseExitTest(GoExitTest& test, bool negate) {
  const GoExprCvm* condition = ConditionOf(test.jump);
  if (!condition || condition->Kind() == go_const || !condition->Op1() || !condition->Op2()) return false;
  int32_t kind = condition->Kind();
  if (negate) {
    kind = Negated(kind);
    if (kind == 0) return false;
  }
  const GoExprCvm* a = condition->Op1()->StripNoOps();
  const GoExprCvm* b = condition->Op2()->StripNoOps();
  if (ArePointerConversions(a, b, condition->Op1()->Type())) {
    a = a->Op1()->StripNoOps();
    b = b->Op1()->StripNoOps();
  }
  if (a->Kind() == go_addr_add && b->Kind() == go_addr_add) {
    const GoExprCvm* baseA = a->Op1()->StripNoOps();
    const GoExprCvm* baseB = b->Op1()->StripNoOps();
    if (baseA->AsVarAddr() && baseA->Compare(baseB) == 0) {
      a = a->Op2();
      b = b->Op2();
    }
  }
  if (CounterForm(a, test.form, false, false, nullptr) && IsInvariant(b)) {
    if (NarrowsCounter(a)) return false;
    test.limit = LimitAsCompared(condition->Op2(), b);
    test.side = 0;
  } else if (IsInvariant(a) && CounterForm(b, test.form, false, false, nullptr)) {
    if (NarrowsCounter(b)) return false;
    test.limit = LimitAsCompared(condition->Op1(), a);
    test.side = 1;
  } else {
    return false;
  }
  test.kind = kind;
  return true;
}

bool GoLoopInfoImpl::FindEntryGuard(GoBasicBlock* block, const GoJumpCvm* exitJump) {
  // The one predecessor outside the loop.
  GoBasicBlock* predecessor = nullptr;
  for (auto it = GoPredecessorIterator::Begin(block); GoBasicBlock* candidate = it.Current(); it.Next()) {
    if (Inside(loop_, candidate)) continue;
    if (predecessor) return false;
    predecessor = candidate;
  }
  if (!predecessor) return false;
  const GoRootCvm* last = predecessor->LastRoot();
  if (!last || last->Kind() != go_jump) return false;
  const GoRootCvm* wanted = loop_->Header()->Roots().First();
  const GoRootCvm* before = predecessor->PrevRoot(last);
  if (before && before->AsLabel() && PredecessorCount(predecessor) == 1) {
    wanted = predecessor->Roots().First();
    auto it = GoPredecessorIterator::Begin(predecessor);
    predecessor = it.Current();
    if (!predecessor) return false;
    last = predecessor->LastRoot();
  }
  if (!last || last->Kind() != go_jump) return false;
  const GoRootCvm* guardRoot = predecessor->PrevRoot(last);
  const GoJumpCvm* guard = guardRoot ? guardRoot->AsJump(go_jump_if_true) : nullptr;
  if (!guard) return false;
  const bool leaves = JumpLeavesLoop(exitJump);
  bool enters = guard->Target() == wanted;
  if (!enters && last->AsJump(go_jump)->Target() != wanted) return false;
  // Either the loop's own test, or the entry test of a counter that starts at a constant (the
  // guard's copy of the test may since have been given that start).
  return GuardMatches(ConditionOf(exitJump), guard, enters == leaves) ||
         (constantStart_ && GuardMatches(entryTest_, guard, !enters));
}

bool GoLoopInfoImpl::GuardMatches(const GoExprCvm* exit, const GoJumpCvm* guard, bool negate) const {
  const GoExprCvm* test = ConditionOf(guard);
  // A volatile read may give the loop's own test another value than the guard saw.
  if (!exit || !test || GoHasEffects(*exit, true) || GoHasEffects(*test, true)) return false;
  int32_t kind = exit->Kind();
  if (negate) {
    kind = Negated(kind);
    if (kind == 0) FatalGeneralErrorF("Illegal CVM");
  }
  return test->Kind() == kind && exit->Op1() && exit->Op2() && test->Op1() && test->Op2() &&
         exit->Op1()->Compare(test->Op1()) == 0 && exit->Op2()->Compare(test->Op2()) == 0;
}
