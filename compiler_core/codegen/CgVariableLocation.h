// The locations a function's variable table makes and owns: one value the code generator must
// keep somewhere (a parameter, a variable or a part of it, a temporary, a spill slot, the return
// value), and the static and constant locations derived from it. A location collects what the
// phases learn about its value (users, live range, interferences, allocator node, offset
// restriction, inline-assembler binding) and answers where it lives through its allocator, or
// through the location it was merged into.
#pragma once

#include "compiler_core/codegen/CgLocation.h"
#include "compiler_core/util/SmallBitSet.h"
#include "compiler_core/util/scalar/SsValue.h"

#include <cstdint>
#include <memory>
#include <vector>

class CgCvm;
class CgInlineAsmArgInfo;
class CgInterface;
class CgVariableTab;

struct CgOffsetRestriction {
  bool fixed = false;
  int32_t lowest = 0;
  int32_t highest = 0;
};

class CgVariableLocation : public CgLocation {
 public:
  // Size and alignment from the type (the alignment argument when not 0), raised to the
  // symbol's own when those are larger.
  CgVariableLocation(PaType* type, PaSymbol* symbol, int32_t offset, uint32_t alignment);
  // A raw block of bytes without type or symbol; alignment 0 means 1.
  CgVariableLocation(uint32_t size, uint32_t alignment);
  ~CgVariableLocation() override;

  // The location view; placement questions go to the representative when there is one.
  bool IsParameter() const override { return parameter_; }
  int32_t Number() const override { return number_; }
  bool IsInRegister() const override;
  bool Register(int32_t& reg) const override;
  bool RegisterClass(int32_t& registerClass) const override;
  bool IsInWorkSegment() const override;
  bool IsInWorkSegmentArea(int32_t area) const override;
  bool WorkSegmentPlace(int32_t& area, int32_t& offset) const override;
  bool IsInFrame() const override;
  bool FramePointerOffset(int32_t& offset) const override;
  bool CfaOffset(int32_t& offset) const override;
  bool IsStatic() const override;
  PaType* Type() const override { return type_; }
  uint64_t Size() const override { return size_; }
  uint32_t Alignment() const override { return alignment_; }
  bool LocationFlag() const override;
  bool HasAsmBinding() const override { return asmBinding_ != nullptr; }
  PaLocation MakePaLocation() const override;
  PaSymbol* Symbol() const override { return symbol_; }
  int32_t SymbolOffset() const override { return symbol_ ? offset_ : 0; }
  const CgVariableLocation* AsVariableLocation() const override { return this; }
  CgVariableLocation* AsVariableLocation() override { return this; }

  // Once: a second assignment is an internal error.
  void AssignNumber(int32_t number);
  // The last location of the merged-into chain; null for a location that was not merged.
  CgVariableLocation* Representative() const;
  // Links to `other`'s representative (to `other` when it was not merged); null unlinks.
  void MergeInto(CgVariableLocation* other);

  void SetFlag() { flag_ = true; }
  void SetParameterFlag() { parameter_ = true; }
  void SetSymbolFlag() { symbolFlag_ = true; }
  bool SymbolFlag() const { return symbolFlag_; }
  // A static or constant location, or the location of a variable with static storage: it lives
  // at its symbol's own place and never gets storage from an allocator.
  bool IsPlacedBySymbol() const;
  void GrowTo(uint32_t alignment, uint64_t size);

  // Widens the range of this location and of its representative.
  void ExtendLiveRange(uint32_t position);
  void ResetLiveRange();
  uint32_t LiveStart() const;
  uint32_t LiveEnd() const;
  // Member k stands for the location numbered Number() + k + 1.
  void SetInterference(const SmallBitSet& set) { interference_ = set; }
  const SmallBitSet& Interference() const { return interference_; }

  void AddUser(CgCvm* node) { users_.push_back(node); }
  void RemoveUser(CgCvm* node);
  const std::vector<CgCvm*>& Users() const { return users_; }
  // With exactly two users, the one that is not `node`; otherwise null.
  CgCvm* OtherUser(const CgCvm* node) const;

  void* AllocatorNode() const { return allocatorNode_; }
  void SetAllocatorNode(void* node) { allocatorNode_ = node; }
  void SetOffsetRestriction(bool fixed, int32_t lowest, int32_t highest);
  bool OffsetRestriction(CgOffsetRestriction& restriction) const;
  void SetAsmBinding(CgInlineAsmArgInfo* operand) { asmBinding_ = operand; }
  CgInlineAsmArgInfo* AsmBinding() const { return asmBinding_; }
  void SetFrameOffsets(int32_t framePointerOffset, int32_t cfaOffset);

  // The users whose value the generated code uses.
  uint32_t RealUseCount() const;
  bool HasRealUse() const;
  void RelabelUsers(CgInterface& target);
  // Every user variable node gets `label`, or `lastUseLabel` where the use is the last.
  void LabelUsers(int32_t label, int32_t lastUseLabel);
  bool UsesFitRegisterClasses(CgInterface& target, int32_t classA, int32_t classB) const;

  // The first location of the table, in number order, with that allocator node.
  static CgVariableLocation* FindByAllocatorNode(const CgVariableTab& table, const void* node);

 protected:
  // What the placement questions ask: the representative, or this location.
  const CgVariableLocation& Placed() const;

 private:
  int32_t number_ = -1;
  CgVariableLocation* mergedInto_ = nullptr;
  PaType* type_;
  PaSymbol* symbol_;
  int32_t offset_;
  bool flag_ = false;
  bool parameter_ = false;
  bool symbolFlag_ = false;
  uint32_t liveStart_ = UINT32_MAX;
  uint32_t liveEnd_ = 0;
  SmallBitSet interference_;
  std::vector<CgCvm*> users_;
  void* allocatorNode_ = nullptr;
  std::unique_ptr<CgOffsetRestriction> restriction_;
  uint32_t alignment_;
  uint64_t size_;
  CgInlineAsmArgInfo* asmBinding_ = nullptr;
};

// A static object (a read-only data object among them): placed by its symbol.
class CgStaticLocation : public CgVariableLocation {
 public:
  CgStaticLocation(PaType* type, PaSymbol* symbol, int32_t offset, uint32_t alignment)
      : CgVariableLocation(type, symbol, offset, alignment) {}

  bool IsStatic() const override { return true; }
  const CgStaticLocation* AsStaticLocation() const override { return this; }
  CgStaticLocation* AsStaticLocation() override { return this; }
  PaLocation MakePaLocation() const override;
};

class CgConstantLocation final : public CgStaticLocation {
 public:
  CgConstantLocation(PaType* type, const SsValue& value, uint32_t alignment)
      : CgStaticLocation(type, nullptr, 0, alignment), value_(value) {}

  const SsValue& Value() const { return value_; }
  PaLocation MakePaLocation() const override;

 private:
  SsValue value_;
};

// The register class an inline-assembler operand asks for (-1: none).
int32_t CgAsmBindingRegisterClass(const CgInlineAsmArgInfo& operand);
