// cgscript's whole functions: a script of tree-factory calls for the test target T8 (the
// function and its callees, parameters, locals, roots, labels, jumps, switches, calls), run
// through the steps before register allocation and printed on request: the canonical trees,
// the blocks with successors, dominators, loops and depths, the layout, the liveness per block
// and the rewriter's derivation of every tree in goal mode; then one iteration of the register
// allocator and the code pass over T8's rules, with the interference graph, the colouring and
// the emitted code printed on request (CgScriptAllocation.h).
//   function NAME RESULT [PARAMETER-TYPE...]     declare NAME RESULT [PARAMETER-TYPE...]
//   option level N | option loop-layout | option switch-safe
//   param NAME INDEX [copy]                      local NAME TYPE
//   label L    goto L    jump 7|8 L TREE    switch DEFAULT [VALUE:L...] TREE
//   root TREE  return TREE  exit
//   print trees|blocks|dominators|loops|layout|liveness|ranges|derivation|graph|colouring|code...
// Trees are S-expressions of node kinds; "(3 NAME ARGUMENT...)" calls a declared function and
// "(5 NAME ARGUMENT...)" is a call statement. "#" starts a comment.
#pragma once

#include <iosfwd>

// The exit status: 0 when the code was generated, 1 for a tree T8 cannot reduce, 2 for bad
// input; an internal error (3) escapes as the console's exception.
int RunFunctionScript(std::istream& in, std::ostream& out);
