// A stand-in for the code generator's calling convention and argument layout, under their own
// names, until the code generator's own land: the generic convention that a target derives
// from (hidden result pointers, slot offsets, the argument assignment it overrides) and the
// layout the assignment writes registers into. The layout's construction, pinning and final
// order come with the real header.
#pragma once

#include <cstdint>

class PaType;

// One argument position of a function or a call.
class BeFunctionArgument {
public:
  virtual ~BeFunctionArgument() = default;
  virtual bool InRegister(int32_t& reg) const = 0;
  virtual void SetRegister(int32_t reg) = 0;
  virtual PaType* Type() const = 0;
};

class BeArgumentLayout {
public:
  virtual ~BeArgumentLayout() = default;
  virtual BeFunctionArgument& Argument(uint32_t index) = 0;
  virtual uint32_t Count() const = 0;
};

class BeCallingConvention {
public:
  // A scalar result of at most `resultLimit` bytes comes back in registers; with
  // `leftJustify` a value sits at the start of its stack slot.
  BeCallingConvention(uint32_t stackUnit, uint32_t leftJustify, uint32_t resultLimit)
      : stackUnit_(stackUnit), resultLimit_(resultLimit), leftJustify_(leftJustify) {}
  virtual ~BeCallingConvention() = default;

  // Null when the result comes back in registers, else the pointer type to the result type.
  virtual PaType* HiddenResultPointerType(PaType* returnType, uint64_t size) const;
  virtual PaType* HiddenResultPointerTypeFor(PaType* functionType, PaType* returnType, uint64_t size) const {
    (void)functionType;
    return HiddenResultPointerType(returnType, size);
  }
  virtual bool HiddenResultArgumentLast(PaType*) const { return false; }
  virtual bool HiddenResultFlag(PaType*) const { return true; }
  virtual void LayoutArguments(PaType* functionType, BeArgumentLayout& layout) {
    AssignArguments(functionType, layout);
  }
  virtual void AssignArguments(PaType*, BeArgumentLayout&) {}
  virtual uint32_t OffsetInSlot(uint32_t size, uint32_t slotSize) const { return leftJustify_ ? 0 : slotSize - size; }

  uint32_t StackUnit() const { return stackUnit_; }
  uint32_t ResultLimit() const { return resultLimit_; }

private:
  uint32_t stackUnit_;
  uint32_t resultLimit_;
  uint32_t leftJustify_;
};
