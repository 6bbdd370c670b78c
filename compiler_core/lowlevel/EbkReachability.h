// Which sync points of each outline were passed last on the paths into every node of a
// graph: the per-outline states, the forward solver over the graph's runs and the two
// analyzers built from it (every outline sync node, or statements only).
#pragma once

#include "compiler_core/lowlevel/EbkOutline.h"

#include <map>
#include <memory>
#include <set>
#include <vector>

class EbkGraph;
class EbkNode;
class EbkSyncWithOutlineNode;

// Whether the code after the node loses every outline: the node ends the flow for good.
bool EndsOutlineTracking(const EbkNode& node);

struct EbkNodeCreationOrder {
  bool operator()(const EbkNode* a, const EbkNode* b) const;
};

// The sync nodes of one outline passed last, in the order first added.
class EbkSyncReachabilityOutlineState {
public:
  virtual ~EbkSyncReachabilityOutlineState() = default;
  virtual bool IsRelevant(const EbkSyncWithOutlineNode&) const { return true; }

  void Add(EbkSyncWithOutlineNode* node);
  void Clear();
  void Join(const EbkSyncReachabilityOutlineState& other);
  void Transfer(EbkOutline* outline, EbkSyncWithOutlineNode& node);
  bool Contains(const EbkSyncWithOutlineNode* node) const;
  bool operator==(const EbkSyncReachabilityOutlineState& other) const { return members_ == other.members_; }
  const std::vector<EbkSyncWithOutlineNode*>& Nodes() const { return nodes_; }

private:
  std::vector<EbkSyncWithOutlineNode*> nodes_;
  std::set<const EbkSyncWithOutlineNode*, EbkNodeCreationOrder> members_;
};

class EbkStatementsReachabilityOutlineState final : public EbkSyncReachabilityOutlineState {
public:
  bool IsRelevant(const EbkSyncWithOutlineNode& node) const override;
};

// Outline -> its state; an empty map: no outline is live.
template <class S>
class EbkPerOutlineDataflowState {
public:
  virtual ~EbkPerOutlineDataflowState() = default;
  std::map<EbkOutline*, S, EbkOutlineOrder> outlines;
};

template <class State>
class EbkDataflowForward {
public:
  explicit EbkDataflowForward(EbkGraph& graph) : graph_(graph) {}
  virtual ~EbkDataflowForward() = default;

  virtual std::unique_ptr<State> Copy(const State& state) const = 0;
  virtual void Join(State& into, const State& from) const = 0;
  virtual void Transfer(State& state, EbkNode& node) const = 0;
  virtual bool Equal(const State& a, const State& b) const = 0;
  virtual std::unique_ptr<State> InitialState(const EbkNode& node) const = 0;

  // Fills the in- and out-states of every run the flow reaches; changes no node.
  void Solve();
  // Null for a node that starts no recorded run.
  const State* InState(const EbkNode* node) const;
  const State* OutState(const EbkNode* node) const;
  EbkGraph& Graph() const { return graph_; }
  // How many passes the last solve made.
  int Passes() const { return passes_; }

private:
  void JoinOut(State& state, const EbkNode* key) const;
  void GatherInto(State& state, EbkNode& node) const;

  EbkGraph& graph_;
  std::map<const EbkNode*, std::unique_ptr<State>, EbkNodeCreationOrder> in_;
  std::map<const EbkNode*, std::unique_ptr<State>, EbkNodeCreationOrder> out_;
  int passes_ = 0;
};

template <class S>
class EbkPerOutlineAnalyzer final : public EbkDataflowForward<EbkPerOutlineDataflowState<S>> {
public:
  using State = EbkPerOutlineDataflowState<S>;
  using OutlineState = S;
  using EbkDataflowForward<State>::EbkDataflowForward;

  std::unique_ptr<State> Copy(const State& state) const override;
  void Join(State& into, const State& from) const override;
  void Transfer(State& state, EbkNode& node) const override;
  bool Equal(const State& a, const State& b) const override;
  std::unique_ptr<State> InitialState(const EbkNode& node) const override;
};

using EbkSyncReachabilityAnalyzer = EbkPerOutlineAnalyzer<EbkSyncReachabilityOutlineState>;
using EbkStatementsReachabilityAnalyzer = EbkPerOutlineAnalyzer<EbkStatementsReachabilityOutlineState>;
