// Rewrites floating-point expressions into cheaper forms that compute the same IEEE result:
// an operation widened only to be converted back is done in the narrow type, a negation moves
// inside a widening conversion, a division by a power of two becomes a multiplication by its
// reciprocal, and a scaling by a constant that follows another one is folded into it where no
// rounding can differ. With relaxed floating point the narrowing reaches inner arithmetic and
// the folding also takes constants that are not both powers of two.
#pragma once

#include <cstdint>

class GoExprCvm;
class GoFunction;
class GoMakerBase;
class PaType;
class SsValue;

class GoRewritePass {
public:
  GoRewritePass(GoMakerBase& maker, bool relaxed) : maker_(maker), relaxed_(relaxed) {}
  // Over every statement of the function that carries an expression; answers whether a rule
  // rewrote something.
  static bool Run(GoFunction& function);
  // The tree below and at the node, operands first; answers whether a rule fired.
  bool RewriteTree(GoExprCvm* node);
  // A new tree computing the node's value in the floating type T, or null; the node stays.
  GoExprCvm* Narrow(const GoExprCvm* node, PaType* type);
  // Plus or minus a power of two, zero never, in a 32- or 64-bit floating type.
  static bool IsPowerOfTwo(const SsValue& value);

private:
  // Each answers the node that replaced `node`, or null when the rule does not apply.
  GoExprCvm* NegationInside(GoExprCvm* node, PaType* type);
  GoExprCvm* NarrowedOperation(GoExprCvm* node, PaType* type);
  GoExprCvm* Reciprocal(GoExprCvm* node, PaType* type);
  GoExprCvm* FoldedScaling(GoExprCvm* node, PaType* type);
  GoExprCvm* Replace(GoExprCvm* node, GoExprCvm* replacement);

  GoMakerBase& maker_;
  bool relaxed_;
};
