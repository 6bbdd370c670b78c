// Moves the constant at the top of a chain of address additions down next to the variable
// address at the chain's bottom, ((&v + i) + j) + k into ((&v + k) + j) + i, so that the
// variable and the constant make one address, unless the target wants the constant outermost.
#pragma once

class GoBlockList;
class GoExprCvm;
class GoTargetControlAdvanced;

class GoAddressConstantHoisting {
public:
  // Answers whether a constant moved.
  static bool Run(GoBlockList& blocks, GoTargetControlAdvanced& target);
  static bool Hoist(GoExprCvm& node, GoTargetControlAdvanced& target);
};
