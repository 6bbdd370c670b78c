// What expanding a call is worth: its benefit and cost, the bonus of constant arguments, and
// the order of candidates by benefit per cost.
#include "compiler_core/optimizer/inliner/GoInliningPhase.h"

#include "compiler_core/optimizer/function/GoFunctionImpl.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/parser/tqf_specific/objects/PaStructFields.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <algorithm>

namespace {

// Benefits are shifted left by the number of arguments after the first, at most this far.
constexpr int64_t kMaxArgumentShift = 10;

// a / b < c / d, exactly; a zero denominator stands for the infinity of its numerator's sign.
bool QuotientLess(int64_t a, int64_t b, int64_t c, int64_t d) {
  // Cross multiplication keeps the direction of the comparison only for positive denominators, so
  // a negative one hands its sign to the numerator first. The 128-bit products cannot overflow for
  // 64-bit scores. For 3/-2 and 1/4 the test becomes -3 * 4 < 1 * 2, which is true.
  __int128 n1 = a, d1 = b, n2 = c, d2 = d;
  if (d1 < 0) n1 = -n1, d1 = -d1;
  if (d2 < 0) n2 = -n2, d2 = -d2;
  return n1 * d2 < n2 * d1;
}

// Relies on the comparison kinds being numbered without a gap from go_gt to go_ne.
bool IsCompare(int32_t kind) { return kind >= go_gt && kind <= go_ne; }

bool LoadsVariable(const GoExprCvm* node, const GoVar* variable) {
  const GoIndExprCvm* load = node && node->Kind() == go_load ? const_cast<GoExprCvm*>(node)->AsIndExpr(go_load) : nullptr;
  return load && load->Variable() == variable && load->IsWholeVariable();
}

}  // namespace

bool GoInlineCandidateLess(const GoInlineCandidate& x, const GoInlineCandidate& y) {
  if (QuotientLess(x.benefit, x.cost, y.benefit, y.cost)) return true;
  if (QuotientLess(y.benefit, y.cost, x.benefit, x.cost)) return false;
  // The lower id counts as the greater candidate on a tie, so it reaches the top of the heap
  // first. Ids are unique, which makes the order of expansion reproducible.
  return y.id < x.id;
}

// Matches a pattern such as x = f(); if (x == 0): the call must be the direct operand of a store
// to a whole variable, and the next statement of the block, synchronization statements skipped,
// must be a conditional jump with x on either side of a comparison. Consider uses the answer to
// decide whether analyzing the callee's return value pays.
bool GoCallReturnsResult(const GoCallCvm& call) {
  GoRootCvm* root = const_cast<GoCallCvm&>(call).RootOfOrNull();
  GoExprCvm* store = root ? root->Op1() : nullptr;
  if (!store || store->Kind() != go_store || store->Op2() != &call || !root->Block()) return false;
  const GoVar* variable = store->AsIndExpr(go_store)->Variable();
  if (!variable || !store->AsIndExpr(go_store)->IsWholeVariable()) return false;
  GoRootCvm* next = root->Block()->NextRoot(root);
  while (next && next->AsSync()) next = root->Block()->NextRoot(next);
  if (!next || (next->Kind() != go_jump_if_false && next->Kind() != go_jump_if_true)) return false;
  const GoExprCvm* test = next->Op1();
  return test && IsCompare(test->Kind()) && (LoadsVariable(test->Op1(), variable) || LoadsVariable(test->Op2(), variable));
}

uint32_t GoConstantArguments(const GoCallCvm& call) {
  uint32_t mask = 0;
  uint32_t position = 0;
  // Op1 of an argument link leads to the next link and Op2 holds the value. With constants in the
  // second and third links only, bits 1 and 2 are set and the mask is 6; a 33rd link shares bit 0
  // with the first.
  for (const GoExprCvm* link = call.Op2(); link && link->Kind() == go_arg; link = link->Op1(), ++position)
    if (link->Op2() && link->Op2()->Kind() == go_const) mask |= 1u << (position % 32);
  return mask;
}

bool GoIsBigReturnType(PaType* type) {
  PaType* plain = type ? type->Unqualified() : nullptr;
  if (!plain || !plain->AsStruct()) return false;
  // A null type or one that is not a structure has already answered false, so the fields can be
  // counted here.
  const uint32_t fields = plain->Fields()->Count();
  return fields >= 2 || (fields == 1 && plain->Size() > plain->PointerTo()->Size());
}

void GoInlineCallRecord::Evaluate() {
  // Starts from scratch on each call, so RefreshCallees can run it again after changing calleeSize
  // without adding a bonus twice.
  benefit = 2 + (paramBonus ? paramBonus->benefit : 0);
  if (GoInlineFactsOf(callee->Symbol()).declaredInline) ++benefit;
  if (GoIsBigReturnType(call->Type())) {
    const GoCvm* parent = call->Parent();
    const GoIndExprCvm* store = parent && parent->Kind() == go_store ? const_cast<GoCvm*>(parent)->AsIndExpr(go_store) : nullptr;
    const GoVar* target = store && store->IsWholeVariable() ? store->Variable() : nullptr;
    if (target && (target->IsLocal() || target->IsTemporary())) benefit += 1;
    // A call whose big result is dropped gains more than one whose result lands in a local
    // variable or temporary.
    if (parent && parent->Kind() == go_root_expr) benefit += 2;
  }
  int64_t links = 0;
  for (const GoExprCvm* link = call->Op2(); link && link->Kind() == go_arg; link = link->Op1()) ++links;
  // The shift comes after the bonuses above and multiplies them too. An inline-declared callee
  // without other bonuses has benefit 3; with three arguments this becomes 3 << 2 = 12.
  benefit <<= std::min(std::max<int64_t>(links - 1, 0), kMaxArgumentShift);
  // The parameters and a fixed 3 are taken off the size: 20 with three parameters costs 14. Only
  // an exact zero is replaced, to keep the quotient finite.
  cost = calleeSize - int64_t(callee->Parameters().size()) - 3 - (paramBonus ? paramBonus->costSaving : 0);
  if (cost == 0) cost = 1;
  // The gain through passed-on parameters is taken only when it raises benefit per cost, since it
  // can bring more cost as well.
  if (paramBonus && QuotientLess(benefit, cost, benefit + paramBonus->callBenefit, cost + paramBonus->callCost)) {
    benefit += paramBonus->callBenefit;
    cost += paramBonus->callCost;
  }
}

int32_t GoInliningPhase::ParameterBonus(GoFunctionObject& callee, uint32_t constantArgs, GoInlineCallRecord& record) {
  const bool known = callee.flags2 & kGoInlineKnownResult;
  int64_t benefit = known ? 3 : 0, cost = known ? 5 : 0;
  const Facts& facts = FactsOf(callee);
  // A gain counts only if every parameter in its mask is constant at this call. With constantArgs
  // 0b101, masks 0b001 and 0b101 both add their gains, while 0b011 does not.
  for (const auto& [mask, gain] : facts.paramBenefits)
    if ((mask & ~constantArgs) == 0) {
      benefit += gain.first;
      cost += gain.second;
    }
  int64_t callBenefit = 0, callCost = 0;
  // These gains are not summed: each match overwrites the one before, and the map runs in
  // ascending order, so the largest matching mask decides.
  for (const auto& [mask, gain] : facts.callBenefits)
    if ((mask & ~constantArgs) == 0) std::tie(callBenefit, callCost) = gain;
  if (benefit == 0 && callBenefit == 0) return known ? 64 : 0;
  auto bonus = std::make_unique<GoParamBonus>();
  bonus->benefit = benefit;
  bonus->costSaving = cost;
  bonus->callBenefit = callBenefit;
  bonus->callCost = callCost;
  // Add looks these pairs up later, while the callee's body is being pasted, to find which
  // constants reach a nested call.
  bonus->calls = facts.passedCalls;
  record.paramBonus = std::move(bonus);
  return known ? 96 : 32;
}
