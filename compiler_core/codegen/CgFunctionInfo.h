// What the code generator, the target and the low-level graph know about one function: what
// the optimizer's output said of it, its arguments and their layout, its variable table and a
// few answers of the target. The tree factory makes it when it begins the function; the forest
// owns it.
#pragma once

#include "compiler_core/output/cfi/names/OgCfiNames.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class BeArgLayoutConcrete;
class BeAutoStorageAllocator;
class BeCvm;
class BeFrameLayout;
class CgCvmFactoryExtraInfo;
class CgFunctionArgument;
class CgVariableLocation;
class CgVariableTab;
class PaSymbol;
class PaType;

// The walk over the parameters whose prologue copy has a partner: the next index, the
// parameter's location and the partner.
struct BeParameterCursor {
  uint32_t next = 0;
  CgVariableLocation* parameter = nullptr;
  CgVariableLocation* partner = nullptr;

  uint64_t ParameterSize() const;
  uint64_t PartnerSize() const;
};

class BeFunctionInfo {
 public:
  virtual ~BeFunctionInfo() = default;
  virtual PaSymbol* FunctionSymbol() const = 0;
  virtual PaType* FunctionType() const = 0;
  virtual int32_t FunctionKind() const = 0;
  virtual uint32_t KindWord() const = 0;
  virtual BeCvm* KindLabel() const = 0;
  virtual uint8_t DescriptionFlag13() const = 0;
  virtual uint8_t DescriptionFlag14() const = 0;
  virtual BeArgLayoutConcrete* ArgumentLayout() const = 0;
  virtual OgCfiNamesRef CfiNames() const = 0;
  // Owned by the caller; without an allocator the table's one frame allocator.
  virtual BeFrameLayout* CreateFrameLayout(bool growsUpwards, int32_t base, bool rebase,
                                           BeAutoStorageAllocator* allocator) = 0;
  virtual const void* WorkSegment(uint32_t number) const = 0;
  // The next parameter copy with a partner, from the cursor's index on.
  virtual bool NextParameterCopy(BeParameterCursor& cursor) const = 0;
  virtual int32_t OptimisationLevel() const = 0;
  virtual int32_t OptimisationWord() const = 0;
  virtual uintptr_t DescriptionWord4() const = 0;
  virtual uintptr_t DescriptionWord5() const = 0;
  virtual uint8_t DescriptionFlag11() const = 0;
  virtual uint8_t DescriptionFlag12() const = 0;
  // Exactly equal, case included.
  virtual bool HasOption(const std::string& name) const = 0;
  virtual uint32_t MaxVariableAlignment() const = 0;
  virtual uint8_t DescriptionFlag9() const = 0;
};

class CgFunctionInfo final : public BeFunctionInfo {
 public:
  // Everything the factory hands over when it begins a function. The information takes the
  // layout, the table and the arguments.
  struct Fields {
    PaSymbol* symbol = nullptr;
    OgCfiNamesRef cfiNames;
    BeArgLayoutConcrete* layout = nullptr;
    CgVariableTab* table = nullptr;
    std::vector<CgFunctionArgument*> arguments;
    int32_t optimisationLevel = 0;
    int32_t optimisationWord = 0;
    uintptr_t word4 = 0;
    uintptr_t word5 = 0;
    bool parametersByTarget = false;
    uint8_t flag11 = 0;
    uint8_t flag12 = 0;
    std::vector<std::string> options;
    int32_t functionKind = 0;
    uint32_t kindWord = 0;
    BeCvm* kindLabel = nullptr;
    uint8_t flag13 = 0;
    uint8_t flag14 = 0;
    bool hiddenResult = false;
    bool forceNewLayout = false;
    uint8_t loopLayout = 0;
    uint8_t secondLoopLayout = 0;
    uint8_t flag9 = 0;
    // Makes the frame layouts the target asks for; the code generator's own frame builder
    // lives above this library.
    BeFrameLayout* (*frameLayoutMaker)(CgFunctionInfo& info, bool growsUpwards, int32_t base, bool rebase,
                                       BeAutoStorageAllocator* allocator) = nullptr;
  };

  explicit CgFunctionInfo(Fields fields);
  ~CgFunctionInfo() override;

  PaSymbol* FunctionSymbol() const override { return f_.symbol; }
  PaType* FunctionType() const override;
  int32_t FunctionKind() const override { return f_.functionKind; }
  uint32_t KindWord() const override { return f_.kindWord; }
  BeCvm* KindLabel() const override { return f_.kindLabel; }
  uint8_t DescriptionFlag13() const override { return f_.flag13; }
  uint8_t DescriptionFlag14() const override { return f_.flag14; }
  BeArgLayoutConcrete* ArgumentLayout() const override { return f_.layout; }
  OgCfiNamesRef CfiNames() const override { return f_.cfiNames; }
  BeFrameLayout* CreateFrameLayout(bool growsUpwards, int32_t base, bool rebase,
                                   BeAutoStorageAllocator* allocator) override;
  const void* WorkSegment(uint32_t) const override { return nullptr; }
  bool NextParameterCopy(BeParameterCursor& cursor) const override;
  int32_t OptimisationLevel() const override { return f_.optimisationLevel; }
  int32_t OptimisationWord() const override { return f_.optimisationWord; }
  uintptr_t DescriptionWord4() const override { return f_.word4; }
  uintptr_t DescriptionWord5() const override { return f_.word5; }
  uint8_t DescriptionFlag11() const override { return f_.flag11; }
  uint8_t DescriptionFlag12() const override { return f_.flag12; }
  bool HasOption(const std::string& name) const override;
  uint32_t MaxVariableAlignment() const override;
  uint8_t DescriptionFlag9() const override { return f_.flag9; }

  CgVariableTab& VariableTable() const { return *f_.table; }
  bool ParametersByTarget() const { return f_.parametersByTarget; }
  CgCvmFactoryExtraInfo& ExtraInfo() const;
  void SetReturnAddressLocation(CgVariableLocation* location) { returnAddress_ = location; }
  CgVariableLocation* ReturnAddressLocation() const { return returnAddress_; }
  bool HiddenResult() const { return f_.hiddenResult; }
  bool ForceNewLayout() const { return f_.forceNewLayout; }
  uint8_t LoopLayout() const { return f_.loopLayout; }
  uint8_t SecondLoopLayout() const { return f_.secondLoopLayout; }
  const std::vector<CgFunctionArgument*>& Arguments() const { return f_.arguments; }

 private:
  Fields f_;
  CgVariableLocation* returnAddress_ = nullptr;
};
