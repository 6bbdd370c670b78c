// The decided changes of control flow that jump threading collects during its walk and applies
// together afterwards: a conditional jump whose condition becomes a constant, and a jump sent
// to the side a later test takes on its path, through a new block with copies of the harmless
// statements passed over when there are any.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class GoBasicBlock;
class GoExprCvm;
class GoFunction;
class GoJumpCvm;
class GoRootCvm;
class GoValueNumberImpl;

class GoValueNumberJumpTransformer {
public:
  // (source block, new target block), or (null, null) when no jump changed its target.
  using OutPair = std::pair<GoBasicBlock*, GoBasicBlock*>;

  virtual ~GoValueNumberJumpTransformer() = default;
  virtual void Apply(OutPair& out, int32_t outcome, bool& changed, GoFunction& function) = 0;
  // The outcome a redirector may use (-1 for either); evaluators take both.
  virtual int32_t ExpectedOutcome() const { return -1; }
};

class GoValueNumberJumpEvaluator final : public GoValueNumberJumpTransformer {
public:
  GoValueNumberJumpEvaluator(GoExprCvm* condition, GoValueNumberImpl& pass) : condition_(condition), pass_(pass) {}
  // The condition becomes the constant of the outcome; the old one goes with the run.
  void Apply(OutPair& out, int32_t outcome, bool& changed, GoFunction& function) override;

private:
  GoExprCvm* condition_;
  GoValueNumberImpl& pass_;
};

class GoValueNumberJumpRedirector final : public GoValueNumberJumpTransformer {
public:
  GoValueNumberJumpRedirector(GoJumpCvm* jump, GoRootCvm* onTrue, GoRootCvm* onFalse,
                              std::vector<GoRootCvm*> copies, int32_t expected);
  // Deletes the copies not placed.
  ~GoValueNumberJumpRedirector() override;
  GoValueNumberJumpRedirector(const GoValueNumberJumpRedirector&) = delete;
  GoValueNumberJumpRedirector& operator=(const GoValueNumberJumpRedirector&) = delete;

  void Apply(OutPair& out, int32_t outcome, bool& changed, GoFunction& function) override;
  int32_t ExpectedOutcome() const override { return expected_; }

private:
  GoJumpCvm* jump_;
  GoRootCvm* onTrue_;
  GoRootCvm* onFalse_;
  std::vector<GoRootCvm*> copies_;
  int32_t expected_;
};
