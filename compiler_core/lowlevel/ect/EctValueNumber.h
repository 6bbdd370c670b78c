// Value numbers: the immutable, shared, symbolic values that the context tracker attaches to
// registers, flags and memory bytes, and the counted handle through which everything holds
// them. Equal values are one node, so values compare by identity; operators on handles make
// new values through the creation routines, which fold and simplify.
#pragma once

#include "compiler_core/parser/tqf_specific/objects/PaLocation.h"
#include "compiler_core/util/scalar/SsIntegralType.h"
#include "compiler_core/util/scalar/SsValue.h"

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class EctValueNumber;
class PaLabelFactory;

// What a chain value asks of a def-use chain: the value the chain carries now, or null
// before it has one.
class EctChainValueSource {
public:
  virtual ~EctChainValueSource() = default;
  virtual const EctValueNumber* ChainCurrentValue() const = 0;
};

// A chain value's chains in the order its maker gave them; that order is part of its key.
using EctChainSet = std::vector<const EctChainValueSource*>;

// The counted reference to a value number; empty stands for no value at all. A handle takes
// its new number before it lets go of the old one, so assigning a handle a number that only
// the old number keeps alive is safe.
class EctValueNumberRef {
public:
  EctValueNumberRef() = default;
  explicit EctValueNumberRef(EctValueNumber* number);
  EctValueNumberRef(const EctValueNumberRef& other);
  EctValueNumberRef(EctValueNumberRef&& other) noexcept : number_(other.number_) { other.number_ = nullptr; }
  ~EctValueNumberRef() { Release(); }

  EctValueNumberRef& operator=(const EctValueNumberRef& other);
  EctValueNumberRef& operator=(EctValueNumberRef&& other) noexcept;
  EctValueNumberRef& operator=(EctValueNumber* number);

  void Release();
  // The temporary's number moves into the result.
  static EctValueNumberRef Adopt(EctValueNumberRef&& temporary) { return EctValueNumberRef(std::move(temporary)); }

  EctValueNumber* Get() const { return number_; }
  EctValueNumber* operator->() const { return number_; }
  EctValueNumber& operator*() const { return *number_; }
  bool IsEmpty() const { return number_ == nullptr; }
  explicit operator bool() const { return number_ != nullptr; }

  // Makers. Sizes are in bits; constants are unsized (one node per 64-bit value).
  template <std::integral I>
  static EctValueNumberRef FromConstant(I value) {
    if constexpr (std::is_signed_v<I>) return FromConstant64(uint64_t(int64_t(value)));
    else return FromConstant64(uint64_t(value));
  }
  static EctValueNumberRef FromConstant(const SsValue& value);
  // The scalar type of every constant: 64 bits, unsigned.
  static const SsIntegralType& ConstantType();
  // 2^n - 1.
  static EctValueNumberRef LowMask(unsigned n);
  // A value of which nothing is known; never equal to another.
  static EctValueNumberRef MakeUnknown(uint32_t size);
  static EctValueNumberRef MakeLocation(uint32_t size, PaLocation location);
  static EctValueNumberRef MakeString(uint32_t size, std::string_view text, bool isStatic);
  static EctValueNumberRef MakeBaseAddress(uint32_t size, std::string_view name, bool isStatic);
  // infoType: 0 the segment's begin, 1 its end, 2 its size.
  static EctValueNumberRef MakeSegment(uint32_t size, std::string_view segment, uint32_t infoType);
  static EctValueNumberRef MakeCustomUnary(uint32_t size, int code, const EctValueNumberRef& operand);
  static EctValueNumberRef MakeCustomBinary(uint32_t size, int code, const EctValueNumberRef& first,
                                            const EctValueNumberRef& second);

  // Queries: false (or -1) for an empty handle.
  bool IsUnknown() const;
  bool IsTop() const;
  bool IsConstant() const;
  bool IsLocation() const;
  bool IsOperator() const;
  bool IsOperator(int code) const;
  bool IsBaseAddress() const;
  bool IsBaseAddressOf(std::string_view name) const;
  bool IsCustomUnary() const;
  bool IsCustomUnary(int code) const;
  bool IsChain() const;
  bool IsConstantEqual(int32_t n) const;
  bool IsConstantEqual64(uint32_t low, uint32_t high) const;
  bool IsConstantInRange(int32_t lo, int32_t hi) const;
  bool GetConstantInRange(int32_t& out, int32_t lo, int32_t hi) const;
  int LowMaskWidth() const;
  int Log2() const;
  // Both hold the same number; two empty handles are not the same value.
  bool SameValue(const EctValueNumberRef& other) const { return number_ && number_ == other.number_; }

  // Accessors of a non-empty handle.
  uint32_t Size() const;
  const SsValue& Constant() const;
  int32_t GetValue(bool& overflow) const;
  uint64_t GetValue64(unsigned bits, bool isSigned) const;
  PaLocation Location() const;
  int Flag() const;
  int UnsignedWidth() const;
  int SignedWidth() const;
  EctValueNumberRef Replace(const EctValueNumberRef& old, const EctValueNumberRef& replacement) const;
  int CustomCode() const;
  EctValueNumberRef FirstOperand() const;
  EctValueNumberRef SecondOperand() const;
  // The number printed with constants in hexadecimal; "[Undefined]" for an empty handle.
  std::string Text() const;

  // Operators; the binary ones work at the wider operand's size, a comparison has size 1.
  EctValueNumberRef operator==(const EctValueNumberRef& other) const;
  EctValueNumberRef operator!=(const EctValueNumberRef& other) const;
  EctValueNumberRef operator>(const EctValueNumberRef& other) const;
  EctValueNumberRef operator>=(const EctValueNumberRef& other) const;
  EctValueNumberRef operator<(const EctValueNumberRef& other) const;
  EctValueNumberRef operator<=(const EctValueNumberRef& other) const;
  EctValueNumberRef operator!() const;
  EctValueNumberRef Negate() const;
  EctValueNumberRef operator~() const;
  EctValueNumberRef operator+(const EctValueNumberRef& other) const;
  EctValueNumberRef operator-(const EctValueNumberRef& other) const;
  EctValueNumberRef operator*(const EctValueNumberRef& other) const;
  EctValueNumberRef operator/(const EctValueNumberRef& other) const;
  EctValueNumberRef operator%(const EctValueNumberRef& other) const;
  EctValueNumberRef operator&(const EctValueNumberRef& other) const;
  EctValueNumberRef operator|(const EctValueNumberRef& other) const;
  EctValueNumberRef operator^(const EctValueNumberRef& other) const;
  EctValueNumberRef operator<<(const EctValueNumberRef& other) const;
  EctValueNumberRef operator>>(const EctValueNumberRef& other) const;
  EctValueNumberRef Asr(const EctValueNumberRef& other, uint32_t size) const;
  EctValueNumberRef SDiv(const EctValueNumberRef& other, uint32_t size) const;
  EctValueNumberRef SMod(const EctValueNumberRef& other, uint32_t size) const;
  EctValueNumberRef Cast(uint32_t toSize, uint32_t fromSize, bool isSigned) const;
  EctValueNumberRef LowBits(unsigned n) const;

  EctValueNumberRef& operator+=(const EctValueNumberRef& other) { return *this = *this + other; }
  EctValueNumberRef& operator-=(const EctValueNumberRef& other) { return *this = *this - other; }
  EctValueNumberRef& operator*=(const EctValueNumberRef& other) { return *this = *this * other; }
  EctValueNumberRef& operator/=(const EctValueNumberRef& other) { return *this = *this / other; }
  EctValueNumberRef& operator%=(const EctValueNumberRef& other) { return *this = *this % other; }
  EctValueNumberRef& operator&=(const EctValueNumberRef& other) { return *this = *this & other; }
  EctValueNumberRef& operator|=(const EctValueNumberRef& other) { return *this = *this | other; }
  EctValueNumberRef& operator^=(const EctValueNumberRef& other) { return *this = *this ^ other; }
  EctValueNumberRef& operator<<=(const EctValueNumberRef& other) { return *this = *this << other; }
  EctValueNumberRef& operator>>=(const EctValueNumberRef& other) { return *this = *this >> other; }

  // Bits of a value, as one-bit values.
  EctValueNumberRef Bit(unsigned n) const;
  EctValueNumberRef InvertedBit(unsigned n) const;
  EctValueNumberRef SignBit(unsigned bits) const;
  // 1 when the low `bits` bits are all zero.
  EctValueNumberRef LowBitsZero(unsigned bits) const;
  // The carry (op kAdd) or borrow (op kSub) out of bit size - 1 of first op second = third.
  static EctValueNumberRef Carry(int op, uint32_t size, const EctValueNumberRef& first, const EctValueNumberRef& second,
                                 const EctValueNumberRef& third);

  // A location plus a constant offset: true with both stored.
  bool SplitLocation(PaLocation& location, EctValueNumberRef& offset) const;
  // A base address plus a constant offset: true with both stored.
  bool SplitBaseAddress(EctValueNumberRef& base, EctValueNumberRef& offset) const;

private:
  friend class EctValueNumber;

  static EctValueNumberRef FromConstant64(uint64_t value);
  // Lets go of the number without counting; the release of a node clears its operands so.
  EctValueNumber* Detach() {
    EctValueNumber* number = number_;
    number_ = nullptr;
    return number;
  }

  EctValueNumber* number_ = nullptr;
};

EctValueNumberRef AddC(const EctValueNumberRef& first, const EctValueNumberRef& second, const EctValueNumberRef& carry,
                       uint32_t size);
EctValueNumberRef SubC(const EctValueNumberRef& first, const EctValueNumberRef& second, const EctValueNumberRef& carry,
                       uint32_t size);
EctValueNumberRef SubB(const EctValueNumberRef& first, const EctValueNumberRef& second, const EctValueNumberRef& borrow,
                       uint32_t size);

// The operator codes of value numbers.
class EctValueConstants {
public:
  enum Operator : int {
#define ECT_OPERATOR(code, name, symbol, precedence) name = code,
#include "compiler_core/lowlevel/ect/EctOperators.def"
#undef ECT_OPERATOR
  };
  // A target's own operator k has the code kCustomBase + k.
  static constexpr int kCustomBase = 36;
};

// The creation side: constants, the value kinds without a handle maker, the raw nodes of the
// operators (without folding or simplification), carries; the node kinds and the operator
// factories are nested here.
class EctValueNumberFactory {
public:
  class Impl;
  class UnaryFactory;
  class BinaryFactory;
  template <class K>
  class BinaryFactoryTplt;
  class AddSubConstantCollector;
  class NotFactory;
  class InvFactory;
  class NegFactory;
  class MulFactory;
  class DivFactory;
  class SDivFactory;
  class ModFactory;
  class SModFactory;
  class AddFactory;
  class SubFactory;
  class AndFactory;
  class IorFactory;
  class XorFactory;
  class LslFactory;
  class LsrFactory;
  class AsrFactory;
  class CmpFactory;
  class SCastFactory;
  class UCastFactory;

  // The constant of the value (held unsized, whatever size asked for it).
  static EctValueNumberRef MakeConstant(const SsValue& value, uint32_t size);
  // A value not yet evaluated; never equal to another.
  static EctValueNumberRef MakeTop(uint32_t size);
  static EctValueNumberRef MakeChain(uint32_t size, const EctChainSet& chains);
  // The one node of the operator over the operands as they stand (second empty for a unary
  // operator); no rule is applied.
  static EctValueNumberRef MakeNode(int op, uint32_t size, const EctValueNumberRef& first,
                                    const EctValueNumberRef& second = EctValueNumberRef());
  // The carry (op kAdd) or borrow (op kSub) out of bit size - 1 of a op b = r, as a one-bit value.
  static EctValueNumberRef CreateCarry(int op, uint32_t size, const EctValueNumberRef& a, const EctValueNumberRef& b,
                                       const EctValueNumberRef& r);
};

class EctValueNumber : public EctValueConstants {
public:
  EctValueNumber& operator=(const EctValueNumber&) = delete;
  virtual ~EctValueNumber() = default;

  virtual uint32_t Hash() const = 0;
  // Appends the number's text; hex asks for constants in hexadecimal.
  virtual std::string& Print(std::string& text, bool hex) const = 0;
  virtual bool Equals(const EctValueNumber& other) const = 0;
  virtual uint32_t Size() const = 0;
  virtual bool IsUnknown() const { return false; }
  virtual bool IsTop() const { return false; }
  virtual bool IsConstantInRange(int32_t lo, int32_t hi) const;
  virtual bool IsConstantEqual(int32_t n) const;
  // Asked at every step of the rules: read from the node, without a virtual call.
  bool IsConstant() const { return isConstant_; }
  virtual bool IsLocation() const { return false; }
  virtual bool IsBaseAddressOf(std::string_view name) const;
  virtual bool IsBaseAddress() const { return false; }
  virtual bool IsString() const { return false; }
  bool IsOperator(int code) const { return operator_ != kNoOperator && operator_ == code; }
  bool IsOperator() const { return operator_ != kNoOperator; }
  virtual bool IsCustomUnary(int code) const;
  virtual bool IsCustomUnary() const { return false; }
  virtual bool IsChain() const { return false; }
  virtual bool IsSegment() const { return false; }
  virtual bool IsConstantEqual64(uint32_t low, uint32_t high) const;
  virtual int LowMaskWidth() const { return -1; }
  virtual int Log2() const { return -1; }
  virtual const SsValue& Constant() const;
  virtual bool GetConstantInRange(int32_t& out, int32_t lo, int32_t hi) const;
  virtual int32_t GetValue(bool& overflow) const;
  virtual uint64_t GetValue64(unsigned bits, bool isSigned) const;
  virtual EctValueNumberRef ResizeConstant(unsigned bits) const;
  virtual bool IsZeroExtendAddress() const;
  virtual int Flag() const;
  virtual int CustomFlag() const;
  virtual bool IsStatic() const { return false; }
  virtual PaLocation Location() const;
  virtual const std::string& String() const;
  virtual const std::string& Segment() const;
  virtual uint32_t SegmentInfoType() const;
  virtual const EctChainSet& Chains() const;
  virtual unsigned Precedence() const { return 0; }
  virtual uint32_t FromSize() const;
  // This number with `old` replaced by `replacement` throughout, made again through creation.
  virtual EctValueNumberRef Replace(const EctValueNumberRef& old, const EctValueNumberRef& replacement) const;
  virtual int UnsignedWidth() const = 0;
  virtual int SignedWidth() const = 0;

  const EctValueNumberRef& FirstOperand() const { return firstOperand_; }
  const EctValueNumberRef& SecondOperand() const { return secondOperand_; }
  int32_t RefCount() const { return refCount_; }
  // The creation serial: operands and sets of numbers are ordered by it, never by address.
  uint32_t Id() const { return id_; }
  // Stores this number into the handle as an assignment would.
  void AttachTo(EctValueNumberRef& handle) { handle = this; }

  // The label names through which locations print; the back end registers its output
  // generator's when it starts generating code.
  static void SetOutputGenerator(PaLabelFactory* labels);
  static PaLabelFactory* OutputGenerator();
  static const char* OperatorName(int code);
  static const char* OperatorSymbol(int code);
  // Operands of the operator's nodes that are themselves operators always print in parentheses.
  static void AddParenthesizedOperator(int code);
  static bool IsParenthesizedOperator(int code);

  // Creation with folding, canonical operand order and the algebraic rules; `budget` bounds
  // the nesting of rewrites (the handle operators pass 10).
  static EctValueNumberRef Create(int op, const EctValueNumberRef& operand, unsigned budget);
  static EctValueNumberRef Create(int op, uint32_t size, const EctValueNumberRef& first,
                                  const EctValueNumberRef& second, unsigned budget);
  static EctValueNumberRef CreateWidest(int op, const EctValueNumberRef& first, const EctValueNumberRef& second,
                                        unsigned budget);
  // The operators with a carry or borrow operand (kAddC, kSubC).
  static EctValueNumberRef Create(int op, uint32_t size, const EctValueNumberRef& first,
                                  const EctValueNumberRef& second, const EctValueNumberRef& carry);
  static EctValueNumberFactory::BinaryFactory* GetFactory(int op);
  // The folded constant, or empty when an operand is not a constant (or a divisor is 0).
  static EctValueNumberRef FoldConstants(int op, uint32_t size, const EctValueNumberRef& first,
                                         const EctValueNumberRef& second);
  // Puts the operands of a commutative operator in canonical order; true when it swapped them.
  static bool OrderOperands(EctValueNumberRef& first, EctValueNumberRef& second);
  static void ResizeIfConstant(uint32_t size, EctValueNumberRef& operand);
  static void ReassociateConstants(int op, uint32_t size, EctValueNumberRef& first, EctValueNumberRef& second);
  // The value's low fromSize bits zero- or sign-extended to toSize bits.
  static EctValueNumberRef CreateCast(uint32_t toSize, uint32_t fromSize, bool isSigned,
                                      const EctValueNumberRef& value, unsigned budget);
  static EctValueNumberRef CreateLowBits(const EctValueNumberRef& value, unsigned n, unsigned budget);
  // The comparison of two constants (unsigned, 64 bits) as the constant 1 or 0.
  static EctValueNumberRef CmpFactory(int op, const EctValueNumberRef& first, const EctValueNumberRef& second);
  // The comparison that asks the same with the operands exchanged (a < b is b > a).
  static int FlipCondition(int op);
  // x as base * factor: p * q gives (p, q), p << c gives (p, 1 << c), anything else (x, 1).
  static void SplitFactor(const EctValueNumberRef& x, uint32_t size, EctValueNumberRef& base,
                          EctValueNumberRef& factor);

protected:
  // A new number takes the next creation serial.
  EctValueNumber();
  // The stored copy of a probe: the probe's serial, its operands counted again.
  EctValueNumber(const EctValueNumber& probe);
  // A request that finds its node without a probe uses up the serial the probe would have
  // taken, so serials follow the requests whichever way a kind looks its nodes up.
  static void UseUpId();

  [[noreturn]] static void IllegalCall(const char* where);

  // The operator code an operator node answers to, kNoOperator for any other node.
  static constexpr int kNoOperator = -1;

  EctValueNumberRef firstOperand_;
  EctValueNumberRef secondOperand_;
  int operator_ = kNoOperator;
  bool isConstant_ = false;

private:
  friend class EctValueNumberRef;

  void AddRef() { ++refCount_; }
  void Unref() {
    if (--refCount_ == 0) ReleaseChain(this);
  }
  // Frees the node and every operand whose count drops to zero with it, without recursion.
  static void ReleaseChain(EctValueNumber* node);

  int32_t refCount_ = 0;
  uint32_t id_;
  EctValueNumber* releaseLink_ = nullptr;
};

inline EctValueNumberRef::EctValueNumberRef(EctValueNumber* number) : number_(number) {
  if (number_) number_->AddRef();
}

inline EctValueNumberRef::EctValueNumberRef(const EctValueNumberRef& other) : number_(other.number_) {
  if (number_) number_->AddRef();
}

inline EctValueNumberRef& EctValueNumberRef::operator=(EctValueNumber* number) {
  if (number == number_) return *this;
  if (number) number->AddRef();
  EctValueNumber* old = number_;
  number_ = number;
  if (old) old->Unref();
  return *this;
}

inline EctValueNumberRef& EctValueNumberRef::operator=(const EctValueNumberRef& other) { return *this = other.number_; }

inline EctValueNumberRef& EctValueNumberRef::operator=(EctValueNumberRef&& other) noexcept {
  if (this == &other) return *this;
  EctValueNumber* old = number_;
  number_ = other.number_;
  other.number_ = nullptr;
  if (old) old->Unref();
  return *this;
}

inline bool EctValueNumberRef::IsConstant() const { return number_ && number_->IsConstant(); }
inline bool EctValueNumberRef::IsOperator() const { return number_ && number_->IsOperator(); }
inline bool EctValueNumberRef::IsOperator(int code) const { return number_ && number_->IsOperator(code); }

inline void EctValueNumberRef::Release() {
  if (EctValueNumber* old = Detach()) old->Unref();
}
