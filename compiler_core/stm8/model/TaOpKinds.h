// The six kinds of STM8 operand objects, each allocated from a pool of its own. Only the
// operand code sees them; everyone else goes through TaOp.
#pragma once

#include "compiler_core/stm8/model/TaOp.h"

// What a real and a virtual register share: a number in the register table, read and written
// whole through the tracker's contexts, split into the halves and parent of its own kind.
template <class Kind>
class TaRegisterOperand : public TaOp::Impl, public TtPooledObject<Kind, 100> {
public:
  explicit TaRegisterOperand(uint32_t number) : number_(number) {}
  using TtPooledObject<Kind, 100>::operator new;
  using TtPooledObject<Kind, 100>::operator delete;

  Impl* Clone() const override { return new Kind(number_); }
  void UseDef(SmallBitSet& used, SmallBitSet& defined, bool asDestination, uint32_t bits) const override;
  bool ReadsFromMemory(bool asDestination, uint32_t bits) const override;
  bool WritesToMemoryAsDst(uint32_t bits) const override;
  EctValueNumberRef ApplyAsSrc(EctInputContext& input, EctOutputContext& output, uint32_t bits,
                               bool isVolatile) const override;
  void ApplyAsDst(EctInputContext& input, EctOutputContext& output, const EctValueNumberRef& value, uint32_t bits,
                  bool isVolatile) const override;
  TaOp Low() const override;
  TaOp High() const override;
  TaOp Parent() const override;
  TaOp ReplaceRegister(uint32_t newRegister, uint32_t oldRegister) const override;
  uint32_t RegisterIndex() const override { return number_; }
  uint32_t SizeInBits() const override;

protected:
  uint32_t number_;
};

// A register of the CPU (A, X, XL, SP, CC...).
class TaOp::Impl::Reg final : public TaRegisterOperand<TaOp::Impl::Reg> {
public:
  using TaRegisterOperand::TaRegisterOperand;
  static TaOp Make(uint32_t number) { return MakeRealRegister(number); }

  std::string ToText() const override;
  bool EqualsReg(const Impl& other) const override { return other.RegisterIndex() == number_; }
  bool DispatchEquals(const Impl& other) const override { return other.EqualsReg(*this); }
  uint64_t EqualityKey() const override { return FoldKey(1, number_); }
  const Reg* AsReg() const override { return this; }
};

// A virtual register (?b0 ... ?l3): memory to the machine, a register to the model.
class TaOp::Impl::VReg final : public TaRegisterOperand<TaOp::Impl::VReg> {
public:
  using TaRegisterOperand::TaRegisterOperand;
  static TaOp Make(uint32_t number) { return MakeVirtualRegister(number); }

  std::string ToText() const override;
  bool EqualsVReg(const Impl& other) const override { return other.RegisterIndex() == number_; }
  bool DispatchEquals(const Impl& other) const override { return other.EqualsVReg(*this); }
  uint64_t EqualityKey() const override { return FoldKey(2, number_); }
  const VReg* AsVReg() const override { return this; }
};

// A memory access at the address its base computes; size 0 leaves the width to the
// instruction.
class TaOp::Impl::Ind final : public TaOp::Impl, public TtPooledObject<TaOp::Impl::Ind, 100> {
public:
  Ind(uint32_t bits, TaOp base, bool isVolatile) : bits_(bits), base_(std::move(base)), volatile_(isVolatile) {}
  using TtPooledObject<Ind, 100>::operator new;
  using TtPooledObject<Ind, 100>::operator delete;

  Impl* Clone() const override { return new Ind(bits_, base_, volatile_); }
  std::string ToText(const TaTextContext& context) const override;
  bool EqualsInd(const Impl& other) const override;
  bool DispatchEquals(const Impl& other) const override { return other.EqualsInd(*this); }
  uint64_t EqualityKey() const override;
  void UseDef(SmallBitSet& used, SmallBitSet& defined, bool asDestination, uint32_t bits) const override;
  bool ReadsFromMemory(bool asDestination, uint32_t bits) const override;
  bool WritesToMemoryAsDst(uint32_t) const override { return true; }
  EctValueNumberRef ApplyAsSrc(EctInputContext& input, EctOutputContext& output, uint32_t bits,
                               bool isVolatile) const override;
  void ApplyAsDst(EctInputContext& input, EctOutputContext& output, const EctValueNumberRef& value, uint32_t bits,
                  bool isVolatile) const override;
  TaOp ReplaceRegister(uint32_t newRegister, uint32_t oldRegister) const override;
  uint32_t SizeInBits() const override { return bits_; }
  const TaOp* Child() const override { return &base_; }
  bool IsVolatile() const override { return volatile_ || base_.IsVolatile(); }
  const Ind* AsInd() const override { return this; }
  bool HasVolatileFlag() const { return volatile_; }

private:
  // The address as a 24-bit value.
  EctValueNumberRef Address(EctInputContext& input, EctOutputContext& output) const;

  uint32_t bits_;
  TaOp base_;
  bool volatile_;
};

// An address sum: left and right added at the addition width, cut to the pointer width.
class TaOp::Impl::Plus final : public TaOp::Impl, public TtPooledObject<TaOp::Impl::Plus, 100> {
public:
  Plus(uint32_t bits, uint32_t additionBits, TaOp left, TaOp right)
      : bits_(bits), additionBits_(additionBits), left_(std::move(left)), right_(std::move(right)) {}
  using TtPooledObject<Plus, 100>::operator new;
  using TtPooledObject<Plus, 100>::operator delete;

  Impl* Clone() const override { return new Plus(bits_, additionBits_, left_, right_); }
  std::string ToText(const TaTextContext& context) const override;
  bool EqualsPlus(const Impl& other) const override;
  bool DispatchEquals(const Impl& other) const override { return other.EqualsPlus(*this); }
  uint64_t EqualityKey() const override;
  void UseDef(SmallBitSet& used, SmallBitSet& defined, bool asDestination, uint32_t bits) const override;
  bool ReadsFromMemory(bool asDestination, uint32_t bits) const override;
  bool WritesToMemoryAsDst(uint32_t bits) const override;
  EctValueNumberRef ApplyAsSrc(EctInputContext& input, EctOutputContext& output, uint32_t bits,
                               bool isVolatile) const override;
  void ApplyAsDst(EctInputContext& input, EctOutputContext& output, const EctValueNumberRef& value, uint32_t bits,
                  bool isVolatile) const override;
  TaOp ReplaceRegister(uint32_t newRegister, uint32_t oldRegister) const override;
  uint32_t SizeInBits() const override { return bits_; }
  uint32_t AdditionSizeInBits() const override { return additionBits_; }
  const TaOp* Left() const override { return &left_; }
  const TaOp* Right() const override { return &right_; }
  bool IsVolatile() const override { return left_.IsVolatile() || right_.IsVolatile(); }
  const Plus* AsPlus() const override { return this; }

private:
  uint32_t bits_;
  uint32_t additionBits_;
  TaOp left_;
  TaOp right_;
};

// An immediate value: a constant, a label's location or an expression over them, with an
// optional operator that picks a byte or a word of it.
class TaOp::Impl::Imm final : public TaOp::Impl, public TtPooledObject<TaOp::Impl::Imm, 100> {
public:
  Imm(uint32_t bits, EctValueNumberRef value, int32_t op) : bits_(bits), value_(std::move(value)), op_(op) {}
  using TtPooledObject<Imm, 100>::operator new;
  using TtPooledObject<Imm, 100>::operator delete;

  Impl* Clone() const override { return new Imm(bits_, value_, op_); }
  std::string ToText(const TaTextContext& context) const override;
  bool EqualsImm(const Impl& other) const override;
  bool DispatchEquals(const Impl& other) const override { return other.EqualsImm(*this); }
  uint64_t EqualityKey() const override;
  void UseDef(SmallBitSet&, SmallBitSet&, bool, uint32_t) const override {}
  EctValueNumberRef ApplyAsSrc(EctInputContext& input, EctOutputContext& output, uint32_t bits,
                               bool isVolatile) const override;
  void ApplyAsDst(EctInputContext& input, EctOutputContext& output, const EctValueNumberRef& value, uint32_t bits,
                  bool isVolatile) const override;
  TaOp Low() const override;
  TaOp High() const override;
  int32_t Operator() const override { return op_; }
  uint32_t SizeInBits() const override { return bits_; }
  const Imm* AsImm() const override { return this; }
  bool IsImmEqual(int64_t value) const override;
  bool IsImmInRange(int64_t low, int64_t high) const override;
  int32_t SingleBitIndex() const override;
  int32_t SingleClearBitIndex() const override;

  const EctValueNumberRef& RawValue() const { return value_; }
  // The value with the operator applied, resized to the operator's width when asked.
  EctValueNumberRef Value(bool resize) const;
  TaOp AddOffsetToValue(int64_t offset) const;
  TaOp SetMinimumImmSize(uint32_t bits) const;
  TaOp SetOperator(int32_t op) const;

private:
  const EctValueNumberRef& ComparedValue() const;

  uint32_t bits_;
  EctValueNumberRef value_;
  int32_t op_;
  mutable EctValueNumberRef compared_;
};

// The frame pointer until the stack offsets are known; never part of an emitted operand.
class TaOp::Impl::Fp final : public TaOp::Impl, public TtPooledObject<TaOp::Impl::Fp, 100> {
public:
  using TtPooledObject<Fp, 100>::operator new;
  using TtPooledObject<Fp, 100>::operator delete;

  Impl* Clone() const override { return new Fp; }
  std::string ToText() const override;
  bool EqualsFp(const Impl&) const override { return true; }
  bool DispatchEquals(const Impl& other) const override { return other.EqualsFp(*this); }
  uint64_t EqualityKey() const override { return 6; }
  void UseDef(SmallBitSet& used, SmallBitSet& defined, bool asDestination, uint32_t bits) const override;
  bool ReadsFromMemory(bool asDestination, uint32_t bits) const override;
  bool WritesToMemoryAsDst(uint32_t bits) const override;
  EctValueNumberRef ApplyAsSrc(EctInputContext& input, EctOutputContext& output, uint32_t bits,
                               bool isVolatile) const override;
  void ApplyAsDst(EctInputContext& input, EctOutputContext& output, const EctValueNumberRef& value, uint32_t bits,
                  bool isVolatile) const override;
  uint32_t SizeInBits() const override { return 16; }
  const Fp* AsFp() const override { return this; }
};
