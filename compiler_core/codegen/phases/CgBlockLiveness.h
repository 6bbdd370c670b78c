// Which variables of a function are live into each block, and where each one dies: per block
// the variables it uses, defines, kills (writes completely before any read) and has live at its
// end, solved backwards over the blocks' successors; the death marks go into the access
// records of the nodes of the last references, and the destination of every complete store
// gets its definition-target flag.
#pragma once

#include "compiler_core/codegen/CgBasicBlock.h"
#include "compiler_core/util/SmallBitSet.h"

#include <cstdint>
#include <vector>

class CgBasicBlock;
class CgCvm;
class CgFlowGraph;
class CgVariableTab;

class CgBlockLiveness {
 public:
  explicit CgBlockLiveness(uint32_t blockCount);

  // The variables live at the end of a block without successors are those that live on after
  // the function; the return value reaches no predecessor.
  void Compute(const CgFlowGraph& graph, const CgVariableTab& table);
  SmallBitSet LiveIn(const CgBasicBlock& block) const;
  const SmallBitSet& LiveOut(const CgBasicBlock& block) const { return liveOut_.at(block.Number()); }
  const SmallBitSet& Use(const CgBasicBlock& block) const { return use_.at(block.Number()); }
  const SmallBitSet& Def(const CgBasicBlock& block) const { return def_.at(block.Number()); }
  const SmallBitSet& Kill(const CgBasicBlock& block) const { return kill_.at(block.Number()); }
  const SmallBitSet& AllReferenced() const { return allReferenced_; }
  // The location leaves every set of the block (a disabled prologue copy no longer touches it).
  void Forget(const CgBasicBlock& block, uint32_t number);

 private:
  void LocalSets(const CgBasicBlock& block);
  void Deaths(const CgBasicBlock& block, std::vector<CgCvm*>& lastReference);

  std::vector<SmallBitSet> liveOut_;
  std::vector<SmallBitSet> kill_;
  std::vector<SmallBitSet> use_;
  std::vector<SmallBitSet> def_;
  SmallBitSet allReferenced_;
};
