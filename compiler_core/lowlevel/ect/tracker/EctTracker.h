// The context tracker of one function's code graph: it owns the target's rule objects and
// the flow graph built over the code, decides through its complexity how much analysis is
// alive, and runs the passes that change the code through the flow graph's blocks.
#pragma once

#include <cstdint>
#include <memory>

class EbkGraph;
class EctBasicBlock;
class EctBlockNode;
class EctDataFlowAnalyzer;
class EctFlowGraph;
class EctFlowGraphAnalyzer;
class EctFlowRules;
class EctHandler;
class EctInstrRules;
class EctMemoryRules;
class EctResourceRules;
struct EctLoopInfo;

class EctTracker {
public:
  // The deepest analysis there is (memory contents tracked): a level asked above it stays at it.
  static constexpr int32_t kBuiltComplexity = 5;

  EctTracker(EbkGraph& graph, EctHandler& handler);
  EctTracker(const EctTracker&) = delete;
  EctTracker& operator=(const EctTracker&) = delete;
  ~EctTracker();

  // The process-wide switch of the "no_memory_tracking" option: level 5 becomes 4.
  static void SetNoMemoryTracking(bool on);
  static bool NoMemoryTracking();
  // The level `SetComplexity` (raise false) or `RaiseComplexity` (raise true) asks for from
  // `current`, before the limit of what is built.
  static int32_t RequestedComplexity(int32_t current, int32_t level, bool raise);

  void SetComplexity(int32_t level);
  void RaiseComplexity(int32_t level);
  int32_t Complexity() const { return complexity_; }

  bool RemoveUnreachableBlocks();
  // Removes every node that changes no value that matters: what it writes is dead, or (from
  // level 4) the value each resource already holds.
  bool RemoveRedundantCode();
  bool RemoveDeadCode();
  // Changes inside a bracket are evaluated once, at the end of the outermost.
  void BeginUpdate();
  void EndUpdate();

  EbkGraph& Graph() const { return graph_; }
  EctFlowGraph& FlowGraph() const { return *flowGraph_; }
  EctFlowGraphAnalyzer& Analyzer() const { return *analyzer_; }
  // Null at complexity 1.
  EctDataFlowAnalyzer* DataFlow() const { return dataFlow_.get(); }
  EctFlowRules& FlowRules() const { return *flowRules_; }
  EctInstrRules& InstrRules() const { return *instrRules_; }
  EctMemoryRules& MemoryRules() const { return *memoryRules_; }
  EctResourceRules& ResourceRules() const { return *resourceRules_; }

  const EctLoopInfo& LoopRoot();
  const EctLoopInfo* InnermostLoop(const EctBasicBlock& block);
  bool SameLoop(const EctBasicBlock& a, const EctBasicBlock& b);
  bool Dominates(const EctBasicBlock& a, const EctBasicBlock& b);
  bool Precedes(const EctBlockNode& p, const EctBlockNode& q);
  bool IsUnreachable(const EctBasicBlock& block) const;
  void RemoveNode(EctBlockNode& node);
  // A block with two successors that falls through, heading a triangle (q null) or a
  // diamond; p is the fall-through arm.
  bool FindConditionalShape(const EctBasicBlock& block, EctBasicBlock*& p, EctBasicBlock*& q) const;

private:
  EbkGraph& graph_;
  EctHandler& handler_;
  std::unique_ptr<EctFlowRules> flowRules_;
  std::unique_ptr<EctInstrRules> instrRules_;
  std::unique_ptr<EctMemoryRules> memoryRules_;
  std::unique_ptr<EctResourceRules> resourceRules_;
  int32_t complexity_ = 0;
  std::unique_ptr<EctFlowGraph> flowGraph_;
  EctFlowGraphAnalyzer* analyzer_ = nullptr;
  std::unique_ptr<EctDataFlowAnalyzer> dataFlow_;

  // Chains that a revived region left without repair are made again from the code.
  void RenewStaleChains();
  void MakeDataFlow();
};
