// The constants the bit-field pass reads from a node's second operand: masks and shift counts.
#pragma once

#include "compiler_core/optimizer/ir/GoExprNodes.h"

#include <cstdint>

// The second operand when it is a constant; null otherwise (and for a null node).
inline const GoConstCvm* GoConstantOperand(const GoExprCvm* node) {
  return node && node->Op2() ? node->Op2()->AsConst() : nullptr;
}

// The count of a shift by a constant from 0 to 63; -1 otherwise.
inline int64_t GoConstantCount(const GoExprCvm* node) {
  const GoConstCvm* count = GoConstantOperand(node);
  return count && count->Value64() >= 0 && count->Value64() < 64 ? count->Value64() : -1;
}
