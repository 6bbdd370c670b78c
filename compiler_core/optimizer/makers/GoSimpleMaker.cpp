#include "compiler_core/optimizer/makers/GoSimpleMaker.h"

#include "compiler_core/optimizer/ir/GoFailures.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoVarTab.h"

#include <utility>

std::unique_ptr<GoSimpleMaker> GoSimpleMaker::New(GoFunction* function) {
  return std::unique_ptr<GoSimpleMaker>(new GoSimpleMaker(function));
}

bool GoSimpleMaker::AllowRootCloning(bool flag) { return std::exchange(rootCloning_, flag); }

GoRootCvm* GoSimpleMaker::Clone(const GoLabelCvm*) {
  GoInternalError("GoSimpleMaker::CloneLabel(GoLabel *)", "Can't clone");
}

GoRootCvm* GoSimpleMaker::Clone(const GoSwitchCvm*) {
  GoInternalError("GoSimpleMaker::CloneSwitch(GoSwitchCvm *)", "Can't clone");
}

GoRootCvm* GoSimpleMaker::Clone(const GoSyncConcreteCvm*) {
  GoInternalError("GoSimpleMaker::CloneSyncConcrete(GoSyncConcreteCvm *)", "Can't clone");
}

GoRootCvm* GoSimpleMaker::Clone(const GoSyncInlineCallCvm*) {
  GoInternalError("GoSimpleMaker::CloneSyncInlineCall(GoSyncInlineCallCvm *)", "Can't clone");
}

GoRootCvm* GoSimpleMaker::Clone(const GoRootExprConcreteCvm* node) {
  if (!rootCloning_) GoInternalError("GoSimpleMaker::CloneRootExprConcrete(GoRootExprConcreteCvm *)", "Can't clone");
  return GoMakerBase::Clone(node);
}

std::unique_ptr<GoExchangeMaker> GoExchangeMaker::New(GoFunction* function, GoVar* from, GoVar* to) {
  return std::unique_ptr<GoExchangeMaker>(new GoExchangeMaker(function, from, to));
}

GoExprCvm* GoExchangeMaker::Clone(const GoVarAddrCvm* node) {
  if (node->Variable() != from_) return GoMakerBase::Clone(node);
  auto* copy = new GoVarAddrCvm(node->Type(), to_, node->ParentVar(), to_->Symbol(), node->Offset(), node->Flag());
  copy->SetAttributes(node->Attributes());
  copy->SetAnnotation(node->Annotation());
  if (node->Mark()) copy->SetMark();
  return copy;
}

GoAccessDescriptor GoExchangeMaker::AccessDescriptor(const GoIndExprCvm* node, const GoExprCvm* copiedAddress) {
  GoAccessDescriptor access = GoMakerBase::AccessDescriptor(node, copiedAddress);
  if (access.variable == from_) access.variable = to_;
  return access;
}

GoExprCvm* GoExchangeMaker::CloneOp2(const GoExprCvm* node) {
  GoExprCvm* op2 = const_cast<GoExprCvm*>(node)->Op2();
  return op2 ? op2->Detach() : nullptr;
}
