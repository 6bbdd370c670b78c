// Calling conventions and argument layouts: per function type, whether the result comes back
// through a hidden pointer argument, how large a stack slot each argument takes and where the
// value sits in it, which arguments travel in registers, and the final order in which the
// arguments are evaluated and passed. The generic convention answers for every target; a
// target derives its own and assigns registers and positions in AssignArguments.
#pragma once

#include <cstdint>
#include <vector>

class PaSymbol;
class PaType;

// One argument position of a function or a call. Exactly one of InRegister and OnStack holds.
class BeFunctionArgument {
 public:
  virtual ~BeFunctionArgument() = default;
  virtual bool InRegister(int32_t& reg) const = 0;
  virtual bool OnStack(uint32_t& slotSize, uint32_t& offsetInSlot) const = 0;
  virtual void SetRegister(int32_t reg) = 0;
  virtual void SetStackSlot(uint32_t slotSize, uint32_t offsetInSlot) = 0;
  virtual PaType* Type() const = 0;
};

class BeArgumentLayout {
 public:
  virtual ~BeArgumentLayout() = default;
  // The argument object of declared position `index`.
  virtual BeFunctionArgument& Argument(uint32_t index) = 0;
  virtual const BeFunctionArgument& Argument(uint32_t index) const = 0;
  virtual uint32_t Count() const = 0;
  virtual bool HasHiddenResult() const = 0;
  virtual uint32_t Word() const = 0;
  // Puts the argument at the final position; answers the argument.
  virtual uint32_t Pin(uint32_t argument, uint32_t position) = 0;
  // The argument index at a final position.
  virtual uint32_t ArgumentAt(uint32_t position) const = 0;
  virtual uint32_t StackUnit() const = 0;
};

class BeArgLayoutConcrete final : public BeArgumentLayout {
 public:
  enum PinState : uint8_t { kFree = 0, kPinnedInPlace = 1, kPinnedElsewhere = 2 };

  // The arguments are the caller's; the layout only orders them.
  BeArgLayoutConcrete(uint32_t stackUnit, std::vector<BeFunctionArgument*> arguments, bool hasHiddenResult,
                      uint32_t word);

  BeFunctionArgument& Argument(uint32_t index) override { return *arguments_.at(index); }
  const BeFunctionArgument& Argument(uint32_t index) const override { return *arguments_.at(index); }
  uint32_t Count() const override { return uint32_t(arguments_.size()); }
  bool HasHiddenResult() const override { return hasHiddenResult_; }
  uint32_t Word() const override { return word_; }
  uint32_t Pin(uint32_t argument, uint32_t position) override;
  uint32_t ArgumentAt(uint32_t position) const override { return order_.at(position); }
  uint32_t StackUnit() const override { return stackUnit_; }

  // Free arguments fill the positions no pin took, in ascending order; then the register
  // arguments move in front of the stack arguments, each group keeping its order.
  void Finalize();

 private:
  uint32_t stackUnit_;
  bool hasHiddenResult_;
  uint32_t word_;
  std::vector<BeFunctionArgument*> arguments_;
  std::vector<PinState> pins_;
  std::vector<uint32_t> order_;
};

class BeCallingConvention {
 public:
  // A scalar result of at most `resultLimit` bytes comes back in registers; with `leftJustify`
  // a value sits at the start of its stack slot, otherwise at its end.
  BeCallingConvention(uint32_t stackUnit, uint32_t leftJustify, uint32_t resultLimit)
      : stackUnit_(stackUnit), resultLimit_(resultLimit), leftJustify_(leftJustify) {}
  virtual ~BeCallingConvention() = default;

  // Null when the result comes back in registers, else the pointer type to the result type.
  virtual PaType* HiddenResultPointerType(PaType* returnType, uint64_t size) const;
  virtual PaType* HiddenResultPointerTypeFor(PaType* functionType, PaType* returnType, uint64_t size) const;
  // Whether the hidden result argument follows the declared ones instead of preceding them.
  virtual bool HiddenResultArgumentLast(PaType* functionType) const;
  virtual bool HiddenResultFlag(PaType* functionType, PaSymbol* target) const;
  virtual void LayoutArguments(PaType* functionType, BeArgumentLayout& layout, bool hasHiddenResult, uint32_t word);
  // Where the target gives arguments registers and pins their positions.
  virtual void AssignArguments(PaType* functionType, BeArgumentLayout& layout);
  virtual uint32_t OffsetInSlot(uint32_t size, uint32_t slotSize) const;

  // Null for a function without result (void included).
  PaType* HiddenResultType(PaType* functionType, PaType* returnType) const;
  // The argument's own slot: its size rounded up to the stack unit.
  void SetStackSlotOf(BeFunctionArgument& argument) const;
  // Default slots, the target's assignment, then the final order; owned by the caller.
  BeArgLayoutConcrete* CreateArgumentLayout(PaType* functionType, const std::vector<BeFunctionArgument*>& arguments,
                                            bool hasHiddenResult, uint32_t word);

  uint32_t StackUnit() const { return stackUnit_; }
  uint32_t ResultLimit() const { return resultLimit_; }
  bool LeftJustified() const { return leftJustify_ != 0; }

 private:
  uint32_t stackUnit_;
  uint32_t resultLimit_;
  uint32_t leftJustify_;
};
