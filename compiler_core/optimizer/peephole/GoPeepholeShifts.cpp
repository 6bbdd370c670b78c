// A shift by a constant over a chain that reaches another shift by a constant: the two become
// one shift (none when they cancel), the constants of the chain between them move across the
// inner shift, and where the shifts went opposite ways a mask keeps the bits both let through.
#include "compiler_core/optimizer/peephole/GoPeepholeImpl.h"

#include "compiler_core/optimizer/adapter/GoNodeUtilities.h"
#include "compiler_core/optimizer/canonical/GoCanonicalizeImpl.h"
#include "compiler_core/optimizer/entry/GoTargetControlAdvanced.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <vector>

namespace {

struct ShiftPathStep {
  GoExprCvm* node;
  uint64_t demand;
};

// Whether the node lets an inner shift by `count` through, so that the shift may move above
// it: its value, on the bits demanded of it, is what it makes of the unshifted operand,
// shifted. A left shift's low bits are zeros, a right shift's high bits zeros or sign copies.
bool LetsShiftThrough(const ShiftPathStep& step, bool left, uint64_t count, const GoPeepholeInfo* first) {
  const GoExprCvm* node = step.node;
  PaType* type = node->Type();
  const int32_t width = GoPeepholeBits(type);
  const uint64_t full = GoBitWidthMask(width);
  const uint64_t low = GoBitWidthMask(static_cast<int32_t>(count));
  const uint64_t high = full & ~(full >> count);
  const int32_t kind = node->Kind();
  if (kind == go_convert) {
    if (!GoPeepholeIsInteger(node->Op1()->Type())) return false;
    const int32_t category = GoTypesCompatible(node->Op1()->Type(), type);
    return category == 0 || (left && category == 1);
  }
  if (!GoPeepholeIsIntegerOperator(node) || !GoPeepholeIsIntegerConstant(node->Op2())) return false;
  const uint64_t c = GoPeepholeConstantBits(node->Op2());
  if (left) {
    switch (kind) {
    case go_mul: case go_and: return true;
    case go_add: return (c & low) == 0;
    case go_or: case go_xor: return (c & low & step.demand) == 0;
    default: return false;
    }
  }
  const bool highFree = (step.demand & high) == 0;
  const bool highZero = !type->IsSigned() || highFree ||
                        (first && (first->possible >> (width - 1)) == 0);
  switch (kind) {
  case go_add: return highFree;
  case go_and: return highZero;
  case go_or: case go_xor: return highZero && (c & high & step.demand) == 0;
  default: return false;
  }
}

}  // namespace

GoRewrite GoPeepholeImpl::CombineShifts(GoExprCvm* node, const GoPeepholeDemand& demand) {
  if (!GoPeepholeIsConstantShift(node)) return {node};
  const int32_t kind = node->Kind();
  PaType* type = node->Type();
  const int32_t width = GoPeepholeBits(type);
  const uint64_t full = GoBitWidthMask(width);
  const uint64_t outer = GoPeepholeConstantBits(node->Op2());
  // Down the first operands to the nearest shift by a constant.
  std::vector<ShiftPathStep> path;
  GoPeepholeDemand below = OperandDemand(node, 1, demand);
  const uint64_t firstDemand = below.mask;
  GoExprCvm* inner = node->Op1();
  while (!GoPeepholeIsConstantShift(inner)) {
    if (inner->Kind() != go_convert && (!inner->Op2() || !GoPeepholeIsIntegerConstant(inner->Op2()))) return {node};
    path.push_back({inner, below.mask});
    below = OperandDemand(inner, 1, below);
    inner = inner->Op1();
  }
  const uint64_t count = GoPeepholeConstantBits(inner->Op2());
  const int32_t innerKind = inner->Kind();
  const bool left = innerKind == go_shl;
  if (outer == 0 || count == 0) return {node};
  if (inner->Type() != type &&
      !(left && kind == go_shl && inner->Type()->UnsignedType() == type->UnsignedType()))
    return {node};
  for (const ShiftPathStep& step : path)
    if (!LetsShiftThrough(step, left, count, InfoOf(step.node->Op1()))) return {node};
  if (innerKind == kind && outer + count >= static_cast<uint64_t>(width)) return {node};
  // A signed value shifted left and back right takes its sign from a bit of the middle: only
  // where the copies of it are not demanded, or the value shifted right is not negative.
  const uint64_t sign = uint64_t{1} << (width - 1);
  if (kind == go_shr && type->IsSigned() && left) {
    const GoPeepholeInfo* first = InfoOf(node->Op1());
    const bool nonNegative = (firstDemand & sign) == 0 || (first && (first->possible & sign) == 0);
    if (!nonNegative && (demand.mask & ~(full >> outer)) != 0) return {node};
  }
  // The bits that survive both shifts; a signed right shift keeps its high bits (copies of
  // the sign), the outer one is taken as a logical shift (the case above).
  const uint64_t passed = left ? (full << count) & full : type->IsSigned() ? full : full >> count;
  const uint64_t kept = kind == go_shl ? (passed << outer) & full : passed >> outer;
  const bool masked = innerKind != kind && (demand.mask & ~kept) != 0;
  const bool shiftCompares = !target_ || target_->AllowsShiftCompareRewrites();
  if (masked && path.empty() && count != outer && !shiftCompares) return {node};
  for (const ShiftPathStep& step : path) {
    GoExprCvm* through = step.node;
    through->SetAttributes(0);
    if (through->Kind() == go_convert || through->Kind() == go_mul) continue;
    const uint64_t c = GoPeepholeConstantBits(through->Op2());
    const uint64_t moved = left ? c >> count : (c << count) & GoBitWidthMask(GoPeepholeBits(through->Type()));
    Replace(through->Op2(), MakeConstant(moved, through->Type()));
  }
  PaType* countType = node->Op2()->Type();
  ReplaceByOperand(inner, 1);
  GoExprCvm* result = node;
  if (innerKind == kind) {
    Replace(node->Op2(), MakeConstant(outer + count, countType));
  } else if (count == outer) {
    result = ReplaceByOperand(node, 1);
  } else if (count > outer) {
    GoExprCvm* operand = node->Op1()->Detach();
    result = Replace(node, maker_.MakeBinaryTyped(innerKind, type, operand, MakeConstant(count - outer, countType)));
  } else {
    Replace(node->Op2(), MakeConstant(outer - count, countType));
  }
  if (masked) {
    GoCvm* parent = result->Parent();
    const auto [cut, position] = result->Cut();
    result = maker_.MakeBinaryTyped(go_and, type, cut, MakeConstant(kept, type));
    result->PasteInto(parent, position);
  }
  return {result, true};
}
