// Numbering and ownership of a function's locations.
#include "compiler_core/codegen/CgVariableTab.h"

#include "compiler_core/codegen/BeAutoStorageAllocator.h"
#include "compiler_core/codegen/BeCallingConvention.h"
#include "compiler_core/codegen/CgVariableLocation.h"
#include "compiler_core/codegen/base/BeMessages.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"

#include <algorithm>

CgVariableTab::CgVariableTab(uint32_t parameterCount, bool distinguishOffsets, bool nameLocations,
                             int32_t autoLayoutMode)
    : parameters_(parameterCount),
      distinguishOffsets_(distinguishOffsets),
      nameLocations_(nameLocations),
      autoLayoutMode_(autoLayoutMode) {}

CgVariableTab::~CgVariableTab() = default;

template <class Made>
Made* CgVariableTab::Add(std::unique_ptr<Made> location) {
  Made* added = location.get();
  const uint32_t number = uint32_t(locations_.size());
  added->AssignNumber(int32_t(number));
  if (nameLocations_ && added->Symbol()) added->SetSymbolFlag();
  locations_.push_back(std::move(location));
  ++pending_;
  if (!added->IsPlacedBySymbol()) candidates_.Insert(number);
  return added;
}

CgVariableLocation* CgVariableTab::NewLocation(PaType* type, PaSymbol* symbol, int32_t offset, uint32_t alignment) {
  return Add(std::make_unique<CgVariableLocation>(type, symbol, offset, alignment));
}

CgVariableLocation* CgVariableTab::VariableLocation(PaType* type, PaSymbol* symbol, int32_t offset,
                                                    uint32_t alignment) {
  if (!symbol) return NewLocation(type, nullptr, offset, alignment);
  const std::pair<PaSymbol*, int32_t> key(symbol, distinguishOffsets_ ? offset : 0);
  auto found = byKey_.find(key);
  if (found != byKey_.end()) return found->second;
  CgVariableLocation* location = NewLocation(type, symbol, offset, alignment);
  byKey_.emplace(key, location);
  return location;
}

CgStaticLocation* CgVariableTab::StaticLocation(PaType* type, PaSymbol* symbol, int32_t offset, uint32_t alignment) {
  return Add(std::make_unique<CgStaticLocation>(type, symbol, offset, alignment));
}

CgConstantLocation* CgVariableTab::ConstantLocation(PaType* type, const SsValue& value, uint32_t alignment) {
  return Add(std::make_unique<CgConstantLocation>(type, value, alignment));
}

CgVariableLocation* CgVariableTab::TemporaryLocation(uint32_t size, uint32_t alignment) {
  return Add(std::make_unique<CgVariableLocation>(size, alignment));
}

CgVariableLocation* CgVariableTab::ParameterLocation(PaType* type, PaSymbol* symbol, uint32_t index,
                                                     const BeFunctionArgument& argument, uint32_t adjustment) {
  Parameter& parameter = parameters_.at(index);
  int32_t reg = -1;
  CgVariableLocation* location = nullptr;
  if (argument.InRegister(reg)) {
    location = NewLocation(type, symbol, 0, 0);
    parameter.registerIndex = reg;
    ++registerParameters_;
  } else {
    location = VariableLocation(type, symbol, 0, 0);
    parameter.adjustment = adjustment;
  }
  location->SetParameterFlag();
  parameter.location = location;
  return location;
}

void CgVariableTab::SetMaster(CgVariableLocation* location, CgVariableLocation* master) {
  if (location == master) return;
  if (!master->IsParameter()) BeInternalError("CgVariableTab::SetMaster", "Master location is not a parameter");
  masters_[location->Number()] = master;
}

CgVariableLocation* CgVariableTab::Master(const CgVariableLocation& location) const {
  auto found = masters_.find(location.Number());
  return found == masters_.end() ? nullptr : found->second;
}

CgVariableLocation* CgVariableTab::ReturnLocation(PaType* type, int32_t parameterIndex) {
  if (!returnLocation_ && type) SetReturnLocation(NewLocation(type, nullptr, 0, 0), parameterIndex);
  return returnLocation_;
}

CgVariableLocation* CgVariableTab::UnwindControlBlockLocation(PaType* type) {
  holdsControlBlock_ = true;
  return ReturnLocation(type, -1);
}

void CgVariableTab::Remove(CgVariableLocation* location) {
  const int32_t number = location->Number();
  candidates_.Erase(uint32_t(number));
  for (SmallBitSet& served : served_) served.Erase(uint32_t(number));
  masters_.erase(number);
  for (auto key = byKey_.begin(); key != byKey_.end();)
    key = key->second == location ? byKey_.erase(key) : std::next(key);
  for (auto master = masters_.begin(); master != masters_.end();)
    master = master->second == location ? masters_.erase(master) : std::next(master);
  for (Parameter& parameter : parameters_)
    if (parameter.location == location) parameter.location = nullptr;
  if (returnLocation_ == location) SetReturnLocation(nullptr, -1);
  locations_.at(uint32_t(number)).reset();
}

bool CgVariableTab::HasRegisterAllocator() const {
  return std::any_of(allocators_.begin(), allocators_.end(), [](const auto& a) { return a->IsRegisterAllocator(); });
}

bool CgVariableTab::HasFrameAllocator() const {
  return std::any_of(allocators_.begin(), allocators_.end(), [](const auto& a) { return a->IsFrameAllocator(); });
}

uint32_t CgVariableTab::RegisterAllocatedValues() const {
  uint32_t count = registerParameters_ + (returnLocation_ ? 1 : 0);
  for (const auto& location : locations_)
    if (location && !location->IsParameter() && location.get() != returnLocation_ && location->IsInRegister() &&
        location->HasRealUse())
      ++count;
  return count;
}

CgVariableLocation* CgVariableTab::DefaultFrameLocation() const {
  if (!defaultFrame_) GetDefaultFrameAllocator();
  return defaultFrame_;
}

uint32_t CgVariableTab::MaxAlignment() const {
  uint32_t most = 1;
  for (uint32_t number : candidates_) most = std::max(most, locations_[number]->Alignment());
  return most;
}

void CgVariableTab::SetReturnLocation(CgVariableLocation* location, int32_t parameterIndex) {
  if (!location) holdsControlBlock_ = false;
  returnLocation_ = location;
  returnIndex_ = parameterIndex;
}

void CgVariableTab::AddAllocator(BeAutoStorageAllocator* allocator) {
  std::unique_ptr<BeAutoStorageAllocator> owned(allocator);
  if (allocator->IsFrameAllocator() && !defaultFrame_) {
    // The frame is no candidate for storage: it is the storage.
    defaultFrame_ = TemporaryLocation(1, 1);
    candidates_.Erase(uint32_t(defaultFrame_->Number()));
    defaultFrame_->SetAllocator(allocator);
  }
  if (!allocator->IsRegisterAllocator()) {
    allocators_.push_back(std::move(owned));
    served_.emplace_back();
    return;
  }
  auto firstOther = std::find_if(allocators_.begin(), allocators_.end(),
                                 [](const auto& a) { return !a->IsRegisterAllocator(); });
  served_.insert(served_.begin() + (firstOther - allocators_.begin()), SmallBitSet());
  allocators_.insert(firstOther, std::move(owned));
}

BeAutoStorageAllocator* CgVariableTab::GetDefaultFrameAllocator() const {
  BeAutoStorageAllocator* found = nullptr;
  int count = 0;
  for (const auto& allocator : allocators_) {
    if (!allocator->IsFrameAllocator()) continue;
    found = allocator.get();
    ++count;
  }
  if (count != 1) BeInternalError("CgVariableTab::GetDefaultFrameAllocator", "No default frame allocator");
  return found;
}
