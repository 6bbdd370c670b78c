// The first storage allocator of a function's chain: it takes the variables the target can
// keep in a register class at every use, gives each an allocator vertex before colouring,
// and hands back to the next allocator those the colouring left without register.
#pragma once

#include "compiler_core/codegen/BeAutoStorageAllocator.h"

#include <cstdint>
#include <vector>

class BeCvm;
class CgInterface;
class CgVariableLocation;
namespace C01 {
struct reg_node;
}

class CgRegvarStorageAllocator : public BeAutoStorageAllocator {
 public:
  CgRegvarStorageAllocator(int32_t tag, CgInterface& target) : BeAutoStorageAllocator(tag), target_(target) {}

  void Initialize(uint32_t variableCount, uint32_t parameterCount) override;
  void SetParameterRegister(const BeLocation& location, bool hasRegister, int32_t reg) override;
  bool IsRegisterAllocator() const override { return true; }
  void GetRegister(const BeLocation& location, int32_t& reg) const override;
  void GetRegisterClass(const BeLocation& location, int32_t& registerClass) const override;
  void Reset() override;
  bool FilterCandidates(CgLocationSet& set) override;
  bool AssignStorage(CgLocationSet& set) override;
  void PrepareAllocation(CgLocationSet& set, const SmallBitSet& liveOnEntry, uintptr_t pairs) override;
  bool CollectSpills(CgLocationSet& set, CgLocationSet& spills) override;
  void DescribeLocation(EbkSyncInfo& syncInfo, const BeLocation& location, uintptr_t variable, uintptr_t part) override;

  virtual bool IsUnsuitableForRegister(const CgVariableLocation& location);
  // True when the use is no address operand of its parent: then it needs the value in memory.
  virtual bool UseIsNotAddressOperand(const CgVariableLocation& location, const BeCvm& node, const BeCvm& parent);
  virtual void RegisterTupleFor(std::vector<int32_t>& tuple, uintptr_t a, int32_t reg);

  // The classes the target offers the variable for a use that is not the last and one that is.
  bool RegisterClassesFor(const CgVariableLocation& location, int32_t& classA, int32_t& classB) const;
  C01::reg_node* Node(uint32_t index) const { return index < nodes_.size() ? nodes_[index] : nullptr; }

 private:
  // Every real use fits one of the two classes and none needs the value's address.
  bool UsesSuit(const CgVariableLocation& location, int32_t classA, int32_t classB);
  void SetNode(CgVariableLocation& location, C01::reg_node* node);

  CgInterface& target_;
  std::vector<C01::reg_node*> nodes_;
  std::vector<int32_t> classes_;
};
