#include "compiler_core/optimizer/makers/GoUnrollMaker.h"

#include "compiler_core/parser/tqf_specific/debug/DiInlineMapper.h"
#include "compiler_core/optimizer/ir/GoAddressWalk.h"
#include "compiler_core/optimizer/ir/GoFailures.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoVarTab.h"

namespace {

const GoVariableMap& NoVariables() {
  static const GoVariableMap none;
  return none;
}

}  // namespace

GoVar* GoVariableRenamer::Rename(GoVar* variable) {
  if (auto copy = copies_.find(variable); copy != copies_.end()) return copy->second;
  if (!variable->IsTemporary() && !renameAll_) return variable;
  GoVarAddrCvm* address = maker_.MakeTemporaryAddress(variable->Type(), 0, 0);
  GoVar* temporary = address->Variable();
  delete address;
  copies_[variable] = temporary;
  return temporary;
}

GoVar* GoVariableRenamer::Copied(const GoVar* variable) const {
  auto copy = copies_.find(variable);
  return copy == copies_.end() ? nullptr : copy->second;
}

std::unique_ptr<GoUnrollMaker> GoUnrollMaker::New(GoFunction* function, GoBasicBlock* targetBlock,
                                                  const std::vector<uint32_t>& instanceTable) {
  return std::unique_ptr<GoUnrollMaker>(new GoUnrollMaker(function, targetBlock, instanceTable, nullptr, false));
}

GoUnrollMaker::GoUnrollMaker(GoFunction* function, GoBasicBlock* targetBlock,
                             const std::vector<uint32_t>& instanceTable, const GoVariableMap* variableMap,
                             bool renameAll)
    : GoMakerBase(function), targetBlock_(targetBlock), instanceTable_(instanceTable),
      variableMap_(variableMap ? variableMap : &NoVariables()), renamer_(*this, renameAll) {}

GoUnrollMaker::~GoUnrollMaker() {
  if (ownMapper_) SetMapper(nullptr);
}

GoVarAddrCvm* GoUnrollMaker::MakeTemporaryAddress(PaType* type, uint32_t word1, uint32_t word2) {
  GoVarAddrCvm* address = GoMakerBase::MakeTemporaryAddress(type, word1, word2);
  renamer_.Record(address->Variable(), address->Variable());
  return address;
}

GoExprCvm* GoUnrollMaker::Clone(const GoDependentStoreCvm*) {
  GoInternalError("GoUnrollMaker::CloneDependentStore(GoDependentStoreCvm *)", "Can't clone");
}

GoExprCvm* GoUnrollMaker::Clone(const GoVarAddrCvm* node) {
  GoVar* source = node->Variable();
  GoVar* copy = nullptr;
  if (auto mapped = variableMap_->find(source); mapped != variableMap_->end()) {
    copy = mapped->second;
  } else if (source->Symbol()) {
    copy = function_->VarTab().CreateVariableFor(*source, CopiedSubKey(*node));
    MapVariable(copy, source);
  } else {
    copy = renamer_.Rename(source);
  }
  auto* address = new GoVarAddrCvm(node->Type(), copy, nullptr, node->Symbol(), 0, node->Flag());
  address->SetAnnotation(node->Annotation());
  return address;
}

GoVar* GoUnrollMaker::MappedVariable(const GoVar* source) const {
  if (auto mapped = variableMap_->find(source); mapped != variableMap_->end()) return mapped->second;
  if (source->Symbol()) return function_->VarTab().Find(source->Symbol(), source->SubKey());
  return renamer_.Copied(source);
}

void GoUnrollMaker::MapVariable(GoVar* copy, const GoVar* source) {
  GoVar::Common* copied = copy->CommonPart();
  if (!copied->LinkedNode()) copied->SetLinkedNode(source->CommonPart()->LinkedNode());
}

GoRootCvm* GoUnrollMaker::AfterClone(const GoRootCvm*, GoRootCvm* copy) {
  if (copy) copy->SetBlock(targetBlock_);
  return copy;
}

GoAccessDescriptor GoUnrollMaker::AccessDescriptor(const GoIndExprCvm* node, const GoExprCvm* copiedAddress) {
  if (!node->Variable()) return {nullptr, false, 0};
  bool valid = true;
  int32_t offset = 0;
  GoVar* variable = GoAddressedVariableAndOffset(copiedAddress, &valid, &offset);
  return {variable, valid, offset};
}

// An automatic variable's address (the flagged one) belongs to one inlined instance: the copy
// names the variable of the instance the table maps it to.
uint32_t GoUnrollMaker::CopiedSubKey(const GoVarAddrCvm& node) const {
  const uint32_t subKey = node.Variable()->SubKey();
  return node.Flag() ? MappedInstance(subKey) : subKey;
}

uint32_t GoUnrollMaker::MappedInstance(uint32_t word) const {
  return word < instanceTable_.size() ? instanceTable_[word] : word;
}

GoRootCvm* GoUnrollMaker::Clone(const GoSyncInlineCallCvm* node) {
  if (MapSteps() == 0) return nullptr;
  const DiStatement* statement = node->Step();
  if (!statement || !statement->InlinedCallPoint()) return GoMakerBase::Clone(node);
  GoSyncInlineCallCvm* copy = nullptr;
  if (Mapper()) {
    copy = static_cast<GoSyncInlineCallCvm*>(GoMakerBase::Clone(node));
  } else {
    const uint32_t offset = MappedInstance(node->Instance()) - node->Instance();
    ownMapper_.reset(DiInlineMapper::ForInlinedCall(statement, offset));
    SetMapper(ownMapper_.get());
    copy = MakeInlineCallSync(ownMapper_->InlinedCallStatement(), InlineCall());
    pendingContinuation_ = node->Continuation();
  }
  if (copy) copy->SetInstance(MappedInstance(node->Instance()), MappedInstance(node->InstanceEnd()));
  return copy;
}

GoRootCvm* GoUnrollMaker::Clone(const GoSyncConcreteCvm* node) {
  if (MapSteps() == 0) return nullptr;
  if (!pendingContinuation_ || node != pendingContinuation_) return GoMakerBase::Clone(node);
  GoSyncConcreteCvm* copy = MakeOwnedSync(ownMapper_->Continuation(), InlineCall());
  SetMapper(nullptr);
  ownMapper_.reset();
  pendingContinuation_ = nullptr;
  return copy;
}
