// Narrowing in the peephole pass: whole trees of operations whose low bits only depend on
// their operands' low bits move under a narrowing or sign-changing conversion into its type; divisions,
// remainders and right shifts of operands known to fit a narrower type are done in it; and
// conversions that change nothing, or that a nested conversion already did, go.
#include "compiler_core/optimizer/peephole/GoPeepholeImpl.h"

#include "compiler_core/optimizer/adapter/GoCvmAdapter.h"
#include "compiler_core/optimizer/adapter/GoNodeUtilities.h"
#include "compiler_core/optimizer/entry/GoTargetControlAdvanced.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <vector>

namespace {

// Operators whose result's low bits depend only on their operands' low bits.
bool KeepsLowBits(int32_t kind) {
  switch (kind) {
  case go_negate: case go_complement: case go_add: case go_sub: case go_mul: case go_and: case go_or: case go_xor:
    return true;
  default:
    return false;
  }
}

bool HasOperandsOfItsType(const GoExprCvm* node) {
  return node->Op1() && node->Op1()->Type() == node->Type() && (!node->Op2() || node->Op2()->Type() == node->Type());
}

// A shift count every value of which lies below `bits`.
bool CountBelow(const GoPeepholeInfo* count, int32_t bits) {
  return count && count->possible < static_cast<uint64_t>(bits);
}

bool FitsAsNonNegative(uint64_t possible, PaType* type) { return (possible >> (GoPeepholeBits(type) - 1)) == 0; }

void SetTypeOf(GoExprCvm* node, PaType* type) { node->AsBinaryExpr(go_any_kind)->SetType(type); }

}  // namespace

bool GoPeepholeImpl::AllowsNarrowing(const GoExprCvm* node, PaType* type) const {
  return !target_ || target_->AllowsNarrowing(GoCvmAdapter(node), type);
}

GoExprCvm* GoPeepholeImpl::NarrowTo(GoExprCvm* node, PaType* type) {
  std::vector<GoExprCvm*> work{node};
  GoExprCvm* result = nullptr;
  while (!work.empty()) {
    GoExprCvm* next = work.back();
    work.pop_back();
    GoExprCvm* operands[2] = {};
    GoExprCvm* now = NarrowOne(next, type, operands);
    if (!result) result = now;
    for (GoExprCvm* operand : operands)
      if (operand) work.push_back(operand);
  }
  return result;
}

GoExprCvm* GoPeepholeImpl::NarrowOne(GoExprCvm* node, PaType* type, GoExprCvm** operands) {
  if (node->Type() == type) return node;
  const int32_t kind = node->Kind();
  const int32_t bits = GoPeepholeBits(type);
  if (GoPeepholeIsInteger(node->Type())) {
    const GoPeepholeInfo* first = node->Op1() ? InfoOf(node->Op1()) : nullptr;
    const GoPeepholeInfo* count = node->Op2() ? InfoOf(node->Op2()) : nullptr;
    PaType* fits = first ? (type->IsSigned() ? first->narrowSigned : first->narrowUnsigned) : nullptr;
    if (KeepsLowBits(kind) && HasOperandsOfItsType(node)) {
      SetTypeOf(node, type);
      operands[0] = node->Op1();
      operands[1] = node->Op2();
      return node;
    }
    // A left shift by less than the width keeps the low bits; a right shift needs its
    // operand to fit the type, and an unsigned one that becomes signed, zeros where the sign
    // would be copied in: a value that is not negative, or zeros that land beyond the type.
    const int32_t width = GoPeepholeBits(node->Type());
    const bool signChangeKeeps = !type->IsSigned() || node->Type()->IsSigned() ||
                                 (first && FitsAsNonNegative(first->possible, node->Type())) ||
                                 (count && width > bits && count->possible <= static_cast<uint64_t>(width - bits));
    if ((kind == go_shl || (kind == go_shr && fits && GoPeepholeBits(fits) <= bits && signChangeKeeps)) &&
        node->Op1()->Type() == node->Type() && CountBelow(count, bits)) {
      SetTypeOf(node, type);
      operands[0] = node->Op1();
      return node;
    }
    if (const GoConstCvm* constant = node->AsConst(); constant && constant->IsInteger())
      return Replace(node, MakeConstant(static_cast<uint64_t>(constant->Value64()), type));
    if (kind == go_convert && GoPeepholeIsInteger(node->Op1()->Type())) {
      PaType* from = node->Op1()->Type();
      if (from == type || (GoSameType(from, type) && from->IsSigned() == type->IsSigned()))
        return ReplaceByOperand(node, 1);
      SetTypeOf(node, type);
      return node;
    }
  }
  return WrapInConversion(node, type);
}

GoExprCvm* GoPeepholeImpl::WrapInConversion(GoExprCvm* node, PaType* type) {
  GoCvm* parent = node->Parent();
  const auto [cut, position] = node->Cut();
  GoExprCvm* conversion = maker_.MakeUnary(cut, type, 1);
  conversion->PasteInto(parent, position);
  return conversion;
}

GoRewrite GoPeepholeImpl::NarrowArithmetic(GoExprCvm* node) {
  const int32_t kind = node->Kind();
  if ((kind != go_div && kind != go_rem && kind != go_shr) || !GoPeepholeIsInteger(node->Type()) ||
      node->Op1()->Type() != node->Type() || (kind != go_shr && node->Op2()->Type() != node->Type()))
    return {node};
  const GoPeepholeInfo* a = InfoOf(node->Op1());
  const GoPeepholeInfo* b = InfoOf(node->Op2());
  if (!a || !b) return {node};
  PaType* type = NarrowOperationType(node, *a, *b);
  if (!type || !AllowsNarrowing(node, type)) return {node};
  PaType* wide = node->Type();
  NarrowTo(node->Op1(), type);
  if (kind != go_shr) NarrowTo(node->Op2(), type);
  SetTypeOf(node, type);
  return {WrapInConversion(node, wide), true};
}

PaType* GoPeepholeImpl::NarrowOperationType(const GoExprCvm* node, const GoPeepholeInfo& a,
                                            const GoPeepholeInfo& b) const {
  const bool shift = node->Kind() == go_shr;
  // Operands that fit an unsigned narrower type are not negative: the operation gives the
  // same value there, whatever the signedness of its own type.
  PaType* unsignedType = shift ? a.narrowUnsigned
                               : (a.narrowUnsigned && b.narrowUnsigned ? GoPeepholeWider(a.narrowUnsigned, b.narrowUnsigned)
                                                                       : nullptr);
  // A signed operation on values that sign-extend from a narrower signed type gives the same
  // value there, but for the one quotient that does not fit: the minimum divided by -1. A
  // constant divisor other than -1 rules it out.
  PaType* signedType = nullptr;
  if (node->Type()->IsSigned() && a.narrowSigned) {
    const GoConstCvm* divisor = node->Op2()->AsConst();
    if (shift)
      signedType = a.narrowSigned;
    else if (b.narrowSigned && divisor && divisor->IsInteger() && divisor->Value64() != -1 && divisor->Value64() != 0)
      signedType = GoPeepholeWider(a.narrowSigned, b.narrowSigned);
  }
  PaType* type = GoPeepholeNarrower(unsignedType, signedType);
  if (shift && type && !CountBelow(&b, GoPeepholeBits(type))) return nullptr;
  return type;
}

GoRewrite GoPeepholeImpl::SimplifyConversion(GoExprCvm* node) {
  if (node->Kind() != go_convert || !node->Op1()) return {node};
  PaType* from = node->Op1()->Type();
  PaType* to = node->Type();
  if (!from || !to) return {node};
  const int32_t category = GoTypesCompatible(from, to);
  if (category == 0) {
    // A pointer conversion that adds volatile keeps the accesses through it volatile.
    const bool pointers = from->AsPointer() && to->AsPointer();
    if (pointers && from->PointedToType()->IsVolatile() != to->PointedToType()->IsVolatile()) return {node};
    return {ReplaceByOperand(node, 1), true};
  }
  if (!GoPeepholeIsInteger(from) || !GoPeepholeIsInteger(to)) return {node};
  GoExprCvm* operand = node->Op1();
  if (operand->Kind() == go_convert && operand->Op1() && GoPeepholeIsInteger(operand->Op1()->Type()))
    return RemoveInnerConversion(node);
  // Narrowing, or a change of signedness only: either way the operation's low bits are what
  // the conversion keeps.
  if ((category != 4 && category != 1) || (!HasOperandsOfItsType(operand) && operand->Kind() != go_shl))
    return {node};
  const bool narrowable = KeepsLowBits(operand->Kind()) ||
                          (operand->Kind() == go_shl && operand->Op1()->Type() == from &&
                           CountBelow(InfoOf(operand->Op2()), GoPeepholeBits(to)));
  if (!narrowable || !AllowsNarrowing(operand, to)) return {node};
  // The operation moves under the conversion into its type; then the conversion changes nothing.
  NarrowTo(operand, to);
  return {ReplaceByOperand(node, 1), true};
}

GoRewrite GoPeepholeImpl::RemoveInnerConversion(GoExprCvm* node) {
  GoExprCvm* inner = node->Op1();
  GoExprCvm* innermost = inner->Op1();
  const int32_t outer = GoTypesCompatible(inner->Type(), node->Type());
  const int32_t first = GoTypesCompatible(innermost->Type(), inner->Type());
  const GoPeepholeInfo* info = InfoOf(innermost);
  const bool fits = info && FitsAsNonNegative(info->possible, inner->Type());
  const bool removable = outer == 1 || outer == 4 || (outer == 2 && first <= 3 && first != 1) ||
                         (outer == 3 && (first == 0 || first == 3)) || ((outer == 2 || outer == 3) && first == 4 && fits);
  if (!removable) return {node};
  Replace(inner, innermost->Detach());
  return {node, true};
}
