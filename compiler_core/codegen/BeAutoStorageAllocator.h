// A storage allocator of a function's variables, as the variable table and the locations ask
// it: which kind of storage it hands out, and where a location it took lives. Register
// allocators decide which variables live in registers; the frame allocator places the rest.
#pragma once

#include <cstdint>

class BeLocation;
class CgLocationSet;
class EbkSyncInfo;
class SmallBitSet;

class BeAutoStorageAllocator {
 public:
  // The tag is the driver setup's (0 for the register allocator, 1 for the frame allocator).
  explicit BeAutoStorageAllocator(int32_t tag) : tag_(tag) {}
  virtual ~BeAutoStorageAllocator() = default;

  virtual void Initialize(uint32_t /*variableCount*/, uint32_t /*parameterCount*/) {}
  virtual void SetParameterRegister(const BeLocation& /*location*/, bool /*hasRegister*/, int32_t /*reg*/) {}
  virtual bool IsRegisterAllocator() const { return false; }
  virtual bool IsWorkSegmentAllocator() const { return false; }
  virtual bool IsFrameAllocator() const { return false; }
  virtual void GetRegister(const BeLocation& /*location*/, int32_t& /*reg*/) const {}
  virtual void GetRegisterClass(const BeLocation& /*location*/, int32_t& /*registerClass*/) const {}
  virtual void AllocationHook(uintptr_t /*a*/, uintptr_t /*b*/, uintptr_t /*c*/) {}
  virtual void GetWrksegInfo(const BeLocation& /*location*/, int32_t& /*area*/, int32_t& /*offset*/) const {}
  virtual void SetFrameOffsets(const BeLocation& /*location*/, int32_t /*framePointerOffset*/, int32_t /*cfaOffset*/) {}
  virtual void GetFrameInfo(const BeLocation& /*location*/, int32_t& /*framePointerOffset*/,
                            int32_t& /*cfaOffset*/) const {}
  virtual void Reset() = 0;
  // Removing a location from the set accepts it; what stays is refused.
  virtual bool FilterCandidates(CgLocationSet& set) = 0;
  virtual bool AssignStorage(CgLocationSet& set) = 0;
  virtual void PrepareAllocation(CgLocationSet& set, const SmallBitSet& liveOnEntry, uintptr_t pairs) = 0;
  virtual bool CollectSpills(CgLocationSet& set, CgLocationSet& spills) = 0;
  virtual void DescribeLocation(EbkSyncInfo& syncInfo, const BeLocation& location, uintptr_t a, uintptr_t b) = 0;

  int32_t Tag() const { return tag_; }

 private:
  int32_t tag_;
};
