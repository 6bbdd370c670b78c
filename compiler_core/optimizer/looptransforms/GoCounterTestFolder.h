// Folding of counter tests in loops with a constant trip count: a compare of a linear form of
// the counter against a constant that comes out the same for every value the counter takes
// becomes that outcome, and later passes drop the dead branch.
#pragma once

#include <cstdint>
#include <deque>

class GoBasicBlock;
class GoExprCvm;
class GoLoop;
class GoLoopInfo;
class GoLoopOptimizerState;
class GoMakerBase;

class GoCounterTestFolder {
public:
  GoCounterTestFolder(GoLoopOptimizerState& state, GoLoop* loop, GoLoopInfo& info, GoMakerBase& maker)
      : state_(state), loop_(loop), info_(info), maker_(maker) {}

  // The loop's blocks, its own first, then its inner loops' depth first; false when a block
  // leaving the loop does not end in a compare and a jump, or two of them test the counter.
  bool CollectBlocks(std::deque<GoBasicBlock*>& blocks);
  // Replaces the compare by its outcome when that is known; `trips` is the constant trip count.
  void FoldCompare(GoExprCvm* condition, uint64_t trips);
  GoBasicBlock* ExitBlock() const { return exitBlock_; }

private:
  GoLoopOptimizerState& state_;
  GoLoop* loop_;
  GoLoopInfo& info_;
  GoMakerBase& maker_;
  GoBasicBlock* exitBlock_ = nullptr;
};

// Answers whether anything changed.
bool GoFoldCounterTests(GoLoopOptimizerState& state, GoLoop* loop, GoLoopInfo& info, GoMakerBase& maker);
