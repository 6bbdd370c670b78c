// Static single assignment over machine resources: a chain for every definition of every
// resource, phi nodes where definitions meet, every use linked to the chain that reaches it;
// the questions the passes ask of the chains; and the repairs that keep all of it exact while
// the passes change the code and the flow graph changes its blocks and arcs.
#pragma once

#include "compiler_core/lowlevel/ect/tracker/EctDUChain.h"
#include "compiler_core/lowlevel/ect/tracker/EctDataFlowNode.h"
#include "compiler_core/lowlevel/ect/tracker/EctFlowGraphAnalyzer.h"
#include "compiler_core/lowlevel/ect/tracker/EctFlowGraphCallback.h"
#include "compiler_core/util/SmallBitSet.h"

#include <cstdint>
#include <vector>

class EctDataFlowAnalyzer;
class EctFlowGraph;
class EctResourceRules;

// A listener of the chains: every event is empty by default.
class EctDUChainCallback {
public:
  explicit EctDUChainCallback(EctDUChainAnalyzer& analyzer);
  EctDUChainCallback(const EctDUChainCallback&) = delete;
  EctDUChainCallback& operator=(const EctDUChainCallback&) = delete;
  virtual ~EctDUChainCallback();
  virtual void ReferenceAdded(uint32_t /*r*/, EctDUChain& /*chain*/, EctBlockNode& /*node*/) {}
  virtual void ReferenceRemoved(uint32_t /*r*/, EctDUChain& /*chain*/, EctBlockNode& /*node*/) {}
  virtual void ValueChanged(EctDUChain& /*chain*/) {}
  virtual void PhiChanged(EctPhiNode& /*phi*/) {}
  virtual void ReferenceMoved(EctBlockNode& /*node*/, EctDUChain& /*from*/, EctDUChain& /*to*/) {}
  EctDUChainAnalyzer& ChainAnalyzer() const { return analyzer_; }

private:
  EctDUChainAnalyzer& analyzer_;
};

class EctDUChainAnalyzer final : public EctFlowGraphCallback, public EctFlowGraphAnalyzer::Callback {
public:
  EctDUChainAnalyzer(EctFlowGraph& graph, EctFlowGraphAnalyzer& analyzer, EctDataFlowAnalyzer& dataFlow);
  EctDUChainAnalyzer(const EctDUChainAnalyzer&) = delete;
  EctDUChainAnalyzer& operator=(const EctDUChainAnalyzer&) = delete;
  ~EctDUChainAnalyzer() override;

  void Build();
  uint32_t ResourceCount() const { return count_; }
  EctFlowGraph& Graph() const { return graph_; }
  EctFlowGraphAnalyzer& FlowAnalyzer() const { return analyzer_; }
  EctChainTablePool& TablePool() { return pool_; }
  const SmallBitSet& DefinitionBlocks(uint32_t r) const { return definitionBlocks_[r]; }

  // The chains reaching the node for each resource of the set; `table` holds one entry per
  // resource up to the set's largest (entries already set are kept).
  void FindChains(EctBlockNode& node, const SmallBitSet& set, std::vector<EctDUChain*>& table);
  EctDUChain* FindChain(EctBlockNode& node, uint32_t r);
  bool HasUniqueNextUser(EctDUChain& chain, uint32_t r, EctBlockNode& node, EctBlockNode*& user);
  bool HasUniquePrevUser(EctDUChain& chain, uint32_t r, EctBlockNode& node, EctBlockNode*& user);
  bool IsFirstUse(EctDUChain& chain, uint32_t r, EctBlockNode& node);
  // Real uses of the chain, through the phis it feeds; each user once.
  uint32_t CountReferences(EctDUChain& chain, uint32_t r);
  EctPhiNode& GetOrCreatePhi(EctBasicBlock& block, uint32_t r);
  void PlacePhis(uint32_t r, const SmallBitSet& blocks);
  SmallBitSet PhiBlocks(uint32_t r) const;
  void ComputeReachingChains(uint32_t r, bool store);
  void TransferLocalReferences(EctBlockNode& node, uint32_t r, EctDUChain& from, EctDUChain& to);
  void NotifyValueChanged(EctDUChain& chain);
  void CreateNodeChains(EctBlockNode& node);

  // The listeners, told in registration order.
  void AddListener(EctDUChainCallback* listener);
  void RemoveListener(EctDUChainCallback* listener);
  void TellAdded(uint32_t r, EctDUChain& chain, EctBlockNode& node);
  void TellRemoved(uint32_t r, EctDUChain& chain, EctBlockNode& node);
  void TellMoved(EctBlockNode& node, EctDUChain& from, EctDUChain& to);
  void TellPhiChanged(EctPhiNode& phi);

  // Flow-graph events.
  void NodeInserted(EctBlockNode& node) override;
  void InstructionInserted(EctBlockNode& node) override;
  void NodeReplaced(EctBlockNode& old, EctBlockNode& replacement) override;
  void DiscardingNode(EctBlockNode& node) override;
  void NodeRemoved(EctBlockNode& node) override;
  void BlockCreated(EctBasicBlock& block) override;
  void RemovingBasicBlock(EctBasicBlock& block) override;
  void BlockSplit(EctBasicBlock& old, EctBasicBlock& created) override;
  void MergingBlocks(EctBasicBlock& first, EctBasicBlock& second) override;
  void FlowArcAdded(EctBasicBlock& from, EctBasicBlock& to) override;
  void FlowArcRemoved(EctBasicBlock& from, EctBasicBlock& to) override;
  void BlockUnreachable(EctBasicBlock& block) override;
  // A revived region has no chains to repair from: the chains wait to be built again.
  void BlockRevived(EctBasicBlock&) override { stale_ = true; }
  bool Stale() const { return stale_; }

  // Repairs.
  void InsertDefinition(uint32_t r, EctBlockNode& node, EctDUChain* old, EctDUChain& chain,
                        const SmallBitSet& frontier);
  void ReplaceChain(uint32_t r, EctDUChain& old, EctDUChain* replacement);
  void RemoveRedundantPhis(uint32_t r);
  EctDUChain* FindPhiReplacement(uint32_t r, EctPhiNode& phi, const SmallBitSet& blocks);
  void ReplacePhi(EctBasicBlock& block, EctBlockNode& holder, EctPhiNode& phi, uint32_t r, EctDUChain* replacement);

  static EctDataFlowBlock* BlockData(const EctFlowGraph& graph, uint32_t number);
  // The phi the block's leading phi holder has for the resource.
  static EctPhiNode* PhiOf(const EctBasicBlock& block, uint32_t r);
  bool IsUnreachable(const EctBasicBlock& block) const;
  // The first node after a leading label or phi holder.
  static EctBlockNode* FirstAfterLabel(const EctBasicBlock& block);

private:
  void CreateDefinitionChains();
  void PlacePhiNodes();
  void LinkReferences();
  void UpdateDefinitionBlocks(uint32_t r, const EctBasicBlock& block, const EctDUChain* chain);
  void ReplaceReaching(uint32_t r, const EctDUChain& old, EctDUChain* replacement);
  EctDUChain* FirstPredecessorReaching(const EctBasicBlock& block, uint32_t r) const;
  SmallBitSet Frontier(const EctBasicBlock& block);
  void EnsureBlockSets();
  void RewireUses(uint32_t r, EctDUChain& old, const SmallBitSet& newPhis);
  void RecomputeOperands(EctBasicBlock& block, EctPhiNode& phi, uint32_t r);
  void DestroyChain(EctDUChain* chain);

  EctFlowGraph& graph_;
  EctFlowGraphAnalyzer& analyzer_;
  EctResourceRules& resources_;
  uint32_t count_;
  std::vector<EctDUChainCallback*> listeners_;
  EctChainTablePool pool_;
  std::vector<SmallBitSet> definitionBlocks_;
  bool stale_ = false;
};
