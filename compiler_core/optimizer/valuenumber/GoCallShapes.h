// What the library-routine folds read off a call: the routine a direct call names, its
// arguments, and the symbol behind an address argument.
#pragma once

class GoExprCvm;
class GoVarAddrCvm;
class PaSymbol;

// The routine a direct call calls; null for a call through a pointer or any other node.
PaSymbol* GoDirectCallee(const GoExprCvm* call);
// The n-th argument (from 1) of a call, or null.
GoExprCvm* GoCallArgument(const GoExprCvm* call, int n);
// Exactly `n` arguments, first to last; false for any other count.
bool GoCallArguments(const GoExprCvm* call, GoExprCvm** arguments, int n);
// The symbol whose address the node is: its own, or its variable's.
PaSymbol* GoAddressedSymbol(const GoVarAddrCvm& address);
