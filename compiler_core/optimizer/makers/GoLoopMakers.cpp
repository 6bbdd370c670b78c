// Copies for the loop transformations: every copied load keeps the loop analysis's records of
// its source; unroll-and-jam shifts the induction variable and renames temporaries.
#include "compiler_core/optimizer/makers/GoLoopMakers.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoVarTab.h"

std::unique_ptr<GoLoopMaker> GoLoopMaker::New(GoFunction* function, GoLoopBookkeeping* loop) {
  return std::unique_ptr<GoLoopMaker>(new GoLoopMaker(function, loop));
}

GoExprCvm* GoLoopMaker::Recorded(const GoExprCvm* source, GoExprCvm* copy) {
  if (copy && copy->Kind() == go_load) loop_->CopyLoadRecords(source, copy);
  return copy;
}

GoExprCvm* GoLoopMaker::Clone(const GoDependentLoadCvm* node) {
  GoExprCvm* copy = GoMakerBase::Clone(node);
  loop_->CopyLoadRecords(node, copy);
  return copy;
}

GoExprCvm* GoLoopMaker::Clone(const GoIndExprConcreteCvm* node) { return Recorded(node, GoMakerBase::Clone(node)); }

GoExprCvm* GoLoopMaker::Clone(const GoExprConcreteCvm* node) { return Recorded(node, GoMakerBase::Clone(node)); }

std::unique_ptr<GoUnrollAndJamMaker> GoUnrollAndJamMaker::New(GoFunction* function, GoLoopBookkeeping* loop,
                                                              GoVar* inductionVariable, int64_t shift,
                                                              const GoVariableMap& preset) {
  std::unique_ptr<GoUnrollAndJamMaker> maker(new GoUnrollAndJamMaker(function, loop, inductionVariable, shift));
  for (const auto& [from, to] : preset) maker->renamer_.Record(from, to);
  maker->AllowRootCloning(true);
  return maker;
}

GoUnrollAndJamMaker::GoUnrollAndJamMaker(GoFunction* function, GoLoopBookkeeping* loop, GoVar* inductionVariable,
                                         int64_t shift)
    : GoLoopMaker(function, loop), renamer_(*this, false), inductionVariable_(inductionVariable), shift_(shift) {}

// The copy runs `shift` iterations ahead: each whole read of the induction variable becomes
// that read plus the shift.
GoExprCvm* GoUnrollAndJamMaker::Clone(const GoIndExprConcreteCvm* node) {
  GoExprCvm* copy = GoLoopMaker::Clone(node);
  GoIndExprCvm* load = copy->Kind() == go_load ? copy->AsIndExpr(go_any_kind) : nullptr;
  if (!load || !inductionVariable_ || load->Variable() != inductionVariable_) return copy;
  if (!load->IsWholeVariable()) FatalGeneralError("GoUnrollAndJamMaker::CloneIndExprConcrete - strange load");
  return MakeBinary(go_add, load, MakeConst(shift_, load->Type()));
}

GoExprCvm* GoUnrollAndJamMaker::Clone(const GoVarAddrCvm* node) {
  auto* copy = new GoVarAddrCvm(node->Type(), renamer_.Rename(node->Variable()), nullptr, node->Symbol(), 0,
                                node->Flag());
  copy->SetAnnotation(node->Annotation());
  return copy;
}

GoAccessDescriptor GoUnrollAndJamMaker::AccessDescriptor(const GoIndExprCvm* node, const GoExprCvm* copiedAddress) {
  GoAccessDescriptor access = GoLoopMaker::AccessDescriptor(node, copiedAddress);
  if (const GoVarAddrCvm* address = copiedAddress ? copiedAddress->AsVarAddr() : nullptr)
    access.variable = address->Variable();
  return access;
}

uint32_t GoUnrollAndJamMaker::MapAttributes(uint32_t attributes, const GoExprCvm* op1, const GoExprCvm*) {
  return op1 && op1->Attributes() == 0 ? 0 : attributes;
}
