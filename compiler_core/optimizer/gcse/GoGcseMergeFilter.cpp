/*
 * Walks the dominator tree once, giving blocks entry and exit numbers, and records for each block
 * the two-way branches whose arms lead to it, so that later questions about two blocks become
 * integer comparisons. The pair index sorts a group's blocks by those numbers and turns one row
 * into the columns related to it by dominance or by a shared branch. It holds references to the
 * filter and to the block list, so both must outlive it and the list must not change meanwhile. A
 * block outside the tree is listed for every other row.
 */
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

// A block with several uses ends the chain but is still returned and recorded in `visited`, so a
// join shows up as the end of both arms that meet there. The step limit ends the walk even if the
// blocks form a ring.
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
  // One clock serves entries and exits, so a subtree's interval lies inside its root's. A root
  // with leaf children B and C gets 0 to 5, B gets 1 to 2 and C gets 3 to 4.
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
      // The sibling must be saved before the child is pushed, because back() is the child's entry
      // from then on.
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
      // Both arms often reach the same join, which then stands twice in `reached`. One branch's
      // entries are added in one go, so comparing with the last one is enough to keep the list
      // free of duplicates.
      if (list.empty() || list.back() != block->Number()) list.push_back(block->Number());
    }
  }
}

bool GoGcseMergeFilter::Apart(const GoBasicBlock* a, const GoBasicBlock* b) const {
  const size_t x = Index(a), y = Index(b);
  if (a == b || x >= enter_.size() || y >= enter_.size() || enter_[x] < 0 || enter_[y] < 0) return false;
  // An ancestor enters earlier and leaves later. With B at 1 to 2 and C at 3 to 4 neither test
  // holds, so the two are apart.
  const bool aAbove = enter_[x] < enter_[y] && leave_[y] < leave_[x];
  const bool bAbove = enter_[y] < enter_[x] && leave_[x] < leave_[y];
  return !aAbove && !bAbove;
}

int32_t GoGcseMergeFilter::Enter(const GoBasicBlock* block) const {
  return Index(block) < enter_.size() ? enter_[Index(block)] : -1;
}

int32_t GoGcseMergeFilter::Leave(const GoBasicBlock* block) const {
  return Index(block) < leave_.size() ? leave_[Index(block)] : -1;
}

const std::vector<int32_t>& GoGcseMergeFilter::BranchesReaching(const GoBasicBlock* block) const {
  static const std::vector<int32_t> none;
  return Index(block) < branches_.size() ? branches_[Index(block)] : none;
}

bool GoGcseMergeFilter::MayEndArmsOfOneBranch(const GoBasicBlock* a, const GoBasicBlock* b) const {
  const size_t x = Index(a), y = Index(b);
  // Nothing was recorded for a number past the tables, so the answer is the cautious one.
  if (x >= branches_.size() || y >= branches_.size()) return true;
  for (int32_t branch : branches_[x])
    if (std::find(branches_[y].begin(), branches_[y].end(), branch) != branches_[y].end()) return true;
  return false;
}

GoGcsePairIndex::GoGcsePairIndex(const GoGcseMergeFilter& filter, const std::vector<GoBasicBlock*>& blocks)
    : filter_(filter), blocks_(blocks) {
  for (size_t row = 0; row < blocks.size(); ++row) {
    const GoBasicBlock* block = blocks[row];
    (filter.Enter(block) < 0 ? outside_ : byEnter_).push_back(row);
    atBlock_[block->Number()].push_back(row);
    for (int32_t branch : filter.BranchesReaching(block)) byBranch_[branch].push_back(row);
  }
  std::stable_sort(byEnter_.begin(), byEnter_.end(),
                   [&](size_t a, size_t b) { return filter.Enter(blocks[a]) < filter.Enter(blocks[b]); });
  // Sweeping the blocks by entry number, the open ones on the stack are the ancestors.
  std::vector<const GoBasicBlock*> open;
  for (size_t row : byEnter_) {
    const GoBasicBlock* block = blocks[row];
    // Several rows may share a block; the first has already settled what stands above it.
    if (above_.count(block->Number())) continue;
    while (!open.empty() && filter.Leave(open.back()) < filter.Enter(block)) open.pop_back();
    above_[block->Number()] = open.empty() ? -1 : open.back()->Number();
    open.push_back(block);
  }
}

std::vector<size_t> GoGcsePairIndex::Columns(size_t row) const {
  const GoBasicBlock* block = blocks_[row];
  std::vector<size_t> columns;
  const int32_t enter = filter_.Enter(block);
  if (enter < 0) {
    for (size_t column = 0; column < blocks_.size(); ++column) columns.push_back(column);
  } else {
    columns = outside_;
    // The block itself and its subtree: entry numbers from its own to its exit number.
    auto first = std::lower_bound(byEnter_.begin(), byEnter_.end(), enter,
                                  [&](size_t a, int32_t value) { return filter_.Enter(blocks_[a]) < value; });
    // Exits come from the same clock, so entries up to the block's own exit number are exactly its
    // subtree.
    for (auto it = first; it != byEnter_.end() && filter_.Enter(blocks_[*it]) <= filter_.Leave(block); ++it)
      columns.push_back(*it);
    for (int32_t up = above_.at(block->Number()); up >= 0; up = above_.at(up)) {
      const std::vector<size_t>& rows = atBlock_.at(up);
      columns.insert(columns.end(), rows.begin(), rows.end());
    }
    // The lookup cannot fail: the constructor entered this very row under each of these branches.
    for (int32_t branch : filter_.BranchesReaching(block)) {
      const std::vector<size_t>& rows = byBranch_.at(branch);
      columns.insert(columns.end(), rows.begin(), rows.end());
    }
  }
  // A column can be found both through the tree and through a branch, hence the sort and the
  // removal of duplicates. Other rows on the same block stay in.
  std::sort(columns.begin(), columns.end());
  columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
  columns.erase(std::remove(columns.begin(), columns.end(), row), columns.end());
  return columns;
}
