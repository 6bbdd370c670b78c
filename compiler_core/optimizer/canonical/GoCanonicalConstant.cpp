// The constant rules of canonicalisation on one node whose operands are canonical: folding,
// a constant operand moved second, neutral operations removed, subtraction of a constant
// made an addition, unsigned division by a power of two made a shift, and the two canonical
// relational compares reduced at the limits of the operand's range.
#include "compiler_core/optimizer/canonical/GoCanonicalizeImpl.h"

#include "compiler_core/optimizer/adapter/GoCvmAdapter.h"
#include "compiler_core/optimizer/adapter/GoNodeUtilities.h"
#include "compiler_core/optimizer/entry/GoTargetControlAdvanced.h"
#include "compiler_core/optimizer/ir/GoFailures.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

namespace {

// The kinds CheckConstant may fold when the first operand is constant; it leaves a node of another
// kind as it is.
bool IsFoldable(int32_t kind) {
  switch (kind) {
  case go_negate: case go_complement: case go_convert: case go_sign_extend: case go_add: case go_sub: case go_mul:
  case go_div: case go_rem: case go_shr: case go_shl: case go_and: case go_or: case go_xor: case go_lt: case go_ge:
  case go_eq: case go_ne: case go_addr_add:
    return true;
  }
  return false;
}

// A rewritten compare keeps the model's result type and flag, so only the kind and the operands
// change.
GoCmpCvm* CompareLike(GoSimpleMaker& maker, int32_t kind, const GoExprCvm* model, GoExprCvm* a, GoExprCvm* b) {
  GoCmpCvm* compare = maker.MakeCompareTyped(kind, model->Type(), a, b);
  if (model->AsCmp(go_any_kind)->Flag()) compare->ToggleFlag();
  return compare;
}

}  // namespace

// May return the node itself, one of its operands or a new node, and disposes of the node in the
// latter cases. Callers must therefore go on with the result alone. The mode matters only for
// go_addr_add.
GoExprCvm* GoCanonicalizeImpl::CheckConstant(GoExprCvm* e, State& state, int32_t mode) {
  const int32_t kind = e->Kind();
  if (kind == go_const || kind == go_func_addr || kind == go_var_addr || kind == go_alternatives) return e;
  GoExprCvm* a = e->Op1();
  GoExprCvm* b = e->Op2();
  if (!a) return e;
  const GoConstCvm* first = a->AsConst();
  const GoConstCvm* second = b ? b->AsConst() : nullptr;
  PaType* type = e->Type();
  if (first && b && !second) {
    switch (kind) {
    case go_add: case go_mul: case go_and: case go_or: case go_xor: case go_eq: case go_ne:
      // Both operands leave the node before either is pasted back, so 3 + x becomes x + 3; the
      // second pass then applies the rules for a constant on the right.
      a->Detach();
      b->Detach();
      b->PasteInto(e, 1);
      a->PasteInto(e, 2);
      return CheckConstant(e, state, go_constant_mode_any);
    case go_sub: {
      // Only 0 - x has a simpler form, the negation of x.
      if (!first->ValueStorage().IsZero()) return e;
      GoExprCvm* negated = maker_.MakeBinaryTyped(go_negate, type, b->Detach(), nullptr);
      state.Dispose(e);
      return negated;
    }
    case go_div: case go_rem: case go_shr: case go_shl: case go_arg: case go_store: case go_addr_add: return e;
    case go_lt:
    case go_ge: {
      // c < x is x >= c + 1, and c >= x is x < c + 1, unless c is already the top of x's range.
      const bool less = kind == go_lt;
      GoExprCvm* result;
      // At the top of the range c + 1 would not fit. For an unsigned 8-bit x, 255 < x is always 0
      // and 255 >= x always 1.
      if (first->IsAtLeastMaxOf(b)) {
        result = maker_.MakeConst(less ? 0 : 1, type);
      } else {
        GoConstCvm* next = first->MakeIncremented(maker_);
        result = CompareLike(maker_, less ? go_ge : go_lt, e, b->Detach(), next);
      }
      state.Dispose(e);
      // The turned compare may reduce again: for unsigned x, 0 < x becomes x >= 1 and then x != 0.
      return result->AsConst() ? result : CheckConstant(result, state, go_constant_mode_any);
    }
    }
    GoInternalError("GoCanonicalizeImpl::CheckConstant", "illegal CVM");
  }
  if (first) {
    if (b && (kind == go_addr_add || kind == go_store)) return e;
    if (!IsFoldable(kind)) return e;
    GoExprCvm* folded;
    if (kind == go_sign_extend) {
      const GoBitCvm* extension = e->AsBit(go_sign_extend);
      folded = maker_.CreateConst(first->ValueStorage().SignExtended(extension->AccessSize()), type);
    } else {
      folded = e->Evaluate(maker_);
    }
    state.Dispose(e);
    return folded;
  }
  if (!second) return e;
  GoConstCvm* c = b->AsConst();
  const SsValue& value = c->ValueStorage();
  // The operand is detached first, since disposing of the node would otherwise take it along.
  auto keepFirst = [&] {
    a->Detach();
    state.Dispose(e);
    return a;
  };
  switch (kind) {
  case go_add: case go_shr: case go_shl: case go_or: case go_xor: return value.IsZero() ? keepFirst() : e;
  case go_sub: {
    if (value.IsZero()) return keepFirst();
    // x - 5 becomes x + -5.
    GoExprCvm* sum = maker_.MakeBinaryTyped(go_add, type, a->Detach(), c->MakeNegated(maker_));
    state.Dispose(e);
    return sum;
  }
  case go_mul: case go_rem: case go_eq: case go_ne: case go_store: return e;
  case go_div: {
    const int exponent = c->PowerOfTwoExponent();
    PaType* operand = a->Type();
    // Signed operands are left alone because a shift rounds down where division truncates: -7 / 2
    // is -3, but -7 >> 1 is -4. For unsigned x, x / 8 becomes x >> 3.
    if (!GoIsIntegerType(operand) || operand->IsSigned() || exponent <= 0 || !target_.MayUseShifts(GoCvmAdapter(e)))
      return e;
    PaType* countType = GoShiftCountType(b->Type());
    GoExprCvm* shift = maker_.MakeBinaryTyped(go_shr, type, a->Detach(), maker_.MakeConst(exponent, countType));
    state.Dispose(e);
    return shift;
  }
  case go_and:
    if (c->IsMinusOne()) return keepFirst();
    if (value.IsZero()) {
      b->Detach();
      state.Dispose(e);
      return b;
    }
    return e;
  case go_lt:
  case go_ge: {
    const bool less = kind == go_lt;
    GoExprCvm* result = nullptr;
    // Below the range or at its bottom the answer is fixed: for unsigned x, x < 0 is 0 and x >= 0
    // is 1.
    if (c->IsAtMostMinOf(a)) {
      result = maker_.MakeConst(less ? 0 : 1, type);
    } else if (c->IsAboveMaxOf(a)) {
      result = maker_.MakeConst(less ? 1 : 0, type);
    } else if (c->IsMaxOf(a)) {
      // At the maximum only equality is left to test: for an unsigned 8-bit x, x < 255 becomes x
      // != 255.
      e->AsCmp(go_any_kind)->ChangeCompareKind(less ? go_ne : go_eq);
      return e;
    } else if (c->IsMinPlusOneOf(a)) {
      e->AsCmp(go_any_kind)->ChangeCompareKind(less ? go_eq : go_ne);
      // One above the minimum, the compare becomes a test against the minimum itself: for unsigned
      // x, x < 1 turns into x == 0. The replaced constant has to be disposed of.
      state.Dispose(b->ReplaceWith(c->MakeDecremented(maker_)));
      return e;
    }
    if (!result) return e;
    state.Dispose(e);
    return result;
  }
  case go_addr_add:
    // Adding zero may still change the type of the address, so the node goes only if both types
    // agree and the mode permits it.
    if (mode == go_constant_mode_keep || !value.IsZero() || !GoSameType(type, a->Type())) return e;
    return keepFirst();
  }
  // A kind that can have a constant second operand needs a case above, or it ends in this internal
  // error.
  GoInternalError("GoCanonicalizeImpl::CheckConstant", "illegal CVM");
}
