// A function's variable table: it makes, numbers and owns the function's locations (a
// location's number is its index), finds the location of a variable by symbol and offset,
// keeps the parameters with the partners of their prologue copies, the return-value location,
// the candidates for storage, the storage allocators in their order, and the pairs of location
// sets the optimizer asks the allocators to place alike.
#pragma once

#include "compiler_core/codegen/BeCvmFactory.h"
#include "compiler_core/util/SmallBitSet.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class BeAutoStorageAllocator;
class BeFunctionArgument;
class BeLocationSet;
class CgStaticLocation;
class CgConstantLocation;
class CgVariableLocation;
class PaSymbol;
class PaType;
class SsValue;

class CgCvmFactoryExtraInfo final : public BeCvmFactoryExtraInfo {
 public:
  void Add(BeLocationSet* first, BeLocationSet* second) override { pairs_.emplace_back(first, second); }
  const std::vector<std::pair<BeLocationSet*, BeLocationSet*>>& Pairs() const { return pairs_; }

 private:
  std::vector<std::pair<BeLocationSet*, BeLocationSet*>> pairs_;
};

class CgVariableTab {
 public:
  struct Parameter {
    CgVariableLocation* location = nullptr;
    uint32_t adjustment = 0;
    CgVariableLocation* partner = nullptr;
    int32_t registerIndex = -1;
  };

  // `distinguishOffsets`: variable keys include the offset; `nameLocations`: new locations of a
  // symbol are named after it. The auto-layout mode is 1 to 4.
  CgVariableTab(uint32_t parameterCount, bool distinguishOffsets, bool nameLocations, int32_t autoLayoutMode);
  ~CgVariableTab();
  CgVariableTab(const CgVariableTab&) = delete;
  CgVariableTab& operator=(const CgVariableTab&) = delete;

  CgVariableLocation* NewLocation(PaType* type, PaSymbol* symbol, int32_t offset, uint32_t alignment);
  // The location of (symbol, offset), made on first request; without a symbol always new.
  CgVariableLocation* VariableLocation(PaType* type, PaSymbol* symbol, int32_t offset, uint32_t alignment);
  CgStaticLocation* StaticLocation(PaType* type, PaSymbol* symbol, int32_t offset, uint32_t alignment);
  CgConstantLocation* ConstantLocation(PaType* type, const SsValue& value, uint32_t alignment);
  CgVariableLocation* TemporaryLocation(uint32_t size, uint32_t alignment);

  // A register argument gets a new location, recorded with its register; a stack argument the
  // location of its symbol, with the adjustment word. Either becomes parameter `index`.
  CgVariableLocation* ParameterLocation(PaType* type, PaSymbol* symbol, uint32_t index,
                                        const BeFunctionArgument& argument, uint32_t adjustment);
  // The location shares the storage of `master`, a parameter.
  void SetMaster(CgVariableLocation* location, CgVariableLocation* master);
  CgVariableLocation* Master(const CgVariableLocation& location) const;
  // Made on the first call with a type.
  CgVariableLocation* ReturnLocation(PaType* type, int32_t parameterIndex);
  // The return-value location as the holder of an exception landing's unwind control block,
  // made on first use.
  CgVariableLocation* UnwindControlBlockLocation(PaType* type);
  // Drops the location from the numbering, the candidates and the keys, and deletes it.
  void Remove(CgVariableLocation* location);

  uint32_t LocationCount() const { return uint32_t(locations_.size()); }
  // Null for a number without location (a removed one).
  CgVariableLocation* Location(uint32_t number) const { return locations_.at(number).get(); }
  bool HasRegisterAllocator() const;
  bool HasFrameAllocator() const;
  // Parameters in registers, other register locations with a real use, and the return location.
  uint32_t RegisterAllocatedValues() const;
  uint32_t RegisterParameterCount() const { return registerParameters_; }
  int32_t ReturnParameterIndex() const { return returnIndex_; }
  const SmallBitSet& Candidates() const { return candidates_; }
  // The largest alignment of the candidates for storage; at least 1.
  uint32_t MaxAlignment() const;

  uint32_t ParameterCount() const { return uint32_t(parameters_.size()); }
  Parameter& ParameterAt(uint32_t index) { return parameters_.at(index); }
  const Parameter& ParameterAt(uint32_t index) const { return parameters_.at(index); }
  CgVariableLocation* ReturnLocation() const { return returnLocation_; }
  // The return-value location when it holds the address a result is returned through; null
  // when there is none or it holds the unwind control block.
  CgVariableLocation* ResultAddressLocation() const { return holdsControlBlock_ ? nullptr : returnLocation_; }
  void SetReturnLocation(CgVariableLocation* location, int32_t parameterIndex);

  // Register allocators stand before every other allocator; the table owns them.
  void AddAllocator(BeAutoStorageAllocator* allocator);
  const std::vector<std::unique_ptr<BeAutoStorageAllocator>>& Allocators() const { return allocators_; }
  // The only frame allocator; none or two are an internal error.
  BeAutoStorageAllocator* GetDefaultFrameAllocator() const;
  // The location of the frame itself, made with the first frame allocator.
  CgVariableLocation* DefaultFrameLocation() const;

  // The storage rounds over the allocator chain: each allocator accepts what it can of what
  // the allocators before it left; a refused location that shares a parameter's storage takes
  // the parameter's place instead of moving on.
  void AssignInitial();
  // With the live-range phase's referenced locations; runs AssignInitial first when locations
  // were added or handed back since the last assignment.
  void AssignAfterLiveRanges(const SmallBitSet& referenced);
  // After colouring: the locations an allocator gave up move on to the next one. True when
  // any moved, which asks for another round.
  bool Reallocate();
  // The location leaves its allocator and takes part in the next assignment again.
  void HandBack(CgVariableLocation& location);
  // The locations the allocator at `index` of Allocators() currently serves.
  const SmallBitSet& Served(uint32_t index) const { return served_.at(index); }
  // The location joins the last allocator's locations.
  void GiveToLastAllocator(CgVariableLocation& location);

  int32_t AutoLayoutMode() const { return autoLayoutMode_; }
  CgCvmFactoryExtraInfo& ExtraInfo() { return extraInfo_; }

 private:
  template <class Made>
  Made* Add(std::unique_ptr<Made> location);
  // Hands each location of `numbers` to the allocator at `index` (none past the last).
  void Hand(const SmallBitSet& numbers, uint32_t index);
  // Takes the locations with a master out of `numbers` into `collected`.
  void CollectMastered(SmallBitSet& numbers, SmallBitSet& collected) const;
  void TakeMastersStorage(const SmallBitSet& collected);

  std::vector<std::unique_ptr<BeAutoStorageAllocator>> allocators_;
  std::vector<SmallBitSet> served_;  // per allocator, in the same order
  std::map<std::pair<PaSymbol*, int32_t>, CgVariableLocation*> byKey_;
  std::vector<std::unique_ptr<CgVariableLocation>> locations_;
  std::vector<Parameter> parameters_;
  uint32_t registerParameters_ = 0;
  std::map<int32_t, CgVariableLocation*> masters_;
  bool distinguishOffsets_;
  bool nameLocations_;
  SmallBitSet candidates_;
  uint32_t pending_ = 0;
  CgCvmFactoryExtraInfo extraInfo_;
  CgVariableLocation* returnLocation_ = nullptr;
  int32_t returnIndex_ = -1;
  bool holdsControlBlock_ = false;
  CgVariableLocation* defaultFrame_ = nullptr;
  int32_t autoLayoutMode_;
};
