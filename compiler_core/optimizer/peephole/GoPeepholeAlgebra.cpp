// The arithmetic and logic rules of the peephole pass: constant folding, the canonical shape
// (constants last and gathered, chains rotated to the left), shifts moved out of bitwise
// operations and combined, complement rules, operands that cannot change the demanded bits,
// the unsigned remainder by a power of two, nested sign extensions and known values.
#include "compiler_core/optimizer/peephole/GoPeepholeImpl.h"

#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/optimizer/valuenumber/GoValueNumbering.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

namespace {

bool IsFoldableKind(int32_t kind) {
  switch (kind) {
  case go_negate: case go_complement: case go_convert: case go_add: case go_sub: case go_mul: case go_div:
  case go_rem: case go_shr: case go_shl: case go_and: case go_or: case go_xor: case go_addr_add:
    return true;
  default:
    return false;
  }
}

bool IsChainKind(int32_t kind) {
  return kind == go_add || kind == go_mul || kind == go_and || kind == go_or || kind == go_xor;
}

// An integer operator whose operands have its own type.
bool IsIntegerOperator(const GoExprCvm* node) {
  if (!GoPeepholeIsInteger(node->Type()) || !node->Op1() || node->Op1()->Type() != node->Type()) return false;
  return !node->Op2() || node->Kind() == go_shl || node->Kind() == go_shr || node->Op2()->Type() == node->Type();
}

uint64_t BitsOf(const GoExprCvm* constant) {
  return static_cast<uint64_t>(constant->AsConst()->Value64()) & GoPeepholeMaskOf(GoPeepholeBits(constant->Type()));
}

bool IsIntegerConstant(const GoExprCvm* node) { return node && node->AsConst() && node->AsConst()->IsInteger(); }

uint64_t Combine(int32_t kind, uint64_t a, uint64_t b) {
  switch (kind) {
  case go_add: case go_addr_add: return a + b;
  case go_mul: return a * b;
  case go_and: return a & b;
  case go_or: return a | b;
  default: return a ^ b;
  }
}

// Exchanges two detached-able operands that stand in different places.
void ExchangeOperands(GoExprCvm* first, GoExprCvm* second) {
  GoCvm* firstParent = first->Parent();
  GoCvm* secondParent = second->Parent();
  const int firstPosition = first->Cut().second;
  const int secondPosition = second->Cut().second;
  first->PasteInto(secondParent, secondPosition);
  second->PasteInto(firstParent, firstPosition);
}

bool SameConstantCount(const GoExprCvm* a, const GoExprCvm* b) {
  return IsIntegerConstant(a->Op2()) && IsIntegerConstant(b->Op2()) && BitsOf(a->Op2()) == BitsOf(b->Op2());
}

}  // namespace

GoRewrite GoPeepholeImpl::FoldConstants(GoExprCvm* node) {
  if (!IsFoldableKind(node->Kind()) || !node->Op1() || !node->Op1()->AsConst()) return {node};
  if (node->Op2() ? !node->Op2()->AsConst() : node->Kind() != go_negate && node->Kind() != go_complement &&
                                                 node->Kind() != go_convert)
    return {node};
  GoExprCvm* folded = node->Evaluate(maker_);
  if (!folded->AsConst()) {
    delete folded;
    return {node};
  }
  return {Replace(node, folded)};
}

GoRewrite GoPeepholeImpl::Restructure(GoExprCvm* node) {
  const int32_t kind = node->Kind();
  if (kind == go_addr_add) {
    // (p + c) + i: the constant offset goes outermost, where addressing modes take it.
    GoExprCvm* inner = node->Op1();
    if (inner->Kind() != go_addr_add || inner->Type() != node->Type() || !IsIntegerConstant(inner->Op2()) ||
        IsIntegerConstant(node->Op2()) || inner->Op2()->Type() != node->Op2()->Type() ||
        inner->Annotation() != node->Annotation())
      return {node};
    ExchangeOperands(inner->Op2(), node->Op2());
    return {node, true};
  }
  if (!IsIntegerOperator(node)) return {node};
  GoExprCvm* a = node->Op1();
  GoExprCvm* b = node->Op2();
  if (kind == go_negate && a->Kind() == go_negate && IsIntegerOperator(a)) {
    GoExprCvm* operand = a->Op1()->Detach();
    return {Replace(node, operand), true};
  }
  if (kind == go_sub && IsIntegerConstant(b)) {
    // a - c is a + (-c), which then gathers with other constants.
    GoExprCvm* negated = MakeConstant(0 - BitsOf(b), node->Type());
    GoExprCvm* operand = a->Detach();
    return {Replace(node, maker_.MakeBinaryTyped(go_add, node->Type(), operand, negated)), true};
  }
  if (!IsChainKind(kind)) return {node};
  if (IsIntegerConstant(a) && !IsIntegerConstant(b)) {
    ExchangeOperands(a, b);
    return {node, true};
  }
  // a op (b op d): rotated to (b op a) op d (the chain operators commute), so that chains
  // grow to the left and their constants meet.
  if (b->Kind() == kind && IsIntegerOperator(b) && b->Annotation() == node->Annotation()) {
    ExchangeOperands(a, b->Op2());
    ExchangeOperands(node->Op1(), node->Op2());
    return {node, true};
  }
  // (a op c) op b: the constant moves outermost.
  if (a->Kind() == kind && IsIntegerOperator(a) && IsIntegerConstant(a->Op2()) && !IsIntegerConstant(b)) {
    ExchangeOperands(a->Op2(), b);
    return {node, true};
  }
  // (a | c1) & c2 is (a & c2) | (c1 & c2); the or then goes when c1 & c2 is zero.
  if (kind == go_and && a->Kind() == go_or && IsIntegerOperator(a) && IsIntegerConstant(a->Op2()) &&
      IsIntegerConstant(b) && (!node->Parent() || node->Parent()->Kind() != go_and)) {
    const uint64_t masked = BitsOf(a->Op2()) & BitsOf(b);
    GoExprCvm* inner = a->Op1()->Detach();
    GoExprCvm* mask = b->Detach();
    GoExprCvm* both = maker_.MakeBinaryTyped(go_and, node->Type(), inner, mask);
    GoExprCvm* rest = MakeConstant(masked, node->Type());
    return {Replace(node, maker_.MakeBinaryTyped(go_or, node->Type(), both, rest)), true};
  }
  return {node};
}

GoRewrite GoPeepholeImpl::RestructureShifts(GoExprCvm* node) {
  if (!IsIntegerOperator(node)) return {node};
  const int32_t kind = node->Kind();
  GoExprCvm* a = node->Op1();
  GoExprCvm* b = node->Op2();
  const uint64_t mask = GoPeepholeMaskOf(GoPeepholeBits(node->Type()));
  if ((kind == go_and || kind == go_or || kind == go_xor) && (a->Kind() == go_shl || a->Kind() == go_shr) &&
      b->Kind() == a->Kind() && a->Type() == node->Type() && b->Type() == node->Type() && SameConstantCount(a, b)) {
    // (x << k) op (y << k) is (x op y) << k, and the same for right shifts.
    GoExprCvm* x = a->Op1()->Detach();
    GoExprCvm* y = b->Op1()->Detach();
    maker_.MakeBinaryTyped(kind, node->Type(), x, y)->PasteInto(a, 1);
    return {Replace(node, a->Detach()), true};
  }
  if ((kind == go_shl || kind == go_shr) && IsIntegerConstant(b) && BitsOf(b) != 0 &&
      BitsOf(b) < static_cast<uint64_t>(GoPeepholeBits(node->Type())) && a->Type() == node->Type() &&
      IsIntegerOperator(a) && a->Kind() == (kind == go_shl ? go_shr : go_shl) && SameConstantCount(a, node) &&
      (kind == go_shl || !node->Type()->IsSigned())) {
    // (x >> k) << k clears the low k bits; (x << k) >> k, unsigned, the high k bits.
    const uint64_t count = BitsOf(b);
    const uint64_t kept = kind == go_shl ? (mask << count) & mask : mask >> count;
    GoExprCvm* x = a->Op1()->Detach();
    return {Replace(node, maker_.MakeBinaryTyped(go_and, node->Type(), x, MakeConstant(kept, node->Type()))), true};
  }
  return {node};
}

GoRewrite GoPeepholeImpl::GatherConstants(GoExprCvm* node) {
  const int32_t kind = node->Kind();
  GoExprCvm* a = node->Op1();
  GoExprCvm* c = node->Op2();
  if (!c || !IsIntegerConstant(c) || a->Kind() != kind || a->Type() != node->Type() || !IsIntegerConstant(a->Op2()) ||
      a->Op2()->Type() != c->Type())
    return {node};
  if (kind == go_addr_add ? a->Annotation() != node->Annotation() : !IsChainKind(kind) || !IsIntegerOperator(node))
    return {node};
  // (a op c1) op c2 is a op (c1 op c2).
  const uint64_t combined = Combine(kind, BitsOf(a->Op2()), BitsOf(c));
  Replace(c, MakeConstant(combined, c->Type()));
  ReplaceByOperand(a, 1);
  return {node, true};
}
