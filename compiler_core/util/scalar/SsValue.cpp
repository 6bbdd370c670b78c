// The convenience operations of a target constant, each a call of its type's operation on the
// value's own data or on a copy of it.
#include "compiler_core/util/scalar/SsValue.h"

#include <cstdio>
#include <cstring>

#include "compiler_core/util/FatalGeneralError.h"

namespace {

// Prints both parts to stdout first, because the fatal error itself receives only text and not the
// detail.
[[noreturn]] void StopConstFolding(const char* text, const char* detail) {
  std::fputs(text, stdout);
  std::fputs(detail, stdout);
  FatalGeneralError(text);
}

}  // namespace

SsValue SsValue::Zero(const SsAbstractType& type) {
  SsValue v(type);
  type.FromU32(v.data_, 0);
  return v;
}

// The type decides what a negative i means: an unsigned 64-bit integer takes the 32-bit pattern,
// so -1 becomes 4294967295. AssignS64 carries the sign through the full width instead.
SsValue SsValue::FromInt(const SsAbstractType& type, int32_t i) {
  SsValue v(type);
  type.FromInt(v.data_, i);
  return v;
}

SsValue SsValue::FromU64(const SsAbstractType& type, uint64_t u) {
  SsValue v(type);
  v.AssignU64(u);
  return v;
}

// Parsing is left to the type. An integral type takes the base from the prefix and stops at the
// first character that is no digit of it: "0x1F" gives 31, "017" gives 15 and "12ab" gives 12.
SsValue SsValue::FromText(const SsAbstractType& type, const char* text) {
  SsValue v(type);
  type.FromText(v.data_, text);
  return v;
}

// The target type drives the conversion, and the source type goes along so that its width and
// signedness can be applied. Between integral types nothing is flagged and the source's flags are
// not carried over: a signed -1 becomes 255 in an unsigned 8-bit type.
SsValue SsValue::Convert(const SsValue& value, const SsAbstractType& targetType) {
  SsValue v = Zero(targetType);
  targetType.CastAssign(v.data_, value.data_, *value.type_);
  return v;
}

void SsValue::AssignInt(int32_t i) { type_->FromInt(data_, i); }

void SsValue::AssignU64(uint64_t u) {
  // The type interface takes two 32-bit halves: 0x100000002 is passed as low 2 and high 1.
  type_->FromU64(data_, static_cast<uint32_t>(u), static_cast<uint32_t>(u >> 32));
}

void SsValue::AssignText(const char* text) { type_->FromText(data_, text); }

void SsValue::AssignTargetBytes(const uint8_t* bytes) { type_->FromTargetBytes(data_, bytes); }

void SsValue::AssignS64(int64_t s) {
  // Type operations add flags to those already present, so old ones must go before the new value
  // is built.
  ClearFlags();
  if (s >= 0) {
    AssignU64(static_cast<uint64_t>(s));
    return;
  }
  // -s - 1 is the complement of s and never overflows; negating it and subtracting 1 carries
  // the sign through the full width of the type.
  AssignU64(~static_cast<uint64_t>(s));
  // For s = -5 the complement is 4, negation gives -4 and the final subtraction -5. The lowest
  // int64_t works too, as its complement is 2^63 - 1. An unsigned integral type sets the overflow
  // flag on the way, since -4 lies outside its range.
  type_->NegateAssign(data_);
  *this = PointerDifference(FromInt(*type_, 1));
}

// Adds to the low eight flag bits and drops everything above them: flags 0x01 with bits 0x102
// become 0x03. A flag already set there cannot be removed this way.
void SsValue::SetFlags(uint32_t bits) { data_.flags = (data_.flags & 0xFFu) | (bits & 0xFFu); }

// Works on a copy that also carries the flags, so earlier overflows remain visible in the result.
// In a signed 8-bit type, -128 negates to itself and gains the overflow flag.
SsValue SsValue::Negate() const {
  SsValue r = *this;
  type_->NegateAssign(r.data_);
  return r;
}

SsValue SsValue::Complement() const {
  SsValue r = *this;
  type_->ComplementAssign(r.data_);
  return r;
}

SsValue SsValue::Abs() const {
  SsValue r = *this;
  type_->AbsAssign(r.data_);
  return r;
}

SsValue SsValue::Floor() const {
  SsValue r = *this;
  type_->FloorAssign(r.data_);
  return r;
}

SsValue SsValue::Roof() const {
  SsValue r = *this;
  type_->RoofAssign(r.data_);
  return r;
}

// Takes the low bits as a signed number: in a signed 32-bit type, 0xF0 with bits = 8 becomes -16.
// Integral types stop the run when bits is 0 or above 128.
SsValue SsValue::SignExtended(unsigned bits) const {
  SsValue r = *this;
  type_->SignExtend(r.data_, bits);
  return r;
}

// The left operand's type does the work and receives the right one's type to check it. Integral
// types demand equal width and signedness, except for shifts, whose count may have another
// integral type.
void SsValue::AddAssign(const SsValue& o) { type_->AddAssign(data_, o.data_, *o.type_); }
void SsValue::SubAssign(const SsValue& o) { type_->SubAssign(data_, o.data_, *o.type_); }
void SsValue::MulAssign(const SsValue& o) { type_->MulAssign(data_, o.data_, *o.type_); }
// With integral types, a zero divisor leaves the dividend in place and sets only the division
// flag, here and in RemAssign.
void SsValue::DivAssign(const SsValue& o) { type_->DivAssign(data_, o.data_, *o.type_); }
void SsValue::RemAssign(const SsValue& o) { type_->RemAssign(data_, o.data_, *o.type_); }
void SsValue::ShlAssign(const SsValue& o) { type_->ShlAssign(data_, o.data_, *o.type_); }
void SsValue::ShrAssign(const SsValue& o) { type_->ShrAssign(data_, o.data_, *o.type_); }
void SsValue::AndAssign(const SsValue& o) { type_->AndAssign(data_, o.data_, *o.type_); }
void SsValue::OrAssign(const SsValue& o) { type_->OrAssign(data_, o.data_, *o.type_); }
void SsValue::XorAssign(const SsValue& o) { type_->XorAssign(data_, o.data_, *o.type_); }
// Converts the value of o into this value's type; the type of this object does not change.
void SsValue::CastAssign(const SsValue& o) { type_->CastAssign(data_, o.data_, *o.type_); }

SsValue SsValue::Add(const SsValue& o) const {
  SsValue r = *this;
  r.AddAssign(o);
  return r;
}

// An overflowing integral product wraps and is flagged: signed 8-bit 100 * 2 gives -56.
SsValue SsValue::Mul(const SsValue& o) const {
  SsValue r = *this;
  r.MulAssign(o);
  return r;
}

// Integral division truncates toward zero, so -7 / 2 is -3, and Rem gives the matching -1.
SsValue SsValue::Div(const SsValue& o) const {
  SsValue r = *this;
  r.DivAssign(o);
  return r;
}

SsValue SsValue::Rem(const SsValue& o) const {
  SsValue r = *this;
  r.RemAssign(o);
  return r;
}

SsValue SsValue::Shl(const SsValue& o) const {
  SsValue r = *this;
  r.ShlAssign(o);
  return r;
}

// Integral types round a right shift down, unlike Div: -7 shifted by 1 is -4.
SsValue SsValue::Shr(const SsValue& o) const {
  SsValue r = *this;
  r.ShrAssign(o);
  return r;
}

SsValue SsValue::And(const SsValue& o) const {
  SsValue r = *this;
  r.AndAssign(o);
  return r;
}

SsValue SsValue::Or(const SsValue& o) const {
  SsValue r = *this;
  r.OrAssign(o);
  return r;
}

SsValue SsValue::Xor(const SsValue& o) const {
  SsValue r = *this;
  r.XorAssign(o);
  return r;
}

SsValue SsValue::PointerDifference(const SsValue& o) const {
  // The type works on a copy of the data because the result may belong to another type than this
  // value, as with two plain pointers.
  SsValueData scratch = data_;
  const SsAbstractType& resultType = type_->PointerDifference(scratch, o.data_, *o.type_);
  SsValue r = Zero(resultType);
  // Replaces the whole data of the fresh value, so the flags in scratch reach the result as well.
  r.data_ = scratch;
  return r;
}

// Only the type of this object matters; its value and flags do not enter the result, which starts
// from zero.
SsValue SsValue::Cast(const SsValue& o) const {
  SsValue r = Zero(*type_);
  r.CastAssign(o);
  return r;
}

uint32_t SsValue::ToValue(unsigned index) const { return type_->ToValue(data_, index); }

void SsValue::ToTargetBytes(uint8_t* bytes) const { type_->ToTargetBytes(data_, bytes); }

// "d" means the type's default notation: a plain pointer answers it with uppercase hexadecimal
// digits, without a prefix.
void SsValue::WriteDecimal(char* buffer, unsigned length) const { type_->ToString(data_, buffer, length, "d"); }

const char* SsValue::ToDecimalString(char* buffer, unsigned length) const {
  WriteDecimal(buffer, length);
  return buffer;
}

void SsValue::ToString(char* buffer, unsigned length, const char* format, bool prefix) const {
  type_->ToString(data_, buffer, length, format);
  if (!prefix) return;
  const char* text = "";
  switch (format[0]) {
    case 'b':
      text = "0b";
      break;
    case 'x':
    case 'X':
      text = "0x";
      break;
    case 'o':
      text = "0";
      break;
    case 'd':
      // Matches the plain pointer's ToString, which prints hexadecimal for "d". "D" has no case
      // here and so gets no prefix.
      text = type_->IsPointer() ? "0x" : "";
      break;
  }
  unsigned prefixLength = static_cast<unsigned>(std::strlen(text));
  unsigned count = static_cast<unsigned>(strnlen(buffer, length));
  // Digits that fill the buffer keep it as it is, without prefix.
  if (prefixLength == 0 || count + prefixLength >= length) return;
  // The regions overlap, hence memmove; count + 1 takes the terminator along. The check above
  // guarantees room for it: with length 30 and a two-character prefix, 27 digits still fit, 28
  // stay unprefixed.
  std::memmove(buffer + prefixLength, buffer, count + 1);
  std::memcpy(buffer, text, prefixLength);
}

void SsValue::RequireSameType(const SsValue& o, const char* what) const {
  // Compares type objects by address, so two separately created types of equal width and
  // signedness count as different and stop the run.
  if (type_ != o.type_) StopConstFolding("Const_Folding - Internal error ", what);
}

bool SsValue::operator==(const SsValue& o) const {
  RequireSameType(o, "Unequal types for operator ==");
  return type_->Equal(data_, o.data_);
}

bool SsValue::operator!=(const SsValue& o) const {
  RequireSameType(o, "Unequal types for operator !=");
  return type_->NotEqual(data_, o.data_);
}

// Signedness decides the order of integral values: the 8-bit pattern 0xFF is below 1 when signed
// and above it when unsigned.
bool SsValue::operator<(const SsValue& o) const {
  RequireSameType(o, "Unequal types for operator <");
  return type_->Less(data_, o.data_);
}

bool SsValue::operator<=(const SsValue& o) const {
  RequireSameType(o, "Unequal types for operator <=");
  return type_->LessEqual(data_, o.data_);
}

bool SsValue::operator>(const SsValue& o) const {
  RequireSameType(o, "Unequal types for operator >");
  return type_->Greater(data_, o.data_);
}

bool SsValue::operator>=(const SsValue& o) const {
  RequireSameType(o, "Unequal types for operator >=");
  return type_->GreaterEqual(data_, o.data_);
}

bool SsValue::IsRepresentationEqual(const SsValue& o) const {
  RequireSameType(o, "Unequal types for IsRepresentationEqual");
  return type_->IsRepresentationEqual(data_, o.data_);
}

bool SsValue::IsRepresentationLessThan(const SsValue& o) const {
  RequireSameType(o, "Unequal types for operator IsRepresentationLessThan");
  return type_->IsRepresentationLessThan(data_, o.data_);
}

// The numbers are a contract with the callers, so renumbering a case changes which operation they
// get. Code 10 is a conversion of o into this type rather than arithmetic.
void SsValue::ApplyBinary(int code, const SsValue& o) {
  switch (code) {
    case 0: return AddAssign(o);
    case 1: return SubAssign(o);
    case 2: return MulAssign(o);
    case 3: return DivAssign(o);
    case 4: return RemAssign(o);
    case 5: return ShlAssign(o);
    case 6: return ShrAssign(o);
    case 7: return AndAssign(o);
    case 8: return OrAssign(o);
    case 9: return XorAssign(o);
    case 10: return CastAssign(o);
  }
  // Each case returns, so only a code outside 0 to 10 arrives here, and the run ends.
  StopConstFolding("Const_Folding - Operation error ", "");
}
