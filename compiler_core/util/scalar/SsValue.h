// A constant of the target: a fixed-size record of its type and its 32 bytes of data, copied
// bytewise and never allocating. Every computation is one call of the type's operation; the
// flag word collects what happened (overflow, rounding, ...) across the operations applied.
#pragma once

#include <cstdint>

#include "compiler_core/util/scalar/SsAbstractType.h"

class SsValue {
public:
  // Values of a type, with cleared data and flags.
  static SsValue Zero(const SsAbstractType& type);
  static SsValue FromInt(const SsAbstractType& type, int32_t i);
  static SsValue FromU64(const SsAbstractType& type, uint64_t u);
  static SsValue FromText(const SsAbstractType& type, const char* text);
  // A new value of the target type holding this one converted.
  static SsValue Convert(const SsValue& value, const SsAbstractType& targetType);

  // In place; the flags already present stay.
  void AssignInt(int32_t i);
  void AssignU64(uint64_t u);
  void AssignText(const char* text);
  void AssignTargetBytes(const uint8_t* bytes);
  // Clears the flags first; exact for every integral width.
  void AssignS64(int64_t s);

  uint32_t Flags() const { return data_.flags; }
  void ClearFlags() { data_.flags = 0; }
  void SetFlags(uint32_t bits);

  SsValue Negate() const;
  SsValue Complement() const;
  SsValue Abs() const;
  SsValue Floor() const;
  SsValue Roof() const;
  SsValue SignExtended(unsigned bits) const;

  void AddAssign(const SsValue& o);
  void SubAssign(const SsValue& o);
  void MulAssign(const SsValue& o);
  void DivAssign(const SsValue& o);
  void RemAssign(const SsValue& o);
  void ShlAssign(const SsValue& o);
  void ShrAssign(const SsValue& o);
  void AndAssign(const SsValue& o);
  void OrAssign(const SsValue& o);
  void XorAssign(const SsValue& o);
  // This value becomes o converted into this value's type.
  void CastAssign(const SsValue& o);

  // New values from a copy of this one; subtraction is PointerDifference for every type.
  SsValue Add(const SsValue& o) const;
  SsValue Mul(const SsValue& o) const;
  SsValue Div(const SsValue& o) const;
  SsValue Rem(const SsValue& o) const;
  SsValue Shl(const SsValue& o) const;
  SsValue Shr(const SsValue& o) const;
  SsValue And(const SsValue& o) const;
  SsValue Or(const SsValue& o) const;
  SsValue Xor(const SsValue& o) const;
  // this - o; for two addresses a value of the pointer's index type.
  SsValue PointerDifference(const SsValue& o) const;
  // A value of this value's type holding o converted (this value's contents are not used).
  SsValue Cast(const SsValue& o) const;

  uint32_t ToValue(unsigned index) const;
  void ToTargetBytes(uint8_t* bytes) const;
  void WriteDecimal(char* buffer, unsigned length) const;
  const char* ToDecimalString(char* buffer, unsigned length) const;
  // With the prefix flag "0b", "0x" or "0" goes before the digits when it fits.
  void ToString(char* buffer, unsigned length, const char* format, bool prefix) const;

  bool IsZero() const { return type_->IsZero(data_); }
  bool IsNonZero() const { return !IsZero(); }
  bool IsNegative() const { return type_->IsNegative(data_); }
  bool IsNonNegative() const { return !IsNegative(); }
  bool IsNaN() const { return type_->IsNaN(data_); }
  bool IsPlusInfinity() const { return type_->IsPlusInfinity(data_); }
  bool IsMinusInfinity() const { return type_->IsMinusInfinity(data_); }
  bool IsInfinite() const { return IsPlusInfinity() || IsMinusInfinity(); }
  bool IsNormal() const { return type_->IsNormal(data_); }
  bool IsNotNormal() const { return !IsNormal(); }

  void SetMin() { type_->SetMin(data_); }
  void SetMax() { type_->SetMax(data_); }
  void Increment() { type_->Increment(data_); }
  void Decrement() { type_->Decrement(data_); }

  const SsAbstractType* Type() const { return type_; }
  const SsValueData& Data() const { return data_; }

  // Both values must point at the same type object.
  bool operator==(const SsValue& o) const;
  bool operator!=(const SsValue& o) const;
  bool operator<(const SsValue& o) const;
  bool operator<=(const SsValue& o) const;
  bool operator>(const SsValue& o) const;
  bool operator>=(const SsValue& o) const;
  bool IsRepresentationEqual(const SsValue& o) const;
  bool IsRepresentationLessThan(const SsValue& o) const;

  // Codes 0 to 10: add, subtract, multiply, divide, remainder, shift left, shift right, and,
  // or, exclusive or, cast.
  void ApplyBinary(int code, const SsValue& o);

private:
  explicit SsValue(const SsAbstractType& type) : type_(&type) {}
  void RequireSameType(const SsValue& o, const char* what) const;

  const SsAbstractType* type_;
  SsValueData data_;
};
