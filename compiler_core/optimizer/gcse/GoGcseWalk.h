// The walks global CSE makes over trees: every node of an expression with its operands before
// it, and every expression node of a function's statements; neither recurses.
#pragma once

#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoBlockList.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"

#include <utility>
#include <vector>

template <class Visit>
void GoGcseForEachNode(GoExprCvm* root, Visit&& visit) {
  std::vector<std::pair<GoExprCvm*, int>> stack{{root, 0}};
  while (!stack.empty()) {
    auto& [node, stage] = stack.back();
    if (stage < 2) {
      GoExprCvm* child = stage++ == 0 ? node->Op1() : node->Op2();
      if (child) stack.emplace_back(child, 0);
      continue;
    }
    GoExprCvm* done = node;
    stack.pop_back();
    visit(done);
  }
}

template <class Visit>
void GoGcseForEachExpression(GoFunction& function, Visit&& visit) {
  for (GoBasicBlock* block = function.Blocks().First(); block; block = block->NextBlock())
    for (GoRootCvm* root = block->Roots().First(); root; root = block->NextRoot(root))
      if (GoExprCvm* expression = root->Op1()) GoGcseForEachNode(expression, visit);
}
