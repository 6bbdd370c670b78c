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

#include <vector>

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

// Exchanges two detached-able operands that stand in different places.
void ExchangeOperands(GoExprCvm* first, GoExprCvm* second) {
  GoCvm* firstParent = first->Parent();
  GoCvm* secondParent = second->Parent();
  const int firstPosition = first->Cut().second;
  const int secondPosition = second->Cut().second;
  first->PasteInto(secondParent, secondPosition);
  second->PasteInto(firstParent, firstPosition);
}

// A constant shift count that moves the shifted value by less than its width.
bool IsCountBelow(const GoExprCvm* count, const GoExprCvm* shift) {
  return GoPeepholeIsIntegerConstant(count) && GoPeepholeConstantBits(count) != 0 &&
         GoPeepholeConstantBits(count) < static_cast<uint64_t>(GoPeepholeBits(shift->Type()));
}

bool SameConstantCount(const GoExprCvm* a, const GoExprCvm* b) {
  return GoPeepholeIsIntegerConstant(a->Op2()) && GoPeepholeIsIntegerConstant(b->Op2()) &&
         GoPeepholeConstantBits(a->Op2()) == GoPeepholeConstantBits(b->Op2());
}

}  // namespace

bool GoPeepholeIsIntegerOperator(const GoExprCvm* node) {
  if (!GoPeepholeIsInteger(node->Type()) || !node->Op1() || node->Op1()->Type() != node->Type()) return false;
  return !node->Op2() || node->Kind() == go_shl || node->Kind() == go_shr || node->Op2()->Type() == node->Type();
}

bool GoPeepholeIsIntegerConstant(const GoExprCvm* node) {
  return node && node->AsConst() && node->AsConst()->IsInteger();
}

uint64_t GoPeepholeConstantBits(const GoExprCvm* constant) {
  return static_cast<uint64_t>(constant->AsConst()->Value64()) & GoBitWidthMask(GoPeepholeBits(constant->Type()));
}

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
    if (inner->Kind() != go_addr_add || inner->Type() != node->Type() || !GoPeepholeIsIntegerConstant(inner->Op2()) ||
        GoPeepholeIsIntegerConstant(node->Op2()) || inner->Op2()->Type() != node->Op2()->Type() ||
        inner->Annotation() != node->Annotation())
      return {node};
    ExchangeOperands(inner->Op2(), node->Op2());
    return {node, true};
  }
  if (!GoPeepholeIsIntegerOperator(node)) return {node};
  GoExprCvm* a = node->Op1();
  GoExprCvm* b = node->Op2();
  if (kind == go_negate && a->Kind() == go_negate && GoPeepholeIsIntegerOperator(a)) {
    GoExprCvm* operand = a->Op1()->Detach();
    return {Replace(node, operand), true};
  }
  if (kind == go_sub && GoPeepholeIsIntegerConstant(b)) {
    // a - c is a + (-c), which then gathers with other constants.
    GoExprCvm* negated = MakeConstant(0 - GoPeepholeConstantBits(b), node->Type());
    GoExprCvm* operand = a->Detach();
    return {Replace(node, maker_.MakeBinaryTyped(go_add, node->Type(), operand, negated)), true};
  }
  if (!IsChainKind(kind)) return {node};
  if (GoPeepholeIsIntegerConstant(a) && !GoPeepholeIsIntegerConstant(b)) {
    ExchangeOperands(a, b);
    return {node, true};
  }
  // a op (b op d): rotated to (b op a) op d (the chain operators commute), so that chains
  // grow to the left and their constants meet.
  if (b->Kind() == kind && GoPeepholeIsIntegerOperator(b) && b->Annotation() == node->Annotation()) {
    ExchangeOperands(a, b->Op2());
    ExchangeOperands(node->Op1(), node->Op2());
    return {node, true};
  }
  // (a op c) op b: the constant moves outermost.
  if (a->Kind() == kind && GoPeepholeIsIntegerOperator(a) && GoPeepholeIsIntegerConstant(a->Op2()) &&
      !GoPeepholeIsIntegerConstant(b)) {
    ExchangeOperands(a->Op2(), b);
    return {node, true};
  }
  // (a | c1) & c2 is (a & c2) | (c1 & c2); the or then goes when c1 & c2 is zero.
  if (kind == go_and && a->Kind() == go_or && GoPeepholeIsIntegerOperator(a) && GoPeepholeIsIntegerConstant(a->Op2()) &&
      GoPeepholeIsIntegerConstant(b) && (!node->Parent() || node->Parent()->Kind() != go_and)) {
    const uint64_t masked = GoPeepholeConstantBits(a->Op2()) & GoPeepholeConstantBits(b);
    GoExprCvm* inner = a->Op1()->Detach();
    GoExprCvm* mask = b->Detach();
    GoExprCvm* both = maker_.MakeBinaryTyped(go_and, node->Type(), inner, mask);
    GoExprCvm* rest = MakeConstant(masked, node->Type());
    return {Replace(node, maker_.MakeBinaryTyped(go_or, node->Type(), both, rest)), true};
  }
  return {node};
}

GoRewrite GoPeepholeImpl::RestructureSigns(GoExprCvm* node) {
  const int32_t kind = node->Kind();
  if ((kind != go_negate && kind != go_add && kind != go_sub) || !GoPeepholeIsIntegerOperator(node)) return {node};
  PaType* type = node->Type();
  GoExprCvm* a = node->Op1();
  GoExprCvm* b = node->Op2();
  auto isOperator = [](const GoExprCvm* operand, int32_t of) {
    return operand->Kind() == of && GoPeepholeIsIntegerOperator(operand);
  };
  // The node made again as x op y (x alone for a negation) from parts of its operands.
  auto rebuilt = [&](int32_t made, GoExprCvm* x, GoExprCvm* y) {
    GoExprCvm* left = x->Detach();
    GoExprCvm* right = y ? y->Detach() : nullptr;
    return GoRewrite{Replace(node, maker_.MakeBinaryTyped(made, type, left, right)), true};
  };
  if (kind == go_negate) {
    // -(x - y) is y - x; -(x * c) is x * (-c).
    if (isOperator(a, go_sub)) return rebuilt(go_sub, a->Op2(), a->Op1());
    if (isOperator(a, go_mul) && GoPeepholeIsIntegerConstant(a->Op2())) {
      Replace(a->Op2(), MakeConstant(0 - GoPeepholeConstantBits(a->Op2()), type));
      return {ReplaceByOperand(node, 1), true};
    }
    return {node};
  }
  if (kind == go_add) {
    if (isOperator(b, go_negate)) return rebuilt(go_sub, a, b->Op1());
    if (isOperator(a, go_negate)) return rebuilt(go_sub, b, a->Op1());
    // x + (y - z) is (x + y) - z: the chain grows to the left, where its constants meet.
    if (isOperator(b, go_sub) && b->Annotation() == node->Annotation()) {
      GoExprCvm* z = b->Op2()->Detach();
      GoExprCvm* sum = maker_.MakeBinaryTyped(go_add, type, a->Detach(), b->Op1()->Detach());
      return {Replace(node, maker_.MakeBinaryTyped(go_sub, type, sum, z)), true};
    }
    return {node};
  }
  if (isOperator(b, go_negate)) return rebuilt(go_add, a, b->Op1());
  if (GoPeepholeIsIntegerConstant(a) && GoPeepholeConstantBits(a) == 0 && type->IsSigned())
    return rebuilt(go_negate, b, nullptr);
  if ((b->Kind() == go_add || b->Kind() == go_sub) && GoPeepholeIsIntegerOperator(b) &&
      b->Annotation() == node->Annotation()) {
    // x - (y + z) is (x - y) - z, x - (y - z) is (x - y) + z.
    GoExprCvm* z = b->Op2()->Detach();
    GoExprCvm* difference = maker_.MakeBinaryTyped(go_sub, type, a->Detach(), b->Op1()->Detach());
    return {Replace(node, maker_.MakeBinaryTyped(b->Kind() == go_add ? go_sub : go_add, type, difference, z)), true};
  }
  if (isOperator(b, go_sub)) {
    // x - (y - z) is x + (z - y).
    ExchangeOperands(b->Op1(), b->Op2());
    return rebuilt(go_add, a, b);
  }
  return {node};
}

GoRewrite GoPeepholeImpl::RestructureShifts(GoExprCvm* node) {
  if (!GoPeepholeIsIntegerOperator(node)) return {node};
  const int32_t kind = node->Kind();
  GoExprCvm* a = node->Op1();
  GoExprCvm* b = node->Op2();
  if ((kind == go_and || kind == go_or || kind == go_xor) && (a->Kind() == go_shl || a->Kind() == go_shr) &&
      b->Kind() == a->Kind() && a->Type() == node->Type() && b->Type() == node->Type() && SameConstantCount(a, b)) {
    // (x << k) op (y << k) is (x op y) << k, and the same for right shifts.
    GoExprCvm* x = a->Op1()->Detach();
    GoExprCvm* y = b->Op1()->Detach();
    maker_.MakeBinaryTyped(kind, node->Type(), x, y)->PasteInto(a, 1);
    return {Replace(node, a->Detach()), true};
  }
  if ((kind != go_shl && kind != go_shr) || !IsCountBelow(b, node)) return {node};
  if (kind == go_shr && (a->Kind() == go_and || a->Kind() == go_or || a->Kind() == go_xor) &&
      GoPeepholeIsIntegerOperator(a) && GoPeepholeIsIntegerConstant(a->Op2())) {
    // (x op c) >> k is (x >> k) op (c >> k): the constant shrinks with the value, and the
    // operation may then go (a mask of the bits the shift keeps anyway).
    const uint64_t count = GoPeepholeConstantBits(b);
    const int64_t shifted = GoPeepholeWiden(GoPeepholeConstantBits(a->Op2()), node->Type()) >> count;
    GoExprCvm* x = a->Op1()->Detach();
    GoExprCvm* inner = maker_.MakeBinaryTyped(go_shr, node->Type(), x, b->Detach());
    GoExprCvm* constant = MakeConstant(static_cast<uint64_t>(shifted), node->Type());
    return {Replace(node, maker_.MakeBinaryTyped(a->Kind(), node->Type(), inner, constant)), true};
  }
  return {node};
}

GoRewrite GoPeepholeImpl::CollectMasks(GoExprCvm* node) {
  if (node->Kind() != go_and || !GoPeepholeIsIntegerOperator(node) || !GoPeepholeIsIntegerConstant(node->Op2()) ||
      node->Op1()->Kind() != go_or)
    return {node};
  // The and distributes over the ors into their constants: ((a & k1) | k2) & c is
  // (a & (k1 & c)) | (k2 & c).
  std::vector<GoExprCvm*> constants;
  std::vector<GoExprCvm*> work{node->Op1()};
  while (!work.empty()) {
    GoExprCvm* part = work.back();
    work.pop_back();
    if (part->Type() != node->Type()) return {node};
    if (GoPeepholeIsIntegerConstant(part)) {
      constants.push_back(part);
    } else if (part->Kind() == go_or && GoPeepholeIsIntegerOperator(part)) {
      work.push_back(part->Op2());
      work.push_back(part->Op1());
    } else if (part->Kind() == go_and && GoPeepholeIsIntegerOperator(part) &&
               GoPeepholeIsIntegerConstant(part->Op2())) {
      constants.push_back(part->Op2());
    } else {
      return {node};
    }
  }
  const uint64_t c = GoPeepholeConstantBits(node->Op2());
  for (GoExprCvm* constant : constants)
    Replace(constant, MakeConstant(GoPeepholeConstantBits(constant) & c, node->Type()));
  return {ReplaceByOperand(node, 1), true};
}
