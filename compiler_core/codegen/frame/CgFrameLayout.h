// The code generator's frame builder over one function's variable table: stack parameters
// are placed when it is made, the target then adjusts, allocates, places and lays out the
// auto area in its frame order, and `ComputeOffsets` gives every frame variable its offsets
// from the frame pointer and from the CFA.
#pragma once

#include "compiler_core/codegen/frame/BeFrameLayout.h"

#include <cstdint>
#include <memory>
#include <vector>

class BeArgLayoutConcrete;
class BeAutoStorageAllocator;
class CgAutoLayout;
class CgFunctionInfo;
class CgVariableLocation;
class CgVariableTab;

class CgFrameLayout final : public BeFrameLayout {
 public:
  // Without an allocator, the table's one frame allocator. With `rebase`, the base moves so
  // that absolute offsets start behind the stack parameters.
  CgFrameLayout(CgFunctionInfo& info, bool growsUpwards, int32_t base, bool rebase, BeAutoStorageAllocator* allocator);
  ~CgFrameLayout() override;

  void Adjust(int32_t n) override;
  void Allocate(uint32_t n) override;
  uint32_t PaddingFor(uint32_t alignment) const override;
  uint32_t Align(uint32_t alignment) override;
  bool NextFrameParameter(BeParameterCursor& cursor) override;
  void Place(CgVariableLocation* entry, uint32_t size, int32_t offsetInSlot) override;
  uint32_t LayoutAutos(uint32_t maxAlignment, int32_t densePlacement) override;
  uint32_t AutoAreaSize(uint32_t maxAlignment, int32_t start, int32_t densePlacement) override;
  void SetFramePointerHere() override { framePointerOffset_ = raw_; }
  void SetCfaHere() override { cfaOffset_ = raw_; }
  void SetCfaAt(int32_t n) override { cfaOffset_ = raw_ + n; }
  uint32_t CurrentOffset() const override { return uint32_t(raw_ < 0 ? -int64_t(raw_) : raw_); }
  void ComputeOffsets() override;
  std::vector<UnusedRange> Offsets() const override { return unused_; }

  int32_t AbsoluteOffset() const { return raw_ + base_; }
  // The raw offsets of the reference points and of the auto area (INT32_MAX while unset).
  int32_t FramePointerOffset() const { return framePointerOffset_; }
  int32_t CfaOffset() const { return cfaOffset_; }
  int32_t AutoAreaOffset() const { return autoAreaOffset_; }

  // What the auto area gets: the frame allocator's variables that are no parameter, no
  // parameter's partner placed by the target, not merged and not an unused sharable one.
  class VarProcessor {
   public:
    virtual ~VarProcessor() = default;
    virtual void Visit(CgVariableLocation& location) = 0;
  };
  void VisitFrameVariables(VarProcessor& visitor) const;

 private:
  struct FrameStorageItem {
    int32_t offset;
    CgVariableLocation* location;
  };

  // Reserves n bytes; answers the lowest raw offset of them.
  int32_t Reserve(uint32_t n);
  bool IsPartner(const CgVariableLocation& location) const;
  CgVariableLocation* PartnerEntry(const CgVariableLocation* entry) const;
  void PlaceStackParameters(const BeArgLayoutConcrete* arguments);
  std::unique_ptr<CgAutoLayout> CreateAutoLayout(uint32_t maxAlignment, int32_t start, int32_t densePlacement) const;
  uint32_t AutoAreaExtent(const CgAutoLayout& layout, uint32_t maxAlignment, int32_t start) const;

  CgVariableTab& table_;
  BeAutoStorageAllocator* allocator_;
  std::vector<FrameStorageItem> storage_;
  int32_t raw_ = 0;
  bool upwards_;
  std::unique_ptr<CgAutoLayout> autos_;
  std::vector<UnusedRange> unused_;
  int32_t base_;
  int32_t framePointerOffset_ = INT32_MAX;
  int32_t cfaOffset_ = INT32_MAX;
  int32_t autoAreaOffset_ = 0;
  uint32_t argumentPositions_ = 0;
  bool parametersByTarget_;
  int32_t autoLayoutMode_;
  bool forceNewLayout_;
};

// The maker the function information hands its frame layouts out with.
BeFrameLayout* CgMakeFrameLayout(CgFunctionInfo& info, bool growsUpwards, int32_t base, bool rebase,
                                 BeAutoStorageAllocator* allocator);
