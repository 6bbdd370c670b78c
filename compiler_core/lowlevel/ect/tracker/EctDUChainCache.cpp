// The chain cache of one point of the code.
#include "compiler_core/lowlevel/ect/tracker/EctDUChainCache.h"

#include "compiler_core/lowlevel/ect/tracker/EctBasicBlock.h"
#include "compiler_core/lowlevel/ect/tracker/EctDataFlowAnalyzer.h"
#include "compiler_core/lowlevel/ect/tracker/EctDataFlowNode.h"

EctDUChainCacheConcrete::EctDUChainCacheConcrete(EctDataFlowAnalyzer& analyzer, EctDataFlowNode& node, bool after)
    : EctDUChainCache(analyzer.Chains()->ResourceCount()), EctDUChainCallback(*analyzer.Chains()), node_(node) {
  for (uint32_t r = 0; r < table_.size(); ++r) {
    EctDUChain* chain = after ? node.DefChain(r) : nullptr;
    table_[r] = chain ? chain : node.UseChain(r);
  }
}

void EctDUChainCacheConcrete::LookUp(const SmallBitSet& set) {
  if (!set.Empty()) ChainAnalyzer().FindChains(node_.Owner(), set, table_);
}

EctDUChain* EctDUChainCacheConcrete::Chain(uint32_t r) {
  if (!table_[r]) table_[r] = ChainAnalyzer().FindChain(node_.Owner(), r);
  return table_[r];
}

void EctDUChainCacheConcrete::Collect(const SmallBitSet& set, std::vector<EctDUChain*>& chains) {
  LookUp(set);
  if (chains.size() < table_.size()) chains.resize(table_.size(), nullptr);
  for (uint32_t r : set)
    if (!chains[r]) chains[r] = table_[r];
}

void EctDUChainCacheConcrete::ReferenceAdded(uint32_t r, EctDUChain& chain, EctBlockNode& node) {
  if (node.DataFlow() == &node_ && !table_[r]) table_[r] = &chain;
}

void EctDUChainCacheConcrete::ReferenceRemoved(uint32_t r, EctDUChain& chain, EctBlockNode& node) {
  if (node.DataFlow() == &node_ && table_[r] == &chain) table_[r] = nullptr;
}
