// The code generator's argument object: a type and either a register or a stack slot with the
// value's offset in it. The factory makes one per argument of a function or a call.
#pragma once

#include "compiler_core/codegen/BeCallingConvention.h"

class CgFunctionArgument final : public BeFunctionArgument {
 public:
  explicit CgFunctionArgument(PaType* type) : type_(type) {}

  bool InRegister(int32_t& reg) const override {
    if (!inRegister_) return false;
    reg = register_;
    return true;
  }
  bool OnStack(uint32_t& slotSize, uint32_t& offsetInSlot) const override {
    if (inRegister_) return false;
    slotSize = slotSize_;
    offsetInSlot = offsetInSlot_;
    return true;
  }
  void SetRegister(int32_t reg) override {
    inRegister_ = true;
    register_ = reg;
    slotSize_ = 0;
    offsetInSlot_ = 0;
  }
  void SetStackSlot(uint32_t slotSize, uint32_t offsetInSlot) override {
    inRegister_ = false;
    register_ = -1;
    slotSize_ = slotSize;
    offsetInSlot_ = offsetInSlot;
  }
  PaType* Type() const override { return type_; }

 private:
  PaType* type_;
  bool inRegister_ = false;
  uint32_t slotSize_ = 0;
  uint32_t offsetInSlot_ = 0;
  int32_t register_ = -1;
};
