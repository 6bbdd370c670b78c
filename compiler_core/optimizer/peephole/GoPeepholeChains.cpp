// Chains of operators that hold constants: which operators' constants a node's chain holds
// (flags computed with the node information), and the constants taken out of a chain through
// the operators that let them pass, gathered into one at the chain's head.
#include "compiler_core/optimizer/peephole/GoPeepholeImpl.h"

#include "compiler_core/optimizer/adapter/GoNodeUtilities.h"
#include "compiler_core/optimizer/canonical/GoCanonicalizeImpl.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <vector>

namespace {

uint8_t ChainBitOf(int32_t kind) {
  switch (kind) {
  case go_add: return kGoChainAdd;
  case go_mul: return kGoChainMul;
  case go_and: return kGoChainAnd;
  case go_or: return kGoChainOr;
  case go_xor: return kGoChainXor;
  default: return 0;
  }
}

// The value the operator `kind` makes of two gathered constants, in a type of `width` bits.
uint64_t CombineChainValues(int32_t kind, uint64_t a, uint64_t b, int32_t width) {
  uint64_t value;
  switch (kind) {
  case go_add: value = a + b; break;
  case go_mul: value = a * b; break;
  case go_and: value = a & b; break;
  case go_or: value = a | b; break;
  default: value = a ^ b; break;
  }
  return value & GoBitWidthMask(width);
}

}  // namespace

bool GoPeepholeIsConstantShift(const GoExprCvm* node) {
  return (node->Kind() == go_shl || node->Kind() == go_shr) && GoPeepholeIsIntegerOperator(node) &&
         GoPeepholeIsIntegerConstant(node->Op2()) &&
         GoPeepholeConstantBits(node->Op2()) < static_cast<uint64_t>(GoPeepholeBits(node->Type()));
}

void GoPeepholeChainFlags(const GoExprCvm* node, const GoPeepholeInfo* a, const GoPeepholeInfo* b,
                          GoPeepholeInfo& result) {
  const int32_t kind = node->Kind();
  const uint8_t chainsA = a ? a->chains : 0;
  const uint8_t chainsB = b ? b->chains : 0;
  const uint8_t shiftsA = a ? a->shifts : 0;
  if (kind == go_convert) {
    if (!a || !GoPeepholeIsInteger(node->Op1()->Type())) return;
    // A conversion that keeps the width keeps every chain; a zero extension keeps the bitwise
    // ones (their constants extend the same way), and the right shifts below it.
    const int32_t category = GoTypesCompatible(node->Op1()->Type(), node->Type());
    if (category == 0 || category == 1) {
      result.chains = chainsA;
      result.shifts = shiftsA & kGoChainShiftLeft;
    } else if (category == 3) {
      result.chains = chainsA & (kGoChainAnd | kGoChainOr | kGoChainXor);
      result.shifts = shiftsA & kGoChainShiftRight;
    }
    return;
  }
  if (!b || !GoPeepholeIsIntegerOperator(node)) return;
  if (kind == go_sub) {
    // c - y adds c to -y.
    if (GoPeepholeIsIntegerConstant(node->Op1()) && !GoPeepholeIsIntegerConstant(node->Op2()))
      result.chains = kGoChainAdd;
    return;
  }
  if (!GoPeepholeIsIntegerConstant(node->Op2())) {
    switch (kind) {
    case go_add: case go_mul: case go_and: case go_or: case go_xor:
      result.chains = (chainsA | chainsB) & ChainBitOf(kind);
      break;
    default: break;
    }
    return;
  }
  result.shifts = shiftsA;
  switch (kind) {
  case go_add: result.chains = kGoChainAdd; break;
  case go_mul: result.chains = (chainsA & kGoChainAdd) | kGoChainMul; break;
  case go_and: result.chains = (chainsA & (kGoChainOr | kGoChainXor)) | kGoChainAnd; break;
  case go_or: result.chains = (chainsA & kGoChainAnd) | kGoChainOr; break;
  case go_xor: result.chains = kGoChainXor; break;
  case go_shr:
    if (!GoPeepholeIsConstantShift(node)) break;
    result.chains = chainsA & (kGoChainAnd | kGoChainOr | kGoChainXor);
    result.shifts = kGoChainShiftRight;
    return;
  case go_shl:
    if (!GoPeepholeIsConstantShift(node)) break;
    result.chains = chainsA & (kGoChainAdd | kGoChainMul | kGoChainAnd | kGoChainOr | kGoChainXor);
    result.shifts = kGoChainShiftLeft;
    return;
  default: break;
  }
  if (!result.chains) result.shifts = 0;
}

bool GoPeepholeImpl::ExtractConstants(int32_t kind, GoExprCvm* top, uint64_t* value) {
  const uint8_t bit = ChainBitOf(kind);
  auto holds = [&](const GoExprCvm* node) {
    const GoPeepholeInfo* info = node ? InfoOf(node) : nullptr;
    return info && (info->chains & bit) != 0 && !GoPeepholeIsIntegerConstant(node);
  };
  // Each node of the chain, the operand it waits for next, and what its operands gave.
  struct Frame {
    GoExprCvm* node;
    int stage;
    bool gathered;
    uint64_t value;
  };
  std::vector<Frame> stack{{top, 0, false, 0}};
  bool found = false;
  auto deliver = [&](uint64_t gathered) {
    if (stack.empty()) {
      found = true;
      *value = gathered;
      return;
    }
    Frame& parent = stack.back();
    const int32_t width = GoPeepholeBits(parent.node->Type());
    parent.value = parent.gathered ? CombineChainValues(parent.node->Kind(), parent.value, gathered, width) : gathered;
    parent.gathered = true;
  };
  while (!stack.empty()) {
    Frame& frame = stack.back();
    GoExprCvm* node = frame.node;
    PaType* type = node->Type();
    const int32_t width = GoPeepholeBits(type);
    if (frame.stage == 0) {
      frame.stage = 1;
      if (node->Kind() == kind && GoPeepholeIsIntegerConstant(node->Op2())) {
        // The constant itself: the node becomes its other operand.
        const uint64_t constant = GoPeepholeConstantBits(node->Op2());
        ReplaceByOperand(node, 1);
        stack.pop_back();
        deliver(constant);
        continue;
      }
      if (kind == go_add && node->Kind() == go_sub && GoPeepholeIsIntegerConstant(node->Op1())) {
        // c - y adds c to -y.
        const uint64_t constant = GoPeepholeConstantBits(node->Op1());
        GoExprCvm* negated = node->Op2()->Detach();
        Replace(node, maker_.MakeBinaryTyped(go_negate, type, negated, nullptr));
        stack.pop_back();
        deliver(constant);
        continue;
      }
      if (holds(node->Op1())) stack.push_back({node->Op1(), 0, false, 0});
      continue;
    }
    if (frame.stage == 1) {
      frame.stage = 2;
      if (node->Kind() != go_convert && holds(node->Op2())) stack.push_back({node->Op2(), 0, false, 0});
      continue;
    }
    const Frame done = frame;
    stack.pop_back();
    if (!done.gathered) continue;
    node->SetAttributes(0);
    uint64_t gathered = done.value;
    if (node->Kind() == go_convert) {
      gathered = static_cast<uint64_t>(GoPeepholeWiden(gathered, node->Op1()->Type())) & GoBitWidthMask(width);
    } else if (GoPeepholeIsIntegerConstant(node->Op2())) {
      const uint64_t constant = GoPeepholeConstantBits(node->Op2());
      // Products pass a left shift unchanged: (x * c) << k is (x << k) * c.
      if (node->Kind() == go_shl) {
        if (kind != go_mul) gathered = (gathered << constant) & GoBitWidthMask(width);
      } else if (node->Kind() == go_shr) {
        gathered = static_cast<uint64_t>(GoPeepholeWiden(gathered, type) >> constant) & GoBitWidthMask(width);
      } else {
        gathered = CombineChainValues(node->Kind(), gathered, constant, width);
      }
    }
    deliver(gathered);
  }
  return found;
}

GoRewrite GoPeepholeImpl::GatherConstants(GoExprCvm* node, const GoPeepholeDemand& demand) {
  const int32_t kind = node->Kind();
  GoExprCvm* a = node->Op1();
  GoExprCvm* c = node->Op2();
  if (kind == go_addr_add) {
    // (p + c1) + c2 is p + (c1 + c2).
    if (!GoPeepholeIsIntegerConstant(c) || a->Kind() != go_addr_add || a->Type() != node->Type() ||
        !GoPeepholeIsIntegerConstant(a->Op2()) ||
        a->Op2()->Type() != c->Type() || a->Annotation() != node->Annotation())
      return {node};
    const int32_t width = GoPeepholeBits(c->Type());
    const uint64_t combined =
        CombineChainValues(go_add, GoPeepholeConstantBits(a->Op2()), GoPeepholeConstantBits(c), width);
    Replace(c, MakeConstant(combined, c->Type()));
    ReplaceByOperand(a, 1);
    return {node, true};
  }
  if (!GoPeepholeIsIntegerConstant(c) || !GoPeepholeIsIntegerOperator(node)) return {node};
  const GoPeepholeInfo* info = InfoOf(a);
  if (!info) return {node};
  if (kind == go_shl || kind == go_shr) return info->shifts ? CombineShifts(node, demand) : GoRewrite{node};
  // a | c with no bit of c possible in a is a ^ c, which a chain of exclusive ors takes in.
  if (kind == go_or && (info->chains & kGoChainXor) && (GoPeepholeConstantBits(c) & info->possible) == 0) {
    GoExprCvm* x = a->Detach();
    GoExprCvm* constant = c->Detach();
    return {Replace(node, maker_.MakeBinaryTyped(go_xor, node->Type(), x, constant)), true};
  }
  const uint8_t bit = ChainBitOf(kind);
  uint64_t extracted = 0;
  if (!bit || !(info->chains & bit) || !ExtractConstants(kind, a, &extracted)) return {node};
  const uint64_t combined =
      CombineChainValues(kind, extracted, GoPeepholeConstantBits(c), GoPeepholeBits(node->Type()));
  Replace(c, MakeConstant(combined, node->Type()));
  node->SetAttributes(0);
  return {node, true};
}
