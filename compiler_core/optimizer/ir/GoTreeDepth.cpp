// The depth guard of recursive tree walks and the iterative deletion of trees.
#include "compiler_core/optimizer/ir/GoTreeDepth.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"

#include <vector>

GoDepthGuard::GoDepthGuard(const char* walk) {
  if (++depth_ > kLimit) {
    // This guard never finishes construction, so it takes its own level back; the guards
    // the stop unwinds take theirs.
    --depth_;
    FatalGeneralErrorF("%s: expression nested deeper than %d levels", walk, kLimit);
  }
}

void GoDeleteTree(GoExprCvm* node) {
  // A destructor that deletes its operands lands here again: the operands join the list of
  // the outermost call instead of recursing. The list is never destroyed: trees that statics
  // own (a test's function, the deferred deletions) are deleted at exit, and a list made
  // after their owners would be gone before them.
  static std::vector<GoExprCvm*>& pending = *new std::vector<GoExprCvm*>;
  static bool draining = false;
  if (!node) return;
  pending.push_back(node);
  if (draining) return;
  draining = true;
  while (!pending.empty()) {
    GoExprCvm* next = pending.back();
    pending.pop_back();
    delete next;
  }
  draining = false;
}
