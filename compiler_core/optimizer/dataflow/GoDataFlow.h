// What the passes and the IR's nodes ask of a function's data flow: the per-block variable
// sets (what a block may read and write, what is dead at its ends, what an indirect access in
// it can reach), the merge definitions, and the effects of accesses, calls and assembly.
#pragma once

#include "compiler_core/optimizer/dataflow/GoBitSetSolvers.h"

#include <cstdint>

class GoAliasInfo;
class GoAsmArgCvm;
class GoAsmCvm;
class GoBasicBlock;
class GoCallCvm;
class GoExprCvm;
class GoIndExprCvm;
class GoMergeTable;
class GoVar;

class GoDataFlow {
public:
  virtual ~GoDataFlow() = default;
  virtual void Compute() = 0;
  // Fills `out` (one set per block number) with the variables every path from each block's
  // end accesses before anything can have changed them.
  virtual void ComputeAccessCertainty(GoBitSetArray& out) = 0;
  virtual const SmallBitSet& LiveAtReturn() const = 0;
  // What an access through `address` in the node's block may touch.
  virtual void AccessTargets(SmallBitSet& out, const GoExprCvm* address, const GoIndExprCvm* node) = 0;
  // The variables that share storage with the store's variable and that its block can reach.
  virtual void StoreOverlap(SmallBitSet& out, const GoIndExprCvm* store) = 0;
  // A null call stands for a call of some routine nobody describes.
  virtual void CallEffect(const GoCallCvm* call, SmallBitSet& read, SmallBitSet& write, uint8_t& clobber) = 0;
  virtual void AsmEffect(const GoAsmCvm& node, SmallBitSet& read, SmallBitSet& write, uint8_t& clobber) = 0;
  virtual void ClobberEffect(const GoAsmArgCvm& clobber, SmallBitSet& read, SmallBitSet& write, uint8_t& flag) = 0;
  virtual const GoMergeTable& MergeTable() const = 0;
  virtual const GoBitSetArray& MayWrite() const = 0;
  virtual const GoBitSetArray& MayRead() const = 0;
  virtual const GoBitSetArray& DeadAtExit() const = 0;
  virtual const GoBitSetArray& IndirectReach() const = 0;
  virtual void DeadAtEntrySet(SmallBitSet& out, const GoBasicBlock& block) const = 0;
  virtual bool IsDeadAtEntry(const GoBasicBlock& block, uint32_t variable) const = 0;
  virtual bool IsDeadAtEntry(const GoBasicBlock& block, const GoVar& variable) const = 0;
  virtual bool IsDeadAtExit(const GoBasicBlock& block, uint32_t variable) const = 0;
  virtual bool IsDeadAtExit(const GoBasicBlock& block, const GoVar& variable) const = 0;
  virtual bool IsIndirectlyReachable(const GoBasicBlock& block, uint32_t variable) const = 0;
  virtual GoAliasInfo& AliasInfo() = 0;
};
