// The three set problems the data flow solves from the per-block local sets its collectors
// fill: what indirect accesses can reach, which variables are dead at each block's end, and
// which indirect variables every path accesses for sure (for scalar promotion).
#pragma once

#include "compiler_core/optimizer/dataflow/GoBitSetSolvers.h"

// Per block, the variables an indirect access, call or inline assembly of the block can touch.
// `taken`: the addresses the block takes and the indirect variables it accesses directly (with
// their parents); `written`: what its stores and calls end the reach of (the memory of the
// pointers they change); `writtenOnward`: the same less the indirect variables (and parents)
// accessed directly; `observable`: the variables reachable at both ends of the function.
// Backward, a variable stays reachable up to a block whose `written` holds it; forward, up to
// a block whose `writtenOnward` holds it.
GoBitSetArray GoIndirectReach(const GoFlowGraph& graph, const GoBitSetArray& taken, const GoBitSetArray& written,
                              const GoBitSetArray& writtenOnward, const SmallBitSet& observable);

// Per block, the variables dead at its end: on every path from there to the last block each is
// written whole before any read, or never read and not observed at the return (a block that
// reaches no return has all dead). `universe` is the variable count.
GoBitSetArray GoDeadAtExit(const GoFlowGraph& graph, const SmallBitSet& liveAtReturn, const GoBitSetArray& mayRead,
                           const GoBitSetArray& definedFirst, uint32_t universe);

// The local sets of the access-certainty problem, by block: `groups` the groups of the
// indirect variables accessed directly and not changed after; `uncovered` the groups met while
// `stored` did not yet hold them; `clobbered` what calls and stores may write, less the groups
// met after; `stored` all variables once the block calls, else what its stores may write.
struct GoAccessCertaintyLocals {
  const GoBitSetArray& groups;
  const GoBitSetArray& uncovered;
  const GoBitSetArray& clobbered;
  const GoBitSetArray& stored;
};

// Per block, the variables that every path from the block's end accesses before anything can
// have changed them behind the access; `universe` is the variable count.
GoBitSetArray GoAccessCertainty(const GoFlowGraph& graph, const GoAccessCertaintyLocals& locals, uint32_t universe);
