// The constant an and is known to equal: the bits it keeps are traced down its first operand
// (through sums, shifts, ands and conversions with constants) to a load whose number says what
// those bits hold, and the constant operations are then done on them on the way back up.
#include "compiler_core/optimizer/adapter/GoNodeUtilities.h"
#include "compiler_core/optimizer/canonical/GoCanonicalizeImpl.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/optimizer/valuenumber/GoValueNumbering.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <bit>
#include <vector>

namespace {

// The width of an integer type the arithmetic here holds, or 0.
int32_t WidthOf(PaType* type) {
  if (!GoIsIntegerType(type) || GoIsBoolType(type)) return 0;
  const int32_t width = GoBitsOf(type);
  return width == 8 || width == 16 || width == 32 || width == 64 ? width : 0;
}

// The constant second operand of the node, when its first has the node's width.
const GoConstCvm* ConstantOperand(const GoExprCvm* node, int32_t width) {
  const GoConstCvm* constant = node->Op2() ? node->Op2()->AsConst() : nullptr;
  if (!constant || !constant->IsInteger() || WidthOf(node->Op1()->Type()) != width) return nullptr;
  return constant;
}

}  // namespace

bool GoValueNumberImpl::MaskedValue(const GoExprCvm* node, uint64_t mask, uint64_t& value) const {
  // The way down: each node with the bits asked of it; below it, the bits of its operand the
  // answer needs.
  struct Step {
    const GoExprCvm* node;
    int32_t width;
  };
  std::vector<Step> path;
  for (;;) {
    const int32_t width = WidthOf(node->Type());
    if (width == 0) return false;
    mask &= GoBitWidthMask(width);
    if (mask == 0) {
      // Nothing of this value is asked for.
      value = 0;
      break;
    }
    if (node->Kind() == go_load) {
      if (!dictionary_.MaskedConstant(dictionary_.NumberOf(node), mask, value)) return false;
      break;
    }
    const GoConstCvm* constant = ConstantOperand(node, width);
    const int64_t count = constant ? GoSignedValue(constant) : -1;
    switch (node->Kind()) {
    case go_add:
      // Carries run upward only: the bits up to the highest one asked decide it.
      if (!constant) return false;
      mask = GoBitWidthMask(64 - std::countl_zero(mask));
      break;
    case go_shl:
      if (count < 0 || count >= width) return false;
      mask >>= count;
      break;
    case go_shr: {
      if (count < 0 || count >= width) return false;
      // A signed operand's sign fills the bits shifted in.
      const bool filled = count > 0 && node->Type()->IsSigned() && mask >> (width - count) != 0;
      mask = (mask << count | (filled ? uint64_t{1} << (width - 1) : 0)) & GoBitWidthMask(width);
      break;
    }
    case go_and: {
      // The kept bits are one run, as a field is.
      const uint64_t kept = constant ? GoWidthBits(constant) : 0;
      if (kept == 0) return false;
      const uint64_t run = kept >> std::countr_zero(kept);
      if (GoMaskKind(static_cast<uint32_t>(run), static_cast<uint32_t>(run >> 32)) == 0) return false;
      mask = kept;
      break;
    }
    case go_convert: {
      const int32_t from = WidthOf(node->Op1()->Type());
      if (from == 0) return false;
      // Bits above a signed operand's width copy its top bit.
      const bool extends = from < width && node->Op1()->Type()->IsSigned() && mask >> from;
      mask = (mask & GoBitWidthMask(from)) | (extends ? uint64_t{1} << (from - 1) : 0);
      break;
    }
    default:
      return false;
    }
    path.push_back({node, width});
    node = node->Op1();
  }
  for (auto step = path.rbegin(); step != path.rend(); ++step) {
    const GoExprCvm* at = step->node;
    const GoConstCvm* constant = at->Op2() ? at->Op2()->AsConst() : nullptr;
    switch (at->Kind()) {
    case go_add: value += GoWidthBits(constant); break;
    case go_shl: value <<= GoSignedValue(constant); break;
    case go_shr:
      value = static_cast<uint64_t>(GoValueInType(value, at->Type()) >> GoSignedValue(constant));
      break;
    case go_and: value &= GoWidthBits(constant); break;
    case go_convert: value = static_cast<uint64_t>(GoValueInType(value, at->Op1()->Type())); break;
    default: break;
    }
    value &= GoBitWidthMask(step->width);
  }
  return true;
}

GoExprCvm* GoValueNumberImpl::MaskedConstant(GoExprCvm* node) {
  uint64_t value = 0;
  // The operand goes with the and: it must be free of effects.
  if (node->Kind() != go_and || !GoVnIsPure(node) || !MaskedValue(node, ~uint64_t{0}, value)) return nullptr;
  return Replace(node, maker_.MakeConst(GoValueInType(value, node->Type()), node->Type()));
}
