// What the data-flow analyses tell the accesses when those report the variables they may
// read and write: the points-to answers for accesses without a recorded variable, the memory
// behind pointers that a recorded variable may be, and the effects of calls. The alias analysis implements it; the IR only asks.
#pragma once

class GoCallCvm;
class GoIndExprCvm;
class GoVar;
class GoVariableSet;

class GoAccessContext {
public:
  virtual ~GoAccessContext() = default;
  // Adds the variables that `access` (with its associated access) may touch.
  virtual void ExpressionAccess(GoVariableSet& set, const GoIndExprCvm* associated, const GoIndExprCvm* access) = 0;
  // Adds the indirect variables that may stand for the same memory as the variable.
  virtual void IndirectAliases(GoVariableSet& set, const GoVar& variable) = 0;
  // Adds what the call itself may read and write, without its arguments.
  virtual void CallEffects(const GoCallCvm* call, GoVariableSet& read, GoVariableSet& write) = 0;
};
