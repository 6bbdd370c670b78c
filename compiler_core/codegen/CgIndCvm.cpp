// Memory accesses: attributes, sizes and alignments, completeness, defined variables, and the
// common-subexpression states.
#include "compiler_core/codegen/CgCvm.h"

#include "compiler_core/codegen/CgReachingExpression.h"
#include "compiler_core/codegen/CgVariableLocation.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <algorithm>

namespace {

bool SameUnqualified(PaType* a, PaType* b) { return a && b && a->Unqualified()->IsSame(b->Unqualified()); }

// Stores and moves write a variable as a whole through its address node.
CgVarCvm* WholeVariable(CgCvm* address) {
  if (!address || (address->Kind() != 43 && address->Kind() != 40)) return nullptr;
  return address->AsVar();
}

bool Covers(PaType* stored, CgVariableLocation* destination) {
  if (!destination || !stored || !stored->AsData() || !destination->Type() || !destination->Type()->AsData())
    return false;
  return stored->Size() >= destination->Type()->Size();
}

uint64_t LowestBit(uint64_t bits) { return bits & (~bits + 1); }

}  // namespace

BeCvmAttributes CgAccessAttributes(PaType* pointerType) {
  BeCvmAttributes attributes;
  if (!pointerType) return attributes;
  PaType* pointee = pointerType->PointedToType();
  attributes.isVolatile = pointee && pointee->IsVolatile() ? 1 : 0;
  attributes.accessedType = pointee;
  attributes.pointerType = pointerType;
  return attributes;
}

void CgCseCvmBase::SetMaterialised() {
  state_ = kMaterialised;
  *kind_ = materialisedKind_;
}

void CgCseCvmBase::SetTransparent() {
  state_ = kTransparent;
  *kind_ = initialKind_;
}

void CgCseCvmBase::ReplayStateOf(const CgCseCvmBase& source) {
  if (source.state_ == kUndecided) return;
  if (source.state_ == kMaterialised) SetMaterialised();
  if (source.state_ == kTransparent) SetTransparent();
  handler_ = source.handler_;
}

CgIndCvm::CgIndCvm(int32_t kind, PaType* type, CgCvm* op1, CgCvm* op2, PaType* pointerType)
    : CgCvm(kind, type, op1, op2), pointerType_(pointerType), primary_(CgAccessAttributes(pointerType)) {}

void CgIndCvm::PrimaryAttributes(BeCvmAttributes& attributes, bool use) const {
  attributes = primary_;
  if (use) attributesUsed_ = true;
}

bool CgIndCvm::IsWritingKind(int32_t kind) {
  switch (kind) {
    case 19: case 20: case 21: case 22: case 23: case 26: case 27: case 31: case 32: case 33:
    case 41: case 49: case 50: case 51: case 55: case 56: case 64: case 66: case 67:
      return true;
    default:
      return false;
  }
}

CgVariableLocation* CgIndCvm::AccessLocation() const {
  if (!Access()) return nullptr;
  return IsWritingKind(Kind()) ? Access().WriteLocation() : Access().ReadLocation();
}

CgVariableLocation* CgIndCvm::SameTypeLocation() const {
  CgVariableLocation* location = AccessLocation();
  return location && SameUnqualified(location->Type(), Type()) ? location : nullptr;
}

uint64_t CgIndCvm::Size() const {
  if (CgVariableLocation* location = SameTypeLocation()) return location->Size();
  return Type() && Type()->AsData() ? Type()->Size() : 0;
}

uint32_t CgIndCvm::Alignment() const {
  if (CgVariableLocation* location = SameTypeLocation()) return location->Alignment();
  uint32_t alignment = Type() ? Type()->Alignment() : 1;
  uint32_t known = 0;
  if (AddressAlignment(RawOp1(), known)) alignment = std::max(alignment, known);
  return alignment;
}

CgVarCvm* CgInitAutoCvm::DefinedVariable() { return RawOp1() ? RawOp1()->AsVar() : nullptr; }

void CgStoreIndCvm::ComputeComplete() { complete_ = Access() && Covers(Type(), Access().WriteLocation()); }

CgVarCvm* CgStoreIndCvm::DefinedVariable() { return IsComplete() ? WholeVariable(RawOp1()) : nullptr; }

CgMoveLongCvm::CgMoveLongCvm(PaType* type, CgCvm* op1, CgCvm* op2, PaType* pointerType, PaType* sourcePointerType)
    : CgIndCvm(54, type, op1, op2, pointerType), secondary_(CgAccessAttributes(sourcePointerType)) {}

uint64_t CgMoveLongCvm::SideAlignment(CgVariableLocation* location, const CgCvm* address) const {
  if (location && SameUnqualified(location->Type(), Type())) return location->Alignment();
  uint32_t known = 0;
  if (AddressAlignment(address, known)) return std::max(alignment_, known);
  return alignment_;
}

void CgMoveLongCvm::Compute() {
  length_ = Type() ? Type()->Size() : 0;
  alignment_ = Type() ? Type()->Alignment() : 1;
  CgVariableLocation* destination = Access() ? Access().WriteLocation() : nullptr;
  CgVariableLocation* source = Access() ? Access().ReadLocation() : nullptr;
  uint64_t destinationAlignment = alignment_, sourceAlignment = alignment_;
  if (destination && SameUnqualified(destination->Type(), Type())) destinationAlignment = destination->Alignment();
  if (source && SameUnqualified(source->Type(), Type())) sourceAlignment = source->Alignment();
  complete_ = Covers(Type(), destination);
  if (destinationAlignment > alignment_ || sourceAlignment > alignment_) {
    alignment_ = uint32_t(std::min(destinationAlignment, sourceAlignment));
    length_ = (length_ + alignment_ - 1) / alignment_ * alignment_;
  }
  const uint64_t both = LowestBit(SideAlignment(source, RawOp1()) | SideAlignment(destination, RawOp2()));
  if (both > alignment_) alignment_ = uint32_t(both);
}

void CgMoveLongCvm::SecondaryAttributes(BeCvmAttributes& attributes, bool use) const {
  attributes = secondary_;
  if (use) secondaryUsed_ = true;
}

CgVarCvm* CgMoveLongCvm::DefinedVariable() { return complete_ ? WholeVariable(RawOp2()) : nullptr; }

CgCvm* CgCseCvm::Op2() const { return CgCseCvmBase::State() == kMaterialised ? nullptr : CgCvm::Op2(); }

BeCvm* CgCseCvm::ReachingExpression() const { return Handler() ? Handler()->ReachingExpression() : nullptr; }

CgCvm* CgCseCvm::CloneNode() const {
  auto* copy = new CgCseCvm(InitialKind(), Type(), nullptr, nullptr, PointerType(), mask_);
  // The copy reads what its source reads.
  copy->SetAccess(Access());
  copy->ReplayStateOf(*this);
  if (CgReachingExpression* handler = copy->Handler()) handler->RegisterCopy(*copy, *this);
  return copy;
}

CgStoreCseCvm::CgStoreCseCvm(const CgStoreCseCvm& other)
    : CgStoreIndCvm(other), CgCseCvmBase(KindField(), other.MaterialisedKind(), other.InitialKind()) {
  ReplayStateOf(other);
  SetHandler(other.Handler());
}

CgCvm* CgStoreCseCvm::CloneNode() const {
  auto* copy = new CgStoreCseCvm(*this);
  if (CgReachingExpression* handler = copy->Handler()) handler->RegisterCopy(*copy, *this);
  return copy;
}
