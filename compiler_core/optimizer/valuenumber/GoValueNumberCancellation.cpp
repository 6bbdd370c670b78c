// Terms that occur on both sides of an integer sum, difference, equality or inequality with one
// number cancel: (a + x) - x loses both x, a + x == b + x compares a + 0 with b + 0. A term is a
// node of a tree of additions, subtractions, negations and multiplications or left shifts by a
// constant, with the factor it contributes to the whole; the zeros left behind fold later.
#include "compiler_core/optimizer/canonical/GoCanonicalizeImpl.h"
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
  std::vector<Term> work{{side, 0, factor & mask}};
  for (size_t visited = 0; !work.empty() && visited < kMaxNodes; ++visited) {
    Term term = work.back();
    work.pop_back();
    GoExprCvm* node = term.node;
    if (node->Type() != type || node->AsConst()) continue;
    term.number = numbers.NumberOf(node);
    if (term.number != 0) terms.push_back(term);
    const uint64_t f = term.factor;
    GoExprCvm* constant = node->Op2() && node->Op2()->AsConst() ? node->Op2() : nullptr;
    switch (node->Kind()) {
    case go_add:
      work.push_back({node->Op2(), 0, f});
      work.push_back({node->Op1(), 0, f});
      break;
    case go_sub:
      work.push_back({node->Op2(), 0, (0 - f) & mask});
      work.push_back({node->Op1(), 0, f});
      break;
    case go_negate:
      work.push_back({node->Op1(), 0, (0 - f) & mask});
      break;
    case go_mul:
      if (constant) work.push_back({node->Op1(), 0, (f * ConstantBits(constant)) & mask});
      break;
    case go_shl:
      if (constant && ConstantBits(constant) < width)
        work.push_back({node->Op1(), 0, (f << ConstantBits(constant)) & mask});
      break;
    default:
      break;
    }
  }
  return terms;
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
    if (!l) break;
    GoExprCvm* zeros[] = {Replace(l->node, maker_.MakeConst(0, type)), Replace(r->node, maker_.MakeConst(0, type))};
    // The nodes above the zeros now compute other values: folded where they became constant,
    // numbered again where not.
    for (GoExprCvm* at : zeros)
      while (at->Parent() != node) {
        GoExprCvm* up = static_cast<GoExprCvm*>(at->Parent());
        at = FoldConstants(up);
        if (!at) {
          dictionary_.Lookup(up);
          at = up;
        }
      }
    cancelled = true;
  }
  return cancelled;
}
