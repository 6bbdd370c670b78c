// The questions peephole rules and redundant-code removal ask about one node: the contexts just
// before and just after it, who defines what it reads, who alone reads next what it writes,
// whether what it writes matters at all; and the locator of the resources holding a value.
#pragma once

#include "compiler_core/lowlevel/ect/tracker/EctContext.h"

#include <cstdint>
#include <set>

class EctBlockNode;
class EctDUChainAnalyzer;

// Nodes in code order: by position within a block, by block number across blocks.
struct EctNodeOrder {
  bool operator()(const EctBlockNode* a, const EctBlockNode* b) const;
};
using EctNodeSet = std::set<EctBlockNode*, EctNodeOrder>;

class EctValueLocatorImpl;

// Which resources of a set hold a value before a node.
class EctValueLocator {
public:
  EctValueLocator() = default;
  explicit EctValueLocator(EctValueLocatorImpl* impl);
  EctValueLocator(const EctValueLocator& other);
  EctValueLocator& operator=(const EctValueLocator& other);
  ~EctValueLocator();

  EctValueNumberRef Value() const;
  EctBlockNode* Node() const;
  const SmallBitSet& Found() const;
  // Whether the resource's value has one definition, and which node that is.
  bool IsUnique(uint32_t resource, EctBlockNode*& definer) const;
  bool AnyResourceFound() const;
  // Whether every definition of the resource's value before the node comes before `node`.
  bool IsDominatingDefiner(uint32_t resource, EctBlockNode& node) const;

private:
  EctValueLocatorImpl& Checked(const char* where) const;
  EctValueLocatorImpl* impl_ = nullptr;
};

class EctContextPair {
public:
  EctContextPair() : input_(nullptr, nullptr, true), output_(nullptr, nullptr, false) {}
  EctContextPair(EctDataFlowAnalyzer& analyzer, EctDataFlowNode& node)
      : input_(&analyzer, &node, true), output_(&analyzer, &node, false), analyzer_(&analyzer), node_(&node) {}

  EctContext& Input() { return input_; }
  EctContext& Output() { return output_; }
  EctBlockNode& Node() const;
  bool HasUniqueDefiner(uint32_t resource, EctBlockNode*& definer);
  bool HasUniqueNextUser(uint32_t resource, EctBlockNode*& user);
  bool HasUniquePrevUser(uint32_t resource, EctBlockNode*& user);
  // Whether no other use of the node's definition can run before `user`.
  bool IsFirstUse(uint32_t resource, EctBlockNode& user);
  bool IsSameDefinition(uint32_t resource, EctBlockNode& other);
  uint32_t CountReferences(EctDUChain& chain, uint32_t resource);
  bool HasSingleUse(uint32_t resource, bool throughPhis);
  void CollectAllUsers(EctNodeSet& users, uint32_t resource);
  void CollectAllDefiners(EctNodeSet& definers, uint32_t resource);
  EctValueLocator FindValue(const EctValueNumberRef& value, const SmallBitSet& resources);
  // Whether the node can go without changing anything.
  bool IsRedundant();
  bool IsUnchanged(uint32_t resource);

private:
  using UserQuery = bool (EctDUChainAnalyzer::*)(EctDUChain&, uint32_t, EctBlockNode&, EctBlockNode*&);
  void Check(const char* where) const;
  SmallBitSet Parts(uint32_t resource) const;
  // Every part's chain on the side has one user by the query, the same for all parts.
  bool UniqueUser(uint32_t resource, EctContext& side, UserQuery query, EctBlockNode*& user);

  EctContext input_;
  EctContext output_;
  EctDataFlowAnalyzer* analyzer_ = nullptr;
  EctDataFlowNode* node_ = nullptr;
};
