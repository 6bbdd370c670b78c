// What the canonicalisation of one statement produces beside the rewritten tree: the
// statements to be inserted before it, the accesses made since the last sequence point, the
// nesting depth of the compound expansions and the nodes cut out of the IR, which die with
// the state.
#pragma once

#include <cstdint>
#include <vector>

class GoCvm;
class GoExprCvm;
class GoFunction;
class GoIndExprCvm;
class GoRootCvm;
class GoSimpleMaker;
class GoTargetControlAdvanced;
class GoTargetSettingsImpl;

class GoCanonicalState {
public:
  // `settings` is null for the single-item entry points.
  GoCanonicalState(GoFunction& function, GoTargetSettingsImpl* settings);
  GoCanonicalState(const GoCanonicalState&) = delete;
  GoCanonicalState& operator=(const GoCanonicalState&) = delete;
  // Destroys every disposed node.
  ~GoCanonicalState();

  GoFunction& Function() const { return function_; }
  GoTargetSettingsImpl* Settings() const { return settings_; }
  GoSimpleMaker& Maker() const { return maker_; }
  GoTargetControlAdvanced& Target() const { return *target_; }

  // Queues a statement, or an expression that becomes one, before the current statement.
  void PrecedeCurrent(GoCvm* node);
  // The head of the queued chain (null when empty), which the caller then owns.
  GoRootCvm* Pending() const { return pending_; }
  GoRootCvm* TakePending();

  void RecordWrite(GoIndExprCvm* access);
  void RecordRead(GoIndExprCvm* load);
  // Closes the current sequence: accesses that may overlap through a character write share a
  // new access group.
  void EndSequence();

  // Moves "t = *p; *p = t + k" behind the one use of t, which then reads *p.
  void ForwardUpdates(GoRootCvm* current);
  // Removes or simplifies a statement the rewrite left trivial.
  void Tidy(GoRootCvm* root);

  // A detached expression or an unlinked root to be destroyed with the state.
  void Dispose(GoExprCvm* node);
  void Dispose(GoRootCvm* root);

  void RaiseDepth() { ++depth_; }
  void LowerDepth() { --depth_; }

private:
  bool IsUnshared(const GoIndExprCvm* access) const;

  GoFunction& function_;
  GoTargetSettingsImpl* settings_;
  GoSimpleMaker& maker_;
  GoTargetControlAdvanced* target_;
  GoRootCvm* pending_ = nullptr;
  std::vector<GoIndExprCvm*> writes_;
  std::vector<GoIndExprCvm*> reads_;
  int32_t depth_ = 0;
  std::vector<GoExprCvm*> disposedExpressions_;
  std::vector<GoRootCvm*> disposedRoots_;
};

// Raises the state's depth for the length of a compound expansion.
class GoCanonicalDepth {
public:
  explicit GoCanonicalDepth(GoCanonicalState& state) : state_(state) { state_.RaiseDepth(); }
  ~GoCanonicalDepth() { state_.LowerDepth(); }
  GoCanonicalDepth(const GoCanonicalDepth&) = delete;
  GoCanonicalDepth& operator=(const GoCanonicalDepth&) = delete;

private:
  GoCanonicalState& state_;
};
