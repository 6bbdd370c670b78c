// The control flow of one function: its statements cut into basic blocks of one fixed shape,
// the exit block, and the trees over the blocks. Every block starts with a label (the entry
// block with the enter statement), holds plain statements, then at most one conditional jump
// or call-jump, and ends with exactly one transfer: a jump, a switch, a leave or an exception
// switch. The exit block (the exit label and a leave of kind 0) is always the last block.
// The blocks live in the function's block list, numbered from 1 in creation order; the clean-up
// operations keep the graph small, and the linearisation lays it out as one list again.
#pragma once

#include "compiler_core/optimizer/blocktrees/GoBlockTree.h"
#include "compiler_core/optimizer/ir/GoCvmList.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

class GoBasicBlock;
class GoFunction;
class GoLabelCvm;
class GoLeaveCvm;
class GoOptimizeSettings;
class GoRootCvm;
class GoSimpleMaker;

class GoCtrlFlow {
public:
  explicit GoCtrlFlow(GoFunction& function);
  GoCtrlFlow(const GoCtrlFlow&) = delete;
  GoCtrlFlow& operator=(const GoCtrlFlow&) = delete;
  // Deletes the blocks in list order, then the trees.
  ~GoCtrlFlow();

  // Construction: cuts the statements into blocks; `roots` is empty
  // afterwards.
  void Build(GoCvmList& roots);
  // A new block over the statements (the list is empty afterwards), linked after `after`
  // (at the front of the list without it); the trees do not know it until they are rebuilt.
  GoBasicBlock* NewBlock(GoCvmList& roots, GoBasicBlock* after);

  // Exception code (GoExceptionFlow.cpp).
  void SeparateExceptionFlow();
  bool RemoveInlineLeave(bool onlySafe);
  // Whether a predecessor of the block ends with a leave of kind 6.
  static bool AfterExceptionLeave(const GoBasicBlock* block);

  // Clean-up (GoCleanUp.cpp, GoTailMerging.cpp, GoLinearize.cpp).
  bool Simplify(bool keepMark0, bool keepMark1, bool foldCallJumps);
  bool MergeBlocks();
  bool SimplifyTerminator(GoBasicBlock* block, bool foldCallJumps);
  // Changed, or a merge is due in the next MergeBlocks.
  bool BypassEmptyBlock(GoBasicBlock* block);
  bool RemoveUnreachable(GoFunction& function);
  void BuildTrees();
  bool MergeTails();
  // Moves every statement into `target` in layout order; the blocks stay, empty.
  void Linearize(GoCvmList& target, bool doLayout, bool avoidSwitches);

  // A fixpoint loop of the last operation stopped at its round limit; asking clears it.
  bool TakeCapped() { return std::exchange(capped_, false); }

  GoBasicBlock* FirstBlock() const;
  GoBasicBlock* ExitBlock() const { return exitBlock_; }
  GoLabelCvm* ExitLabel() const;
  BlockTree* DominatorTree() const { return dominatorTree_.get(); }
  BlockTree* PostDominatorTree() const { return postDominatorTree_.get(); }
  GoLoop* LoopTree() const { return loopTree_.get(); }
  // The block of a number; null for a deleted block or a number never made.
  GoBasicBlock* Block(int32_t number) const;
  // The number the next block gets.
  int32_t NextBlockNumber() const;
  // The block that took over the statements of a merged block (its own number otherwise).
  int32_t MergedInto(int32_t number) const;
  GoSimpleMaker& Maker() const { return maker_; }
  const GoOptimizeSettings& Settings() const { return settings_; }

private:
  bool MergePredecessorTails(GoBasicBlock* block);
  GoRootCvm* FinalTarget(const GoBasicBlock* from, GoRootCvm* target) const;
  // Whether MergeBlocks would merge `to` into `from`.
  bool WouldMerge(const GoBasicBlock* from, const GoBasicBlock* to) const;
  void DeleteTrees();

  GoFunction& function_;
  GoBasicBlock* exitBlock_ = nullptr;
  std::unique_ptr<BlockTree> dominatorTree_;
  std::unique_ptr<BlockTree> postDominatorTree_;
  std::unique_ptr<GoLoop> loopTree_;
  GoSimpleMaker& maker_;
  std::map<int32_t, int32_t> mergedNumbers_;
  const GoOptimizeSettings& settings_;
  bool switchAwareBypass_;
  bool capped_ = false;
};
