// Whether evaluating a tree does more than compute a value from plain reads of memory: the
// question of every pass that moves a value past other code or reorders its parts.
#pragma once

class GoExprCvm;

// A call, inline assembly, a statement expression or an access other than a load (an
// increment, an update, a store) somewhere in the tree; with `volatileReads`, a volatile load
// too. `except`, a node of the tree, is not asked itself (its operands are).
bool GoHasEffects(const GoExprCvm& tree, bool volatileReads, const GoExprCvm* except = nullptr);
