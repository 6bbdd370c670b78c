// STM8 operands: TaOp is a one-word counted handle on a shared, immutable operand object of
// one of six kinds (a real register, a virtual register, a memory access, an address sum, an
// immediate value, the frame-pointer placeholder). Operands are compared, printed as
// assembler text, classified into addressing modes, asked for the registers they use and
// define, and evaluated as sources and destinations for the context tracker. Every kind,
// and the handles kept on the heap, come from pools of their own.
#pragma once

#include "compiler_core/stm8/model/TaAddressingMode.h"
#include "compiler_core/stm8/model/TaValueNumbers.h"
#include "compiler_core/util/SmallBitSet.h"
#include "compiler_core/util/pool/TtStaticSizeMemoryPool.h"

#include <cstdint>
#include <string>

class CgCvm;
class EbkLabel;

// What an operand's text is for: "#" before an immediate, the size prefix before an address.
struct TaTextContext {
  bool immediate = false;
  bool address = false;
};

class TaOp : public TtPooledObject<TaOp, 100> {
public:
  class Impl;
  enum Operator : int32_t { kNone = 0, kByte1 = 1, kByte2 = 2, kByte3 = 3, kByte4 = 4, kLwrd = 5, kHwrd = 6 };
  // The form operands take in an instruction line.
  static constexpr TaTextContext kInstructionText{true, false};

  TaOp() = default;
  // Holds a reference on the object.
  explicit TaOp(const Impl* impl);
  TaOp(const TaOp& other);
  TaOp(TaOp&& other) noexcept : impl_(other.impl_) { other.impl_ = nullptr; }
  TaOp& operator=(const TaOp& other);
  TaOp& operator=(TaOp&& other) noexcept;
  ~TaOp() { Release(); }
  // Drops the reference; the handle becomes empty.
  void Release();
  // Detaches `impl`, which must be the object held.
  void Detach(const Impl* impl);

  bool IsEmpty() const { return impl_ == nullptr; }
  const Impl* Get() const { return impl_; }

  bool IsReg() const;
  bool IsVReg() const;
  bool IsImm() const;
  bool IsInd() const;
  bool IsPlus() const;
  bool IsFp() const;
  bool IsRegister(uint32_t number) const { return IsReg() && RegisterIndex() == number; }
  bool IsVolatile() const;
  bool IsImmEqual(int64_t value) const;
  bool IsImmInRange(int64_t low, int64_t high) const;
  int32_t SingleBitIndex() const;
  int32_t SingleClearBitIndex() const;

  // `bits` is the width the instruction accesses the operand at, 0 for the operand's own: a
  // virtual register accessed at another width (LDW X,S:?b0; LD A,S:?w0) reads and writes the
  // bytes from its address on, and those past the virtual registers are RAM.
  void UseDefAsSrc(SmallBitSet& used, SmallBitSet& defined, uint32_t bits = 0) const;
  void UseDefAsDst(SmallBitSet& used, SmallBitSet& defined, uint32_t bits = 0) const;
  bool ReadsFromMemory() const { return ReadsFromMemory(false); }
  bool ReadsFromMemory(bool asDestination, uint32_t bits = 0) const;
  bool WritesToMemoryAsDst(uint32_t bits = 0) const;
  // The operand's value read with `bits` width; `isVolatile` marks a volatile access.
  EctValueNumberRef ApplyAsSrc(EctInputContext& input, EctOutputContext& output, uint32_t bits, bool isVolatile) const;
  void ApplyAsDst(EctInputContext& input, EctOutputContext& output, const EctValueNumberRef& value, uint32_t bits,
                  bool isVolatile) const;

  uint32_t RegisterIndex() const;
  uint32_t SizeInBits() const;
  uint32_t AdditionSizeInBits() const;
  int32_t Operator() const;

  TaOp Low() const;
  TaOp High() const;
  TaOp Parent() const;
  TaOp ReplaceRegister(uint32_t newRegister, uint32_t oldRegister) const;
  TaOp Child() const;
  TaOp Left() const;
  TaOp Right() const;
  // An immediate's value with its operator applied, resized to the operator's width when asked.
  EctValueNumberRef Value(bool resize) const;
  TaOp AddOffsetToValue(int64_t offset) const;
  TaOp SetMinimumImmSize(uint32_t bits) const;
  TaOp SetOperator(int32_t op) const;
  TaOp SetSizeInBits(uint32_t bits) const;
  TaOp SetAdditionSizeInBits(uint32_t bits) const;

  std::string ToText(const TaTextContext& context = {}) const;
  TaAddressingMode AddressingMode() const;
  // The same object, or equal operands of one kind.
  bool operator==(const TaOp& other) const;
  // Equal operands answer one key (unequal ones mostly differ): code sharing compares only
  // operands of one key. 0 for an empty handle.
  uint64_t EqualityKey() const;
  // Folds a value into a key; the operand kinds and the instructions build their keys with it.
  static uint64_t FoldKey(uint64_t key, uint64_t value) {
    return key ^ (value + 0x9E3779B97F4A7C15ull + (key << 6) + (key >> 2));
  }

  static TaOp MakeRealRegister(uint32_t number);
  static TaOp MakeVirtualRegister(uint32_t number);
  static TaOp FromRegisterIndex(uint32_t number);
  static TaOp MakeInd(uint32_t bits, const TaOp& base, bool isVolatile);
  static TaOp MakePlus(uint32_t bits, uint32_t additionBits, const TaOp& left, const TaOp& right);
  static TaOp MakeFp();
  static TaOp MakeImm(uint32_t bits, int64_t value);
  static TaOp Imm(uint32_t bits, const EctValueNumberRef& value);
  // The location of a code label, plus the offset when it is not 0.
  static TaOp LabelImm(uint32_t bits, EbkLabel* label, int64_t offset);
  // A handle on the heap, from the handle pool, for the operand of the register the
  // allocator numbers `regal`; null when there is none.
  static TaOp* FromRegisterObject(int32_t regal);
  // A handle on the heap for the immediate of a constant node: as wide as the node's type,
  // its value extended from that width with the type's sign.
  static TaOp* FromConstantNode(const CgCvm& node);
  // Releases every handle on the heap still held: done at the end of each function.
  static void ReleaseHeapHandles();

private:
  const Impl* impl_ = nullptr;
};

// The operand objects: one kind per subclass (TaOpKinds.h), reference-counted by the handles.
class TaOp::Impl {
public:
  class Reg;
  class VReg;
  class Ind;
  class Plus;
  class Imm;
  class Fp;

  Impl() = default;
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;
  virtual ~Impl() = default;

  virtual Impl* Clone() const = 0;
  virtual std::string ToText() const;
  virtual std::string ToText(const TaTextContext&) const { return ToText(); }
  virtual bool EqualsFp(const Impl&) const { return false; }
  virtual bool EqualsPlus(const Impl&) const { return false; }
  virtual bool EqualsInd(const Impl&) const { return false; }
  virtual bool EqualsImm(const Impl&) const { return false; }
  virtual bool EqualsVReg(const Impl&) const { return false; }
  virtual bool EqualsReg(const Impl&) const { return false; }
  virtual bool DispatchEquals(const Impl& other) const = 0;
  // Made of what the kind's comparison compares, with a tag of its own.
  virtual uint64_t EqualityKey() const = 0;
  virtual void UseDef(SmallBitSet& used, SmallBitSet& defined, bool asDestination, uint32_t bits) const = 0;
  virtual bool ReadsFromMemory(bool, uint32_t) const { return false; }
  virtual bool WritesToMemoryAsDst(uint32_t) const { return false; }
  virtual EctValueNumberRef ApplyAsSrc(EctInputContext& input, EctOutputContext& output, uint32_t bits,
                                       bool isVolatile) const = 0;
  virtual void ApplyAsDst(EctInputContext& input, EctOutputContext& output, const EctValueNumberRef& value,
                          uint32_t bits, bool isVolatile) const = 0;
  virtual TaOp Low() const;
  virtual TaOp High() const;
  virtual TaOp Parent() const;
  virtual TaOp ReplaceRegister(uint32_t newRegister, uint32_t oldRegister) const;
  virtual int32_t Operator() const { return TaOp::kNone; }
  virtual uint32_t RegisterIndex() const { return 48; }
  virtual uint32_t SizeInBits() const = 0;
  virtual uint32_t AdditionSizeInBits() const;
  virtual const TaOp* Child() const { return nullptr; }
  virtual const TaOp* Left() const { return nullptr; }
  virtual const TaOp* Right() const { return nullptr; }
  virtual bool IsVolatile() const { return false; }
  virtual const Reg* AsReg() const { return nullptr; }
  virtual const VReg* AsVReg() const { return nullptr; }
  virtual const Imm* AsImm() const { return nullptr; }
  virtual const Ind* AsInd() const { return nullptr; }
  virtual const Plus* AsPlus() const { return nullptr; }
  virtual const Fp* AsFp() const { return nullptr; }
  virtual bool IsImmEqual(int64_t) const { return false; }
  virtual bool IsImmInRange(int64_t, int64_t) const { return false; }
  virtual int32_t SingleBitIndex() const { return -1; }
  virtual int32_t SingleClearBitIndex() const { return -1; }

private:
  friend class TaOp;
  mutable uint32_t refCount_ = 0;
};
