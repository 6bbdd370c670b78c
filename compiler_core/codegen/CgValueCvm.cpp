// Value nodes: variable users, last uses, argument objects and block arguments.
#include "compiler_core/codegen/CgCvm.h"

#include "compiler_core/codegen/CgVariableLocation.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

CgConstCvm::CgConstCvm(PaType* type, const SsValue& value, CgVariableLocation* location)
    : CgCvm(39, type, nullptr, nullptr), value_(value), location_(location) {}

BeLocation* CgConstCvm::Location() const { return location_; }

CgVarCvm::CgVarCvm(int32_t kind, PaType* type, CgVariableLocation* location)
    : CgCvm(kind, type, nullptr, nullptr), location_(location) {
  if (location_) location_->AddUser(this);
}

CgVarCvm::CgVarCvm(const CgVarCvm& other) : CgCvm(other), location_(other.location_) {
  flags_[0] = other.flags_[0];
  flags_[1] = other.flags_[1];
  if (location_) location_->AddUser(this);
}

CgVarCvm::~CgVarCvm() {
  if (location_) location_->RemoveUser(this);
}

BeLocation* CgVarCvm::Location() const { return location_; }

void CgVarCvm::Retarget(CgVariableLocation& location) {
  if (location_) location_->RemoveUser(this);
  location_ = &location;
  location_->AddUser(this);
}

bool CgVarCvm::IsLastUse() const {
  const CgCvm* above = Parent();
  while (above && (above->Kind() == 34 || above->Kind() == 44 || above->Kind() == 57)) above = above->Parent();
  if (!above || above->Kind() == 47 || !above->Access() || !location_ || location_->Number() < 0) return false;
  return above->Access().IsEnding(uint32_t(location_->Number()));
}

void* CgVarCvm::AllocatorNode() const { return location_ ? location_->AllocatorNode() : nullptr; }

uint16_t CgCastCvm::FromType() const { return fromType_ ? fromType_->Parst() : 0; }

CgParaCvm::CgParaCvm(PaType* type, CgCvm* op1, CgCvm* op2, PaType* parameterType, uintptr_t word,
                     CgFunctionArgument* argument)
    : CgParaCvm(44, type, op1, op2, parameterType, argument) {
  word_ = word;
}

CgParaCvm::CgParaCvm(int32_t kind, PaType* type, CgCvm* op1, CgCvm* op2, PaType* parameterType,
                     CgFunctionArgument* argument)
    : CgCvm(kind, type, op1, op2), argument_(argument ? argument : new CgFunctionArgument(parameterType)) {}

CgParaCvm::CgParaCvm(const CgParaCvm& other)
    : CgCvm(other), argument_(std::make_unique<CgFunctionArgument>(*other.argument_)), word_(other.word_) {}

uint64_t CgParaCvm::Size() const {
  PaType* type = argument_->Type();
  return type ? type->Size() : 0;
}

uint32_t CgParaCvm::Alignment() const {
  PaType* type = argument_->Type();
  return type ? type->Alignment() : 1;
}

CgLongFargCvm::CgLongFargCvm(PaType* parameterType, CgCvm* op1, CgCvm* op2, PaType* pointerType, uint64_t size,
                             uint32_t alignment, uint64_t storageSize, uint32_t storageAlignment,
                             CgFunctionArgument* argument)
    : CgParaCvm(45, op2 ? op2->Type() : nullptr, op1, op2, parameterType, argument),
      size_(size),
      alignment_(alignment),
      storageSize_(storageSize),
      storageAlignment_(storageAlignment),
      primary_(CgAccessAttributes(pointerType)) {}

void CgLongFargCvm::PrimaryAttributes(BeCvmAttributes& attributes, bool use) const {
  attributes = primary_;
  if (use) attributesUsed_ = true;
}
