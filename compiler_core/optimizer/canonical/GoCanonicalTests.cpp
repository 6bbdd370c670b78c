// Tests of canonicalisation: a jump condition made a test, compares brought to less than,
// greater or equal, equal and not equal, truth values compared with 0 or 1 collapsed to the
// test or its negation, negation of tests, and a test whose value is used made a conditional.
#include "compiler_core/optimizer/canonical/GoCanonicalizeImpl.h"

#include "compiler_core/optimizer/adapter/GoNodeUtilities.h"
#include "compiler_core/optimizer/ir/GoFailures.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

namespace {

// Brings a condition to canonical form in two steps: Test turns an arbitrary expression into a
// compare, a constant or a logical operator, and Comparison loops until a canonical compare or a
// constant is left. The answers of SimplifyEquality, NegateTest and TestToValue go round that loop
// again, since they may need swapping or simplifying themselves. A subtree that is kept is
// detached before the node around it goes to the state's disposal, and side effects that must
// outlive their expression are put before the current statement. Kinds are tested by range, so the
// checks rest on the order of the go_ enumerators.
bool IsCompare(const GoExprCvm* node) { return node->Kind() >= go_gt && node->Kind() <= go_ne; }

bool IsWritingAccess(int32_t kind) {
  return (kind >= go_add_assign && kind <= go_rem_assign) || kind == go_shr_assign || kind == go_shl_assign ||
         (kind >= go_and_assign && kind <= go_xor_assign) || kind == go_bit_store ||
         (kind >= go_store && kind <= go_addr_sub_assign) || (kind >= go_bit_post_inc && kind <= go_bit_last_assign);
}

// Whether evaluating the tree does more than compute a value.
bool HasSideEffects(const GoExprCvm* top) {
  // The walk is ended at `top` by hand because the tree may still hang in a larger one, as the
  // condition tested in SimplifyEquality does.
  for (const GoExprCvm* node = top->FirstLeaf(); node; node = node == top ? nullptr : node->PostOrderNext()) {
    const int32_t kind = node->Kind();
    if (node->AsCall(go_any_kind) || kind == go_stmt_expr || IsWritingAccess(kind)) return true;
    const GoIndExprCvm* access = node->AsIndExpr(go_any_kind);
    if (access && access->IsVolatileAccess()) return true;
  }
  return false;
}

}  // namespace

GoExprCvm* GoCanonicalizeImpl::Test(GoExprCvm* e, State& state) {
  for (;;) {
    const int32_t kind = e->Kind();
    if ((kind >= go_gt && kind <= go_const) || (kind >= go_logical_and && kind <= go_logical_not)) return e;
    // A plain value x becomes x != 0, with the zero in x's own type.
    if (kind != go_sequence) return maker_.MakeCompareTyped(go_ne, e->Type(), e, maker_.MakeConst(0, e->Type()));
    // The first operand is sent ahead before the second is canonicalised, so that statements the
    // second needs land after it.
    state.PrecedeCurrent(Statement(e->Op1()->Detach(), state));
    state.EndSequence();
    GoExprCvm* value = Expr(e->Op2()->Detach(), true, state);
    state.Dispose(e);
    if (value->Kind() == go_convert && GoIsBoolType(value->Op1()->Type())) {
      GoExprCvm* truth = value->Op1()->Detach();
      state.Dispose(value);
      value = truth;
    }
    e = value;
  }
}

GoExprCvm* GoCanonicalizeImpl::Comparison(GoExprCvm* test, State& state) {
  for (;;) {
    switch (test->Kind()) {
    case go_gt:
    case go_le: {
      // The operands trade places: a > b becomes b < a, and a <= b becomes b >= a. The second is
      // canonicalised first because it will stand first in the new compare.
      Operand(test, 2, state);
      Operand(test, 1, state);
      GoExprCvm* a = test->Op1()->Detach();
      GoExprCvm* b = test->Op2()->Detach();
      GoCmpCvm* swapped = maker_.MakeCompareTyped(test->Kind() == go_gt ? go_lt : go_ge, test->Type(), b, a);
      if (test->AsCmp(go_any_kind)->Flag()) swapped->ToggleFlag();
      state.Dispose(test);
      return swapped;
    }
    case go_lt:
    case go_ge:
      Operand(test, 1, state);
      Operand(test, 2, state);
      return test;
    case go_eq:
    case go_ne: {
      GoExprCvm* simple = nullptr;
      bool negate = false;
      // Either side may hold the constant. A failed attempt leaves both trees untouched, so the
      // other order can be tried. For (a > b) == 0 the answer is a > b with `negate` set; negated
      // it is a <= b, and the next round makes that b >= a.
      if (!SimplifyEquality(test->Op1(), test->Op2(), state, &simple, &negate) &&
          !SimplifyEquality(test->Op2(), test->Op1(), state, &simple, &negate)) {
        Operand(test, 1, state);
        Operand(test, 2, state);
        // The type is read again only now, because canonicalising may have put another node in the
        // first operand's place.
        test->AsCmp(go_any_kind)->SetType(test->Op1()->Type());
        return test;
      }
      if (test->Kind() == go_ne) negate = !negate;
      // `simple` is a detached or newly made node by now, so it does not go with the compare.
      state.Dispose(test);
      test = negate ? NegateTest(simple, state) : simple;
      continue;
    }
    case go_logical_not: {
      GoExprCvm* operand = test->Op1()->Detach();
      state.Dispose(test);
      test = NegateTest(operand, state);
      continue;
    }
    case go_logical_and:
    case go_logical_or: {
      // The operator becomes (test ? 1 : 0) != 0. SimplifyEquality declines that form, as the
      // condition is no compare, so the next round canonicalises the conditional as an operand and
      // returns.
      GoExprCvm* value = TestToValue(test, test->Type());
      test = maker_.MakeCompareTyped(go_ne, value->Type(), value, maker_.MakeConst(0, value->Type()));
      continue;
    }
    case go_const: return test;
    }
    GoInternalError("GoCanonicalizeImpl::Comparison", "Not a test");
  }
}

GoExprCvm* GoCanonicalizeImpl::NegateTest(GoExprCvm* test, State& state) {
  const int32_t kind = test->Kind();
  if (IsCompare(test)) {
    GoNegateCompare(*test->AsCmp(go_any_kind));
    return test;
  }
  switch (kind) {
  case go_const: {
    GoExprCvm* negated = maker_.MakeConst(test->AsConst()->ValueStorage().IsZero() ? 1 : 0, test->Type());
    state.Dispose(test);
    return negated;
  }
  case go_logical_and:
  case go_logical_or: {
    // De Morgan: !(a && b) becomes !a || !b. Both operands must themselves be tests, or the
    // recursion ends in the internal error.
    GoExprCvm* a = NegateTest(test->Op1()->Detach(), state);
    GoExprCvm* b = NegateTest(test->Op2()->Detach(), state);
    GoExprCvm* dual = maker_.MakeBinaryTyped(kind == go_logical_and ? go_logical_or : go_logical_and, test->Type(), a, b);
    state.Dispose(test);
    return dual;
  }
  case go_sequence: {
    GoExprCvm* second = test->Op2()->Detach();
    NegateTest(second, state)->PasteInto(test, 2);
    return test;
  }
  case go_logical_not: {
    GoExprCvm* operand = test->Op1()->Detach();
    state.Dispose(test);
    return operand;
  }
  }
  GoInternalError("GoCanonicalizeImpl::NegateTest", "can't handle logical op");
}

bool GoCanonicalizeImpl::SimplifyEquality(GoExprCvm* x, GoExprCvm* c, State& state, GoExprCvm** test, bool* negate) {
  const GoConstCvm* constant = c->AsConst();
  if (!constant || !GoIsIntegerType(constant->Type())) return false;
  const int64_t value = GoSignedValue(constant);
  if (value != 0 && value != 1) return false;
  // x == 1 is x itself and x == 0 its negation; the caller turns the result once more for !=.
  bool flip = value == 0;
  bool skipped = false;
  while (x->Kind() == go_convert && GoIsIntegerType(x->Type())) {
    x = x->Op1();
    skipped = true;
  }
  if (x->Kind() == go_qmark && x->Op2()->Op1()->AsConst() && x->Op2()->Op2()->AsConst()) {
    GoExprCvm* condition = x->Op1();
    const int64_t first = GoSignedValue(x->Op2()->Op1()->AsConst());
    const int64_t second = GoSignedValue(x->Op2()->Op2()->AsConst());
    // For (a < b ? 0 : 1) == 1, `flip` is false and `first` is 0, so the answer is a < b negated.
    if (IsCompare(condition) && ((first == 1 && second == 0) || (first == 0 && second == 1))) {
      *test = condition->Detach();
      *negate = first == 1 ? flip : !flip;
      return true;
    }
    // (c ? 5 : 0) == 0 still depends on c and is left alone, while (c ? 5 : 7) == 1 is false
    // either way and becomes the constant 0.
    if ((value == first) != (value == second)) return false;
    // Both alternatives compare alike: only what the condition does besides its value stays.
    if (HasSideEffects(condition)) state.PrecedeCurrent(Statement(condition->Detach(), state));
    *test = maker_.MakeConst(value == first ? 1 : 0, constant->Type());
    *negate = false;
    return true;
  }
  if ((x->Kind() == go_logical_not && !skipped) || IsCompare(x)) {
    *test = x->Detach();
    *negate = flip;
    return true;
  }
  return false;
}

GoExprCvm* GoCanonicalizeImpl::TestToValue(GoExprCvm* test, PaType* type) {
  PaType* valueType = type;
  if (GoIsIntegerType(type) && !GoIsBoolType(type)) {
    // Walks down the unsigned integer types to one of a single bit. If there is none, the
    // conditional is built in `type` directly and needs no conversion.
    PaType* narrower = type->UnsignedType();
    while (narrower && narrower->BitWidth() > 1) narrower = narrower->NextLesserInteger();
    if (narrower) valueType = narrower;
  }
  GoExprCvm* pair = maker_.MakeBinaryTyped(go_alternatives, valueType, maker_.MakeConst(1, valueType),
                                           maker_.MakeConst(0, valueType));
  GoExprCvm* conditional = maker_.MakeQMark(0, test, pair);
  if (valueType == type) return conditional;
  return maker_.MakeUnary(conditional, type, 1);
}
