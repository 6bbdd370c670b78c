// The two-sided limit `if (x < lo) v = lo; else if (x >= hi + 1) v = hi;`, with `else v = x;`
// where v is not x, written as compare-and-branch blocks with constant bounds, made one
// assignment of the target's clamp intrinsic, v = clamp(lo, hi, x), where the target names one.
#pragma once

#include <cstdint>

class GoBasicBlock;
class GoConstCvm;
class GoFunction;
class GoIndExprCvm;
class GoJumpCvm;
class GoRootCvm;
class GoSimpleMaker;
class GoTargetControlAdvanced;

class GoClampRecognition {
public:
  GoClampRecognition(GoFunction& function, GoTargetControlAdvanced& target);
  // Nothing without transformation flag 29; answers whether the function changed.
  static bool RunOnFunction(GoFunction& function);
  bool Run();

  // A block testing a load against a constant bound, x < k or x >= k, before its closing jump.
  struct Test {
    GoJumpCvm* branch = nullptr;
    GoJumpCvm* closing = nullptr;
    GoIndExprCvm* load = nullptr;
    const GoConstCvm* bound = nullptr;
    GoBasicBlock* taken = nullptr;
    int32_t kind = 0;
  };
  static bool BoundTest(const GoBasicBlock& block, Test* test);

private:
  // The tests of the two blocks and their arms' constant stores, the first test's block
  // holding `first`.
  bool Recognize(const Test& first, GoBasicBlock& block);
  // One arrangement: `arm` stores where x compares as `armKind` says, `second` holds the next test.
  bool Recognize(const Test& first, GoBasicBlock& block, GoBasicBlock& arm, GoBasicBlock& second, int32_t armKind);
  bool Replace(const Test& first, GoIndExprCvm& store, int64_t lower, int64_t upper, GoBasicBlock& join);
  // Where the block leads past at most five blocks that only jump.
  GoBasicBlock* Lead(GoBasicBlock* block) const;

  GoFunction& function_;
  GoSimpleMaker& maker_;
  GoTargetControlAdvanced& target_;
};
