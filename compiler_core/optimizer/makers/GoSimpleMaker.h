// The maker the passes use to build a node from parts of others. It copies no labels,
// switches or sync nodes, and copies expression statements only when root cloning is on.
// The exchange maker copies code with one variable replaced by another.
#pragma once

#include "compiler_core/optimizer/ir/GoMaker.h"

#include <memory>

class GoSimpleMaker : public GoMakerBase {
public:
  static std::unique_ptr<GoSimpleMaker> New(GoFunction* function);

  // Answers the previous setting.
  bool AllowRootCloning(bool flag) override;

  GoRootCvm* Clone(const GoLabelCvm* node) override;
  GoRootCvm* Clone(const GoSwitchCvm* node) override;
  GoRootCvm* Clone(const GoSyncConcreteCvm* node) override;
  GoRootCvm* Clone(const GoSyncInlineCallCvm* node) override;
  GoRootCvm* Clone(const GoRootExprConcreteCvm* node) override;

protected:
  explicit GoSimpleMaker(GoFunction* function) : GoMakerBase(function) {}

private:
  bool rootCloning_ = false;
};

// Copies addresses of `from` as addresses of `to`; the second operands of the copied nodes
// are not copied but moved out of the source into the copy.
class GoExchangeMaker final : public GoSimpleMaker {
public:
  static std::unique_ptr<GoExchangeMaker> New(GoFunction* function, GoVar* from, GoVar* to);

  GoExprCvm* Clone(const GoVarAddrCvm* node) override;
  GoAccessDescriptor AccessDescriptor(const GoIndExprCvm* node, const GoExprCvm* copiedAddress) override;
  GoExprCvm* CloneOp2(const GoExprCvm* node) override;
  using GoSimpleMaker::Clone;

private:
  GoExchangeMaker(GoFunction* function, GoVar* from, GoVar* to) : GoSimpleMaker(function), from_(from), to_(to) {}

  GoVar* from_;
  GoVar* to_;
};
