// Numbering a loop tree for its nesting questions.
#include "compiler_core/optimizer/loops/GoLoopIntervals.h"

#include "compiler_core/optimizer/blocktrees/GoBlockTree.h"

#include <utility>
#include <vector>

GoLoopIntervals::GoLoopIntervals(GoLoop* root) {
  if (!root) return;
  int32_t counter = 0;
  // (loop, next child to enter); a loop's interval closes after its last child.
  std::vector<std::pair<GoLoop*, GoLoop*>> stack{{root, root->FirstChild()}};
  entries_[root] = Entry{counter++, 0, 0};
  while (!stack.empty()) {
    // Both names refer into the top stack entry, so the child is advanced before the push below,
    // which may move the entries, and neither name may be used after it.
    auto& [loop, child] = stack.back();
    if (child) {
      GoLoop* next = child;
      child = child->NextSibling();
      // The stack holds just the ancestors of the new loop here, so its size is the depth: 1 for a
      // child of the root.
      entries_[next] = Entry{counter++, 0, static_cast<int32_t>(stack.size())};
      stack.emplace_back(next, next->FirstChild());
      continue;
    }
    entries_[loop].last = counter - 1;
    stack.pop_back();
  }
}

bool GoLoopIntervals::Encloses(const GoLoop* outer, const GoLoop* inner) const {
  if (!outer || !inner) return false;
  auto a = entries_.find(outer);
  auto b = entries_.find(inner);
  if (a == entries_.end() || b == entries_.end()) return GoTreeNode::IsAncestorOf(outer, inner);
  // With the root numbered 0, its children A 1 and C 3, and B 2 inside A, A spans 1 to 2: B's 2
  // lies in it, C's 3 does not.
  return a->second.first <= b->second.first && b->second.first <= a->second.last;
}

int32_t GoLoopIntervals::Depth(const GoLoop* loop) const {
  if (!loop) return 0;
  auto found = entries_.find(loop);
  if (found != entries_.end()) return found->second.depth;
  int32_t depth = 0;
  for (const GoLoop* node = loop->Parent(); node; node = node->Parent()) ++depth;
  return depth;
}
