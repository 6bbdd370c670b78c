// The peephole rules of the statements that decide: a compare under a conditional jump is
// folded when its operands decide it, loses a shift of its operand where a mask does, and is
// made in the narrowest type both operands fit; a switch loses the cases its selector can
// never take and switches in the narrowest unsigned type that holds it.
#include "compiler_core/optimizer/peephole/GoPeepholeImpl.h"

#include "compiler_core/optimizer/entry/GoTargetControlAdvanced.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoSwitchTable.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/optimizer/valuenumber/GoValueNumbering.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

namespace {

bool IsEquality(int32_t kind) { return kind == go_eq || kind == go_ne; }

// The largest run of low ones, up to the integer type's value bits, that the floating type
// holds exactly: every integer of smaller magnitude converts exactly.
uint64_t ExactRunOf(PaType* integer, const SsAbstractType& floating) {
  const SsAbstractType& scalar = *integer->SsType();
  const int32_t bits = GoPeepholeBits(integer) - (integer->IsSigned() ? 1 : 0);
  uint64_t run = 0;
  for (int32_t width = 1; width <= bits; ++width) {
    const SsValue next = SsValue::FromU64(scalar, GoBitWidthMask(width));
    if (SsValue::Convert(SsValue::Convert(next, floating), scalar) != next) break;
    run = GoBitWidthMask(width);
  }
  return run;
}

bool IsShiftByConstant(const GoExprCvm* node, const GoExprCvm* like) {
  if ((node->Kind() != go_shl && node->Kind() != go_shr) || node->Type() != like->Type()) return false;
  const GoConstCvm* count = node->Op2()->AsConst();
  return count && count->IsInteger() && count->Value64() > 0 && count->Value64() < GoPeepholeBits(node->Type());
}

}  // namespace

GoPeepholeImpl::Outcome GoPeepholeImpl::SimplifyCompare(GoExprCvm* compare) {
  if (compare->Op1()->Type()->AsFloat()) return SimplifyConvertedCompare(compare);
  PaType* type = compare->Type();
  if (!GoPeepholeIsInteger(type) || compare->Op1()->Type() != type || compare->Op2()->Type() != type)
    return Outcome::done;
  if (FoldCompare(compare) == Outcome::restart) return Outcome::done;
  if (MoveShiftOutOfCompare(compare) == Outcome::restart) return Outcome::restart;
  return NarrowCompare(compare);
}

GoPeepholeImpl::Outcome GoPeepholeImpl::FoldCompare(GoExprCvm* compare) {
  GoExprCvm* a = compare->Op1();
  GoExprCvm* b = compare->Op2();
  GoExprCvm* folded = nullptr;
  if (a->AsConst() && b->AsConst()) {
    folded = compare->Evaluate(maker_);
    if (!folded->AsConst()) {
      delete folded;
      return Outcome::done;
    }
  } else {
    const GoPeepholeInfo* x = InfoOf(a);
    const GoPeepholeInfo* y = InfoOf(b);
    // A bit certainly one in one operand and certainly zero in the other decides equality.
    if (!IsEquality(compare->Kind()) || !x || !y || !GoVnIsPure(a) || !GoVnIsPure(b) ||
        ((x->known & ~y->possible) | (y->known & ~x->possible)) == 0)
      return Outcome::done;
    folded = MakeConstant(compare->Kind() == go_ne ? 1 : 0, compare->Type());
  }
  Replace(compare, folded);
  NoteChange();
  function_.MarkChangedAll();
  return Outcome::restart;
}

GoPeepholeImpl::Outcome GoPeepholeImpl::SimplifyConvertedCompare(GoExprCvm* compare) {
  // An integer made floating never has a fraction, nor, from an unsigned integer, a sign, and
  // the integers the floating type holds exactly convert exactly: against a constant among
  // them the compare is the integer's own, against one with a fraction the integer's with the
  // neighbour on the compare's side.
  GoExprCvm* converted = compare->Op1();
  const GoConstCvm* constant = compare->Op2()->AsConst();
  if (converted->Kind() != go_convert || !constant || !GoPeepholeIsInteger(converted->Op1()->Type()))
    return Outcome::done;
  const SsValue& c = constant->ValueStorage();
  if (c.IsNaN()) return Outcome::done;
  PaType* integer = converted->Op1()->Type();
  const SsAbstractType& scalar = *integer->SsType();
  const int32_t kind = compare->Kind();
  // -0.0 is not below the unsigned zero.
  const bool negative = c.IsNegative() && !c.IsZero();
  const SsValue limit = SsValue::Convert(SsValue::FromU64(scalar, ExactRunOf(integer, *c.Type())), *c.Type());
  int outcome = -1;
  int64_t bound = 0;
  if (!integer->IsSigned() && negative) {
    outcome = kind == go_gt || kind == go_ge || kind == go_ne;
  } else if (c < limit && limit.Negate() < c) {
    const SsValue truncated = SsValue::Convert(negative ? c.Roof() : c.Floor(), scalar);
    bound = GoPeepholeWiden(truncated.ToValue(0) | uint64_t{truncated.ToValue(1)} << 32, integer);
    if (SsValue::Convert(truncated, *c.Type()) != c) {
      if (kind == go_eq || kind == go_ne) outcome = kind == go_ne;
      if (negative && (kind == go_gt || kind == go_le)) --bound;
      if (!negative && (kind == go_lt || kind == go_ge)) ++bound;
    }
  } else if ((kind == go_eq || kind == go_ne) && c.Floor() != c) {
    outcome = kind == go_ne;
  } else {
    return Outcome::done;
  }
  if (outcome < 0) {
    if (!AllowsNarrowing(compare, integer)) return Outcome::done;
    ReplaceByOperand(converted, 1);
    Replace(compare->Op2(), MakeConstant(static_cast<uint64_t>(bound), integer));
    compare->AsBinaryExpr(go_any_kind)->SetType(integer);
    NoteChange();
    return Outcome::restart;
  }
  if (!GoVnIsPure(converted)) return Outcome::done;
  PaType* type = GoPeepholeIsInteger(compare->Type()) ? compare->Type() : integer;
  Replace(compare, MakeConstant(static_cast<uint64_t>(outcome), type));
  NoteChange();
  function_.MarkChangedAll();
  return Outcome::done;
}

GoPeepholeImpl::Outcome GoPeepholeImpl::MoveShiftOutOfCompare(GoExprCvm* compare) {
  GoExprCvm* shifted = compare->Op1();
  const GoConstCvm* constant = compare->Op2()->AsConst();
  if (!IsEquality(compare->Kind()) || !constant || !constant->IsInteger() || !IsShiftByConstant(shifted, compare) ||
      (target_ && !target_->AllowsShiftCompareRewrites()))
    return Outcome::done;
  const GoPeepholeInfo* info = InfoOf(shifted);
  if (!info) return Outcome::done;
  PaType* type = compare->Type();
  const uint64_t mask = GoBitWidthMask(GoPeepholeBits(type));
  const uint64_t count = static_cast<uint64_t>(shifted->Op2()->AsConst()->Value64());
  const uint64_t c = static_cast<uint64_t>(constant->Value64()) & mask;
  uint64_t moved = 0;
  if (shifted->Kind() == go_shr) {
    // (x >> s) == c is ((x >> s) << s) == (c << s) when no possible bit leaves the type.
    if ((c & ~info->possible) != 0 || (((info->possible << count) & mask) >> count) != info->possible)
      return Outcome::done;
    moved = (c << count) & mask;
  } else {
    // (x << s) == c, unsigned, with the low s bits of both clear: (x << s) >> s == c >> s.
    const uint64_t low = GoBitWidthMask(static_cast<int32_t>(count));
    if (type->IsSigned() || (info->possible & low) != 0 || (c & low) != 0) return Outcome::done;
    moved = c >> count;
  }
  GoExprCvm* operand = shifted->Detach();
  GoExprCvm* countCopy = operand->Op2()->Clone(maker_);
  const int32_t back = operand->Kind() == go_shr ? go_shl : go_shr;
  maker_.MakeBinaryTyped(back, type, operand, countCopy)->PasteInto(compare, 1);
  Replace(compare->Op2(), MakeConstant(moved, type));
  NoteChange();
  return Outcome::restart;
}

GoPeepholeImpl::Outcome GoPeepholeImpl::NarrowCompare(GoExprCvm* compare) {
  const GoPeepholeInfo* a = InfoOf(compare->Op1());
  const GoPeepholeInfo* b = InfoOf(compare->Op2());
  if (!a || !b) return Outcome::done;
  PaType* unsignedType = a->narrowUnsigned && b->narrowUnsigned
                             ? GoPeepholeWider(a->narrowUnsigned, b->narrowUnsigned) : nullptr;
  PaType* signedType = a->narrowSigned && b->narrowSigned ? GoPeepholeWider(a->narrowSigned, b->narrowSigned)
                                                          : nullptr;
  PaType* type = GoPeepholeNarrower(unsignedType, signedType);
  if (!type) return Outcome::done;
  // Values that sign-extend from the narrow type keep their unsigned order in its unsigned
  // counterpart; values that fit an unsigned type are not negative.
  if (type == signedType && !compare->Type()->IsSigned()) type = type->UnsignedType();
  if (!AllowsNarrowing(compare, type)) return Outcome::done;
  NarrowTo(compare->Op1(), type);
  NarrowTo(compare->Op2(), type);
  compare->AsBinaryExpr(go_any_kind)->SetType(type);
  NoteChange();
  return Outcome::restart;
}

GoPeepholeImpl::Outcome GoPeepholeImpl::SimplifySwitch(GoSwitchCvm* choice) {
  GoExprCvm* selector = choice->Op1();
  GoSwitchTable* table = choice->Table();
  const GoPeepholeInfo* info = InfoOf(selector);
  PaType* type = selector->Type();
  if (!info || !table || !GoPeepholeIsInteger(type) || table->CaseType() != type) return Outcome::done;
  const SsAbstractType& scalar = *type->SsType();
  if (table->RemoveImpossibleCases(SsValue::FromU64(scalar, info->known), SsValue::FromU64(scalar, info->possible)))
    function_.MarkChangedAll();
  PaType* narrow = info->narrowUnsigned;
  if (!narrow || !AllowsNarrowing(selector, narrow)) return Outcome::done;
  NarrowTo(selector, narrow);
  table->ChangeType(narrow, function_);
  NoteChange();
  return Outcome::restart;
}
