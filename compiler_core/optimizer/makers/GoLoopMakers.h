// The makers of the loop transformations. The loop maker copies a loop's code and carries
// the loop analysis's records of each copied load over to the copy; the unroll-and-jam maker
// also renames the loop's temporaries and reads the induction variable, in the copy, shifted
// by a constant.
#pragma once

#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/optimizer/makers/GoUnrollMaker.h"

#include <cstdint>
#include <memory>

// What the loop optimizer keeps about the loop being transformed, as far as copies of its
// code need it.
class GoLoopBookkeeping {
public:
  virtual ~GoLoopBookkeeping() = default;
  // Records for `copy` the induction record with its leave node and the reaching record that
  // the analysis keeps for the load `source`.
  virtual void CopyLoadRecords(const GoExprCvm* source, const GoExprCvm* copy) = 0;
};

class GoLoopMaker : public GoSimpleMaker {
public:
  static std::unique_ptr<GoLoopMaker> New(GoFunction* function, GoLoopBookkeeping* loop);

  GoExprCvm* Clone(const GoDependentLoadCvm* node) override;
  GoExprCvm* Clone(const GoIndExprConcreteCvm* node) override;
  GoExprCvm* Clone(const GoExprConcreteCvm* node) override;
  using GoSimpleMaker::Clone;

protected:
  GoLoopMaker(GoFunction* function, GoLoopBookkeeping* loop) : GoSimpleMaker(function), loop_(loop) {}

private:
  // The copy, with the source's records when it is a load.
  GoExprCvm* Recorded(const GoExprCvm* source, GoExprCvm* copy);

  GoLoopBookkeeping* loop_;
};

class GoUnrollAndJamMaker final : public GoLoopMaker {
public:
  // Copies read `inductionVariable` plus `shift`; the renamer starts from `preset`.
  static std::unique_ptr<GoUnrollAndJamMaker> New(GoFunction* function, GoLoopBookkeeping* loop,
                                                  GoVar* inductionVariable, int64_t shift,
                                                  const GoVariableMap& preset);

  GoExprCvm* Clone(const GoIndExprConcreteCvm* node) override;
  GoExprCvm* Clone(const GoVarAddrCvm* node) override;
  using GoLoopMaker::Clone;
  GoAccessDescriptor AccessDescriptor(const GoIndExprCvm* node, const GoExprCvm* copiedAddress) override;
  uint32_t MapAttributes(uint32_t attributes, const GoExprCvm* op1, const GoExprCvm* op2) override;

private:
  GoUnrollAndJamMaker(GoFunction* function, GoLoopBookkeeping* loop, GoVar* inductionVariable, int64_t shift);

  GoVariableRenamer renamer_;
  GoVar* inductionVariable_;
  int64_t shift_;
};
