// The chains that reach a point before or after one node for every resource, also those the
// node does not read or write: filled from the node's own chains, asked of the chain analyzer
// for the rest on demand, and kept right as references come and go at the node.
#pragma once

#include "compiler_core/lowlevel/ect/EctPool.h"
#include "compiler_core/lowlevel/ect/tracker/EctDUChainAnalyzer.h"
#include "compiler_core/util/GeRcObjectShare.h"
#include "compiler_core/util/SmallBitSet.h"

#include <cstdint>
#include <vector>

class EctDataFlowAnalyzer;
class EctDataFlowNode;

class EctDUChainCache : public GeRcObjectShare {
public:
  explicit EctDUChainCache(uint32_t count) : table_(count, nullptr) {}
  ~EctDUChainCache() override = default;
  // Finds the chains of the set in one call.
  virtual void LookUp(const SmallBitSet& set) = 0;
  virtual EctDUChain* Chain(uint32_t r) = 0;
  // Looks the set up and gives every member whose entry in `chains` is empty its chain;
  // `chains` grows to one entry per resource.
  virtual void Collect(const SmallBitSet& set, std::vector<EctDUChain*>& chains) = 0;

protected:
  std::vector<EctDUChain*> table_;
};

class EctDUChainCacheConcrete final : public EctDUChainCache,
                                      public EctDUChainCallback,
                                      public EctPooledObject<EctDUChainCacheConcrete, 127> {
public:
  // After the node its own definitions count; before it only what it reads.
  EctDUChainCacheConcrete(EctDataFlowAnalyzer& analyzer, EctDataFlowNode& node, bool after);
  ~EctDUChainCacheConcrete() override = default;

  void LookUp(const SmallBitSet& set) override;
  EctDUChain* Chain(uint32_t r) override;
  void Collect(const SmallBitSet& set, std::vector<EctDUChain*>& chains) override;
  // The entry as it stands, without asking.
  EctDUChain* Entry(uint32_t r) const { return table_[r]; }

  void ReferenceAdded(uint32_t r, EctDUChain& chain, EctBlockNode& node) override;
  void ReferenceRemoved(uint32_t r, EctDUChain& chain, EctBlockNode& node) override;

private:
  EctDataFlowNode& node_;
};
