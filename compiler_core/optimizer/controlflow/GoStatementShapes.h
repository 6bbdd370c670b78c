// What the control-flow operations ask of single statements: which jumps are conditional,
// the call a statement holds, calls that never return, and whether a branch's expression may
// be dropped without losing an effect.
#pragma once

class GoBasicBlock;
class GoCallCvm;
class GoExprCvm;
class GoJumpCvm;
class GoLabelCvm;
class GoRootCvm;

// A jump on its condition: kind 8 jumps when it holds, kind 7 (the builder's form before
// canonicalisation) when it does not.
bool GoIsConditionalJump(const GoRootCvm* root);
// The jump that closes the block when one does; null otherwise.
GoJumpCvm* GoClosingJump(const GoBasicBlock* block);
// The conditional jump or call-jump just before the block's closing jump; null without one.
GoJumpCvm* GoBranchBeforeClosing(const GoBasicBlock* block);
// The block's starting label; null for the entry block.
GoLabelCvm* GoBlockLabel(const GoBasicBlock* block);
// Whether a predecessor of the block ends with a switch.
bool GoFedBySwitch(const GoBasicBlock* block);

// The call node (of any form, inline assembler too) that a statement's expression is, or
// stores; null for none.
GoCallCvm* GoExpressionCall(GoExprCvm* expression);
// The direct, virtual or thunk call that a statement's expression is, or stores; null for none.
GoCallCvm* GoStatementCall(const GoRootCvm* root);
// A plain statement or call-jump whose call never returns (its construction flag is clear).
bool GoIsNoReturnCallStatement(const GoRootCvm* root);
// Whether the statement's expression can be evaluated for nothing or dropped: no calls,
// stores, increments, volatile reads or kinds of unknown effect.
bool GoIsSideEffectFree(const GoRootCvm* root);
// The same for one expression tree.
bool GoIsExpressionSideEffectFree(const GoExprCvm* expression);
