// Dominators and post-dominators. Node orders count down along the block order, so that the
// common-ancestor walk climbs from the later of two nodes.
#include "compiler_core/optimizer/blocktrees/GoDominators.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/optimizer/blocktrees/GoBlockTree.h"
#include "compiler_core/optimizer/ir/GoBlockFlow.h"

#include <algorithm>
#include <vector>

namespace {

// Blocks from which the exit can be reached, by block number.
std::vector<char> ReachingExit(GoBasicBlock* exit) {
  std::vector<char> reaches;
  auto mark = [&](const GoBasicBlock* block) {
    const auto index = static_cast<size_t>(block->Number());
    if (index >= reaches.size()) reaches.resize(index + 1, 0);
    if (reaches[index]) return false;
    reaches[index] = 1;
    return true;
  };
  std::vector<GoBasicBlock*> work{exit};
  mark(exit);
  while (!work.empty()) {
    GoBasicBlock* block = work.back();
    work.pop_back();
    for (auto it = GoPredecessorIterator::Begin(block); GoBasicBlock* previous = it.Current(); it.Next())
      if (mark(previous)) work.push_back(previous);
  }
  return reaches;
}

// The common ancestor of a block's placed neighbours, folded one neighbour at a time. The
// fold only climbs, so a node met on an earlier climb of the same fold lies below the current
// answer: a climb that meets one stops there. A join of many branches then costs the depth of
// the tree once, not once per branch.
class Fold {
public:
  explicit Fold(int32_t blockCount) : stamps_(static_cast<size_t>(blockCount), 0) {}

  void Begin() {
    ++fold_;
    folded_ = nullptr;
  }
  void Add(BlockTree* node) {
    if (!folded_) {
      folded_ = node;
      return;
    }
    BlockTree* answer = folded_;
    while (answer && node && answer != node) {
      if (node->Order() < answer->Order()) {
        uint32_t& stamp = stamps_[static_cast<size_t>(node->Block()->Number())];
        if (stamp == fold_) break;
        stamp = fold_;
        node = node->Parent();
      } else {
        answer = answer->Parent();
      }
    }
    if (!answer || !node) Begin();
    folded_ = answer && node ? answer : nullptr;
  }
  BlockTree* Result() const { return folded_; }

private:
  std::vector<uint32_t> stamps_;
  uint32_t fold_ = 0;
  BlockTree* folded_ = nullptr;
};

int32_t HighestNumber(GoBasicBlock* first, GoBasicBlock* (GoBasicBlock::*next)() const) {
  int32_t highest = 0;
  for (GoBasicBlock* block = first; block; block = (block->*next)()) highest = std::max(highest, block->Number());
  return highest + 1;
}

bool Reaches(const std::vector<char>& reaches, const GoBasicBlock* block) {
  const auto index = static_cast<size_t>(block->Number());
  return index < reaches.size() && reaches[index];
}

}  // namespace

BlockTree* GoBuildDominatorTree(GoBasicBlock* entry) {
  if (!entry) FatalGeneralError("initial can't be zero");
  std::vector<BlockTree*> nodes;
  int32_t order = 0;
  for (GoBasicBlock* block = entry; block; block = block->ForwardNext()) {
    nodes.push_back(new BlockTree(block, order--));
    block->SetTreeNodes(nodes.back(), block->PostDominatorNode());
  }
  BlockTree* root = nodes.front();
  Fold fold(HighestNumber(entry, &GoBasicBlock::ForwardNext));
  for (bool changed = true; changed;) {
    changed = false;
    for (size_t i = 1; i < nodes.size(); ++i) {
      fold.Begin();
      for (auto it = GoPredecessorIterator::Begin(nodes[i]->Block()); GoBasicBlock* previous = it.Current(); it.Next()) {
        BlockTree* node = GoDominatorNode(previous);
        if (node && (node->Parent() || node == root)) fold.Add(node);
      }
      BlockTree* candidate = fold.Result();
      if (candidate && candidate != nodes[i]->Parent()) {
        nodes[i]->AttachToParent(candidate);
        changed = true;
      }
    }
  }
  for (size_t i = 1; i < nodes.size(); ++i) {
    // The exit block stands last in the forward order even when the entry does not reach it;
    // nothing dominates it then.
    if (!nodes[i]->Parent()) {
      nodes[i]->Block()->SetTreeNodes(nullptr, nodes[i]->Block()->PostDominatorNode());
      delete nodes[i];
      continue;
    }
    nodes[i]->InsertChild();
  }
  root->ReverseChildrenOfSubtree();
  return root;
}

BlockTree* GoBuildPostDominatorTree(GoBasicBlock* exit) {
  if (!exit) FatalGeneralError("final can't be zero");
  const std::vector<char> reaches = ReachingExit(exit);
  std::vector<BlockTree*> nodes;
  int32_t order = 0;
  for (GoBasicBlock* block = exit; block; block = block->BackwardNext()) {
    nodes.push_back(new BlockTree(block, order--));
    block->SetTreeNodes(block->DominatorNode(), nodes.back());
    block->SetNoExitPath(false);
  }
  BlockTree* root = nodes.front();
  Fold fold(HighestNumber(exit, &GoBasicBlock::BackwardNext));
  for (bool changed = true; changed;) {
    changed = false;
    for (size_t i = 1; i < nodes.size(); ++i) {
      GoBasicBlock* block = nodes[i]->Block();
      fold.Begin();
      if (nodes[i]->Parent()) fold.Add(nodes[i]->Parent());
      if (Reaches(reaches, block)) {
        for (auto it = GoSuccessorIterator::Begin(block, false); GoBasicBlock* next = it.Current(); it.Next()) {
          BlockTree* node = GoPostDominatorNode(next);
          if (node && (node->Parent() || node == root) && Reaches(reaches, next)) fold.Add(node);
        }
      }
      BlockTree* candidate = fold.Result();
      const bool noExitPath = !candidate;
      if (noExitPath) candidate = root;
      if (candidate != nodes[i]->Parent()) {
        nodes[i]->AttachToParent(candidate);
        block->SetNoExitPath(noExitPath);
        changed = true;
      }
    }
  }
  for (size_t i = 1; i < nodes.size(); ++i) nodes[i]->InsertChild();
  return root;
}
