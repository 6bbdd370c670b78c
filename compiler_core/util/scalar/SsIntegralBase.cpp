// Integer arithmetic of the target over 160-bit working values: every operation computes the
// mathematical result (or its low 160 bits), then truncates to the width, so the overflow flag
// says exactly whether the mathematical result lay outside the type's range.
#include "compiler_core/util/scalar/SsIntegralBase.h"

#include <cassert>
#include <cstring>

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/util/scalar/SsFlags.h"

namespace {

SsWord160 One() { return SsWord160::FromU64(1); }

// Words 0-3 only: the extension word of a canonical value repeats what they say.
bool Low128Equal(const SsWord160& a, const SsWord160& b) {
  for (unsigned i = 0; i < 4; ++i)
    if (a.w[i] != b.w[i]) return false;
  return true;
}

bool IsNegative160(const SsWord160& v) { return v.Bit(159); }

// Magnitude of a canonical value (at most 2^128, which still fits 160 bits).
SsWord160 Magnitude(SsWord160 v, bool isSigned, bool& negative) {
  negative = isSigned && IsNegative160(v);
  if (negative) v.Negate();
  return v;
}

}  // namespace

SsIntegralBase::SsIntegralBase(uint8_t width, bool isSigned) : width_(width), signed_(isSigned) {
  assert(width >= 1 && width <= kCapacity && "integral width out of range");
}

SsWord160 SsIntegralBase::Load(const SsValueData& d) {
  SsWord160 v;
  for (unsigned i = 0; i < 5; ++i) v.w[i] = d.words[i];
  return v;
}

void SsIntegralBase::Store(SsValueData& d, const SsWord160& v) {
  for (unsigned i = 0; i < 5; ++i) d.words[i] = v.w[i];
  d.words[5] = d.words[6] = 0;
}

void SsIntegralBase::StoreWithFlag(SsValueData& d, SsWord160 v) const {
  if (SsTruncate(v, width_, signed_)) SsAddFlags(d.flags, kSsOverflow);
  Store(d, v);
}

void SsIntegralBase::CheckSameKind(const SsAbstractType& ot, const char* text) const {
  if (ot.AsIntegralBase() == nullptr || ot.BitWidth() != width_ || ot.IsSigned() != signed_)
    FatalGeneralError(text);
}

void SsIntegralBase::FromText(SsValueData& d, const char* text) const {
  const char* p = text;
  bool negative = *p == '-';
  if (negative) ++p;
  unsigned base = 10;
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
    base = 16;
    p += 2;
  } else if (p[0] == '0' && p[1] == 'b') {
    base = 2;
    p += 2;
  } else if (p[0] == '0') {
    base = 8;
    p += 1;
  }
  FromU32(d, 0);
  SsWord160 v;
  // A magnitude beyond 128 bits fits no type; the low bits still wrap correctly.
  bool beyondCapacity = false;
  for (;; ++p) {
    unsigned digit;
    char c = *p;
    if (c >= '0' && c <= '9')
      digit = static_cast<unsigned>(c - '0');
    else if (base == 16 && c >= 'a' && c <= 'f')
      digit = static_cast<unsigned>(c - 'a' + 10);
    else if (base == 16 && c >= 'A' && c <= 'F')
      digit = static_cast<unsigned>(c - 'A' + 10);
    else
      break;
    if (digit >= base) break;
    v.MultiplySmall(base);
    v.Add(SsWord160::FromU64(digit));
    if (v.BitLength() > kCapacity) beyondCapacity = true;
  }
  if (negative) v.Negate();
  StoreWithFlag(d, v);
  if (beyondCapacity) SsAddFlags(d.flags, kSsOverflow);
}

void SsIntegralBase::FromU64(SsValueData& d, uint32_t low, uint32_t high) const {
  SsWord160 v;
  v.w[0] = low;
  v.w[1] = high;
  StoreWithFlag(d, v);
}

void SsIntegralBase::FromInt(SsValueData& d, int32_t i) const {
  // Only a signed type sign-extends: an unsigned one takes the 32-bit pattern as it is.
  SsWord160 v = signed_ && i < 0 ? SsWord160::AllOnes() : SsWord160();
  v.w[0] = static_cast<uint32_t>(i);
  StoreWithFlag(d, v);
}

void SsIntegralBase::FromU32(SsValueData& d, uint32_t u) const { FromU64(d, u, 0); }

void SsIntegralBase::FromTargetBytes(SsValueData& d, const uint8_t* bytes) const {
  SsWord160 v;
  for (unsigned i = 0; i < ByteWidth(); ++i) {
    v.ShiftLeft(8);
    v.w[0] |= bytes[i];
  }
  // Bits beyond the width count as overflow even for a signed type, whose own bytes carry
  // the sign in them when the width is not a multiple of 8.
  if (v.BitLength() > width_) SsAddFlags(d.flags, kSsOverflow);
  Truncate(v);
  Store(d, v);
}

void SsIntegralBase::NegateAssign(SsValueData& d) const {
  SsWord160 v = Load(d);
  v.Negate();
  StoreWithFlag(d, v);
}

void SsIntegralBase::ComplementAssign(SsValueData& d) const {
  SsWord160 v = Load(d);
  for (unsigned i = 0; i < 4; ++i) v.w[i] = ~v.w[i];
  Truncate(v);
  Store(d, v);
}

void SsIntegralBase::AbsAssign(SsValueData& d) const {
  if (IsNegative(d)) NegateAssign(d);
}

void SsIntegralBase::SignExtend(SsValueData& d, unsigned bits) const {
  if (bits == 0 || bits > kCapacity) FatalGeneralError("integral SignExtend funny bit");
  SsWord160 v = Load(d);
  SsTruncate(v, bits, true);
  Truncate(v);
  Store(d, v);
}

void SsIntegralBase::AddAssign(SsValueData& d, const SsValueData& o, const SsAbstractType& ot) const {
  CheckSameKind(ot, "integral add");
  SsWord160 v = Load(d);
  v.Add(Load(o));
  StoreWithFlag(d, v);
}

void SsIntegralBase::SubAssign(SsValueData& d, const SsValueData& o, const SsAbstractType& ot) const {
  CheckSameKind(ot, "integral sub");
  SsWord160 v = Load(d);
  v.Sub(Load(o));
  StoreWithFlag(d, v);
}

void SsIntegralBase::MulAssign(SsValueData& d, const SsValueData& o, const SsAbstractType& ot) const {
  CheckSameKind(ot, "integral mul");
  bool negA, negB;
  SsWord160 a = Magnitude(Load(d), signed_, negA);
  SsWord160 b = Magnitude(Load(o), signed_, negB);
  SsWide<10> product = SsMultiply(a, b);
  // A product of 129 bits or more fits no type, whatever its low bits look like.
  bool beyondCapacity = product.BitLength() > kCapacity;
  SsWord160 v = SsWord160::Resize(product);
  if (negA != negB) v.Negate();
  StoreWithFlag(d, v);
  if (beyondCapacity) SsAddFlags(d.flags, kSsOverflow);
}

void SsIntegralBase::Divide(SsValueData& d, const SsValueData& o, bool wantRemainder) const {
  if (IsZero(o)) {
    SsAddFlags(d.flags, kSsDivisionByZero);
    return;
  }
  bool negA, negB;
  SsWord160 a = Magnitude(Load(d), signed_, negA);
  SsWord160 b = Magnitude(Load(o), signed_, negB);
  SsWord160 quotient, remainder;
  SsDivide(a, b, quotient, remainder);
  SsWord160 v = wantRemainder ? remainder : quotient;
  // Truncation toward zero; the remainder takes the dividend's sign.
  if (wantRemainder ? negA : negA != negB) v.Negate();
  // The most negative value divided by -1 wraps back to itself without a flag.
  Truncate(v);
  Store(d, v);
}

void SsIntegralBase::DivAssign(SsValueData& d, const SsValueData& o, const SsAbstractType& ot) const {
  CheckSameKind(ot, "integral div");
  Divide(d, o, false);
}

void SsIntegralBase::RemAssign(SsValueData& d, const SsValueData& o, const SsAbstractType& ot) const {
  CheckSameKind(ot, "integral rem");
  Divide(d, o, true);
}

void SsIntegralBase::ShlAssign(SsValueData& d, const SsValueData& o, const SsAbstractType& ot) const {
  if (ot.AsIntegralBase() == nullptr) FatalGeneralError("integral shl");
  uint32_t count = o.words[0];
  SsWord160 v = Load(d);
  if (count >= SsWord160::kBits) {
    if (!IsZero(d)) SsAddFlags(d.flags, kSsOverflow);
    Store(d, SsWord160());
    return;
  }
  // Shift in 320 bits so that every bit that leaves the width is still seen by the truncation.
  SsWide<10> wide = SsWide<10>::Resize(v);
  if (IsNegative160(v))
    for (unsigned i = 5; i < 10; ++i) wide.w[i] = 0xFFFFFFFFu;
  wide.ShiftLeft(count);
  if (SsTruncate(wide, width_, signed_)) SsAddFlags(d.flags, kSsOverflow);
  Store(d, SsWord160::Resize(wide));
}

void SsIntegralBase::ShrAssign(SsValueData& d, const SsValueData& o, const SsAbstractType& ot) const {
  if (ot.AsIntegralBase() == nullptr) FatalGeneralError("integral shr");
  uint32_t count = o.words[0];
  SsWord160 v = Load(d);
  // floor(v / 2^count): a negative value shifts its complement, so vacated bits take the sign.
  bool negative = IsNegative160(v);
  if (negative) v.Complement();
  v.ShiftRight(count);
  if (negative) v.Complement();
  Store(d, v);
}

void SsIntegralBase::AndAssign(SsValueData& d, const SsValueData& o, const SsAbstractType& ot) const {
  CheckSameKind(ot, "integral and");
  SsWord160 v = Load(d), b = Load(o);
  for (unsigned i = 0; i < 4; ++i) v.w[i] &= b.w[i];
  Truncate(v);
  Store(d, v);
}

void SsIntegralBase::OrAssign(SsValueData& d, const SsValueData& o, const SsAbstractType& ot) const {
  CheckSameKind(ot, "integral or");
  SsWord160 v = Load(d), b = Load(o);
  for (unsigned i = 0; i < 4; ++i) v.w[i] |= b.w[i];
  Truncate(v);
  Store(d, v);
}

void SsIntegralBase::XorAssign(SsValueData& d, const SsValueData& o, const SsAbstractType& ot) const {
  CheckSameKind(ot, "integral xor");
  SsWord160 v = Load(d), b = Load(o);
  for (unsigned i = 0; i < 4; ++i) v.w[i] ^= b.w[i];
  Truncate(v);
  Store(d, v);
}

void SsIntegralBase::CastAssign(SsValueData&, const SsValueData&, const SsAbstractType&) const {
  FatalGeneralError("CastAssign MUST be implemented for each new SsType");
}

void SsIntegralBase::CastTo(SsValueData&, const SsAbstractType&, const SsValueData&) const {
  FatalGeneralError("CastTo MUST be implemented for each new SsType");
}

uint32_t SsIntegralBase::ToValue(const SsValueData& d, unsigned index) const {
  if (index > 3) FatalGeneralError("integral ToValue");
  return d.words[index];
}

void SsIntegralBase::ToString(const SsValueData& d, char* buffer, unsigned length, const char* format) const {
  if (!WriteText(d, buffer, length, format)) FatalGeneralError("integral ToString");
}

bool SsIntegralBase::WriteText(const SsValueData& d, char* buffer, unsigned length, const char* format) const {
  if (std::strcmp(format, "d") == 0 || std::strcmp(format, "D") == 0)
    WriteDecimal(d, buffer, length);
  else if (std::strcmp(format, "b") == 0)
    WriteRadix(d, buffer, length, 1, "01", "integer ToBinString");
  else if (std::strcmp(format, "o") == 0)
    WriteRadix(d, buffer, length, 3, "01234567", "integer ToOctString");
  else if (std::strcmp(format, "x") == 0)
    WriteRadix(d, buffer, length, 4, "0123456789abcdef", "integer ToHexString");
  else if (std::strcmp(format, "X") == 0)
    WriteRadix(d, buffer, length, 4, "0123456789ABCDEF", "integer ToHexString");
  else
    return false;
  return true;
}

namespace {

// Places text gathered least significant character first: it may use at most length - 2
// characters, else the buffer receives "Error".
void PlaceReversed(const char* reversed, unsigned count, char* buffer, unsigned length) {
  if (count > length - 2) {
    std::strcpy(buffer, "Error");
    return;
  }
  for (unsigned i = 0; i < count; ++i) buffer[i] = reversed[count - 1 - i];
  buffer[count] = '\0';
}

}  // namespace

void SsIntegralBase::WriteDecimal(const SsValueData& d, char* buffer, unsigned length) const {
  if (!SsIsTextLengthValid(length)) FatalGeneralError("integral ToDecimalString");
  bool negative;
  SsWord160 v = Magnitude(Load(d), signed_, negative);
  char reversed[256];
  unsigned count = 0;
  do {
    reversed[count++] = static_cast<char>('0' + v.DivideSmall(10));
  } while (!v.IsZero());
  if (negative) reversed[count++] = '-';
  PlaceReversed(reversed, count, buffer, length);
}

void SsIntegralBase::WriteRadix(const SsValueData& d, char* buffer, unsigned length, unsigned bitsPerDigit,
                                const char* digits, const char* lengthText) const {
  if (!SsIsTextLengthValid(length)) FatalGeneralError(lengthText);
  // A negative value prints as its two's complement pattern of the width.
  SsWord160 v = Load(d);
  SsTruncate(v, width_, false);
  char reversed[256];
  unsigned count = 0;
  do {
    reversed[count++] = digits[v.w[0] & ((1u << bitsPerDigit) - 1u)];
    v.ShiftRight(bitsPerDigit);
  } while (!v.IsZero());
  PlaceReversed(reversed, count, buffer, length);
}

void SsIntegralBase::ToTargetBytes(const SsValueData& d, uint8_t* bytes) const {
  unsigned n = ByteWidth();
  for (unsigned i = 0; i < n; ++i) {
    unsigned byteIndex = n - 1 - i;
    bytes[i] = static_cast<uint8_t>(d.words[byteIndex / 4] >> (8 * (byteIndex % 4)));
  }
}

bool SsIntegralBase::IsZero(const SsValueData& d) const {
  return d.words[0] == 0 && d.words[1] == 0 && d.words[2] == 0 && d.words[3] == 0;
}

bool SsIntegralBase::IsNegative(const SsValueData& d) const { return signed_ && Load(d).Bit(width_ - 1u); }

bool SsIntegralBase::Equal(const SsValueData& a, const SsValueData& b) const { return Low128Equal(Load(a), Load(b)); }

bool SsIntegralBase::Less(const SsValueData& a, const SsValueData& b) const {
  // Canonical values lie within +-2^128, so the sign of the 160-bit difference decides.
  SsWord160 diff = Load(a);
  diff.Sub(Load(b));
  return diff.w[4] != 0;
}

void SsIntegralBase::SetMin(SsValueData& d) const {
  SsWord160 v;
  if (signed_) v.SetFrom(width_ - 1u);
  Store(d, v);
}

void SsIntegralBase::SetMax(SsValueData& d) const {
  SsWord160 v = SsWord160::AllOnes();
  v.ClearFrom(signed_ ? width_ - 1u : width_);
  Store(d, v);
}

void SsIntegralBase::Increment(SsValueData& d) const {
  SsWord160 v = Load(d);
  v.Add(One());
  StoreWithFlag(d, v);
}

void SsIntegralBase::Decrement(SsValueData& d) const {
  SsWord160 v = Load(d);
  v.Sub(One());
  StoreWithFlag(d, v);
}
