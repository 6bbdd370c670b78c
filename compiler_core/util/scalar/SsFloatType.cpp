// The floating representation: the stored value words, the two rounding steps every result
// passes through, the IEEE 754 encoding of the target and the simple queries.
#include "compiler_core/util/scalar/SsFloatType.h"

#include <cassert>
#include <cmath>
#include <cstring>

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/util/scalar/SsFlags.h"
#include "compiler_core/util/scalar/SsIntegralType.h"

namespace {

// The stored layout: ten 16-bit significand words m0..m9 (m0 most significant), the exponent
// and the sign byte.
struct StoredFloat {
  // Word i covers bits 16 * (9 - i) and up of the working significand: m[0] holds the carry bits
  // 144-159, the integer bit 143 is the top bit of m[1], and m[9] holds the rounding bits 0-15.
  uint16_t m[10];
  uint32_t exponent;
  uint8_t sign;
  uint8_t unused[3];
};
// Load and Store copy this struct as raw bytes, so its size must stay fixed: 20 bytes of words, 4
// of exponent, 1 of sign and 3 of explicit filler leave no hidden padding.
static_assert(sizeof(StoredFloat) == 28);

constexpr unsigned kRoundingBits = 16;             // bits 0-15 of the working significand
constexpr unsigned kSignificandBits = 144;         // integer bit and the 143 bits below it
constexpr uint32_t kRoundingTop = 0x8000;          // top rounding bit

// Whether dropping bits rounds the kept magnitude up: `half` is the first dropped bit, `rest`
// says anything non-zero lies below it, `oddLast` that the last kept bit is set.
bool RoundsUp(SsFloatType::RoundingMode mode, bool negative, bool half, bool rest, bool oddLast) {
  switch (mode) {
    case SsFloatType::kTowardZero:
      return false;
    case SsFloatType::kToNearest:
      // An exact tie goes to the even neighbour: kept bits 101 with only the half bit dropped
      // become 110, while 100 stays 100.
      return half && (rest || oddLast);
    case SsFloatType::kTowardPlus:
      return !negative && (half || rest);
    case SsFloatType::kTowardMinus:
      return negative && (half || rest);
  }
  return false;
}

// Whether an overflow in this direction ends in an infinity rather than the largest finite.
bool OverflowsToInfinity(SsFloatType::RoundingMode mode, bool negative) {
  // An overflow counts as a dropped part above one half. To nearest therefore gives an infinity
  // for both signs, toward zero never does, and a directed mode does so only for the sign it
  // rounds toward.
  return RoundsUp(mode, negative, true, true, false);
}

}  // namespace

SsFloatWork SsFloatWork::Zero(bool negative) {
  SsFloatWork v;
  v.negative = negative;
  return v;
}

SsFloatWork SsFloatWork::Infinity(bool negative) {
  SsFloatWork v;
  v.exponent = SsFloatType::kSpecial;
  v.negative = negative;
  return v;
}

// The non-zero significand is what separates this value from an infinity, which has the same
// exponent. The carry bits 144-159 are cleared again to keep it in stored form.
SsFloatWork SsFloatWork::DefaultNaN() {
  SsFloatWork v;
  v.exponent = SsFloatType::kSpecial;
  v.sig.SetFrom(0);
  v.sig.ClearFrom(kSignificandBits);
  return v;
}

bool SsFloatWork::IsNaN() const { return exponent == SsFloatType::kSpecial && !sig.IsZero(); }

bool SsFloatWork::IsInfinity() const { return exponent == SsFloatType::kSpecial && sig.IsZero(); }

SsFloatType::SsFloatType(uint8_t width, uint8_t exponentBits, bool subnormals, RoundingMode mode)
    : mode_(mode), exponentBits_(exponentBits), subnormals_(subnormals), width_(width) {
  // With at most 30 exponent bits, Emin() is at least 536870913 and Emax() at most 1610612734, so
  // the exponent of a normal number never meets the reserved values 0 and kSpecial.
  assert(width <= SsIntegralBase::kCapacity && exponentBits >= 2 && exponentBits <= 30 && width >= exponentBits + 2 &&
         "unsupported floating format");
}

unsigned SsFloatType::DecimalDigits() const {
  // 0.30103 is log10(2). A precision of 24 bits gives ceil(7.22) + 1 = 9 digits, and 53 bits give
  // ceil(15.95) + 1 = 17.
  return static_cast<unsigned>(std::ceil(Precision() * 0.3010299956639812)) + 1;
}

SsFloatWork SsFloatType::Load(const SsValueData& d) {
  StoredFloat f;
  std::memcpy(&f, d.words.data(), sizeof f);
  SsFloatWork v;
  for (unsigned i = 0; i < 10; ++i) {
    unsigned bit = 16 * (9 - i);
    // The words are merged with OR, which relies on the significand starting at zero. For i = 0
    // the target is the upper half of w[4], for i = 9 the lower half of w[0].
    v.sig.w[bit / 32] |= static_cast<uint32_t>(f.m[i]) << (bit % 32);
  }
  v.exponent = f.exponent;
  v.negative = f.sign != 0;
  return v;
}

void SsFloatType::Store(SsValueData& d, const SsFloatWork& v) {
  assert(v.exponent >= 0 && v.exponent <= kSpecial && "floating exponent out of range");
  // Zero-initializing also clears the filler bytes, so equal working values are stored as equal
  // bytes.
  StoredFloat f{};
  for (unsigned i = 0; i < 10; ++i) {
    unsigned bit = 16 * (9 - i);
    f.m[i] = static_cast<uint16_t>(v.sig.w[bit / 32] >> (bit % 32));
  }
  f.exponent = static_cast<uint32_t>(v.exponent);
  f.sign = v.negative ? 1 : 0;
  std::memcpy(d.words.data(), &f, sizeof f);
}

void SsFloatType::NormalizeRound(SsFloatWork& v, uint32_t& flags, bool sticky, bool subtracted, bool round) const {
  if (sticky) SsAddFlags(flags, kSsInexact);
  // An infinity has a zero significand and a non-zero exponent too, so one passed in here would
  // come out as a zero with underflow. Special values must be handled before the call.
  if (v.sig.IsZero()) {
    if (v.exponent != 0) {
      v = SsFloatWork::Zero(v.negative);
      SsAddFlags(flags, kSsUnderflow | kSsInexact);
    }
    return;
  }
  // Moves the highest set bit to bit 143 and lets the exponent follow, which keeps the value. A
  // length of 146 shifts right by 2 and adds 2; a length of 140 shifts left by 4 and subtracts 4.
  unsigned length = v.sig.BitLength();
  if (length > kSignificandBits) {
    if (v.sig.ShiftRight(length - kSignificandBits)) {
      sticky = true;
      SsAddFlags(flags, kSsInexact);
    }
    v.exponent += length - kSignificandBits;
  } else {
    v.sig.ShiftLeft(kSignificandBits - length);
    v.exponent -= kSignificandBits - length;
  }
  // An exponent below 0 cannot be stored, so the significand is shifted right until the exponent
  // is 0 again. With a deficit of 145 or more, none of the 144 bits would remain.
  if (v.exponent < 0) {
    int64_t deficit = -v.exponent;
    if (deficit >= 145) {
      v = SsFloatWork::Zero(v.negative);
      SsAddFlags(flags, kSsUnderflow | kSsInexact);
      return;
    }
    if (v.sig.ShiftRight(static_cast<unsigned>(deficit))) {
      sticky = true;
      SsAddFlags(flags, kSsInexact);
    }
    v.exponent = 0;
  }
  // The rounding mode is not consulted here. Encode looks at the overflow flag later and picks the
  // largest finite number if the mode points away from the infinity.
  if (v.exponent >= kSpecial) {
    v = SsFloatWork::Infinity(v.negative);
    SsAddFlags(flags, kSsOverflow | kSsInexact);
    return;
  }
  uint32_t rounding = v.sig.w[0] & 0xFFFFu;
  if (rounding != 0) SsAddFlags(flags, kSsInexact);
  // Lost bits of a subtracted operand made the kept result slightly too large, so they only
  // push the rounding up when the operands were added.
  bool lostBelow = sticky && !subtracted;
  // The last-bit test is switched off when bits were lost. With rounding bits 0x8000 after a
  // subtraction the true value lies just below the tie, so an odd last bit must not round it up;
  // after an addition it lies just above, and lostBelow already rounds it up.
  if (round && RoundsUp(mode_, v.negative, (rounding & kRoundingTop) != 0, (rounding & (kRoundingTop - 1)) != 0 || lostBelow,
                        !sticky && v.sig.Bit(kRoundingBits))) {
    v.sig.Add(SsWord160::FromU64(1u << kRoundingBits));
    // Adding one unit to all ones in bits 16-143 gives 2^144, one bit too long; halving it and
    // raising the exponent restores the normalized form.
    if (v.sig.BitLength() > kSignificandBits) {
      v.sig.ShiftRight(1);
      ++v.exponent;
      if ((v.sig.w[0] & 0xFFFFu) != 0) SsAddFlags(flags, kSsInexact);
    }
  }
  v.sig.ClearBelow(kRoundingBits);
  if (v.exponent >= kSpecial) {
    v = SsFloatWork::Infinity(v.negative);
    SsAddFlags(flags, kSsOverflow);
  }
}

void SsFloatType::RoundToFormat(SsFloatWork& v, uint32_t& flags, bool sticky) const {
  // Infinities and NaNs pass through unchanged and raise no flag here.
  if (v.exponent == kSpecial) return;
  if (v.sig.IsZero()) {
    if (v.exponent != 0) {
      v = SsFloatWork::Zero(v.negative);
      SsAddFlags(flags, kSsUnderflow | kSsInexact);
    }
    return;
  }
  const unsigned precision = Precision();
  // A value with exponent 0 is already aligned to Emin(), so it skips both range checks and goes
  // straight to rounding.
  if (v.exponent != 0) {
    if (v.exponent > Emax()) {
      SsAddFlags(flags, kSsOverflow | kSsInexact);
      if (OverflowsToInfinity(mode_, v.negative)) {
        v = SsFloatWork::Infinity(v.negative);
        return;
      }
      // Directed rounding away from the infinity saturates at the largest finite number.
      v.exponent = Emax();
      v.sig = SsWord160();
      v.sig.SetFrom(kSignificandBits - precision);
      v.sig.ClearFrom(kSignificandBits);
      return;
    }
    if (v.exponent < Emin()) {
      int64_t shift = Emin() - v.exponent;
      // A shift equal to the precision still matters: with 24 bits the integer bit moves from 143
      // to 119, the half bit, and can round up to the smallest subnormal. Any larger shift leaves
      // only the fact that something was lost.
      if (subnormals_ && shift <= precision) {
        if (v.sig.ShiftRight(static_cast<unsigned>(shift))) sticky = true;
      } else {
        v.sig = SsWord160();
        sticky = true;
      }
      v.exponent = 0;
      if (sticky) SsAddFlags(flags, kSsInexact);
    }
  }
  // Without subnormals only the integer-bit position of an exponent-0 value can survive.
  unsigned kept = (!subnormals_ && v.exponent == 0 && !v.sig.IsZero()) ? 1 : precision;
  unsigned lastBit = kSignificandBits - kept;
  unsigned halfBit = lastBit - 1;
  bool half = v.sig.Bit(halfBit);
  if (v.sig.AnyBelow(halfBit)) sticky = true;
  if (half || sticky) SsAddFlags(flags, kSsInexact);
  if (RoundsUp(mode_, v.negative, half, sticky, v.sig.Bit(lastBit))) {
    SsWord160 unit;
    unit.SetBit(lastBit);
    v.sig.Add(unit);
  }
  // Tested before the exponent is promoted on the next line, so a subnormal that rounds up to the
  // smallest normal still raises underflow.
  if (subnormals_ && v.exponent == 0 && (flags & kSsInexact) != 0) SsAddFlags(flags, kSsUnderflow);
  // Rounding carried into the integer bit, so the value is now the smallest normal number and
  // needs a real exponent.
  if (v.exponent == 0 && v.sig.Bit(kIntegerBit)) v.exponent = Emin();
  if (v.sig.BitLength() > kSignificandBits) {
    if (v.exponent == 0) v.exponent = Emin() - 1;
    v.sig.ShiftRight(1);
    ++v.exponent;
    SsWord160 dropped = v.sig;
    dropped.ClearBelow(kRoundingBits - 1);
    if (dropped.AnyBelow(lastBit)) SsAddFlags(flags, kSsInexact);
  }
  if (!subnormals_ && v.exponent == 0 && (!v.sig.IsZero() || sticky)) {
    v = SsFloatWork::Zero(v.negative);
    SsAddFlags(flags, kSsUnderflow | kSsInexact);
    return;
  }
  v.sig.ClearBelow(lastBit);
  // Only a carry from rounding up gets here, since larger exponents returned earlier. The mode
  // already rounded toward this infinity, so no direction check is needed, and inexact is already
  // set.
  if (v.exponent > Emax()) {
    v = SsFloatWork::Infinity(v.negative);
    SsAddFlags(flags, kSsOverflow);
  }
}

// Zero always comes out positive. For 5 the length is 3, so the shift is 141 and the exponent
// kBiasK + 2, that is 1.25 * 4.
SsFloatWork SsFloatType::ConvertInteger(uint64_t magnitude, bool negative) {
  if (magnitude == 0) return SsFloatWork::Zero(false);
  SsFloatWork v;
  v.negative = negative;
  v.sig = SsWord160::FromU64(magnitude);
  unsigned length = v.sig.BitLength();
  v.sig.ShiftLeft(kSignificandBits - length);
  v.exponent = kBiasK + length - 1;
  return v;
}

void SsFloatType::Finish(SsValueData& d, SsFloatWork v, bool sticky) const {
  RoundToFormat(v, d.flags, sticky);
  Store(d, v);
}

// Expects a value already rounded to the format, as the exponent is not range-checked. With width
// 32 and 8 exponent bits, 1.0 has field 127 and an empty fraction, giving 0x3F800000. The integer
// bit is dropped because the field implies it.
SsWord160 SsFloatType::Encode(const SsFloatWork& v, uint32_t flags) const {
  const unsigned precision = Precision();
  const uint64_t allOnes = (uint64_t{1} << exponentBits_) - 1;
  SsWord160 fraction = v.sig;
  fraction.ShiftRight(kSignificandBits - precision);
  fraction.ClearFrom(precision - 1);
  uint64_t field;
  if (v.exponent == kSpecial) {
    field = allOnes;
    // An overflow that ended in an infinity internally encodes as the largest finite number
    // when the rounding direction points away from the infinity.
    if (v.sig.IsZero() && (flags & kSsOverflow) != 0 && !OverflowsToInfinity(mode_, v.negative)) {
      // With width 32 and 8 exponent bits this gives 0x7F7FFFFF for a positive value.
      field = allOnes - 1;
      fraction.SetFrom(0);
      fraction.ClearFrom(precision - 1);
    }
  } else if (v.exponent == 0) {
    field = 0;
  } else {
    field = static_cast<uint64_t>(v.exponent - Emin() + 1);
  }
  SsWord160 pattern = SsWord160::FromU64(field);
  pattern.ShiftLeft(precision - 1);
  for (unsigned i = 0; i < 5; ++i) pattern.w[i] |= fraction.w[i];
  if (v.negative) pattern.SetBit(width_ - 1u);
  return pattern;
}

SsFloatWork SsFloatType::Decode(const SsWord160& pattern) const {
  const unsigned precision = Precision();
  const uint64_t allOnes = (uint64_t{1} << exponentBits_) - 1;
  SsFloatWork v;
  v.negative = pattern.Bit(width_ - 1u);
  SsWord160 fieldBits = pattern;
  fieldBits.ShiftRight(precision - 1);
  fieldBits.ClearFrom(exponentBits_);
  uint64_t field = fieldBits.Low64();
  v.sig = pattern;
  v.sig.ClearFrom(precision - 1);
  v.sig.ShiftLeft(kSignificandBits - precision);
  // Field 0 is a zero or a subnormal: the exponent stays 0 and no integer bit is added.
  if (field == 0) return v;
  if (field == allOnes) {
    v.exponent = kSpecial;
    // A NaN keeps its integer bit, so its significand is never zero.
    if (!v.sig.IsZero()) v.sig.SetBit(kIntegerBit);
    return v;
  }
  // Inverts the field computed in Encode: for 8 exponent bits Emin() is kBiasK - 126, so field 127
  // gives kBiasK, the exponent of 1.0.
  v.exponent = static_cast<int64_t>(field) + Emin() - 1;
  v.sig.SetBit(kIntegerBit);
  return v;
}

void SsFloatType::FromU64(SsValueData& d, uint32_t low, uint32_t high) const {
  // The two halves are read as a signed two's complement number, so all ones in both means -1.
  int64_t value = static_cast<int64_t>((static_cast<uint64_t>(high) << 32) | low);
  // Negating in unsigned arithmetic avoids signed overflow for the most negative value, whose
  // magnitude is 2^63.
  uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  Finish(d, ConvertInteger(magnitude, value < 0));
}

void SsFloatType::FromInt(SsValueData& d, int32_t i) const {
  // The high word repeats the sign, because FromU64 takes a signed 64-bit number.
  FromU64(d, static_cast<uint32_t>(i), i < 0 ? 0xFFFFFFFFu : 0u);
}

void SsFloatType::FromU32(SsValueData& d, uint32_t u) const { Finish(d, ConvertInteger(u, false)); }

void SsFloatType::FromTargetBytes(SsValueData& d, const uint8_t* bytes) const {
  SsWord160 pattern;
  for (unsigned i = 0; i < ByteWidth(); ++i) {
    // The first byte ends up most significant, so the bytes are read in big-endian order;
    // ToTargetBytes writes the same order.
    pattern.ShiftLeft(8);
    pattern.w[0] |= bytes[i];
  }
  // Rounding matters for a type without subnormals, where a subnormal pattern must become zero or
  // the smallest normal.
  Finish(d, Decode(pattern));
}

uint32_t SsFloatType::ToValue(const SsValueData& d, unsigned index) const {
  // The limit is the last 32-bit word the width reaches: index 0 for 32 bits, up to 2 for 80 bits.
  if (index > (width_ - 1u) / 32u) FatalGeneralError("float ToValue");
  return Encode(Load(d), d.flags).w[index];
}

void SsFloatType::ToTargetBytes(const SsValueData& d, uint8_t* bytes) const {
  SsWord160 pattern = Encode(Load(d), d.flags);
  unsigned n = ByteWidth();
  for (unsigned i = 0; i < n; ++i) {
    unsigned byteIndex = n - 1 - i;
    bytes[i] = static_cast<uint8_t>(pattern.w[byteIndex / 4] >> (8 * (byteIndex % 4)));
  }
}

void SsFloatType::ToString(const SsValueData& d, char* buffer, unsigned length, const char* format) const {
  if (std::strcmp(format, "d") == 0) {
    if (!SsIsTextLengthValid(length)) FatalGeneralError("ToFloatString");
    std::string text = ToDecimalText(d);
    // The extra 1 is for the terminating null character.
    if (text.size() + 1 > length) {
      std::strcpy(buffer, "Invalid");
      FatalGeneralError("ToFloatString");
    }
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return;
  }
  if (std::strcmp(format, "b") != 0 && std::strcmp(format, "o") != 0 && std::strcmp(format, "x") != 0 &&
      std::strcmp(format, "X") != 0)
    FatalGeneralError("float ToString");
  // The other formats print the encoding as an unsigned integer of the format's width.
  SsIntegralType encodingType(width_, false);
  SsValueData encoding;
  SsIntegralBase::Store(encoding, Encode(Load(d), d.flags));
  encodingType.ToString(encoding, buffer, length, format);
}

// True for both zeros, as the sign is not looked at.
bool SsFloatType::IsZero(const SsValueData& d) const { return Load(d).IsZero(); }

// Reads only the sign, so it is also true for a negative zero and for a NaN whose sign bit is set.
bool SsFloatType::IsNegative(const SsValueData& d) const { return Load(d).negative; }

bool SsFloatType::IsNaN(const SsValueData& d) const { return Load(d).IsNaN(); }

bool SsFloatType::IsInfinite(const SsValueData& d) const { return IsPlusInfinity(d) || IsMinusInfinity(d); }

bool SsFloatType::IsPlusInfinity(const SsValueData& d) const {
  SsFloatWork v = Load(d);
  return v.IsInfinity() && !v.negative;
}

bool SsFloatType::IsMinusInfinity(const SsValueData& d) const {
  SsFloatWork v = Load(d);
  return v.IsInfinity() && v.negative;
}

bool SsFloatType::IsNormal(const SsValueData& d) const {
  SsFloatWork v = Load(d);
  // False for zeros and subnormals as well as for infinities and NaNs.
  return v.exponent != 0 && v.exponent != kSpecial;
}

// The extremes are the infinities, not the largest finite numbers, and the flags are left as they
// were.
void SsFloatType::SetMin(SsValueData& d) const { Store(d, SsFloatWork::Infinity(true)); }

void SsFloatType::SetMax(SsValueData& d) const { Store(d, SsFloatWork::Infinity(false)); }
