// Dominators and post-dominators. Node orders count down along the block order, so that the
// common-ancestor walk climbs from the later of two nodes.
#include "compiler_core/optimizer/blocktrees/GoDominators.h"

#include "compiler_core/diag/FatalGeneralError.h"
#include "compiler_core/optimizer/blocktrees/GoBlockTree.h"
#include "compiler_core/optimizer/ir/GoBlockFlow.h"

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
  for (bool changed = true; changed;) {
    changed = false;
    for (size_t i = 1; i < nodes.size(); ++i) {
      BlockTree* candidate = nullptr;
      for (auto it = GoPredecessorIterator::Begin(nodes[i]->Block()); GoBasicBlock* previous = it.Current(); it.Next()) {
        BlockTree* node = GoDominatorNode(previous);
        if (!node || (!node->Parent() && node != root)) continue;
        candidate = candidate ? BlockTree::CommonAncestor(candidate, node) : node;
      }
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
  for (bool changed = true; changed;) {
    changed = false;
    for (size_t i = 1; i < nodes.size(); ++i) {
      GoBasicBlock* block = nodes[i]->Block();
      BlockTree* candidate = nodes[i]->Parent();
      if (Reaches(reaches, block)) {
        for (auto it = GoSuccessorIterator::Begin(block, false); GoBasicBlock* next = it.Current(); it.Next()) {
          BlockTree* node = GoPostDominatorNode(next);
          if (!node || (!node->Parent() && node != root) || !Reaches(reaches, next)) continue;
          candidate = candidate ? BlockTree::CommonAncestor(candidate, node) : node;
        }
      }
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
