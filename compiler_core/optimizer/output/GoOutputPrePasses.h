// The last rewrites of a function's IR before its trees are output: floating compares that
// the target wants the other way round, boolean values kept to 0 and 1, and thunk calls in
// tail position made statements of their own.
#pragma once

class GoExprCvm;
class GoFunctionImpl;

// Whether the node's value is known to be 0 or 1 (never asked of compares, whose value is,
// but whose form the code generator keeps apart).
bool GoIsZeroOrOne(const GoExprCvm* node);

// A conditional jump on a reversed floating compare becomes a jump on the false test of the
// inverted compare.
void GoOutputReverseFloatJumps(GoFunctionImpl& function);
// Only where bool shares the type code of its integer type.
void GoOutputNormalizeBooleans(GoFunctionImpl& function);
// A thunk call whose continuation goes straight to the function's leave becomes a statement of
// its own, followed by the jump to the end.
void GoOutputThunkTails(GoFunctionImpl& function);
