// Terms that occur on both sides of an integer sum, difference, equality or inequality with one
// number cancel: (a + x) - x loses both x, a + x == b + x compares a + 0 with b + 0. A term is a
// node of a tree of additions, subtractions, negations and multiplications or left shifts by a
// constant, with the factor it contributes to the whole; the zeros left behind fold later.
// Occurrences whose factors do not cancel still meet once: x + x is (0 + x*2) + 0 when the
// target agrees, and a + 2*x == b + x moves the right x over as (a + 2*x) - x*1 == b + 0, for
// the next run to combine on the left.
#include "compiler_core/optimizer/adapter/GoCvmAdapter.h"
#include "compiler_core/optimizer/canonical/GoCanonicalizeImpl.h"
#include "compiler_core/optimizer/entry/GoTargetControlAdvanced.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/optimizer/valuenumber/GoValueNumbering.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/util/scalar/SsValue.h"

#include <vector>

namespace {

// Enough for the sums of real code: the walk of a side stops after these many nodes, so that a
// sum of thousands of terms costs no more per node than a small one.
constexpr size_t kMaxNodes = 64;
// Each cancellation collects the terms again; a sum gives up after these many.
constexpr int kMaxCancellations = 4;

struct Term {
  GoExprCvm* node;
  uint32_t number;
  uint64_t factor;  // modulo 2^width
  // The highest node of the way down at which a factor other than 1 came in; null for none.
  GoExprCvm* scaled;

  // What the target sees of the occurrence: its highest scaled node.
  const GoExprCvm* Top() const { return scaled ? scaled : node; }
};

uint64_t ConstantBits(const GoExprCvm* node) {
  const SsValue& value = const_cast<GoExprCvm*>(node)->AsConst()->ValueStorage();
  return (static_cast<uint64_t>(value.ToValue(1)) << 32) | value.ToValue(0);
}

// The terms of one side, outermost first: every node of the side's tree with a number and the
// sum's type but constants (folding handles those), with the factor it contributes (the side's
// is `factor`).
std::vector<Term> TermsOf(GoExprCvm* side, uint64_t factor, PaType* type, uint64_t mask,
                          const ValueNumberDictionary& numbers) {
  const uint32_t width = static_cast<uint32_t>(type->Size() * 8);
  std::vector<Term> terms;
  std::vector<Term> work{{side, 0, factor & mask, nullptr}};
  for (size_t visited = 0; !work.empty() && visited < kMaxNodes; ++visited) {
    Term term = work.back();
    work.pop_back();
    GoExprCvm* node = term.node;
    if (node->Type() != type || node->AsConst()) continue;
    term.number = numbers.NumberOf(node);
    if (term.number != 0) terms.push_back(term);
    const uint64_t f = term.factor;
    GoExprCvm* constant = node->Op2() && node->Op2()->AsConst() ? node->Op2() : nullptr;
    GoExprCvm* scaled = term.scaled ? term.scaled : node;
    switch (node->Kind()) {
    case go_add:
      work.push_back({node->Op2(), 0, f, term.scaled});
      work.push_back({node->Op1(), 0, f, term.scaled});
      break;
    case go_sub:
      work.push_back({node->Op2(), 0, (0 - f) & mask, scaled});
      work.push_back({node->Op1(), 0, f, term.scaled});
      break;
    case go_negate:
      work.push_back({node->Op1(), 0, (0 - f) & mask, scaled});
      break;
    case go_mul:
      if (constant) work.push_back({node->Op1(), 0, (f * ConstantBits(constant)) & mask, scaled});
      break;
    case go_shl:
      if (constant && ConstantBits(constant) < width)
        work.push_back({node->Op1(), 0, (f << ConstantBits(constant)) & mask, scaled});
      break;
    default:
      break;
    }
  }
  return terms;
}

// Two pure occurrences of one number on the two sides whose factors do not cancel: across a
// compare any such pair, in a sum one the target lets combine; false when there is none.
bool FindUnequalPair(const std::vector<Term>& left, const std::vector<Term>& others, bool compare,
                     GoTargetControlAdvanced& target, const Term*& l, const Term*& r) {
  for (const Term& candidate : left)
    for (const Term& other : others) {
      if (other.number != candidate.number || !GoVnIsPure(candidate.node) || !GoVnIsPure(other.node)) continue;
      if (!compare && !target.MayCancelDifferentFactors(GoCvmAdapter(candidate.Top()), GoCvmAdapter(other.Top())))
        continue;
      l = &candidate;
      r = &other;
      return true;
    }
  return false;
}

}  // namespace

bool GoValueNumberImpl::CancelCommonComponents(GoExprCvm* node) {
  const int32_t kind = node->Kind();
  const bool compare = kind == go_eq || kind == go_ne;
  if (kind != go_add && kind != go_sub && !compare) return false;
  GoExprCvm* a = node->Op1();
  GoExprCvm* b = node->Op2();
  // A compare's terms live in its operands' type, which both must share.
  PaType* type = compare ? (a ? a->Type() : nullptr) : node->Type();
  if (!a || !b || !type || !GoIsIntegerType(type) || b->Type() != type || type->Size() == 0 || type->Size() > 8) return false;
  const uint64_t mask = type->Size() == 8 ? ~uint64_t{0} : (uint64_t{1} << (type->Size() * 8)) - 1;
  bool cancelled = false;
  for (int round = 0; round < kMaxCancellations; ++round) {
    a = node->Op1();
    b = node->Op2();
    // In a sum the two occurrences must add up to nothing; across a compare they must be equal.
    const uint64_t right = kind == go_sub ? mask : 1;
    const std::vector<Term> left = TermsOf(a, 1, type, mask, dictionary_);
    const std::vector<Term> others = TermsOf(b, right, type, mask, dictionary_);
    const Term* l = nullptr;
    const Term* r = nullptr;
    for (const Term& candidate : left) {
      const uint64_t wanted = compare ? candidate.factor : (0 - candidate.factor) & mask;
      for (const Term& other : others) {
        if (other.number != candidate.number || other.factor != wanted) continue;
        // What is replaced by 0 is no longer evaluated.
        if (GoVnIsPure(candidate.node) && GoVnIsPure(other.node)) r = &other;
        break;
      }
      if (r) {
        l = &candidate;
        break;
      }
    }
    if (!l) {
      if (!FindUnequalPair(left, others, compare, target_, l, r)) break;
      // In a sum both go and the left one comes back once with their combined factor; across a
      // compare the right one moves to the left with its own (no change by itself).
      if (compare) {
        MoveTerm(node, r->node, nullptr, r->factor, go_sub);
      } else {
        MoveTerm(node, l->node, r->node, (l->factor + r->factor) & mask, go_add);
        cancelled = true;
      }
      break;
    }
    GoExprCvm* zeros[] = {Replace(l->node, maker_.MakeConst(0, type)), Replace(r->node, maker_.MakeConst(0, type))};
    RenumberAbove(node, zeros);
    cancelled = true;
  }
  return cancelled;
}

void GoValueNumberImpl::MoveTerm(GoExprCvm* node, GoExprCvm* moved, GoExprCvm* dropped, uint64_t factor,
                                 int32_t kind) {
  PaType* type = moved->Type();
  GoExprCvm* zeros[2] = {maker_.MakeConst(0, type), nullptr};
  dictionary_.Lookup(zeros[0]);
  moved->ReplaceWith(zeros[0]);
  if (dropped) zeros[1] = Replace(dropped, maker_.MakeConst(0, type));
  GoExprCvm* scale = maker_.MakeConst(static_cast<int64_t>(factor), type);
  dictionary_.Lookup(scale);
  GoExprCvm* product = maker_.MakeBinaryTyped(go_mul, type, moved, scale);
  dictionary_.Lookup(product);
  auto [first, position] = node->Op1()->Cut();
  GoExprCvm* combined = maker_.MakeBinaryTyped(kind, type, first, product);
  combined->PasteInto(node, position);
  RenumberAbove(node, zeros);
  dictionary_.Lookup(combined);
  changed_ = true;
  function_.MarkChanged();
}

void GoValueNumberImpl::RenumberAbove(GoExprCvm* top, GoExprCvm* const (&zeros)[2]) {
  // The nodes above the zeros now compute other values: folded where they became constant,
  // numbered again where not. A null zero is none.
  for (GoExprCvm* at : zeros)
    while (at && at->Parent() != top) {
      GoExprCvm* up = static_cast<GoExprCvm*>(at->Parent());
      at = FoldConstants(up);
      if (!at) {
        dictionary_.Lookup(up);
        at = up;
      }
    }
}
