// The driver setup's cached controls. The controls of the tree canonicalisation, the storage
// allocators and the common-subexpression handler stop loudly until their passes exist.
#include "compiler_core/codegen/CgDriverSetup.h"

#include "compiler_core/codegen/CgInterface.h"
#include "compiler_core/diag/FatalGeneralError.h"

CgDriverSetup::CgDriverSetup(CgInterface& target, PaSymbol* function, PaType* functionType,
                             int32_t optimisationLevel, int32_t optimisationWord)
    : target_(target),
      function_(function),
      functionType_(functionType),
      optimisationLevel_(optimisationLevel),
      optimisationWord_(optimisationWord) {}

CgDriverSetup::~CgDriverSetup() = default;

CgCseControl* CgDriverSetup::CreateCseControl() { FatalGeneralError("CgDriverSetup::CseControl: not built yet"); }

BeAutoStorageAllocator* CgDriverSetup::CreateRegisterAllocator() {
  FatalGeneralError("CgDriverSetup::CreateRegisterAllocator: not built yet");
}

BeAutoStorageAllocator* CgDriverSetup::CreateFrameAllocator() {
  FatalGeneralError("CgDriverSetup::CreateFrameAllocator: not built yet");
}

CgCastControl* CgDriverSetup::NewCastControl() {
  CreateCastTransform();
  FatalGeneralError("CgDriverSetup::CastControl: not built yet");
}

CgAggregateTypesControl* CgDriverSetup::NewAggregateTypesControl() {
  CreateAggregateTypesTransform();
  FatalGeneralError("CgDriverSetup::AggregateTypesControl: not built yet");
}

CgIntrinsicControl* CgDriverSetup::NewIntrinsicControl() { return CreateIntrinsicTransform(); }

CgExtraControl* CgDriverSetup::NewExtraControl() { return CreateExtraTransform(); }

CgInlineAsmControl* CgDriverSetup::NewInlineAsmControl() { return target_.CreateInlineAsmControl(); }

CgForestTransform* CgDriverSetup::CreateCastTransform() {
  FatalGeneralError("CgDriverSetup::CastControl: not built yet");
}

CgForestTransform* CgDriverSetup::CreateAggregateTypesTransform() {
  FatalGeneralError("CgDriverSetup::AggregateTypesControl: not built yet");
}

CgIntrinsicControl* CgDriverSetup::CreateIntrinsicTransform() {
  FatalGeneralError("CgDriverSetup::IntrinsicControl: not built yet");
}

CgCastControl* CgDriverSetup::CastControl() {
  if (!cast_) cast_.reset(NewCastControl());
  return cast_.get();
}

CgAggregateTypesControl* CgDriverSetup::AggregateTypesControl() {
  if (!aggregateTypes_) aggregateTypes_.reset(NewAggregateTypesControl());
  return aggregateTypes_.get();
}

CgIntrinsicControl* CgDriverSetup::IntrinsicControl() {
  if (!intrinsic_) intrinsic_.reset(NewIntrinsicControl());
  return intrinsic_.get();
}

CgExtraControl* CgDriverSetup::ExtraControl() {
  if (!extraAsked_) {
    extraAsked_ = true;
    extra_.reset(NewExtraControl());
  }
  return extra_.get();
}

CgCseControl* CgDriverSetup::CseControl() {
  if (!cse_) cse_.reset(NewCseControl());
  return cse_.get();
}

CgCseControl* CgDriverSetup::SecondCseControl() {
  if (!secondCseAsked_) {
    secondCseAsked_ = true;
    secondCse_.reset(NewSecondCseControl());
  }
  return secondCse_.get();
}

CgInlineAsmControl* CgDriverSetup::InlineAsmControl() {
  if (!inlineAsm_) inlineAsm_.reset(NewInlineAsmControl());
  return inlineAsm_.get();
}
