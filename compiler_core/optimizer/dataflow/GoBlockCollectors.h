// The per-block walkers that collect the local sets of the data-flow problems from a
// function's statements: what each block exposes to indirect accesses, what it may read, may
// write and writes whole before reading, what it accesses through pointers for sure, and how
// it uses and defines the memory pointers reach.
#pragma once

#include "compiler_core/optimizer/dataflow/GoBitSetSolvers.h"
#include "compiler_core/optimizer/ir/GoAccessContext.h"

#include <cstdint>
#include <vector>

class GoAsmCvm;
class GoBasicBlock;
class GoIndExprCvm;
class GoVar;
class GoVarTab;

// What the walkers ask about the accesses, calls and inline assembly they meet.
class GoNodeEffects : public GoAccessContext {
public:
  virtual void AsmEffect(const GoAsmCvm& node, SmallBitSet& read, SmallBitSet& write) = 0;
};

// The variable's storage: the variable, its parts and what encloses it.
SmallBitSet GoStorageOf(const GoVar& variable);

// What the access, call or assembly node may read and write, by the effects' answers; a
// direct access also writes what encloses its variable.
void GoNodeAccesses(const GoIndExprCvm& node, GoNodeEffects& effects, uint32_t universe, SmallBitSet& read,
                    SmallBitSet& write);

// By block number: `taken` the variables whose address the block takes, with the indirect
// variables it accesses directly and what encloses them; `written` the indirect variables of
// the pointers its stores and calls may write; `writtenOnward` the same less the indirect
// variables accessed directly.
struct GoIndirectReachLocals {
  GoBitSetArray taken;
  GoBitSetArray written;
  GoBitSetArray writtenOnward;
};

// By block number: what the block may read, may write, and writes whole before any read.
struct GoLocalSets {
  GoBitSetArray mayRead;
  GoBitSetArray mayWrite;
  GoBitSetArray definedFirst;
};

// By block number, the local sets of the access-certainty problem (GoAccessCertaintyLocals):
// `groups` the groups (the variable, what encloses it and that one's parts) of the indirect
// variables the block accesses directly and does not change after; `uncovered` those met
// before `stored` held them; `clobbered` what the block's writes may change, less the groups
// met after; `stored` every variable once the block calls, else what its writes may change.
// When `compact`, the sets are over the `width` members 0..n-1 standing for the variables
// `variables` names (ascending) and n for all the others: no access names those, so only a
// call's "every variable" holds them and they share one answer. A universe of temporaries no
// access names (a deep nest makes one per loop) then no longer sizes every set.
struct GoAccessCertaintySets {
  GoBitSetArray groups;
  GoBitSetArray uncovered;
  GoBitSetArray clobbered;
  GoBitSetArray stored;
  std::vector<uint32_t> variables;
  bool compact = false;
  uint32_t width = 0;
};

// By block number, the local sets of the use/definition problem over the memory pointers
// reach: `usedFirst` the indirect variables (with what encloses them and that one's parts) the
// block reads before it defines them, `used` all it reads, `defined` what it defines (every
// variable once it calls), and `repointed` the indirect variables whose pointer it writes after
// its last read of them.
struct GoUseDefSets {
  GoBitSetArray usedFirst;
  GoBitSetArray used;
  GoBitSetArray defined;
  GoBitSetArray repointed;
};

// All walk the blocks chained from `first`; `numberCount` is one above the largest block
// number, `universe` the variable count (the table's live count).
GoIndirectReachLocals GoCollectIndirectReach(const GoBasicBlock* first, int32_t numberCount, const GoVarTab& table,
                                             GoNodeEffects& effects);
GoLocalSets GoCollectLocalSets(const GoBasicBlock* first, int32_t numberCount, uint32_t universe,
                               GoNodeEffects& effects);
GoAccessCertaintySets GoCollectAccessCertainty(const GoBasicBlock* first, int32_t numberCount, uint32_t universe,
                                               GoNodeEffects& effects);
// The solution over `locals`' members as sets of variable numbers below `universe`.
GoBitSetArray GoExpandAccessCertainty(const GoAccessCertaintySets& locals, GoBitSetArray solved, uint32_t universe);
GoUseDefSets GoCollectUseDefSets(const GoBasicBlock* first, int32_t numberCount, const GoVarTab& table,
                                 GoNodeEffects& effects);
