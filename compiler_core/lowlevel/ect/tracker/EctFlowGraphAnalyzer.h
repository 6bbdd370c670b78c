// What the tracker knows of its flow graph's shape, kept current as the graph changes: the
// blocks that the entry cannot reach, the dominator tree of the others, their dominance
// frontiers and the loop nesting. Reachability follows every change at once; the dominator
// tree, frontiers and loops are computed again on the first question after a change.
#pragma once

#include "compiler_core/lowlevel/ect/tracker/EctFlowGraphCallback.h"
#include "compiler_core/util/SmallBitSet.h"

#include <cstdint>
#include <memory>
#include <vector>

class EctFlowGraph;

// One loop: its header, its blocks and the loop it lies in. The outermost record stands for
// the whole function (depth 1) and has no header arc.
struct EctLoopInfo {
  EctBasicBlock* header = nullptr;
  SmallBitSet blocks;
  EctLoopInfo* parent = nullptr;
  std::vector<EctLoopInfo*> children;
  uint32_t Depth() const {
    uint32_t depth = 1;
    for (const EctLoopInfo* outer = parent; outer; outer = outer->parent) ++depth;
    return depth;
  }
};

class EctFlowGraphAnalyzer final : public EctFlowGraphCallback {
public:
  // Told of the blocks that a change cut off from the entry.
  class Callback {
  public:
    explicit Callback(EctFlowGraphAnalyzer& analyzer);
    virtual ~Callback();
    virtual void BlockUnreachable(EctBasicBlock&) {}
    // A block of a region cut off earlier that an arc into it brought back.
    virtual void BlockRevived(EctBasicBlock&) {}

  private:
    EctFlowGraphAnalyzer& analyzer_;
  };

  explicit EctFlowGraphAnalyzer(EctFlowGraph& graph);
  ~EctFlowGraphAnalyzer() override;

  // Finds the unreachable blocks and takes their arcs away.
  void Initialize();

  const SmallBitSet& UnreachableSet() const { return unreachable_; }
  bool IsUnreachable(const EctBasicBlock& block) const;
  bool Dominates(const EctBasicBlock& a, const EctBasicBlock& b);
  // Null for the entry and for unreachable blocks.
  EctBasicBlock* ImmediateDominator(const EctBasicBlock& block);
  // The blocks the block dominates, itself included.
  SmallBitSet DominatedSet(const EctBasicBlock& block);
  // The reachable blocks in pre-order of the dominator tree: a block before those it dominates.
  const std::vector<uint32_t>& DominatorPreorder();
  // Whether taking the arc away cuts `to` off from the entry (the entry, entered by the
  // function's callers, never is).
  bool CutOffWithout(const EctBasicBlock& from, const EctBasicBlock& to);
  const SmallBitSet& Frontier(const EctBasicBlock& block);
  SmallBitSet IteratedFrontier(const SmallBitSet& blocks);
  const EctLoopInfo& LoopRoot();
  // Null when the block lies in no loop.
  const EctLoopInfo* InnermostLoop(const EctBasicBlock& block);
  // Whether removing deleted or emptied anything.
  bool RemoveUnreachableBlocks();

  void BlockCreated(EctBasicBlock& block) override;
  void RemovingBasicBlock(EctBasicBlock& block) override;
  void BlockSplit(EctBasicBlock& old, EctBasicBlock& created) override;
  void MergingBlocks(EctBasicBlock& first, EctBasicBlock& second) override;
  void AddFlowArc(EctBasicBlock& from, EctBasicBlock& to) override;
  void FlowArcAdded(EctBasicBlock& from, EctBasicBlock& to) override;
  void RemovingFlowArc(EctBasicBlock& from, EctBasicBlock& to) override;
  void FlowArcRemoved(EctBasicBlock& from, EctBasicBlock& to) override;

private:
  void Changed() { dominatorsValid_ = framesValid_ = false; }
  void EnsureDominators();
  void EnsureFrames();
  void Revive(EctBasicBlock& block);

  EctFlowGraph& graph_;
  SmallBitSet unreachable_;
  std::vector<Callback*> callbacks_;
  // Dominators by block number (kNone for the entry and the unreachable), and the
  // post-order index of each reachable block.
  static constexpr uint32_t kNone = UINT32_MAX;
  std::vector<uint32_t> idom_;
  std::vector<uint32_t> order_;
  // The dominator tree in pre-order, and each block's place in it and the last of its subtree.
  std::vector<uint32_t> preorder_;
  std::vector<uint32_t> pre_;
  std::vector<uint32_t> last_;
  bool dominatorsValid_ = false;
  // Frontiers and loops.
  std::vector<SmallBitSet> frontiers_;
  std::vector<std::unique_ptr<EctLoopInfo>> loops_;
  std::vector<EctLoopInfo*> innermost_;
  bool framesValid_ = false;
  SmallBitSet cutOff_;
  EctBasicBlock* revive_ = nullptr;
};
