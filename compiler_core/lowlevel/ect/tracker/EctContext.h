// The views through which instruction semantics and peephole rules read and write the values
// of resources at one node: an input context (the values before the node), an output context
// (the values it leaves), and `EctContext`, which reads any resource before or after the node,
// also those the node does not touch. Values live in the def-use chains, never in a context;
// a virtual resource reads as its parts shifted into place, with unknown bits at its gaps.
#pragma once

#include "compiler_core/lowlevel/ect/EctMemoryInterface.h"
#include "compiler_core/lowlevel/ect/EctValueNumber.h"
#include "compiler_core/util/SmallBitSet.h"

#include <cstdint>
#include <functional>

class EctDataFlowAnalyzer;
class EctDataFlowNode;
class EctDUChain;
class EctDUChainCacheConcrete;
class EctResourceRules;
class EctVirtualResource;

// The value of a virtual resource from the values of its parts (`read`), each shifted into
// place, with unknown bits at its gaps.
EctValueNumberRef EctAssembleParts(const EctVirtualResource& definition,
                                   const std::function<EctValueNumberRef(uint32_t part)>& read);

class EctContextBase {
public:
  EctContextBase() = default;
  EctContextBase(EctDataFlowAnalyzer* analyzer, EctDataFlowNode* node) : analyzer_(analyzer), node_(node) {}
  virtual ~EctContextBase() = default;

  // Any resource; a virtual one is made of its parts.
  virtual EctValueNumberRef GetValue(uint32_t resource);
  // Without a node nothing happens.
  virtual void SetValue(uint32_t resource, const EctValueNumberRef& value);
  EctValueNumberRef ReadResource(uint32_t resource) { return GetValue(resource); }

  EctDataFlowAnalyzer* Analyzer() const { return analyzer_; }
  EctDataFlowNode* Node() const { return node_; }

protected:
  // One concrete resource: what subclasses refine.
  virtual EctValueNumberRef GetConcrete(uint32_t resource);
  virtual void SetConcrete(uint32_t resource, const EctValueNumberRef& value);
  // The parts of a virtual resource, each read through GetValue, shifted into place.
  EctValueNumberRef Assemble(uint32_t resource);
  // A chain read before it has a value: below level 4 it takes an unknown of the width.
  EctValueNumberRef ValueOf(EctDUChain& chain, uint32_t resource, const char* where) const;
  EctResourceRules& Rules() const;
  // The resource's value cut to its width.
  EctValueNumberRef Fit(uint32_t resource, const EctValueNumberRef& value) const;

  EctDataFlowAnalyzer* analyzer_ = nullptr;
  EctDataFlowNode* node_ = nullptr;
};

class EctInputContext : public EctContextBase {
public:
  using EctContextBase::EctContextBase;
  virtual EctMemoryInterface* Memory(uint32_t space);
};

class EctOutputContext : public EctContextBase {
public:
  using EctContextBase::EctContextBase;
  // Virtual, so that models of the semantics can stand for a node's memory.
  virtual EctMemoryInterface* Memory(uint32_t space);

protected:
  // What the node has written so far, possibly nothing.
  EctValueNumberRef GetConcrete(uint32_t resource) override;
};

class EctContext : public EctInputContext {
public:
  EctContext() = default;
  // The point before the node, or after it.
  EctContext(EctDataFlowAnalyzer* analyzer, EctDataFlowNode* node, bool before)
      : EctInputContext(analyzer, node), before_(before) {}
  EctContext(const EctContext& other);
  EctContext& operator=(const EctContext& other);
  ~EctContext() override;

  EctValueNumberRef GetValue(uint32_t resource) override;
  EctMemoryInterface* Memory(uint32_t space) override;

  bool Before() const { return before_; }
  EctDUChain* Chain(uint32_t resource);
  // Looks up at once the resources of the set the node holds no chain for.
  void PrepareResources(const SmallBitSet& set);
  EctDUChainCacheConcrete& Cache();
  // Whether the resource's value is not needed after the node; false without a node.
  bool IsDead(uint32_t resource);
  bool AreAllDead(const SmallBitSet& resources);
  bool IsNodeRemovable() const;
  // Drops the dead members; whether any is left.
  bool KeepLive(SmallBitSet& resources);

private:
  bool before_ = true;
  EctDUChainCacheConcrete* cache_ = nullptr;
};

// Leaves a value in every resource a node may change, for semantics (library calls) that do
// not know every result.
class EctOutputFiller {
public:
  EctOutputFiller(EctOutputContext& output, EctResourceRules& rules) : output_(output), rules_(rules) {}
  // The value after the node; what has none gets an unknown.
  EctValueNumberRef Value(uint32_t resource);
  EctValueNumberRef SetUnknown(uint32_t resource);
  void SetAllUnknown();

private:
  EctOutputContext& output_;
  EctResourceRules& rules_;
};
