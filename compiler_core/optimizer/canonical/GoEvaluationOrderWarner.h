// The evaluation-order check run over every statement before canonicalisation rewrites it:
// an object modified twice, read and modified, or accessed as volatile more than once
// without a sequence point between; and, under the MISRA C rule about increments, statements
// whose increments and decrements are not their only side effect.
#pragma once

#include "compiler_core/diag/DiSourcePosition.h"
#include "compiler_core/optimizer/ir/GoFunction.h"

class GoRootCvm;

class GoEvaluationOrderWarner {
public:
  // Reports the first finding of the statement, if any.
  void CheckStatement(const GoRootCvm* root, const DiSourceRange& range);
};

// Pm153 for a statement with more than one increment or decrement, or one beside another
// side effect; increments in `ignored` (node creation numbers) do not count.
void GoIncDecSideEffectCheck(const GoRootCvm* root, const DiSourceRange& range, const GoNodeNumberSet& ignored);
