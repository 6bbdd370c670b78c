// Flow optimisation on the tracker's flow graph: deletes unreachable and empty blocks,
// removes labels nobody branches to, merges blocks, drops jumps to the next block, threads
// branches through blocks that only jump, replaces a jump to a return by the return, and
// inverts a conditional branch over a jump. A target answers a few questions by overriding.
#pragma once

#include "compiler_core/util/SmallBitSet.h"

#include <cstdint>
#include <map>

class EbkInstruction;
class EbkLabel;
class EctBasicBlock;
class EctBlockNode;
class EctFlowGraph;
class EctFlowGraphAnalyzer;
class EctFlowRules;
class EctTracker;

class EctFlowOptimize {
public:
  // The transformations a run may make.
  enum Flag : uint32_t {
    kDeleteUnreachable = 0x1,
    kRemoveEmpty = 0x2,
    kMerge = 0x4,
    kLabels = 0x8,
    kJumpToNext = 0x10,
    kInvert = 0x20,
    kRedundantBranch = 0x40,
    kThread = 0x100,
    kFoldToReturn = 0x200,
    kAll = 0x3FF,
  };
  // The answers of ReplaceBranch.
  enum Replaced { kThroughBlock = 0, kInPlace = 1, kImpossible = 2 };

  explicit EctFlowOptimize(EctTracker& tracker);
  EctFlowOptimize(const EctFlowOptimize&) = delete;
  EctFlowOptimize& operator=(const EctFlowOptimize&) = delete;
  virtual ~EctFlowOptimize();

  // Over every block; whether anything changed.
  bool Run(uint32_t flags);
  bool RunOnBlock(EctBasicBlock& block, uint32_t flags);

  virtual bool HasSideEffect(const EctBlockNode& node) const;
  virtual bool IsKeptLabel(const EctBlockNode& node) const;
  virtual bool CanInvertBranch(const EctBlockNode& node) const;
  virtual int ReplaceBranch(EctBlockNode& node, EbkLabel* old, EbkLabel* replacement, bool invert);
  virtual int FoldBranchToReturn(EctBlockNode& jump, const EctBlockNode& ret);

private:
  bool ProcessBlocks(uint32_t flags);
  bool ProcessBlock(EctBasicBlock& block, uint32_t flags);
  bool IsJumpOnly(const EctBasicBlock& block) const;
  void CollectJumpOnly();
  void Queue(const SmallBitSet& blocks) { worklist_.UnionWith(blocks); }
  bool RemoveUnreferencedLabel(EctBasicBlock& block);
  bool ForwardLabel(EctBasicBlock& block);
  bool Thread(EctBasicBlock& block);
  bool FoldToReturn(EctBasicBlock& block);
  bool RemoveRedundantBranch(EctBasicBlock& block);
  bool Invert(EctBasicBlock& block);
  bool MergeWithNext(EctBasicBlock& block);

  EctFlowGraph& graph_;
  EctFlowRules& rules_;
  EctFlowGraphAnalyzer& analyzer_;
  SmallBitSet deleted_;
  SmallBitSet jumpOnly_;
  SmallBitSet worklist_;
  // By block number: the label a jump-only block jumps to.
  std::map<uint32_t, EbkLabel*> targets_;
};
