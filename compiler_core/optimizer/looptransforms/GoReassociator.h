// Regrouping of associative expressions inside loops by how far out their operands stay
// unchanged, so that global CSE finds an invariant subexpression to compute in front of the
// loop; chains of pointer additions are reordered the same way, the offsets invariant in the
// widest region next to the base and constant offsets outermost.
#pragma once

class GoExprCvm;
class GoFunction;
class GoLoop;
class GoLoopAnalysis;
class GoLoopOptimizerState;

class GoReassociator {
public:
  GoReassociator(GoLoopAnalysis& analysis, GoLoopOptimizerState& state, GoLoop* root)
      : analysis_(analysis), state_(state), root_(root) {}

  void Run(GoFunction& function);

private:
  void Visit(GoExprCvm* expression, GoLoop* loop);
  // Exchanges n's other operand with one of c's when that groups the more invariant pair.
  void Reassociate(GoExprCvm* n, GoExprCvm* c);
  void Exchange(GoExprCvm* n, GoExprCvm* x, GoExprCvm* c, GoExprCvm* t);
  void SortOffsets(GoExprCvm* top);
  // Whether `outer` is `inner` or one of its ancestors; false when either is missing.
  bool Encloses(const GoLoop* outer, const GoLoop* inner) const;

  GoLoopAnalysis& analysis_;
  GoLoopOptimizerState& state_;
  GoLoop* root_;
};

void GoReassociateLoops(GoFunction& function, GoLoopOptimizerState& state, GoLoop* root, GoLoopAnalysis& analysis);
