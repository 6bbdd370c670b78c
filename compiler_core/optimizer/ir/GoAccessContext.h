// What the data-flow analyses tell the accesses when those report the variables they may
// read and write: the points-to answers for accesses without a recorded variable and the
// effects of calls. The alias analysis implements it; the IR only asks.
#pragma once

class GoCallCvm;
class GoIndExprCvm;
class GoVariableSet;

class GoAccessContext {
public:
  virtual ~GoAccessContext() = default;
  // Adds the variables that `access` (with its associated access) may touch.
  virtual void ExpressionAccess(GoVariableSet& set, const GoIndExprCvm* associated, const GoIndExprCvm* access) = 0;
  // Adds what the call itself may read and write, without its arguments.
  virtual void CallEffects(const GoCallCvm* call, GoVariableSet& read, GoVariableSet& write) = 0;
};
