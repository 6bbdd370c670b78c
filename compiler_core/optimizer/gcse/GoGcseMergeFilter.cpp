#include "compiler_core/optimizer/gcse/GoGcseMergeFilter.h"

#include "compiler_core/optimizer/blocktrees/GoBlockTree.h"
#include "compiler_core/optimizer/controlflow/GoCtrlFlow.h"
#include "compiler_core/optimizer/ir/GoBlockFlow.h"
#include "compiler_core/optimizer/ir/GoFunction.h"

#include <algorithm>

namespace {

size_t Index(const GoBasicBlock* block) { return static_cast<size_t>(block->Number()); }

}  // namespace

std::vector<GoBasicBlock*> GoGcseSuccessors(const GoBasicBlock* block) {
  std::vector<GoBasicBlock*> successors;
  for (auto it = GoSuccessorIterator::Begin(block, false); GoBasicBlock* next = it.Current(); it.Next())
    successors.push_back(next);
  return successors;
}

GoBasicBlock* GoGcseArmEnd(GoBasicBlock* arm, const GoBasicBlock* stop, const GoBasicBlock* other, size_t limit,
                           std::vector<const GoBasicBlock*>* visited) {
  GoBasicBlock* current = arm;
  if (visited) visited->push_back(current);
  for (size_t steps = 0; current != stop && current != other && GoCountUses(current, 2) == 1; ++steps) {
    const std::vector<GoBasicBlock*> next = GoGcseSuccessors(current);
    if (next.size() != 1 || steps > limit) break;
    current = next.front();
    if (visited) visited->push_back(current);
  }
  return current;
}

GoGcseMergeFilter::GoGcseMergeFilter(GoFunction& function) {
  int32_t size = 0;
  for (GoBasicBlock* block = function.Blocks().First(); block; block = block->NextBlock())
    size = std::max(size, block->Number() + 1);
  enter_.assign(size_t(size), -1);
  leave_.assign(size_t(size), -1);
  branches_.resize(size_t(size));
  int32_t clock = 0;
  for (GoBasicBlock* block = function.Blocks().First(); block; block = block->NextBlock()) {
    BlockTree* root = GoDominatorNode(block);
    if (!root || root->Parent() || enter_[Index(block)] >= 0) continue;
    // Iterative: a nest of 20,000 blocks is a tree as deep. Each entry holds the child to
    // enter next.
    std::vector<std::pair<BlockTree*, BlockTree*>> path{{root, root->FirstChild()}};
    enter_[Index(block)] = clock++;
    while (!path.empty()) {
      BlockTree* child = path.back().second;
      if (!child) {
        leave_[Index(path.back().first->Block())] = clock++;
        path.pop_back();
        continue;
      }
      path.back().second = child->NextSibling();
      enter_[Index(child->Block())] = clock++;
      path.emplace_back(child, child->FirstChild());
    }
  }
  const size_t limit = size_t(function.ControlFlow()->NextBlockNumber());
  for (GoBasicBlock* block = function.Blocks().First(); block; block = block->NextBlock()) {
    const std::vector<GoBasicBlock*> arms = GoGcseSuccessors(block);
    if (arms.size() != 2) continue;
    std::vector<const GoBasicBlock*> reached;
    for (GoBasicBlock* arm : arms) GoGcseArmEnd(arm, nullptr, nullptr, limit, &reached);
    for (const GoBasicBlock* end : reached) {
      std::vector<int32_t>& list = branches_[Index(end)];
      if (list.empty() || list.back() != block->Number()) list.push_back(block->Number());
    }
  }
}

bool GoGcseMergeFilter::Apart(const GoBasicBlock* a, const GoBasicBlock* b) const {
  const size_t x = Index(a), y = Index(b);
  if (a == b || x >= enter_.size() || y >= enter_.size() || enter_[x] < 0 || enter_[y] < 0) return false;
  const bool aAbove = enter_[x] < enter_[y] && leave_[y] < leave_[x];
  const bool bAbove = enter_[y] < enter_[x] && leave_[x] < leave_[y];
  return !aAbove && !bAbove;
}

bool GoGcseMergeFilter::MayEndArmsOfOneBranch(const GoBasicBlock* a, const GoBasicBlock* b) const {
  const size_t x = Index(a), y = Index(b);
  if (x >= branches_.size() || y >= branches_.size()) return true;
  for (int32_t branch : branches_[x])
    if (std::find(branches_[y].begin(), branches_[y].end(), branch) != branches_[y].end()) return true;
  return false;
}
