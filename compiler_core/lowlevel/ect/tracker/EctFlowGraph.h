// The basic-block graph of one function's code graph: blocks in code order, arcs between
// them as sets of block numbers, the map from a leading label to its block, the exit block
// that every return flows to, and the forward and backward orders. It is kept exact while
// the passes change the code, and tells its listeners of every change.
#pragma once

#include "compiler_core/lowlevel/ect/tracker/EctBasicBlock.h"
#include "compiler_core/lowlevel/ect/tracker/EctMembers.h"
#include "compiler_core/util/SmallBitSet.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class EbkGraph;
class EbkLabel;
class EbkNode;
class EctFlowGraphAnalyzer;
class EctFlowGraphCallback;
class EctFlowRules;

class EctFlowGraph {
public:
  // One flow graph per code graph at a time.
  EctFlowGraph(EbkGraph& graph, EctFlowRules& rules);
  EctFlowGraph(const EctFlowGraph&) = delete;
  EctFlowGraph& operator=(const EctFlowGraph&) = delete;
  // Takes the hooks out of the code graph.
  ~EctFlowGraph();

  // Building.
  EbkNode* NewHook(EbkNode* node, bool before);
  void RemoveHook(EbkNode* node);
  bool IsHook(const EbkNode* node) const { return hooks_.count(node) != 0; }
  EctBasicBlock* NewBlock(EbkLabel* label, EbkNode* firstHook, EbkNode* lastHook);
  void AddArcRaw(EctBasicBlock& from, EctBasicBlock& to);
  void RemoveArcRaw(EctBasicBlock& from, EctBasicBlock& to);
  void Finish(EctBasicBlock* entry, EctBasicBlock* exit, bool separateExit);
  EctFlowGraphAnalyzer& CreateAnalyzer();
  EctFlowGraphAnalyzer* Analyzer() const { return analyzer_.get(); }

  // Listeners, told in registration order (some events in reverse).
  void AddCallback(EctFlowGraphCallback* listener);
  void RemoveCallback(EctFlowGraphCallback* listener);

  // The node-change protocol the blocks use.
  void DiscardingNode(EctBlockNode& node);
  void NodeRemoved(EctBlockNode& node);
  void ChangesDone();
  void NodeInserted(EctBlockNode& node);
  void MapLabel(EctBlockNode& node);
  void InstructionInserted(EctBlockNode& node);
  void NodeReplaced(EctBlockNode& old, EctBlockNode& replacement);
  void NodeChanged(EctBlockNode& node);
  // Moves the place of a new code-graph node of `kind` (a label or an instruction) to where it
  // may stand, splitting a block or making one when needed.
  void AdjustInsertionPoint(EctBasicBlock*& block, EctBlockNode*& position, EbkNode& code, uint8_t kind);
  // Checks the insertion and gives the block the arcs of a flow-of-control instruction; the new
  // node's flow-of-control flag.
  bool NewBlockNode(EctBasicBlock& block, EctBlockNode* position, EbkNode& code, uint8_t kind);
  // A new empty block before `before` (null: at the end), joined into the flow.
  EctBasicBlock& InsertBlock(EbkLabel* label, EctBasicBlock* before);
  // Checks an instruction taking the place of `old` and brings the arcs up to date; the new
  // node's flow-of-control flag.
  bool ReplacingInstruction(EctBasicBlock& block, EctBlockNode& old, EbkCodeNode& code);

  // Changes of blocks and arcs.
  void RemoveBlock(EctBasicBlock& block);
  EctBasicBlock& SplitBlock(EctBasicBlock& block, EctBlockNode& node);
  void MergeBlocks(EctBasicBlock& first, EctBasicBlock& second);
  void JumpInversion(EctBasicBlock& block1, EctBasicBlock& block2, EctBasicBlock& target1, EctBasicBlock& target2);
  // Empties an unreachable block and removes it unless it is an exit block; whether it stays.
  bool DeleteBlock(EctBasicBlock& block);
  void UpdateFlow(EctBasicBlock& block, const SmallBitSet& add, const SmallBitSet& remove);

  // Queries.
  EbkGraph& CodeGraph() const { return graph_; }
  EctFlowRules& Rules() const { return rules_; }
  EctBasicBlock* Block(uint32_t number) const { return number < blocks_.size() ? blocks_[number].get() : nullptr; }
  uint32_t BlockSlots() const { return static_cast<uint32_t>(blocks_.size()); }
  const SmallBitSet& Successors(const EctBasicBlock& block) const { return flows_[block.Number()].successors; }
  const SmallBitSet& Predecessors(const EctBasicBlock& block) const { return flows_[block.Number()].predecessors; }
  EctBasicBlock* Entry() const { return entry_; }
  EctBasicBlock* Exit() const { return exit_; }
  bool HasSeparateExit() const { return separateExit_; }
  EctBasicBlock* FirstInLayout() const { return layoutFirst_; }
  // Made again on the first question after a change of arcs or blocks.
  const std::vector<EctBasicBlock*>& ForwardOrder() const;
  const std::vector<EctBasicBlock*>& BackwardOrder() const;
  bool FallsThrough(const EctBasicBlock& block) const;
  bool MayReturn(const EctBasicBlock& block) const;
  uint32_t FlowCount(const EctBasicBlock& block) const;
  EctBasicBlock* LabelBlock(const EbkLabel* label) const;
  EctBasicBlock* FlowTarget(const EctBasicBlock& block, uint32_t index) const;
  // The successors the block's last node gives it.
  SmallBitSet CalculateFlow(const EctBlockNode& node) const;
  // The same for an instruction standing last in the block.
  SmallBitSet CalculateFlowOf(const EbkNode& code, const EctBasicBlock& block) const;
  // Gives a block that became reachable again the arcs its last node gives it.
  void RestoreArcs(EctBasicBlock& block);

private:
  struct Flow {
    SmallBitSet successors;
    SmallBitSet predecessors;
  };
  void AddArc(EctBasicBlock& from, EctBasicBlock& to);
  void RemoveArc(EctBasicBlock& from, EctBasicBlock& to);
  void MakeSeparateExit();
  void LinkAfter(EctBasicBlock& block, EctBasicBlock* after);
  void UnlinkLayout(EctBasicBlock& block);
  void BuildOrders() const;
  void RemoveCodeBetweenHooks(EctBasicBlock& block);
  template <class Call>
  void Tell(bool reverse, Call call) {
    // A copy: a listener may unregister while it is told.
    const std::vector<EctFlowGraphCallback*> listeners = listeners_;
    if (reverse)
      for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) call(**it);
    else
      for (EctFlowGraphCallback* listener : listeners) call(*listener);
  }

  EbkGraph& graph_;
  EctFlowRules& rules_;
  std::unique_ptr<EctFlowGraphAnalyzer> analyzer_;
  EctBasicBlock* entry_ = nullptr;
  EctBasicBlock* exit_ = nullptr;
  bool separateExit_ = false;
  bool suppress_ = false;
  std::vector<std::unique_ptr<EctBasicBlock>> blocks_;
  std::vector<Flow> flows_;
  EctBasicBlock* layoutFirst_ = nullptr;
  EctBasicBlock* layoutLast_ = nullptr;
  // Looked up, never walked: the order of decisions comes from block numbers.
  std::unordered_map<const EbkLabel*, EctBasicBlock*> labels_;
  std::unordered_set<const EbkNode*> hooks_;
  std::vector<EctFlowGraphCallback*> listeners_;
  mutable std::vector<EctBasicBlock*> forward_;
  mutable std::vector<EctBasicBlock*> backward_;
  mutable bool ordersValid_ = false;
};
