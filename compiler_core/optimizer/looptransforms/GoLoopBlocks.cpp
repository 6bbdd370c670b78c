#include "compiler_core/optimizer/looptransforms/GoLoopBlocks.h"

#include "compiler_core/optimizer/blocktrees/GoBlockTree.h"

std::vector<GoBasicBlock*> GoLoopBlocks(GoLoop* loop) {
  std::vector<GoBasicBlock*> blocks;
  std::vector<GoLoop*> pending{loop};
  while (!pending.empty()) {
    GoLoop* current = pending.back();
    pending.pop_back();
    for (GoBasicBlock* block = current->Header(); block; block = block->LoopNext()) blocks.push_back(block);
    std::vector<GoLoop*> children;
    for (GoLoop* child = current->FirstChild(); child; child = child->NextSibling()) children.push_back(child);
    pending.insert(pending.end(), children.rbegin(), children.rend());
  }
  return blocks;
}
