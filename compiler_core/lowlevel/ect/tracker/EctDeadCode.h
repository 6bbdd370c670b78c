// Dead code over the def-use chains: a chain is dead while no live node uses it, a node is
// removable when every chain it defines is dead and it has no effect of its own. The marks
// are made once and then follow the chains' reference events; removal runs when asked.
#pragma once

#include "compiler_core/lowlevel/ect/tracker/EctDUChainAnalyzer.h"

#include <cstdint>
#include <vector>

class EctDataFlowAnalyzer;

class EctDeadCode final : public EctFlowGraphCallback, public EctDUChainCallback {
public:
  explicit EctDeadCode(EctDataFlowAnalyzer& dataFlow);
  ~EctDeadCode() override;

  void Analyze();
  bool IsDead(const EctBlockNode& node) const;
  // Whether the resource's value, carried by the chain, is dead just after the node.
  bool ChainDead(EctBlockNode& node, EctDUChain& chain, uint32_t r);
  void NodeBecameLive(EctBlockNode& node);
  void Recheck(EctBlockNode& node);
  bool RemoveDeadCode();

  void ReferenceAdded(uint32_t r, EctDUChain& chain, EctBlockNode& node) override;
  void ReferenceRemoved(uint32_t r, EctDUChain& chain, EctBlockNode& node) override;
  // A new node is removable until a live node reads what it defines.
  void NodeInserted(EctBlockNode& node) override;

private:
  bool IsRoot(const EctBlockNode& node) const;
  bool InUnreachableBlock(const EctDUChain& chain) const;
  void Propagate(std::vector<EctBlockNode*> work);

  EctDataFlowAnalyzer& dataFlow_;
  EctDUChainAnalyzer& chains_;
};
