// Truth values computed by branches where the target prefers them: a boolean store becomes an
// if-then-else storing 1 or 0, a boolean inserted as a bit becomes a bit set and a bit clear on
// the two arms, and a branch on an and or an or of booleans becomes a chain of branches. Each
// split is put to the target with a question object that tells it the expression's shifts.
#pragma once

#include "compiler_core/optimizer/adapter/GoCvmAdapterBoolQuery.h"

#include <deque>

class GoBasicBlock;
class GoExprCvm;
class GoFunction;
class GoIndExprCvm;
class GoJumpCvm;
class GoRootCvm;
class GoSimpleMaker;
class GoTargetControlAdvanced;

class GoBooleanExpansion {
public:
  GoBooleanExpansion(GoFunction& function, GoTargetControlAdvanced& target);
  // Answers whether the function changed.
  static bool RunOnFunction(GoFunction& function);
  bool Run();
  // Whether the conversion is b in x = (x & ~(1 << s)) | (b << s), s 0 without the shift.
  static bool IsBitInsert(const GoExprCvm& conversion);

private:
  // What the scan of a block does after a statement.
  enum class Next { advance, again, leave };
  Next RewriteStore(GoRootCvm& statement, GoIndExprCvm& store, GoBasicBlock& block);
  Next RewriteTest(GoJumpCvm& jump, GoBasicBlock& block);
  // The statement becomes the else arm, `onTrue` the then arm, of a branch on condition != 0;
  // what followed it moves into the join block, which is answered.
  GoBasicBlock* SplitIntoBranches(GoRootCvm& statement, GoRootCvm& onTrue, GoExprCvm* condition, GoBasicBlock& block);

  GoFunction& function_;
  GoSimpleMaker& maker_;
  GoTargetControlAdvanced& target_;
  GoCvmAdapterBoolQuery query_;
  std::deque<GoBasicBlock*> work_;
  bool changed_ = false;
};
