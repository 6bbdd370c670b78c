// What jump threading and its control-flow rewrites ask of statements and tests: the
// neighbouring statements past syncs, the compares the implication tables speak of, and a
// walk over a tree.
#pragma once

#include "compiler_core/optimizer/ir/GoExprNodes.h"

#include <optional>
#include <vector>

class GoCmpCvm;
class GoConstCvm;
class GoRootCvm;

// The statement after (before) `root` in its block, sync statements passed over; null at the end.
const GoRootCvm* GoStatementAfter(const GoRootCvm* root);
const GoRootCvm* GoStatementBefore(const GoRootCvm* root);
// A compare the implication tables speak of: less, greater or equal, equal, not equal, over
// integers (a floating compare with a NaN is neither x < y nor x >= y), and equal and not equal
// over pointers (their order is the target's business); null otherwise.
const GoCmpCvm* GoTableCompare(const GoExprCvm* condition);
// Such a compare whose evaluation may be left out: it reads nothing volatile and calls nothing.
const GoCmpCvm* GoDecidableCompare(const GoExprCvm* condition);

// Whether two constant pointers of one type are equal; none for other constants.
std::optional<bool> GoPointerConstantsEqual(const GoConstCvm* a, const GoConstCvm* b);

// Visits every node of the tree, parents first, without recursion.
template <class Visit>
void GoForEachTreeNode(const GoExprCvm* tree, Visit visit) {
  std::vector<const GoExprCvm*> work{tree};
  while (!work.empty()) {
    const GoExprCvm* node = work.back();
    work.pop_back();
    visit(node);
    if (node->Op2()) work.push_back(node->Op2());
    if (node->Op1()) work.push_back(node->Op1());
  }
}
