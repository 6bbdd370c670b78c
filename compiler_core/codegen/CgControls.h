// The faces through which the target-independent passes consult the target about casts,
// aggregates, intrinsics and common subexpressions, the transforms that stand behind them, and
// the face of extra tree rewriting. The driver setup makes one of each per function; a target
// derives its own where its answers differ.
#pragma once

#include <cstdint>

class CgCvm;
class CgInterface;
class CgVariableLocation;
class PaType;
struct BeCvmAttributes;

// A tree transform of the forest; the system asks none of its queries.
class CgForestTransform {
 public:
  virtual ~CgForestTransform() = default;
  virtual bool Query1(uintptr_t) const { return false; }
  virtual uintptr_t Query2(uintptr_t, uintptr_t, uintptr_t, uintptr_t, uintptr_t) const { return 0; }
  virtual uintptr_t Query3(uintptr_t, uintptr_t, uintptr_t) const { return 0; }
  virtual bool Query4(uintptr_t, uintptr_t) const { return false; }
  virtual void Query5(uintptr_t, uintptr_t) const {}
  virtual bool Query6(uintptr_t, uintptr_t, uintptr_t) const { return false; }
};

// The steps of a conversion chain: which type a conversion goes through next.
class CgCastControl {
 public:
  virtual ~CgCastControl() = default;
  virtual uint16_t ViaType(uint16_t fromCode, uint16_t suggestedCode, uint16_t toCode, bool& needsConversion) = 0;
  // A conversion between the two codes that costs no code.
  virtual bool IsFreeConversion(uint16_t fromCode, uint16_t toCode, const CgCvm* node);
  // ViaType, refusing an answer that goes nowhere ("Invalid via type used in cast chain").
  uint16_t NextViaType(uint16_t fromCode, uint16_t suggestedCode, uint16_t toCode);
};

class CgCastTransform : public CgForestTransform, public CgCastControl {};

// Answers the steps with the target interface's mixed-operation type.
class CgCastTransform_OldInterface final : public CgCastTransform {
 public:
  explicit CgCastTransform_OldInterface(CgInterface& target) : target_(target) {}
  uint16_t ViaType(uint16_t fromCode, uint16_t suggestedCode, uint16_t toCode, bool& needsConversion) override;

 private:
  CgInterface& target_;
};

// Which aggregates the target cannot handle as values: they become memory copies.
class CgAggregateTypesControl {
 public:
  // Bits per byte 0: those of the plain character type. The value must be 8, 16, 32 or 64.
  CgAggregateTypesControl(int32_t word, uint32_t bitsPerByte);
  virtual ~CgAggregateTypesControl() = default;

  virtual bool AggregateFlagHook(uintptr_t, uintptr_t) { return false; }
  virtual int32_t AggregateConstantHook(uintptr_t, uintptr_t, uintptr_t, uintptr_t, uintptr_t) { return 2; }
  // An aggregate call argument of the type that must be passed as a memory copy; never one
  // loaded from a parameter.
  virtual bool IsReservedOperandType(const CgCvm& argument, const CgCvm* call, PaType* type, PaType* pointerType,
                                     const BeCvmAttributes& attributes, uint64_t size, uint32_t alignment);
  // An aggregate assignment of the type that must be a block move.
  virtual bool IsReservedType(const CgCvm& store, PaType* type, PaType* sourcePointerType,
                              const BeCvmAttributes& sourceAttributes, PaType* destinationPointerType,
                              const BeCvmAttributes& destinationAttributes);

  int32_t Word() const { return word_; }
  uint32_t BitsPerByte() const { return bitsPerByte_; }

 private:
  int32_t word_;
  uint32_t bitsPerByte_;
};

class CgAggregateTypesTransform final : public CgForestTransform, public CgAggregateTypesControl {
 public:
  CgAggregateTypesTransform() : CgAggregateTypesControl(0, 0) {}
};

class CgIntrinsicControl {
 public:
  virtual ~CgIntrinsicControl() = default;
  // Another intrinsic for the call; false keeps the number.
  virtual bool ReplaceIntrinsic(int32_t number, int32_t& newNumber, CgCvm* firstArgument);
};

class CgIntrinsicTransform final : public CgIntrinsicControl {};

class CgExtraControl {
 public:
  virtual ~CgExtraControl() = default;
};

// The target's say in which common subexpressions are kept.
class CgCseControl {
 public:
  virtual ~CgCseControl() = default;
  // 1 for a frame location when the mask has bit 2 and the tree reads memory through no
  // variable below its top.
  virtual int32_t RejectsCandidate(const CgCvm& tree, uint32_t mask, const CgVariableLocation* location);
  virtual uintptr_t FirstValueHook(uintptr_t a, uintptr_t, uintptr_t) { return a; }
  virtual int32_t ConstantHook(uintptr_t, uintptr_t) { return 2; }
  virtual uintptr_t SecondValueHook(uintptr_t a, uintptr_t, uintptr_t) { return a; }
  // The nodes of the tree that cost code: all but register loads, stores and variables.
  virtual uint32_t Weight(const CgCvm& tree, uintptr_t);
};

class CgCseHandler final : public CgCseControl {};

// Whether the tree reads memory through a variable below its top.
bool CgReadsThroughVariable(const CgCvm& tree, int32_t depth);
