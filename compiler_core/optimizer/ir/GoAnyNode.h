// The walks of the tree questions: every node of an expression tree, without recursion; a
// node before its operands when asking, after them when visiting (so a visit may replace
// the operands it has seen).
#pragma once

#include "compiler_core/optimizer/ir/GoExprNodes.h"

#include <type_traits>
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

// Calls `visit` on every node of the tree, its operands first; `Node` may be const.
template <class Node, class Visit>
void GoEachNode(Node* tree, Visit visit) {
  if (!tree) return;
  Node* node = static_cast<std::conditional_t<std::is_const_v<Node>, const GoCvm, GoCvm>*>(tree)->FirstLeaf();
  for (; node; node = node == tree ? nullptr : node->PostOrderNext()) visit(*node);
}
