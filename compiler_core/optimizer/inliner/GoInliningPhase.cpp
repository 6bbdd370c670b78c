// The inlining phase's run: the candidates made, the queue worked off within the budget, the
// functions nothing needs any more deleted and every changed function cleaned up.
#include "compiler_core/optimizer/inliner/GoInliningPhase.h"

#include "compiler_core/optimizer/entry/GoMain.h"
#include "compiler_core/optimizer/function/GoFunctionImpl.h"
#include "compiler_core/optimizer/function/GoPassTrace.h"
#include "compiler_core/optimizer/inliner/GoInlineCall.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/program/GoPhaseDriver.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <algorithm>

namespace {

// A recursive call that an expansion produced weighs this much more.
constexpr int64_t kRecursionPenalty = 1000;

bool ProgramFlag(int32_t n) { return GoFlagTest(GoMain::Instance().TargetSettings().Flags(), n); }

// The standard heap functions keep the greatest element in front, so the candidate with the best
// benefit per cost is popped first.
bool HeapLess(const std::unique_ptr<GoInlineCandidate>& x, const std::unique_ptr<GoInlineCandidate>& y) {
  return GoInlineCandidateLess(*x, *y);
}

// Whether the quotient benefit / cost lies below numerator / denominator (denominator > 0).
bool BelowMinimum(int64_t benefit, int64_t cost, int64_t numerator, int64_t denominator) {
  // Compares by cross products, turning the comparison round for a negative cost. Benefit 6 at
  // cost 200 against 1/25 gives 150 < 200, so it lies below the minimum. The cost must not be
  // zero, which Rescore ensures.
  const __int128 left = __int128(benefit) * denominator;
  const __int128 right = __int128(numerator) * cost;
  return cost > 0 ? left < right : left > right;
}

}  // namespace

void GoInstallInliningPhase() {
  GoSetInliningPhase([](GoPhaseDriver& driver) { GoInliningPhase(driver).Run(); });
}

// The size goal grants no growth at all. noSizeConstraints matters only when the goal is neither
// size nor balanced.
GoInlineBudgetRule GoInlineBudgetRuleFor(int32_t goal, bool noSizeConstraints) {
  if (goal == go_goal_size) return {1, 10, 0, 0};
  if (goal == go_goal_balanced) return {1, 15, 20, 50};
  if (noSizeConstraints) return {1, 100, 200, 800};
  return {1, 25, 100, 200};
}

GoInliningPhase::GoInliningPhase(GoPhaseDriver& driver) : driver_(driver), program_(driver.Program()) {}

// program_ holds a plain pointer to this object, so it is withdrawn here even if Inline did not
// reach its own reset.
GoInliningPhase::~GoInliningPhase() { program_.SetInliningCandidates(nullptr); }

void GoInliningPhase::Run() {
  if (ProgramFlag(5))
    GoPassTrace::ProgramStep("2", "measure-inline-candidates", GoStepOutcome::ran);
  else
    GoPassTrace::ProgramStep("2", "measure-inline-candidates", GoStepOutcome::off_global_flag, go_flag_inlining);
  // Inline runs even when flag 5 is clear. The total is then 0 and the budget shrinks to the
  // rule's fixed extra growth.
  const int64_t total = MeasureInlineCandidates();
  GoPassTrace::ProgramStep("2", "inline", GoStepOutcome::ran);
  Inline(total);
}

GoFunctionObject& GoInliningPhase::ObjectOf(const GoFunctionImpl& function) const {
  GoFunctionObject* object = program_.FunctionObject(function.Symbol());
  if (!object) FatalGeneralError("Should never happen");
  return *object;
}

// Must run before Inline: Consider and RefreshCallees take callee sizes from the facts filled
// here, and the sum is the base of the percentage budget. Code objects without a function add
// nothing.
int64_t GoInliningPhase::MeasureInlineCandidates() {
  if (!ProgramFlag(5)) return 0;
  int64_t total = 0;
  for (const auto& object : program_.CodeObjects())
    if (const GoFunctionImpl* function = object->Function())
      total += facts_[object->Serial()].size = GoFunctionSize(*function);
  return total;
}

// The cleanup comes before the measurement so that the size describes the cleaned body. Clearing
// the changed bit keeps later calls from repeating the work until another expansion into this
// function sets it again.
void GoInliningPhase::Remeasure(GoFunctionObject& object) {
  GoFunctionImpl& function = *object.Function();
  GoPostInliningCleanup(function);
  object.flags &= uint8_t(~kGoInlineChanged);
  FactsOf(object).size = GoFunctionSize(function);
}

GoInlineCallRecord* GoInliningPhase::LiveRecord(uint64_t call) {
  auto found = records_.find(call);
  if (found == records_.end()) return nullptr;
  GoInlineCallRecord& record = found->second;
  // Asked before the call node is followed, because the record may outlive the call. The
  // statement's creation number is then compared, so a call that has moved to another statement no
  // longer counts.
  if (program_.IsDeadCall(record.call)) return nullptr;
  const GoRootCvm* root = record.call->RootOfOrNull();
  return root && root->CreationNumber() == record.root ? &record : nullptr;
}

// The records of the calls must already be in records_, because Rescore reads them before the
// candidate enters the heap.
void GoInliningPhase::Push(std::vector<uint64_t> calls, int64_t baseBenefit, int64_t baseCost, int32_t kind) {
  auto candidate = std::make_unique<GoInlineCandidate>();
  candidate->calls = std::move(calls);
  candidate->baseBenefit = baseBenefit;
  candidate->baseCost = baseCost;
  candidate->kind = kind;
  candidate->id = nextId_++;
  Rescore(*candidate);
  queue_.push_back(std::move(candidate));
  std::push_heap(queue_.begin(), queue_.end(), HeapLess);
}

// Calls that have died or been expanded since the last scoring contribute nothing, so a candidate
// for several calls changes its score as its calls disappear. The result depends only on the base
// values and the live records, and can be recomputed at will.
void GoInliningPhase::Rescore(GoInlineCandidate& candidate) {
  candidate.benefit = candidate.baseBenefit;
  candidate.cost = candidate.baseCost;
  for (uint64_t call : candidate.calls)
    if (const GoInlineCallRecord* record = LiveRecord(call); record && !record->expanded) {
      candidate.benefit += record->benefit;
      candidate.cost += record->cost;
    }
  if (candidate.cost == 0) candidate.cost = 1;
}

// Builds the record, scores it and queues a candidate for this one call. A call outside any
// statement is ignored, since LiveRecord could never confirm it.
void GoInliningPhase::Consider(GoFunctionImpl& caller, GoFunctionObject& callee, GoCallCvm* call, int64_t penalty,
                               const PassedMask& passed) {
  GoRootCvm* root = call->RootOfOrNull();
  if (!root) return;
  GoInlineCallRecord record;
  record.call = call;
  record.root = root->CreationNumber();
  record.caller = &caller;
  record.callee = callee.Function();
  record.penalty = penalty;
  // The penalty is part of the size: a recursive callee of size 30 is entered as 1030 and so sinks
  // in the queue.
  record.calleeSize = FactsOf(callee).size + penalty;
  int32_t kind = 0;
  if (passed.found) {
    // A call pasted with the body: what the expanded call's constants made constant.
    if (passed.mask) kind = ParameterBonus(callee, *passed.mask, record);
  } else {
    // Both analyses have to precede ParameterBonus, which reads what they learn about the callee.
    // Each is run only if this call could profit from it.
    if (GoCallReturnsResult(*call)) AnalyzeReturnValue(callee);
    const uint32_t constants = GoConstantArguments(*call);
    if (constants != 0) AnalyzeParameters(callee);
    kind = ParameterBonus(callee, constants, record);
  }
  record.Evaluate();
  const uint64_t key = call->CreationNumber();
  const int64_t benefit = record.benefit, cost = record.cost;
  // The record goes in before Push, which scores the candidate through it. An older record under
  // the same creation number is replaced.
  records_.insert_or_assign(key, std::move(record));
  Push({key}, benefit, cost, kind);
}

void GoInliningPhase::SingleCallCandidates() {
  // Phase 1 has reported every call of a forced function it could not expand.
  checker_.SetSilent(true);
  for (const auto& each : program_.CodeObjects()) {
    GoFunctionImpl* function = each->Function();
    // Functions optimized below the medium level are not offered as callees; Add applies the same
    // limit to calls found in pasted bodies.
    if (!function || function->Settings().Level() < go_level_medium) continue;
    if (!GoInlinableKind(*function) || !function->Settings().IsEnabled(go_flag_inlining)) continue;
    GoFunctionObject& callee = static_cast<GoFunctionObject&>(*each);
    for (const PaSymbol* callerSymbol : program_.Callers(function->Symbol())) {
      GoFunctionObject* callerObject = program_.FunctionObject(callerSymbol);
      if (!callerObject || !callerObject->Function()) continue;
      GoFunctionImpl& caller = *callerObject->Function();
      const std::vector<GoCallSite> sites = program_.CallSites(callerSymbol, function->Symbol());
      for (const GoCallSite& site : sites) {
        if (!program_.IsLiveCallSite(callerSymbol, function->Symbol(), site)) continue;
        // Set for every live call, before the checker is asked, so a caller keeps the mark even if
        // the call is refused.
        callerObject->flags |= kGoInlineCallsUnknown;
        if (checker_.CanInline(*function, caller, site.call, site.step)) Consider(caller, callee, site.call, 0, {});
      }
    }
  }
  // The checker is a member that Add and Expand use later, so the silence has to end with this
  // loop.
  checker_.SetSilent(false);
}

// Reached through program_ while GoInlineCall in Expand pastes a body, so new candidates enter the
// queue in the middle of an expansion. Expand must have set inliningCall_ and pastedFunction_;
// without the former this is a fatal error.
void GoInliningPhase::Add(GoFunctionImpl& caller, GoFunctionObject& callee, GoCallCvm* call, const DiStatement* step,
                          GoCallCvm* originCall) {
  GoFunctionImpl* function = callee.Function();
  if (!function || function->Settings().Level() < go_level_medium) return;
  if (!checker_.CanInline(*function, caller, call, step)) return;
  if (!inliningCall_) FatalGeneralError("Should never happen");
  PassedMask passed{true, std::nullopt};
  // Constants known at the expanded call may become constant arguments of the pasted call. The
  // bonus lists calls by the creation number of the original in the callee, hence the search for
  // originCall. If it is not listed the mask stays empty and Consider gives no bonus.
  if (const GoParamBonus* bonus = inliningCall_->paramBonus.get(); bonus && originCall)
    for (auto [passedCall, mask] : bonus->calls)
      if (passedCall == originCall->CreationNumber()) passed.mask = mask;
  Consider(caller, callee, call, function == pastedFunction_ ? kRecursionPenalty : 0, passed);
}

// Queued candidates may still name the call. LiveRecord then finds nothing, and their next Rescore
// leaves it out.
void GoInliningPhase::Forget(const GoCallCvm* call) { records_.erase(call->CreationNumber()); }

// Expansions into a callee change its size after its calls were scored. If it grew from 40 to 55,
// the calleeSize of this record rises by 15 and the call is evaluated again. Once the sizes agree
// the answer is false, so Inline does not requeue the candidate endlessly.
bool GoInliningPhase::RefreshCallees(const GoInlineCandidate& candidate) {
  bool refreshed = false;
  for (uint64_t call : candidate.calls) {
    GoInlineCallRecord* record = LiveRecord(call);
    if (!record || record->expanded) continue;
    GoFunctionObject& callee = ObjectOf(*record->callee);
    if (callee.flags & kGoInlineChanged) Remeasure(callee);
    // Another candidate's turn may have measured the callee again: every record of it goes
    // by its size now.
    const int64_t size = FactsOf(callee).size + record->penalty;
    if (record->calleeSize == size) continue;
    record->calleeSize = size;
    record->Evaluate();
    refreshed = true;
  }
  return refreshed;
}

// Expands the candidate's calls that are still live and allowed, and keeps `growth` up to date for
// the budget test in Inline. The whole cost is charged at once, including that of calls skipped
// below.
void GoInliningPhase::Expand(const GoInlineCandidate& candidate, int64_t& growth) {
  growth += candidate.cost;
  for (uint64_t call : candidate.calls) {
    GoInlineCallRecord* record = LiveRecord(call);
    if (!record || record->expanded) continue;
    GoFunctionObject& callerObject = ObjectOf(*record->caller);
    GoFunctionObject& calleeObject = ObjectOf(*record->callee);
    // Work on a caller that is itself due for removal would be wasted.
    if (callerObject.flags & kGoInlineDeleting) continue;
    GoFunctionImpl& callee = *record->callee;
    GoFunctionImpl& caller = *record->caller;
    // An earlier call of the same candidate may have been expanded into this callee, so its body
    // is cleaned up before it is copied.
    if (calleeObject.flags & kGoInlineChanged) Remeasure(calleeObject);
    // The permission is asked again because both functions may have changed since the candidate
    // was made.
    if (!GoMayInlineInto(callee.Symbol(), caller.Symbol(), callee.HasAsm()) ||
        !checker_.CanInline(callee, caller, record->call, nullptr))
      continue;
    // Add reads these two members during GoInlineCall. They are reset straight afterwards, whether
    // or not the expansion succeeded.
    pastedFunction_ = &callee;
    inliningCall_ = record;
    const int64_t cost = record->cost;
    // The expansion deletes the call, and with it the record: nothing of it is read after.
    record->expanded = true;
    const bool done = GoInlineCall(callee, caller, record->call, driver_);
    pastedFunction_ = nullptr;
    inliningCall_ = nullptr;
    if (!done) continue;
    std::vector<PaSymbol*> references;
    // The caller now contains the callee's code and therefore needs the same symbols.
    calleeObject.ExtraReferences(references);
    callerObject.AddExtraReferences(references);
    callerObject.flags |= kGoInlineChanged;
    const GoInlineSymbolFacts facts = GoInlineFactsOf(callee.Symbol());
    // The callee goes only if no call is left, its address is not taken, its symbol may be removed
    // and no code object lists it as an extra reference. The deleting bit keeps it from being
    // scheduled twice.
    if (calleeObject.callCount == 0 && !facts.addressTaken && facts.mayBeRemoved &&
        !extraReferenced_.count(callee.Symbol()) && !(calleeObject.flags & kGoInlineDeleting)) {
      calleeObject.flags |= kGoInlineDeleting;
      toDelete_.push_back(&calleeObject);
      // With the original body gone, the copy just pasted is no net growth, so the cost of this
      // call is given back.
      growth -= cost;
    }
  }
}

void GoInliningPhase::Inline(int64_t totalSize) {
  // From here on Add and Forget can be called by the program's bookkeeping, so that records follow
  // the calls made and deleted by expansions.
  program_.SetInliningCandidates(this);
  std::vector<PaSymbol*> references;
  // Gathered before the first expansion, because Expand consults the set when it decides on
  // deletion.
  for (const auto& object : program_.CodeObjects()) {
    object->ExtraReferences(references);
    extraReferenced_.insert(references.begin(), references.end());
  }
  SingleCallCandidates();
  FunctionAndLoopCandidates();
  AggregateCandidates();
  GoInlineBudgetRule rule{};
  int64_t budget = 0;
  if (!queue_.empty()) {
    const GoOptimizeSettings& defaults = GoMain::Instance().DefaultSettings();
    rule = GoInlineBudgetRuleFor(defaults.Goal(), defaults.IsEnabled(go_flag_no_size_constraints));
    // With 25 percent, an extra growth of 100 and a total size of 2000, the budget is 500 + 100 =
    // 600.
    budget = rule.growthPercent * totalSize / 100 + rule.extraGrowth;
  }
  int64_t growth = 0;
  while (!queue_.empty()) {
    std::pop_heap(queue_.begin(), queue_.end(), HeapLess);
    std::unique_ptr<GoInlineCandidate> top = std::move(queue_.back());
    queue_.pop_back();
    const int64_t benefit = top->benefit, cost = top->cost;
    // Scores in the heap are not updated when records change, so the top is scored again when
    // popped. If the score moved, the candidate returns to the heap at its new rank instead of
    // being expanded out of order.
    Rescore(*top);
    auto pushBack = [&] {
      queue_.push_back(std::move(top));
      std::push_heap(queue_.begin(), queue_.end(), HeapLess);
    };
    if (top->benefit != benefit || top->cost != cost) {
      pushBack();
      continue;
    }
    // Ends the loop rather than skipping one candidate, because the others rank no higher by their
    // stored scores.
    if (BelowMinimum(top->benefit, top->cost, rule.minimumNumerator, rule.minimumDenominator)) break;
    // The candidate is dropped for good, but the loop goes on: a cheaper one further down may
    // still fit. Using up the budget exactly is allowed.
    if (top->cost + growth > budget) continue;
    if (RefreshCallees(*top)) {
      Rescore(*top);
      pushBack();
      continue;
    }
    Expand(*top, growth);
  }
  // Unregistered before the queue and records are cleared, so the cleanup and removals below no
  // longer report to this phase.
  program_.SetInliningCandidates(nullptr);
  queue_.clear();
  records_.clear();
  // The changed functions are cleaned up while every function of the unit is still there, as
  // the first phase does; then the scheduled ones go.
  for (const auto& object : program_.CodeObjects())
    if (auto* function = dynamic_cast<GoFunctionObject*>(object.get());
        function && (function->flags & kGoInlineChanged) && !(function->flags & kGoInlineDeleting)) {
      // Only functions changed since their last Remeasure still carry the bit, and those due for
      // removal are left out.
      GoPostInliningCleanup(*function->Function());
      function->flags &= uint8_t(~kGoInlineChanged);
    }
  for (GoFunctionObject* object : toDelete_) program_.RemoveFunction(object);
}
