// The test target's code-generator interface: terminal labelling of tree nodes for the T8
// grammar, its calling convention (the first byte argument in A, the first word argument in X,
// the rest on the stack; results in A or X), the register tuples of its register file, its
// spill code (T8Moves.cpp), and a register allocator stand-in that places chosen variables in
// chosen registers, and a frame stand-in.
#pragma once

#include "compiler_core/codegen/BeAutoStorageAllocator.h"
#include "compiler_core/codegen/BeCallingConvention.h"
#include "compiler_core/codegen/CgInterface.h"

#include <map>

// Register numbers of the T8 register file, as its grammar lists them.
namespace T8Registers {
inline constexpr int32_t A = 0, XL = 1, XH = 2, YL = 3, YH = 4, X = 5, Y = 6, B0 = 7, W0 = 15, SP = 19, CC = 20;
}

// The grammar's classes of all byte and all word registers. The calling convention names a
// register argument by its class, which the colouring takes for the parameter: the first byte
// arrives in A and the first word in X, and the entry moves each where the colouring put it.
namespace T8Classes {
inline constexpr int32_t Bytes = 0, Words = 1;
}

// Where T8's rules for loads and stores of memory consume the accesses' attributes: in their
// code routines as a target should, in their allocation routines, or nowhere (a target that
// loses them), so that the code generator's attribute check can be seen in each mode.
enum class T8AttributeUse { kInCode, kInAllocation, kNowhere };
T8AttributeUse& T8AttributesUsed();

class T8CallingConvention final : public BeCallingConvention {
 public:
  T8CallingConvention() : BeCallingConvention(1, 0, 2) {}
  void AssignArguments(PaType* functionType, BeArgumentLayout& layout) override;
};

// Places the variables it was given in their registers and refuses every other.
class T8RegisterPlacement final : public BeAutoStorageAllocator {
 public:
  T8RegisterPlacement() : BeAutoStorageAllocator(0) {}
  void Place(const BeLocation& location, int32_t reg) { registers_[&location] = reg; }
  bool IsRegisterAllocator() const override { return true; }
  void GetRegister(const BeLocation& location, int32_t& reg) const override;
  void Reset() override { registers_.clear(); }
  bool FilterCandidates(CgLocationSet&) override { return true; }
  bool AssignStorage(CgLocationSet&) override { return false; }
  void PrepareAllocation(CgLocationSet&, const SmallBitSet&, uintptr_t) override {}
  bool CollectSpills(CgLocationSet&, CgLocationSet&) override { return false; }
  void DescribeLocation(EbkSyncInfo&, const BeLocation&, uintptr_t, uintptr_t) override {}

 private:
  std::map<const BeLocation*, int32_t> registers_;
};

// The frame: every variable no register holds lives there; the stand-in places nothing yet.
class T8FrameArea final : public BeAutoStorageAllocator {
 public:
  T8FrameArea() : BeAutoStorageAllocator(1) {}
  bool IsFrameAllocator() const override { return true; }
  void Reset() override {}
  bool FilterCandidates(CgLocationSet&) override { return true; }
  bool AssignStorage(CgLocationSet&) override { return true; }
  void PrepareAllocation(CgLocationSet&, const SmallBitSet&, uintptr_t) override {}
  bool CollectSpills(CgLocationSet&, CgLocationSet&) override { return false; }
  void DescribeLocation(EbkSyncInfo&, const BeLocation&, uintptr_t, uintptr_t) override {}
};

class T8Interface final : public CgInterface {
 public:
  T8Interface();

  BeCallingConvention* GetCallingConvention(int32_t) override { return &convention_; }
  // Fails for a node T8 has no terminal for.
  int32_t Terminal(BeCvm& node, const DiSourceRange& context) override;
  // T8 has no graph to put them in.
  void EmitStatementSync(EbkSyncInfo& record) override;
  void RegisterTuple(std::vector<int32_t>& resources, int32_t reg) override;
  CgInlineAsmControl* CreateInlineAsmControl() override;
  int32_t AttributeCheckMode() override { return attributeCheckMode_; }
  void SetAttributeCheckMode(int32_t mode) { attributeCheckMode_ = mode; }
  // Bytes and words can live in registers; the use of one reads it the same way.
  int32_t RegisterClassForVariable(uint16_t typeCode, PaSymbol* symbol, bool use,
                                   const CgVariableLocation& location) override;
  uintptr_t SpillRegister(int32_t registerClass, int32_t spilled, int32_t reload, int32_t replacement,
                          void* valueWord) override;
  void UnSpillRegister(int32_t registerClass, uintptr_t spill, int32_t spilled, int32_t reload, int32_t replacement,
                       void* valueWord) override;

 private:
  T8CallingConvention convention_;
  int32_t attributeCheckMode_ = 1;
};
