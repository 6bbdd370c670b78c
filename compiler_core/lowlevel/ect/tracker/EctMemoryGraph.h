// The memory half of the data flow in one memory space: a memory block for every basic block
// whose instructions touch the space, holding their memory nodes in order, kept current as
// the flow graph changes; and the memory node that stands for the memory state at any
// instruction. A precise graph tracks contents: a cell read at a block's entry comes from
// the dominating block that last wrote it, or from a merge at the entry of a block of the
// iterated dominance frontier of its writers, placed per cell when first asked about.
#pragma once

#include "compiler_core/lowlevel/ect/tracker/EctFlowGraphCallback.h"
#include "compiler_core/util/SmallBitSet.h"

#include <cstdint>
#include <memory>
#include <vector>

class EctDataFlowAnalyzer;
class EctDataFlowNode;
class EctFlowGraph;
class EctFlowGraphAnalyzer;
class EctEvaluator;
class EctMemoryBlock;
struct EctMemoryBlockSummary;
class EctMemoryInterface;
class EctMemoryMapper;
class EctMemoryRules;
class EctMemoryNode;

class EctMemoryGraph final : public EctFlowGraphCallback {
public:
  EctMemoryGraph(EctFlowGraph& graph, EctFlowGraphAnalyzer& analyzer, EctDataFlowAnalyzer& owner, uint32_t space,
                 bool precise);
  EctMemoryGraph(const EctMemoryGraph&) = delete;
  EctMemoryGraph& operator=(const EctMemoryGraph&) = delete;
  ~EctMemoryGraph() override;

  uint32_t Space() const { return space_; }
  bool Precise() const { return precise_; }
  uint8_t ByteOrder() const { return byteOrder_; }
  EctMemoryMapper& Mapper() const { return *mapper_; }
  const EctMemoryRules& Rules() const;
  // Null where the block has no memory block.
  EctMemoryBlock* Block(const EctBasicBlock& block) const;

  EctMemoryBlock& EnsureBlock(EctBasicBlock& block);
  void AddNode(EctBlockNode& node);
  EctMemoryNode* CreateMemoryNode(EctDataFlowNode& node, EctMemoryBlock& block, bool precise);
  // A pass starts: no cell has changed yet.
  void ResetChanges();
  void BeginBlock(EctBasicBlock& block);
  // Whether the block's memory summary or bytes changed in the pass.
  bool EndBlock(EctBasicBlock& block);
  // A node read cells that a node above it in its block changed: it is evaluated again.
  void NodeReadChangedCells(EctMemoryNode& node);
  // After a pass in which a block changed, the changed cells flow over the graph's arcs and
  // the nodes below that read them are marked.
  void AfterPass(EctEvaluator&);
  // Every node gives way to one of the other kind and what was tracked is forgotten.
  void SetPrecise(bool on, EctEvaluator& evaluator);
  // The memory state at the node (before it, or after it).
  EctMemoryInterface* FindNode(EctDataFlowNode& node, bool before);

  // The numbers of the blocks that may write the cell.
  SmallBitSet BlocksMayDefine(uint32_t cell) const;
  // Brings the merges of the cells up to date where they are not.
  void UpdateMergePlacement(const SmallBitSet& cells);
  // A block's set of written cells changed by `changed`, gaining `added`: the placement of
  // those cells, and of those its writes may reach, is stale.
  void InvalidateMerges(const SmallBitSet& changed, const SmallBitSet& added, const EctMemoryBlockSummary& summary);
  // The block whose last write (or, with `merge`, whose entry merge) gives the cell its value
  // at the entry of `block`; null (after a stop) when there is none.
  EctMemoryBlock* FindDefiningBlock(const EctBasicBlock& block, uint32_t cell, bool& merge);

  void NodeInserted(EctBlockNode& node) override;
  // A replacement takes over its instruction's memory state, and the removal of the old
  // instruction that follows changes nothing of the pass's; a writer removed outright starts
  // the changes afresh and marks the readers of what it wrote.
  void NodeReplaced(EctBlockNode& old, EctBlockNode& replacement) override;
  void NodeRemoved(EctBlockNode& node) override;
  void BlockCreated(EctBasicBlock& block) override;
  void RemovingBasicBlock(EctBasicBlock& block) override;
  void BlockSplit(EctBasicBlock& old, EctBasicBlock& created) override;
  void MergingBlocks(EctBasicBlock& first, EctBasicBlock& second) override;
  // In a precise graph an arc changes what reaches a block: the merges are placed again and
  // every node that reads memory is evaluated again.
  void AddFlowArc(EctBasicBlock& from, EctBasicBlock& to) override;
  void FlowArcRemoved(EctBasicBlock& from, EctBasicBlock& to) override;

private:
  void DeleteBlock(EctBasicBlock& block);
  // Deletes the block's memory block when it has neither nodes nor merges.
  void DropIfUnused(EctBasicBlock& block);
  void PropagateChanges();
  void FlowChanged();
  // What the block's nodes read and write, taken in again after its nodes moved.
  static void Resummarise(EctMemoryBlock* block);
  // Breadth-first up the predecessors, for a block the dominator tree does not hold.
  EctMemoryBlock* SearchPredecessors(const EctBasicBlock& block, uint32_t cell, bool& merge) const;

  EctFlowGraph& graph_;
  EctFlowGraphAnalyzer& analyzer_;
  EctDataFlowAnalyzer& owner_;
  uint32_t space_;
  uint8_t byteOrder_ = 0;
  bool precise_;
  std::unique_ptr<EctMemoryMapper> mapper_;
  // By block number.
  std::vector<EctMemoryBlock*> blocks_;
  // The cells whose merges agree with their writers, and those whose writers changed since.
  SmallBitSet placed_;
  SmallBitSet stale_;
  bool propagationPending_ = false;
  // The entry last replaced, until its removal.
  const EctBlockNode* replaced_ = nullptr;
};
