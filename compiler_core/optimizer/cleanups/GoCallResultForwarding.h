// Lets a call-jump store its result straight into the variable that the block it goes on to
// copies it to first: V = f() then W = V becomes W = f() when V is not needed after the copy
// and W is dead where the call's exception lands. Runs after the volatile pass in phase 3.
#pragma once

class GoBasicBlock;
class GoDataFlowImpl;
class GoFunction;

class GoCallResultForwarding {
public:
  // Answers whether a statement changed.
  static bool Run(GoFunction& function);
  static bool ForwardBlock(GoBasicBlock& block, GoDataFlowImpl& flow);
};
