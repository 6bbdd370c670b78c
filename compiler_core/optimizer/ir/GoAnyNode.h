// The walk of the tree questions: every node of an expression tree, a node before its
// operands, without recursion.
#pragma once

#include "compiler_core/optimizer/ir/GoExprNodes.h"

#include <vector>

// Whether `test` answers true for some node of the tree (the walk stops at the first).
template <class Test>
bool GoAnyNode(const GoExprCvm* tree, Test test) {
  std::vector<const GoExprCvm*> work;
  if (tree) work.push_back(tree);
  while (!work.empty()) {
    const GoExprCvm* node = work.back();
    work.pop_back();
    if (test(*node)) return true;
    if (node->Op2()) work.push_back(node->Op2());
    if (node->Op1()) work.push_back(node->Op1());
  }
  return false;
}
