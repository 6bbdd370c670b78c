// Loop peeling: the first iteration of a small innermost loop copied in front of it, with its
// exit test, where the unroll controller would also unroll the loop, so that what the first
// trip alone decides can fold in the copy.
#pragma once

#include <cstdint>

class GoBasicBlock;
class GoFunction;
class GoLoop;
class GoLoopInfo;
class GoLoopOptimizerState;
class GoTargetSettings;

// The size of a block: the weights of its statement roots.
int32_t GoBlockWeight(const GoBasicBlock* block);

class GoLoopPeelStep {
public:
  GoLoopPeelStep(const GoTargetSettings& settings, GoFunction& function, GoLoopOptimizerState& state)
      : settings_(settings), function_(function), state_(state) {}

  // Answers whether the loop was peeled.
  bool Run(GoLoop* loop, GoLoopInfo& info);

private:
  const GoTargetSettings& settings_;
  GoFunction& function_;
  GoLoopOptimizerState& state_;
};
