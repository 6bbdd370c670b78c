// The rules the bit facts and the demand decide: an operand that cannot change the demanded
// bits goes, a node whose demanded bits are all known becomes a constant; and the rules of
// single kinds: complements, the unsigned remainder by a power of two, nested sign extensions.
#include "compiler_core/optimizer/peephole/GoPeepholeImpl.h"

#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/optimizer/valuenumber/GoValueNumbering.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

namespace {

// A null operand counts as not matching, so callers may pass Op2() of a node with one operand.
// Rules put the operand where the node stood, so its type must be the node's own.
bool HasOwnType(const GoExprCvm* node, const GoExprCvm* operand) {
  return operand && operand->Type() == node->Type();
}

// The complement's own operand must have the node's type too, because the rules lift it out and
// use it directly. The operand must not be null.
bool IsComplementOf(const GoExprCvm* node, const GoExprCvm* operand) {
  return operand->Kind() == go_complement && HasOwnType(node, operand) && HasOwnType(node, operand->Op1());
}

}  // namespace

// Needs the facts of both operands, which the bottom-up walk has already gathered. A dropped
// operand shows as a different node in the result, without asking for a restart.
GoRewrite GoPeepholeImpl::DropOperand(GoExprCvm* node, const GoPeepholeDemand& demand) {
  if (!GoPeepholeIsInteger(node->Type()) || !HasOwnType(node, node->Op1())) return {node};
  const GoPeepholeInfo* a = InfoOf(node->Op1());
  const GoPeepholeInfo* b = node->Op2() ? InfoOf(node->Op2()) : nullptr;
  const uint64_t m = demand.mask;
  // Carries travel only upwards, so for sums, differences and products the bits beneath a demanded
  // bit matter as well.
  const uint64_t below = GoPeepholeSmear(m);
  const int32_t kind = node->Kind();
  if (kind == go_sign_extend) {
    // Extension leaves the field itself as it was. With a field of 8 bits, a demand of 0xFF lets
    // the extension go, while 0x1FF keeps it, since bit 8 is a copy of bit 7.
    const uint64_t field = GoBitWidthMask(node->AsBit(go_sign_extend)->AccessSize());
    return (m & ~field) == 0 ? GoRewrite{ReplaceByOperand(node, 1)} : GoRewrite{node};
  }
  if (!a || !b) return {node};
  // A shift by zero. It is tested before the type check below because a shift count may have a
  // type of its own.
  if ((kind == go_shl || kind == go_shr) && node->Op2()->AsConst() && node->Op2()->AsConst()->IsInteger() &&
      b->possible == 0)
    return {ReplaceByOperand(node, 1)};
  if (!HasOwnType(node, node->Op2())) return {node};
  // Whether the operand `y` of x op y leaves every demanded bit as x has it.
  auto neutral = [&](const GoPeepholeInfo& x, const GoPeepholeInfo& y) {
    switch (kind) {
    case go_add: return (below & y.possible) == 0;
    // Only the right operand can go: x - 0 is x, but 0 - y is not y.
    case go_sub: return &y == b && (below & y.possible) == 0;
    // The factor must be known to equal 1 in the bits that count: under a demand of 0xFF, x *
    // 0x101 keeps the low byte of x.
    case go_mul: return (below & (y.possible ^ y.known)) == 0 && (below & y.known) == (below & 1);
    // Each demanded bit that x may have set must be a certain one in y; where x is certainly zero,
    // y cannot matter.
    case go_and: return (m & x.possible & ~y.known) == 0;
    case go_or: return (m & y.possible & ~x.known) == 0;
    case go_xor: return (m & y.possible) == 0;
    default: return false;
    }
  };
  // The dropped operand is no longer evaluated, so it must be pure.
  if (neutral(*a, *b) && GoVnIsPure(node->Op2())) return {ReplaceByOperand(node, 1)};
  if (kind != go_sub && neutral(*b, *a) && GoVnIsPure(node->Op1())) return {ReplaceByOperand(node, 2)};
  return {node};
}

GoExprCvm* GoPeepholeImpl::ReplaceByKnownValue(GoExprCvm* node, const GoPeepholeDemand& demand) {
  const GoPeepholeInfo* info = InfoOf(node);
  if (!info || node->AsConst() || !GoPeepholeIsInteger(node->Type())) return node;
  if ((demand.mask & (info->possible ^ info->known)) != 0 || !GoVnIsPure(node)) return node;
  // Bits outside the demand become zero. With known 0x35, possible 0x3F and demand 0xF0, the
  // unsettled bits 0x0A are not demanded and the constant is 0x30.
  GoExprCvm* constant = Replace(node, MakeConstant(info->known & demand.mask, node->Type()));
  // The consumer is visited later and looks up facts by node, so the new constant needs its own.
  Analyse(constant, demand);
  return constant;
}

// Each rewrite here asks for a restart, since the nodes it builds have not been analysed.
GoRewrite GoPeepholeImpl::SimplifyComplement(GoExprCvm* node) {
  const int32_t kind = node->Kind();
  if (!GoPeepholeIsInteger(node->Type()) || !HasOwnType(node, node->Op1())) return {node};
  GoExprCvm* a = node->Op1();
  PaType* type = node->Type();
  if (kind == go_complement) {
    if (IsComplementOf(node, a)) return {Replace(node, a->Op1()->Detach()), true};
    const int32_t inner = a->Kind();
    if ((inner != go_and && inner != go_or && inner != go_xor) || !HasOwnType(node, a->Op2())) return {node};
    // At least one operand must already be a complement. Otherwise De Morgan would only trade one
    // complement for two, and the last rule of this method would turn them back, restart after
    // restart.
    if (!IsComplementOf(node, a->Op1()) && !IsComplementOf(node, a->Op2())) return {node};
    GoExprCvm* x = a->Op1()->Detach();
    GoExprCvm* y = a->Op2()->Detach();
    if (inner == go_xor) {
      // ~(~x ^ y) is x ^ y.
      if (IsComplementOf(node, x)) {
        GoExprCvm* operand = x->Op1()->Detach();
        delete x;
        x = operand;
      } else {
        // The operand is detached before its complement is deleted, so that it survives. If both
        // sides are complements, only the left one is stripped: ~(~x ^ ~y) becomes x ^ ~y.
        GoExprCvm* operand = y->Op1()->Detach();
        delete y;
        y = operand;
      }
      return {Replace(node, maker_.MakeBinaryTyped(go_xor, type, x, y)), true};
    }
    // De Morgan: ~(x & y) is ~x | ~y, the complements then cancel.
    GoExprCvm* left = maker_.MakeBinaryTyped(go_complement, type, x, nullptr);
    GoExprCvm* right = maker_.MakeBinaryTyped(go_complement, type, y, nullptr);
    return {Replace(node, maker_.MakeBinaryTyped(inner == go_and ? go_or : go_and, type, left, right)), true};
  }
  if ((kind != go_and && kind != go_or && kind != go_xor) || !IsComplementOf(node, a) ||
      !HasOwnType(node, node->Op2()) || !IsComplementOf(node, node->Op2()))
    return {node};
  GoExprCvm* x = a->Op1()->Detach();
  GoExprCvm* y = node->Op2()->Op1()->Detach();
  // Two complements cancel under exclusive or: ~x ^ ~y is x ^ y.
  if (kind == go_xor) return {Replace(node, maker_.MakeBinaryTyped(go_xor, type, x, y)), true};
  // ~x | ~y is ~(x & y): one complement instead of two.
  GoExprCvm* inner = maker_.MakeBinaryTyped(kind == go_or ? go_and : go_or, type, x, y);
  return {Replace(node, maker_.MakeBinaryTyped(go_complement, type, inner, nullptr)), true};
}

// Unsigned only: a truncating signed remainder keeps the dividend's sign, so -3 % 4 is -3, while
// -3 & 3 is 1.
GoRewrite GoPeepholeImpl::SimplifyRemainder(GoExprCvm* node) {
  if (node->Kind() != go_rem || !GoPeepholeIsInteger(node->Type()) || node->Type()->IsSigned() ||
      !HasOwnType(node, node->Op1()) || !node->Op2()->AsConst() || node->Op2()->Type() != node->Type())
    return {node};
  const int exponent = node->Op2()->AsConst()->PowerOfTwoExponent();
  if (exponent <= 0) return {node};
  // For a divisor of 16 the exponent is 4 and the mask 15, so x % 16 becomes x & 15.
  GoExprCvm* mask = MakeConstant((uint64_t{1} << exponent) - 1, node->Type());
  GoExprCvm* operand = node->Op1()->Detach();
  return {Replace(node, maker_.MakeBinaryTyped(go_and, node->Type(), operand, mask)), true};
}

GoRewrite GoPeepholeImpl::SimplifySignExtension(GoExprCvm* node) {
  if (node->Kind() != go_sign_extend || node->Op1()->Kind() != go_sign_extend ||
      node->Op1()->Type() != node->Type())
    return {node};
  // The narrower extension decides: it alone stays.
  const int outer = node->AsBit(go_sign_extend)->AccessSize();
  const int inner = node->Op1()->AsBit(go_sign_extend)->AccessSize();
  // With outer 8 and inner 16, the outer one overwrites all that the inner one filled in. The
  // outer node stays in place, so only the restart flag reports the change.
  if (outer < inner) {
    GoExprCvm* innermost = node->Op1()->Op1()->Detach();
    Replace(node->Op1(), innermost);
    return {node, true};
  }
  // With outer 16 and inner 8, bits 8 and up already repeat bit 7 and the outer one changes
  // nothing. Equal sizes end here too.
  return {ReplaceByOperand(node, 1), true};
}
