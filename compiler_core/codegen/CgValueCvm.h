// Value nodes: constants, variable and function addresses, conversions, conditional values,
// sign extensions, the end of a call's argument chain, call arguments (in registers, on the
// stack, or copied as blocks) and inline-assembler operands.
#pragma once

#include "compiler_core/codegen/CgCvmNode.h"
#include "compiler_core/codegen/CgFunctionArgument.h"
#include "compiler_core/codegen/CgLocation.h"
#include "compiler_core/util/scalar/SsValue.h"

#include <memory>

class CgConstCvm final : public CgCvm {
 public:
  CgConstCvm(PaType* type, const SsValue& value, CgVariableLocation* location);

  uint32_t Constant(unsigned n) const override { return value_.ToValue(n); }
  const SsValue& GetSsConstant() const override { return value_; }
  BeLocation* Location() const override;

 private:
  CgConstCvm(const CgConstCvm& other) = default;
  CgCvm* CloneNode() const override { return new CgConstCvm(*this); }
  SsValue value_;
  CgVariableLocation* location_;
};

// The address of a variable (43) or of a read-only data object (40); a user of its location.
class CgVarCvm final : public CgCvm {
 public:
  CgVarCvm(int32_t kind, PaType* type, CgVariableLocation* location);
  ~CgVarCvm() override;

  BeLocation* Location() const override;
  CgVarCvm* AsVar() override { return this; }

  CgVariableLocation* VariableLocation() const { return location_; }
  // The node stands for another location from now on (and is one of its users).
  void Retarget(CgVariableLocation& location);
  // Whether the variable ends at the operation that uses it.
  bool IsLastUse() const;
  void* AllocatorNode() const;
  uint8_t FirstFlag() const { return flags_[0]; }
  uint8_t SecondFlag() const { return flags_[1]; }
  void SetFirstFlag(uint8_t value) { flags_[0] = value; }
  void SetSecondFlag(uint8_t value) { flags_[1] = value; }

 private:
  // The copy is a user of the location too.
  CgVarCvm(const CgVarCvm& other);
  CgCvm* CloneNode() const override { return new CgVarCvm(*this); }
  CgVariableLocation* location_;
  uint8_t flags_[2] = {0, 0};
};

class CgFunctionCvm final : public CgCvm {
 public:
  CgFunctionCvm(PaType* type, PaSymbol* function) : CgCvm(40, type, nullptr, nullptr), location_(function) {}
  BeLocation* Location() const override { return const_cast<CgFunctionLocation*>(&location_); }

 private:
  CgFunctionCvm(const CgFunctionCvm& other) = default;
  CgCvm* CloneNode() const override { return new CgFunctionCvm(*this); }
  CgFunctionLocation location_;
};

class CgCastCvm final : public CgCvm {
 public:
  CgCastCvm(PaType* type, CgCvm* op1, PaType* fromType) : CgCvm(34, type, op1, nullptr), fromType_(fromType) {}
  uint16_t FromType() const override;
  CgCastCvm* AsCast() override { return this; }
  PaType* SourceType() const { return fromType_; }

 private:
  CgCastCvm(const CgCastCvm& other) = default;
  CgCvm* CloneNode() const override { return new CgCastCvm(*this); }
  PaType* fromType_;
};

class CgQMarkCvm final : public CgCvm {
 public:
  CgQMarkCvm(PaType* type, CgCvm* op1, CgCvm* op2, int32_t number) : CgCvm(62, type, op1, op2), number_(number) {}
  int32_t QMarkNumber() const override { return number_; }

 private:
  CgQMarkCvm(const CgQMarkCvm& other) = default;
  CgCvm* CloneNode() const override { return new CgQMarkCvm(*this); }
  int32_t number_;
};

class CgSignExtendCvm final : public CgCvm {
 public:
  CgSignExtendCvm(PaType* type, CgCvm* op1, uint32_t bitWidth) : CgCvm(59, type, op1, nullptr), bitWidth_(bitWidth) {}
  uint32_t BitOffset() const override { return bitOffset_; }
  uint32_t BitWidth() const override { return bitWidth_; }
  CgSignExtendCvm* AsSignExtend() override { return this; }

 private:
  CgSignExtendCvm(const CgSignExtendCvm& other) = default;
  CgCvm* CloneNode() const override { return new CgSignExtendCvm(*this); }
  uint32_t bitWidth_;
  uint32_t bitOffset_ = 0;
};

class CgBeginCallCvm final : public CgCvm {
 public:
  explicit CgBeginCallCvm(PaType* type) : CgCvm(2, type, nullptr, nullptr) {}
  BeLocation* Location() const override { return location_; }
  void SetLocation(BeLocation* location) { location_ = location; }

 private:
  CgBeginCallCvm(const CgBeginCallCvm& other) = default;
  CgCvm* CloneNode() const override { return new CgBeginCallCvm(*this); }
  BeLocation* location_ = nullptr;
};

class CgAsmArgCvm final : public CgCvm {
 public:
  CgAsmArgCvm(int32_t kind, PaType* type, CgCvm* op1, CgCvm* op2, CgInlineAsmArgInfo* info)
      : CgCvm(kind, type, op1, op2), info_(info) {}
  CgInlineAsmArgInfo* GetInlineAsmArgInfo() const override { return info_; }
  void PrimaryAttributes(BeCvmAttributes& attributes, bool) const override { attributes = BeCvmAttributes(); }
  CgAsmArgCvm* AsAsmArg() override { return this; }

 private:
  CgAsmArgCvm(const CgAsmArgCvm& other) = default;
  CgCvm* CloneNode() const override { return new CgAsmArgCvm(*this); }
  CgInlineAsmArgInfo* info_;
};

// A call argument: op1 the rest of the chain, op2 the value. It owns its argument object.
class CgParaCvm : public CgCvm {
 public:
  CgParaCvm(PaType* type, CgCvm* op1, CgCvm* op2, PaType* parameterType, uintptr_t word,
            CgFunctionArgument* argument);

  uint64_t Size() const override;
  uint32_t Alignment() const override;
  CgFunctionArgument* FunctionArgument() const override { return argument_.get(); }
  CgParaCvm* AsPara() override { return this; }
  // Hands the argument object over, to the node that takes this one's place.
  CgFunctionArgument* ReleaseArgument() { return argument_.release(); }
  uintptr_t Word() const { return word_; }

 protected:
  CgParaCvm(int32_t kind, PaType* type, CgCvm* op1, CgCvm* op2, PaType* parameterType, CgFunctionArgument* argument);
  CgParaCvm(const CgParaCvm& other);

 private:
  CgCvm* CloneNode() const override { return new CgParaCvm(*this); }
  std::unique_ptr<CgFunctionArgument> argument_;
  uintptr_t word_ = 0;
};

// An argument passed as a copy of a memory block; its type is its value's.
class CgLongFargCvm final : public CgParaCvm {
 public:
  CgLongFargCvm(PaType* parameterType, CgCvm* op1, CgCvm* op2, PaType* pointerType, uint64_t size, uint32_t alignment,
                uint64_t storageSize, uint32_t storageAlignment, CgFunctionArgument* argument);

  uint64_t Size() const override { return size_; }
  uint32_t Alignment() const override { return alignment_; }
  uint64_t StorageSize() const override { return storageSize_; }
  uint32_t StorageAlignment() const override { return storageAlignment_; }
  void PrimaryAttributes(BeCvmAttributes& attributes, bool use) const override;
  CgLongFargCvm* AsLongFarg() override { return this; }
  bool AttributesUsed() const { return attributesUsed_; }
  void ClearAttributesUsed() { attributesUsed_ = false; }

 private:
  CgLongFargCvm(const CgLongFargCvm& other) = default;
  CgCvm* CloneNode() const override { return new CgLongFargCvm(*this); }
  uint64_t size_;
  uint32_t alignment_;
  uint64_t storageSize_;
  uint32_t storageAlignment_;
  BeCvmAttributes primary_;
  mutable bool attributesUsed_ = false;
};
