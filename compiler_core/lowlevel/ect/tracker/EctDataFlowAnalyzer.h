// The data flow of one function: every block node's data-flow node (what it reads, writes and
// must keep), every block's data-flow block, the artificial entry, exit and unreachable nodes,
// and the deeper analyses the tracker's complexity asks for: def-use chains from level 2, dead
// code from level 3, value numbers with the memory tracker from level 4.
#pragma once

#include "compiler_core/lowlevel/ect/tracker/EctFlowGraphAnalyzer.h"
#include "compiler_core/lowlevel/ect/tracker/EctFlowGraphCallback.h"
#include "compiler_core/util/SmallBitSet.h"

#include <cstdint>
#include <memory>
#include <vector>

class EctDataFlowNode;
class EctDeadCode;
class EctDUChain;
class EctDUChainAnalyzer;
class EctEvaluator;
class EctFlowGraph;
class EctInstrRules;
class EctMemoryRules;
class EctMemoryTracker;
class EctResourceRules;

class EctDataFlowAnalyzer final : public EctFlowGraphCallback, public EctFlowGraphAnalyzer::Callback {
public:
  EctDataFlowAnalyzer(EctFlowGraph& graph, EctFlowGraphAnalyzer& analyzer, EctResourceRules& resources,
                      EctMemoryRules& memory, EctInstrRules& instructions);
  EctDataFlowAnalyzer(const EctDataFlowAnalyzer&) = delete;
  EctDataFlowAnalyzer& operator=(const EctDataFlowAnalyzer&) = delete;
  ~EctDataFlowAnalyzer() override;

  // From this level on every chain is evaluated before it is read.
  static constexpr int32_t kEvaluatedLevel = 4;

  // 1 to 5.
  void SetLevel(int32_t level);
  int32_t Level() const { return level_; }
  EctDataFlowNode& MakeDataFlowNode(EctBlockNode& node);

  bool RemoveDeadCode();
  bool IsDead(const EctBlockNode& node) const;
  bool ChainDead(EctBlockNode& node, uint32_t r);
  bool ChainsDead(EctBlockNode& node, const SmallBitSet& resources);

  EctFlowGraph& Graph() const { return graph_; }
  EctFlowGraphAnalyzer& FlowAnalyzer() const { return analyzer_; }
  EctResourceRules& ResourceRules() const { return resources_; }
  EctInstrRules& InstrRules() const { return instructions_; }
  EctMemoryRules& MemoryRules() const { return memory_; }
  EctDUChainAnalyzer* Chains() const { return chains_.get(); }
  EctDeadCode* DeadCode() const { return deadCode_.get(); }
  EctEvaluator* Evaluator() const { return evaluator_.get(); }
  // From level 4 on.
  EctMemoryTracker* MemoryTracker() const { return memoryTracker_.get(); }
  EctBlockNode* EntryNode() const { return entry_; }
  EctBlockNode* ExitNode() const { return exit_; }

  void NodeInserted(EctBlockNode& node) override;
  void NodeRemoved(EctBlockNode& node) override;
  void NodeChanged(EctBlockNode& node) override;
  void BlockCreated(EctBasicBlock& block) override;
  void RemovingBasicBlock(EctBasicBlock& block) override;
  void BlockUnreachable(EctBasicBlock& block) override;

private:
  void Initialize();
  void AddUnreachableNode(EctBasicBlock& block);
  void MakeDataFlowBlock(EctBasicBlock& block);

  EctFlowGraph& graph_;
  EctFlowGraphAnalyzer& analyzer_;
  EctResourceRules& resources_;
  EctMemoryRules& memory_;
  EctInstrRules& instructions_;
  int32_t level_ = 0;
  std::unique_ptr<EctDUChainAnalyzer> chains_;
  std::unique_ptr<EctDeadCode> deadCode_;
  std::unique_ptr<EctMemoryTracker> memoryTracker_;
  std::unique_ptr<EctEvaluator> evaluator_;
  EctBlockNode* entry_ = nullptr;
  EctBlockNode* exit_ = nullptr;
  // Unreachable nodes by block number.
  std::vector<EctBlockNode*> unreachable_;
};
