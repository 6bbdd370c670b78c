// Canonicalisation, the first pass over a function's IR: afterwards every statement has at
// most one side effect of its own, the values of calls, stores, increments and volatile reads
// inside expressions come back from temporaries, conditional expressions and the logical
// operators of jumps are control flow, the only relational compares are less than and
// greater or equal with constants second, and compound assignments, increments and bit-field
// accesses are loads, operations and stores. Other passes reach the same rules through the
// single-item entry points, which never add statements.
#pragma once

class GoExprCvm;
class GoFunction;
class GoRootCvm;
class GoTargetSettingsImpl;

class GoCanonicalize {
public:
  explicit GoCanonicalize(GoFunction& function);

  // The whole function from its enter node: the evaluation-order warnings first, then the
  // rewrite, then the target's inspection of every node when it asks for one.
  void Function(GoRootCvm* enter);
  // One expression whose value is used; an attached expression is replaced where it stands.
  GoExprCvm* Expression(GoExprCvm* expression);
  // One statement of the jump, switch or expression kinds; the others come back unchanged.
  GoRootCvm* Expression(GoRootCvm* root);
  // A compare brought to its canonical test.
  GoExprCvm* Comparison(GoExprCvm* compare);
  // Only the constant rules, on one node whose operands are canonical.
  GoExprCvm* CheckConstant(GoExprCvm* node);

private:
  GoFunction& function_;
  GoTargetSettingsImpl* settings_;
};
