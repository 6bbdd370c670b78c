// The new induction variables: one per group of requests that differ only by a constant,
// set in front of the loop and advanced after the latch statement, every member replaced by
// a load of it plus its constant.
#include "compiler_core/optimizer/inductions/GoInductionElimination.h"

#include "compiler_core/optimizer/adapter/GoCvmAdapter.h"
#include "compiler_core/optimizer/blocktrees/GoBlockTree.h"
#include "compiler_core/optimizer/blocktrees/GoLoopInfo.h"
#include "compiler_core/optimizer/entry/GoInductionController.h"
#include "compiler_core/optimizer/entry/GoTargetControlAdvanced.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoMaker.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/optimizer/loops/GoDeferDelete.h"
#include "compiler_core/optimizer/loops/GoLoopCounter.h"
#include "compiler_core/optimizer/loops/GoTargetValues.h"
#include "compiler_core/optimizer/peephole/GoPeephole.h"
#include "compiler_core/optimizer/settings/GoOptimizeSettings.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <memory>

namespace {

// Walks a copy of the requests in runs of neighbours that agree on counter, factors and key, and
// lets the target's controller pick one member of each run. MakeVariable builds a variable holding
// that member's value, taking over the start tree kept in the candidate, and the run's subjects
// become loads of it plus the difference of their offsets. A variable of a single inner loop may
// be moved out or followed instead; for that, advances over a whole run are recorded with the loop
// information and recalled from the inner loop. Materialize needs latchStatement_, since the
// increments go right behind it.
bool RewriteSameGroup(const GoInductionRequest& a, const GoInductionRequest& b) {
  // Two symbolic factors match by tree comparison. When either is null the pointers decide, so a
  // request without one pairs only with another without one.
  const bool sameSymbolic = a.symbolicFactor && b.symbolicFactor
                                ? a.symbolicFactor->Compare(b.symbolicFactor) == 0
                                : a.symbolicFactor == b.symbolicFactor;
  return a.counter == b.counter && a.factor == b.factor && sameSymbolic && a.key == b.key;
}

// A load of the variable behind the address, of its type unqualified.
GoExprCvm* RewriteLoadOf(GoMakerBase& maker, const GoVarAddrCvm* address) {
  PaType* type = address->Type()->PointedToType()->Unqualified();
  // The address is cloned for each load, so the caller keeps its own tree and can ask for further
  // loads.
  return maker.MakeLoad(type, address->Clone(maker), nullptr);
}

// value plus a constant, an address addition for pointers.
GoExprCvm* RewritePlus(GoMakerBase& maker, GoExprCvm* value, int64_t constant) {
  PaType* type = value->Type();
  if (type->AsPointer())
    return maker.MakeBinaryTyped(go_addr_add, type, value, maker.MakeConst(constant, type->PointerIndexType()));
  return maker.MakeBinaryTyped(go_add, type, value, maker.MakeConst(constant, type));
}

}  // namespace

void GoInductionElimination::InsertBefore(GoRootCvm* statement, GoRootCvm* before) {
  statement->InsertBefore(before);
  // The statement is linked first, so that the simplification runs on it in its final place.
  GoPeephole(function_).Simplify(statement);
}

void GoInductionElimination::InsertAfter(GoRootCvm* statement, GoRootCvm* after) {
  statement->InsertAfter(after);
  GoPeephole(function_).Simplify(statement);
}

// Returns the address of a variable holding the chosen subject's value, or null when nothing is to
// be replaced: the candidate has no start tree, or the inner loop's own setting was moved instead.
// The address is kept in addresses_, and the trees built here get clones of it.
GoVarAddrCvm* GoInductionElimination::MakeVariable(GoInductionCandidate* candidate, PaType* type,
                                                   const GoInductionRequest& first, size_t members,
                                                   GoRootCvm* before) {
  const uint32_t word = candidate->subject->Attributes();
  if (word) {
    // Subjects with the same nonzero word share one variable, so a second request adds neither a
    // start nor an increment.
    auto cached = variables_.find(word);
    if (cached != variables_.end()) return cached->second;
  }
  if (!candidate->start) return nullptr;
  PaType* stepType = type->AsPointer() ? type->PointerIndexType() : type;
  const SsValue stepValue = candidate->form.StepValue();
  // The step is signed at the counter's width before it is scaled: 0xFFFFFFFF in a 32-bit counter
  // is -1, and a factor of 8 makes it -8 instead of a huge positive stride.
  const int64_t step = GoSignedIn(GoLow64(stepValue), first.counter->Type()->Size()) * first.factor;
  // The variable's advance over a whole run of the loop, 0 when it is not known.
  uint64_t total = 0;
  if (!first.symbolicFactor) {
    if (GoExprCvm* steps = StepsAtExit(exitSteps_)) {
      // Multiplied unsigned, so that an overflow wraps: a step of -8 over 10 steps leaves the bits
      // of -80.
      total = static_cast<uint64_t>(step) * static_cast<uint64_t>(steps->AsConst()->Value64());
      GoDeferDelete(steps);
    }
  }
  uint64_t innerAdvance = 0;
  GoIndExprCvm* inner = members == 1 && !first.symbolicFactor
                            ? InnerVariableStore(candidate->subject, type, innerAdvance)
                            : nullptr;
  const int32_t width = static_cast<int32_t>(stepType->Size());
  // The recalled advance is raw 64-bit data, so both sides are compared as signed values of the
  // step type's width: in 32 bits, 0xFFFFFFF8 and -8 are the same step.
  const int64_t innerStep = inner ? GoSignedIn(innerAdvance, width) : 0;
  // The inner loop's variable reaches the next pass's start by itself: set once in front of
  // the loop it serves as this one's. Only when its setting steps with this loop's counter by
  // as much: an invariant setting resets it every pass, which the move would lose.
  if (inner && innerStep == GoSignedIn(static_cast<uint64_t>(step), width) && candidate->form.Loop() == loop_) {
    // With 10 inner steps of 4 the inner advance is 40, and an outer step of 40 lands here. The
    // total is recorded under the inner variable's number, where a loop around this one can recall
    // it. The null result makes Materialize drop the candidate and leave the subject in the moved
    // setting.
    GoRootCvm* setting = inner->RootOfOrNull();
    setting->Unlink();
    setting->InsertBefore(before);
    info_.Remember(static_cast<uint32_t>(inner->Variable()->Number()), total, candidate->subject,
                   static_cast<uint64_t>(first.offset));
    function_.MarkChanged();
    return nullptr;
  }
  GoVarAddrCvm* variable = maker_.MakeTemporaryAddress(type, 0, 0);
  if (word) variables_[word] = variable;
  addresses_.push_back(variable);
  // The start tree passes from the candidate into the store, and the null left behind keeps it
  // from being linked twice.
  GoExprCvm* start = std::exchange(candidate->start, nullptr);
  if (!start->Type()->IsSame(type)) start = Canonical(maker_.MakeUnary(start, type, 0));
  InsertBefore(maker_.MakeRootExpr(maker_.MakeStore(type, variable->Clone(maker_), start, nullptr)), before);

  GoExprCvm* advance = maker_.MakeConst(step, stepType);
  // With a symbolic factor the advance is no plain constant, so nothing is recorded for an
  // enclosing loop.
  if (first.symbolicFactor)
    advance = Canonical(maker_.MakeBinaryTyped(go_mul, stepType, advance, first.symbolicFactor->Clone(maker_)));
  else
    info_.Remember(static_cast<uint32_t>(variable->Variable()->Number()), total, candidate->subject,
                   static_cast<uint64_t>(first.offset));
  const int32_t kind = type->AsPointer() ? go_addr_add : go_add;
  // Only an exit compare reads the value at the exit.
  if (function_.Settings().IsEnabled(go_flag_exit_compare)) MakeExitValue(variable, *advance);
  GoExprCvm* next = nullptr;
  if (inner) {
    // The inner loop has advanced its variable, set from this one, by its own step: this one
    // follows it.
    GoDeferDelete(advance);
    GoExprCvm* followed = maker_.MakeLoad(type, inner->Op1()->Clone(maker_), nullptr);
    // An outer step of 48 over an inner advance of 40 gives the inner variable's value plus 8.
    next = Canonical(maker_.MakeBinaryTyped(kind, type, followed, maker_.MakeConst(step - innerStep, stepType)));
  } else {
    next = Canonical(maker_.MakeBinaryTyped(kind, type, RewriteLoadOf(maker_, variable), advance));
  }
  InsertAfter(maker_.MakeRootExpr(maker_.MakeStore(type, variable->Clone(maker_), next, nullptr)), latchStatement_);
  return variable;
}

// Finds the statement of this loop that sets an inner loop's induction variable from value, and
// puts that variable's advance over one run of the inner loop into advance. It gives up unless
// there is exactly one inner loop, with a constant trip count.
GoIndExprCvm* GoInductionElimination::InnerVariableStore(const GoExprCvm* value, PaType* type,
                                                         uint64_t& advance) const {
  GoLoop* inner = loop_->FirstChild();
  if (!inner || inner->NextSibling() || !inner->Attachment()) return nullptr;
  GoCvm* parent = value->Parent();
  GoIndExprCvm* store = parent ? parent->AsIndExpr(go_store) : nullptr;
  if (!store || store->Op2() != value || !store->HasVariable() || !store->IsWholeVariable()) return nullptr;
  // The store must be the whole statement and value the whole stored operand, since the caller may
  // move the statement out of the loop.
  const GoRootExprCvm* setting = store->Parent() ? store->Parent()->AsRootExpr(go_any_kind) : nullptr;
  if (!setting || setting->Expr() != store) return nullptr;
  GoVar* variable = store->Variable();
  const GoLoopInfo& innerInfo = *inner->Attachment();
  if (!store->Type()->Unqualified()->IsSame(type) ||
      !innerInfo.RecallNumber(static_cast<uint32_t>(variable->Number()), advance))
    return nullptr;
  // Only the constness of the count matters here; the tree is parked before the result is used.
  GoExprCvm* count = innerInfo.SingleExitTripCount();
  const bool counted = count && count->AsConst();
  if (count) GoDeferDelete(count);
  if (!counted) return nullptr;
  // The latch block of its own made in this step has no place in the trees yet: its one
  // predecessor stands for it.
  const GoBasicBlock* increments = latchStatement_->Block();
  if (!increments->DominatorNode()) increments = GoBasicBlock::OnlyPredecessor(increments);
  const GoBasicBlock* header = inner->Header();
  // The inner header must dominate the increments. Otherwise a pass could reach them around the
  // inner loop, and the variable would be advanced from a value the inner loop had not stepped.
  if (!increments || !increments->DominatorNode() ||
      (header != increments && !GoTreeNode::IsAncestorOf(header->DominatorNode(), increments->DominatorNode())))
    return nullptr;
  return store;
}

// Returns the number of steps taken by the exit as a constant tree the caller must dispose of, or
// null when it is unknown. Mode 0 asks for none and mode 2 adds one to the trip count, so a count
// of 10 gives 11; another mode gives the count itself.
GoExprCvm* GoInductionElimination::StepsAtExit(uint32_t mode) {
  // The trip count belongs to the analysed exit test: the value at another exit would be wrong.
  if (mode == 0 || exitTestBlock_ != info_.ExitBlock()) return nullptr;
  GoExprCvm* steps = info_.TripCount();
  if (steps && steps->AsConst() && mode == 2)
    steps = Canonical(maker_.MakeBinaryTyped(go_add, steps->Type(), steps, maker_.MakeConst(1, steps->Type())));
  if (steps && !steps->AsConst()) {
    GoDeferDelete(steps);
    return nullptr;
  }
  return steps;
}

// Pairs a load of the variable with that load plus the total advance: 10 steps of 4 give v and v +
// 40. The sum is the exit value only where v still holds its start. The advance is cloned and
// stays with the caller.
void GoInductionElimination::MakeExitValue(GoVarAddrCvm* variable, const GoExprCvm& advance) {
  GoExprCvm* total = StepsAtExit(GoInductionExitMode);
  if (!total) return;
  PaType* stepType = advance.Type();
  if (!total->Type()->IsSame(stepType)) total = maker_.MakeUnary(total, stepType, 0);
  total = Canonical(maker_.MakeBinaryTyped(go_mul, stepType, total, advance.Clone(maker_)));
  PaType* type = variable->Type()->PointedToType()->Unqualified();
  const int32_t kind = type->AsPointer() ? go_addr_add : go_add;
  GoExprCvm* value = Canonical(maker_.MakeBinaryTyped(kind, type, RewriteLoadOf(maker_, variable), total));
  info_.SetExitReplacement(RewriteLoadOf(maker_, variable), value);
}

void GoInductionElimination::Materialize(GoRootCvm* before) {
  if (function_.Settings().Goal() == go_goal_size || requests_.empty() || !latchStatement_) return;
  std::unique_ptr<GoInductionController> controller(function_.TargetControl()->CreateInductionController());
  // The indices run over a copy, so dropping candidates along the way cannot shift them.
  std::vector<GoInductionRequest> pending(requests_.begin(), requests_.end());
  size_t at = 0;
  while (at < pending.size()) {
    size_t end = at + 1;
    while (end < pending.size() && RewriteSameGroup(pending[at], pending[end])) ++end;
    controller->Reset();
    for (size_t i = at; i < end; ++i) {
      const GoInductionRequest& member = pending[i];
      const uint8_t flag = member.key || member.offset != 0 ? 1 : 0;
      controller->AddCandidate(GoCvmAdapter(member.candidate->subject), flag, member.candidate->number);
    }
    const int64_t chosenNumber = controller->ChooseCandidate();
    size_t first = at;
    while (first < end && pending[first].candidate->number != chosenNumber) ++first;
    // The controller may choose none of the group.
    if (first == end) {
      at = end;
      continue;
    }
    GoInductionCandidate* chosen = pending[first].candidate;
    PaType* type = chosen->subject->Type()->Unqualified();
    if (!type->PointerTo()) {
      at = end;
      continue;
    }
    GoVarAddrCvm* variable = MakeVariable(chosen, type, pending[first], end - at, before);
    if (!variable) {
      // Only the chosen member is given up: grouping starts afresh behind it, so the later members
      // of the run can still get a variable.
      DropCandidate(chosen);
      at = first + 1;
      continue;
    }
    for (size_t i = at; i < end; ++i) {
      const GoInductionRequest& member = pending[i];
      GoExprCvm* value = RewriteLoadOf(maker_, variable);
      // The variable holds the chosen member's value, not the run's smallest: with offsets 0, 8
      // and 16 and the second chosen, the members become v - 8, v and v + 8.
      if (member.offset != pending[first].offset) value = RewritePlus(maker_, value, member.offset - pending[first].offset);
      GoExprCvm* subject = member.candidate->subject;
      if (!value->Type()->IsSame(subject->Type())) value = maker_.MakeUnary(value, subject->Type(), 0);
      // ReplaceWith hands back the old subject, which is parked before the candidate that points
      // to it is dropped.
      GoDeferDelete(subject->ReplaceWith(value));
      DropCandidate(member.candidate);
    }
    function_.MarkChanged();
    at = end;
  }
}
