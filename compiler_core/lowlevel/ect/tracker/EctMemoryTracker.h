// Memory in the tracker's data flow: one memory graph per memory space the target registers,
// the per-space memory tables of data-flow blocks and nodes, the evaluator's pass, block and
// node steps handed on to the graphs, and the memory node that stands for the state at a node.
#pragma once

#include "compiler_core/lowlevel/ect/tracker/EctFlowGraphCallback.h"

#include <cstdint>
#include <memory>
#include <vector>

class EctDataFlowAnalyzer;
class EctDataFlowNode;
class EctEvaluator;
class EctFlowGraph;
class EctFlowGraphAnalyzer;
class EctMemoryGraph;
class EctMemoryInterface;

class EctMemoryTracker final : public EctFlowGraphCallback {
public:
  EctMemoryTracker(EctFlowGraph& graph, EctFlowGraphAnalyzer& analyzer, EctDataFlowAnalyzer& owner);
  EctMemoryTracker(const EctMemoryTracker&) = delete;
  EctMemoryTracker& operator=(const EctMemoryTracker&) = delete;
  ~EctMemoryTracker() override;

  uint32_t SpaceCount() const { return spaceCount_; }
  // Null for a space the memory rules do not know.
  EctMemoryGraph* Graph(uint32_t space) const { return space < graphs_.size() ? graphs_[space].get() : nullptr; }

  void Build(bool precise);
  void EnableMemoryTracking(EctEvaluator& evaluator);
  void DisableMemoryTracking(EctEvaluator& evaluator);
  void BeginPass();
  void EndPass(EctEvaluator& evaluator);
  void BeginBlock(EctBasicBlock& block);
  void EndBlock(EctBasicBlock& block);
  void BeginNode(EctDataFlowNode& node);
  void EndNode(EctDataFlowNode& node);
  void NodeReadsMemory(EctDataFlowNode& node);
  void NodeWritesMemory(EctDataFlowNode& node);
  EctMemoryInterface* FindNode(uint32_t space, EctDataFlowNode& node, bool before);

  void NodeInserted(EctBlockNode& node) override;
  void BlockCreated(EctBasicBlock& block) override;

private:
  // The entry and exit take part only once some instruction touches memory: a function without
  // memory accesses keeps no node tables.
  void AddTheEnds();

  EctFlowGraph& graph_;
  EctFlowGraphAnalyzer& analyzer_;
  EctDataFlowAnalyzer& owner_;
  uint32_t spaceCount_;
  std::vector<std::unique_ptr<EctMemoryGraph>> graphs_;
  bool accesses_ = false;
};
