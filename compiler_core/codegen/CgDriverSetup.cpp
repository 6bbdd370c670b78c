// The driver setup's cached controls. The storage allocators stop loudly until the frame
// layout exists.
#include "compiler_core/codegen/CgDriverSetup.h"

#include "compiler_core/codegen/CgInterface.h"

CgDriverSetup::CgDriverSetup(CgInterface& target, PaSymbol* function, PaType* functionType,
                             int32_t optimisationLevel, int32_t optimisationWord)
    : target_(target),
      function_(function),
      functionType_(functionType),
      optimisationLevel_(optimisationLevel),
      optimisationWord_(optimisationWord) {}

CgDriverSetup::~CgDriverSetup() = default;

CgCseControl* CgDriverSetup::CreateCseControl() { return new CgCseHandler; }

BeAutoStorageAllocator* CgDriverSetup::CreateRegisterAllocator() { return nullptr; }

BeAutoStorageAllocator* CgDriverSetup::CreateFrameAllocator() { return nullptr; }

CgCastControl* CgDriverSetup::NewCastControl() { return CreateCastTransform(); }

CgAggregateTypesControl* CgDriverSetup::NewAggregateTypesControl() { return CreateAggregateTypesTransform(); }

CgIntrinsicControl* CgDriverSetup::NewIntrinsicControl() { return CreateIntrinsicTransform(); }

CgExtraControl* CgDriverSetup::NewExtraControl() { return CreateExtraTransform(); }

CgInlineAsmControl* CgDriverSetup::NewInlineAsmControl() { return target_.CreateInlineAsmControl(); }

CgCastTransform* CgDriverSetup::CreateCastTransform() { return new CgCastTransform_OldInterface(target_); }

CgAggregateTypesTransform* CgDriverSetup::CreateAggregateTypesTransform() { return new CgAggregateTypesTransform; }

CgIntrinsicControl* CgDriverSetup::CreateIntrinsicTransform() { return new CgIntrinsicTransform; }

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
