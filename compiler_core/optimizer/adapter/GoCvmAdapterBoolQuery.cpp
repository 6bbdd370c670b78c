/*
 * Walks an expression tree with an explicit stack and keeps the largest constant shift count it
 * meets. The first count that is missing, variable, negative or too large ends the walk with the
 * unknown answer.
 */
#include "compiler_core/optimizer/adapter/GoCvmAdapterBoolQuery.h"

#include "compiler_core/optimizer/ir/GoExprNodes.h"

#include <algorithm>
#include <vector>

namespace {

// Counts from 0 to 998 are answered as they are, so this value cannot be mistaken for a real one.
constexpr int32_t kUnknownCount = 999;

}  // namespace

int32_t GoCvmAdapterBoolQuery::LargestShiftCount(GoCvmAdapter expression) const {
  const GoExprCvm* root = expression.Node() ? expression.Node()->AsExpr(go_any_kind) : nullptr;
  uint64_t largest = 0;
  std::vector<const GoExprCvm*> work;
  if (root) work.push_back(root);
  while (!work.empty()) {
    const GoExprCvm* node = work.back();
    work.pop_back();
    if (node->Kind() == go_shl || node->Kind() == go_shr) {
      const GoConstCvm* count = node->Op2() ? node->Op2()->AsConst() : nullptr;
      // A negative count or one past the answer's range tells no more than a variable one.
      if (!count || count->Value64() < 0 || count->Value64() >= kUnknownCount) return kUnknownCount;
      largest = std::max(largest, static_cast<uint64_t>(count->Value64()));
    }
    // Operands of a shift are walked too, so (x << 3) >> 5 answers 5.
    if (node->Op1()) work.push_back(node->Op1());
    if (node->Op2()) work.push_back(node->Op2());
  }
  return static_cast<int32_t>(largest);
}
