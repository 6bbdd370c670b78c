// Variable, static and constant locations.
#include "compiler_core/codegen/CgVariableLocation.h"

#include "compiler_core/codegen/BeAutoStorageAllocator.h"
#include "compiler_core/codegen/CgCvm.h"
#include "compiler_core/codegen/CgInlineAsmArgInfo.h"
#include "compiler_core/codegen/CgInterface.h"
#include "compiler_core/codegen/CgVariableTab.h"
#include "compiler_core/diag/DiSourcePosition.h"
#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/codegen/base/BeMessages.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <algorithm>

CgVariableLocation::CgVariableLocation(PaType* type, PaSymbol* symbol, int32_t offset, uint32_t alignment)
    : type_(type),
      symbol_(symbol),
      offset_(offset),
      alignment_(alignment ? alignment : (type ? type->Alignment() : 1)),
      size_(type ? type->Size() : 0) {
  if (const PaDataSymbol* data = symbol ? symbol->AsDataSymbol() : nullptr) {
    alignment_ = std::max(alignment_, data->Alignment());
    size_ = std::max(size_, data->AllocatedSize());
  }
}

CgVariableLocation::CgVariableLocation(uint32_t size, uint32_t alignment)
    : type_(PaVoidTypeOf()), symbol_(nullptr), offset_(0), alignment_(alignment ? alignment : 1), size_(size) {}

CgVariableLocation::~CgVariableLocation() = default;

const CgVariableLocation& CgVariableLocation::Placed() const {
  const CgVariableLocation* representative = Representative();
  return representative ? *representative : *this;
}

// The representative asks its own allocator; an unmerged location answers as any location.
bool CgVariableLocation::IsInRegister() const {
  const CgVariableLocation& placed = Placed();
  return &placed == this ? BeLocation::IsInRegister() : placed.IsInRegister();
}

bool CgVariableLocation::Register(int32_t& reg) const {
  const CgVariableLocation& placed = Placed();
  return &placed == this ? BeLocation::Register(reg) : placed.Register(reg);
}

bool CgVariableLocation::RegisterClass(int32_t& registerClass) const {
  if (asmBinding_) {
    const int32_t cls = CgAsmBindingRegisterClass(*asmBinding_);
    if (cls == -1) return false;
    registerClass = cls;
    return true;
  }
  const CgVariableLocation& placed = Placed();
  return &placed == this ? BeLocation::RegisterClass(registerClass) : placed.RegisterClass(registerClass);
}

bool CgVariableLocation::IsInWorkSegment() const {
  const CgVariableLocation& placed = Placed();
  return &placed == this ? BeLocation::IsInWorkSegment() : placed.IsInWorkSegment();
}

bool CgVariableLocation::IsInWorkSegmentArea(int32_t area) const {
  const CgVariableLocation& placed = Placed();
  return &placed == this ? BeLocation::IsInWorkSegmentArea(area) : placed.IsInWorkSegmentArea(area);
}

bool CgVariableLocation::WorkSegmentPlace(int32_t& area, int32_t& offset) const {
  const CgVariableLocation& placed = Placed();
  return &placed == this ? BeLocation::WorkSegmentPlace(area, offset) : placed.WorkSegmentPlace(area, offset);
}

bool CgVariableLocation::IsInFrame() const {
  const CgVariableLocation& placed = Placed();
  return &placed == this ? BeLocation::IsInFrame() : placed.IsInFrame();
}

bool CgVariableLocation::FramePointerOffset(int32_t& offset) const {
  const CgVariableLocation& placed = Placed();
  return &placed == this ? BeLocation::FramePointerOffset(offset) : placed.FramePointerOffset(offset);
}

bool CgVariableLocation::CfaOffset(int32_t& offset) const {
  const CgVariableLocation& placed = Placed();
  return &placed == this ? BeLocation::CfaOffset(offset) : placed.CfaOffset(offset);
}

bool CgVariableLocation::IsStatic() const {
  const CgVariableLocation& placed = Placed();
  return &placed == this ? false : placed.IsStatic();
}

bool CgVariableLocation::LocationFlag() const {
  const CgVariableLocation& placed = Placed();
  return &placed == this ? flag_ : placed.LocationFlag();
}

bool CgVariableLocation::IsPlacedBySymbol() const {
  if (AsStaticLocation()) return true;
  if (!symbol_) return false;
  const PaDataSymbol* data = symbol_->AsDataSymbol();
  return !data || !data->IsAutomatic();
}

PaLocation CgVariableLocation::MakePaLocation() const {
  const CgVariableLocation& placed = Placed();
  if (&placed != this) return placed.MakePaLocation();
  // A location its symbol places is one place for the whole run, named by the symbol's label.
  return CgSymbolPaLocation(symbol_, type_, offset_, flag_, IsPlacedBySymbol(), RunNumber());
}

void CgVariableLocation::AssignNumber(int32_t number) {
  if (number_ != -1) BeInternalError("CgVariableLocation - AssignNumber", "Cannot reassign numbers");
  number_ = number;
}

CgVariableLocation* CgVariableLocation::Representative() const {
  CgVariableLocation* current = mergedInto_;
  while (current && current->mergedInto_) current = current->mergedInto_;
  return current;
}

void CgVariableLocation::MergeInto(CgVariableLocation* other) {
  if (!other) {
    mergedInto_ = nullptr;
    return;
  }
  CgVariableLocation* representative = other->Representative();
  mergedInto_ = representative ? representative : other;
  if (mergedInto_ == this) FatalGeneralError("CgVariableLocation::MergeInto: a location merged into itself");
}

void CgVariableLocation::GrowTo(uint32_t alignment, uint64_t size) {
  alignment_ = std::max(alignment_, alignment);
  size_ = std::max(size_, size);
}

void CgVariableLocation::ExtendLiveRange(uint32_t position) {
  liveStart_ = std::min(liveStart_, position);
  liveEnd_ = std::max(liveEnd_, position);
  if (CgVariableLocation* representative = Representative()) {
    representative->liveStart_ = std::min(representative->liveStart_, position);
    representative->liveEnd_ = std::max(representative->liveEnd_, position);
  }
}

void CgVariableLocation::ResetLiveRange() {
  liveStart_ = UINT32_MAX;
  liveEnd_ = 0;
}

uint32_t CgVariableLocation::LiveStart() const { return Placed().liveStart_; }

uint32_t CgVariableLocation::LiveEnd() const { return Placed().liveEnd_; }

void CgVariableLocation::RemoveUser(CgCvm* node) {
  auto found = std::find(users_.begin(), users_.end(), node);
  if (found != users_.end()) users_.erase(found);
}

CgCvm* CgVariableLocation::OtherUser(const CgCvm* node) const {
  if (users_.size() != 2) return nullptr;
  if (users_[0] == node) return users_[1];
  if (users_[1] == node) return users_[0];
  return nullptr;
}

void CgVariableLocation::SetOffsetRestriction(bool fixed, int32_t lowest, int32_t highest) {
  restriction_ = std::make_unique<CgOffsetRestriction>(CgOffsetRestriction{fixed, lowest, highest});
}

bool CgVariableLocation::OffsetRestriction(CgOffsetRestriction& restriction) const {
  if (!restriction_) return false;
  restriction = *restriction_;
  return true;
}

void CgVariableLocation::SetFrameOffsets(int32_t framePointerOffset, int32_t cfaOffset) {
  if (Allocator()) Allocator()->SetFrameOffsets(*this, framePointerOffset, cfaOffset);
}

uint32_t CgVariableLocation::RealUseCount() const {
  return uint32_t(std::count_if(users_.begin(), users_.end(), [](const CgCvm* user) { return user->IsLiveUse(); }));
}

bool CgVariableLocation::HasRealUse() const {
  if (symbolFlag_ && IsInRegister()) return true;
  const CgCvm* used = nullptr;
  uint32_t count = 0;
  for (const CgCvm* user : users_) {
    if (!user->IsLiveUse()) continue;
    used = user;
    ++count;
  }
  if (count == 0) return false;
  if (count >= 2) return true;
  return !used->IsInitAutoRoot();
}

void CgVariableLocation::RelabelUsers(CgInterface& target) {
  for (CgCvm* user : users_) user->LabelTree(target, DiSourceRange());
}

void CgVariableLocation::LabelUsers(int32_t label, int32_t lastUseLabel) {
  for (CgCvm* user : users_)
    if (CgVarCvm* variable = user->AsVar()) variable->SetTerminalLabel(variable->IsLastUse() ? lastUseLabel : label);
}

bool CgVariableLocation::UsesFitRegisterClasses(CgInterface& target, int32_t classA, int32_t classB) const {
  if (!Allocator() || !Allocator()->IsRegisterAllocator()) return true;
  const uint16_t ownCode = type_ ? type_->Parst() : 0;
  for (CgCvm* user : users_) {
    CgVarCvm* variable = user->AsVar();
    if (!variable) continue;
    CgCvm* parent = variable->Parent();
    if (!parent || parent->Kind() == 67) continue;
    if (!target.IsAddressOperand(*variable)) return false;
    if (parent->Parst() == ownCode) continue;
    const int32_t cls = target.RegisterClassForVariable(parent->Parst(), symbol_, variable->IsLastUse(), *this);
    if (cls != classA && cls != classB) return false;
  }
  return true;
}

CgVariableLocation* CgVariableLocation::FindByAllocatorNode(const CgVariableTab& table, const void* node) {
  for (uint32_t i = 0; i < table.LocationCount(); ++i) {
    CgVariableLocation* location = table.Location(i);
    if (location && location->AllocatorNode() == node) return location;
  }
  return nullptr;
}

PaLocation CgStaticLocation::MakePaLocation() const {
  return CgSymbolPaLocation(Symbol(), Type(), 0, LocationFlag(), true, RunNumber());
}

PaLocation CgConstantLocation::MakePaLocation() const {
  const uint64_t value = uint64_t(value_.ToValue(0)) | uint64_t(value_.ToValue(1)) << 32;
  return CgConstantPaLocation(Type(), value, RunNumber());
}

int32_t CgAsmBindingRegisterClass(const CgInlineAsmArgInfo& operand) { return operand.RegisterClass(); }
