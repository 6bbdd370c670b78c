// Schoolbook arithmetic on unsigned numbers of any size.
#include "compiler_core/util/scalar/SsBigUnsigned.h"

#include <algorithm>
#include <cassert>

// Holds a number as 32-bit limbs, least significant first, and does carries and borrows in 64-bit
// intermediates. Zero is the empty vector and the top limb is never zero; IsZero, BitLength and
// Compare depend on this, so operations that can leave zero limbs on top end with Trim. Decimal
// text enters through the small multiply and add, while powers of ten use the full product.
// Division works by shifting, comparing and subtracting, and leaves the remainder in the dividend.
SsBigUnsigned::SsBigUnsigned(uint64_t v) {
  limbs_ = {static_cast<uint32_t>(v), static_cast<uint32_t>(v >> 32)};
  Trim();
}

void SsBigUnsigned::Trim() {
  while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
}

SsBigUnsigned SsBigUnsigned::FromDecimal(std::string_view digits) {
  SsBigUnsigned r;
  // Nine digits at a time fit one limb.
  std::size_t first = digits.size() % 9;
  // The short group comes first so that the later ones have exactly nine digits: 20 digits split
  // into 2, 9 and 9. Empty text skips the loop and gives zero.
  if (first == 0) first = 9;
  for (std::size_t pos = 0; pos < digits.size();) {
    std::size_t count = pos == 0 ? std::min(first, digits.size()) : 9;
    uint32_t chunk = 0, scale = 1;
    for (std::size_t i = 0; i < count; ++i) {
      chunk = chunk * 10 + static_cast<uint32_t>(digits[pos + i] - '0');
      scale *= 10;
    }
    // Makes room for the group, then adds it: "12000000005" gives 12, then 12 * 10^9 + 5. The
    // scale is at most 10^9, which fits 32 bits.
    r.MultiplySmall(scale);
    r.AddSmall(chunk);
    pos += count;
  }
  return r;
}

SsBigUnsigned SsBigUnsigned::FromWide(const SsWide<5>& v) {
  SsBigUnsigned r;
  r.limbs_.assign(v.w.begin(), v.w.end());
  r.Trim();
  return r;
}

SsBigUnsigned SsBigUnsigned::PowerOfTen(uint64_t exponent) {
  SsBigUnsigned result(1), square(10);
  // Square and multiply over the exponent's bits: 13 is 1101 in binary, so the result is 10^1 *
  // 10^4 * 10^8. The test for exponent > 1 skips a last, large squaring that nothing would use.
  for (; exponent != 0; exponent >>= 1) {
    if (exponent & 1) result = result * square;
    if (exponent > 1) square = square * square;
  }
  return result;
}

unsigned SsBigUnsigned::BitLength() const {
  if (limbs_.empty()) return 0;
  // __builtin_clz is undefined for 0, so this needs the non-zero top limb. For limbs {0, 1} it
  // gives 64 - 31 = 33.
  return static_cast<unsigned>(32 * limbs_.size() - static_cast<unsigned>(__builtin_clz(limbs_.back())));
}

bool SsBigUnsigned::AnyBelow(uint64_t k) const {
  for (std::size_t i = 0; i < limbs_.size() && 32 * i < k; ++i) {
    uint32_t part = limbs_[i];
    // Masks only the limb that k cuts through; for k = 40 that is the low 8 bits of limb 1. A full
    // limb skips the mask, since shifting by 32 would be undefined.
    if (k - 32 * i < 32) part &= (1u << (k - 32 * i)) - 1u;
    if (part != 0) return true;
  }
  return false;
}

SsWide<5> SsBigUnsigned::BitsFrom(uint64_t first) const {
  SsWide<5> r;
  for (unsigned bit = 0; bit < SsWide<5>::kBits; ++bit) {
    uint64_t k = first + bit;
    if (k / 32 >= limbs_.size()) break;
    if ((limbs_[k / 32] >> (k % 32)) & 1u) r.SetBit(bit);
  }
  return r;
}

int SsBigUnsigned::Compare(const SsBigUnsigned& o) const {
  // More limbs means a larger number only because no top limb is zero.
  if (limbs_.size() != o.limbs_.size()) return limbs_.size() < o.limbs_.size() ? -1 : 1;
  for (std::size_t i = limbs_.size(); i-- > 0;)
    if (limbs_[i] != o.limbs_[i]) return limbs_[i] < o.limbs_[i] ? -1 : 1;
  return 0;
}

void SsBigUnsigned::MultiplySmall(uint32_t factor) {
  uint64_t carry = 0;
  for (uint32_t& limb : limbs_) {
    uint64_t t = static_cast<uint64_t>(limb) * factor + carry;
    limb = static_cast<uint32_t>(t);
    carry = t >> 32;
  }
  if (carry != 0) limbs_.push_back(static_cast<uint32_t>(carry));
  Trim();
}

void SsBigUnsigned::AddSmall(uint32_t addend) {
  uint64_t carry = addend;
  // A zero addend never enters the loop, so zero stays an empty vector. A carry past the top
  // appends a limb that becomes non-zero.
  for (std::size_t i = 0; carry != 0; ++i) {
    if (i == limbs_.size()) limbs_.push_back(0);
    uint64_t t = static_cast<uint64_t>(limbs_[i]) + carry;
    limbs_[i] = static_cast<uint32_t>(t);
    carry = t >> 32;
  }
}

void SsBigUnsigned::ShiftLeft(uint64_t bits) {
  // Zero must leave early, or the insertion below would give it zero limbs.
  if (limbs_.empty()) return;
  std::size_t words = bits / 32;
  unsigned rest = bits % 32;
  // A whole-word shift skips this, because limb >> 32 is undefined. Shifting 1 by 33 gives limb 2
  // here, then {0, 2}.
  if (rest != 0) {
    uint32_t carry = 0;
    for (uint32_t& limb : limbs_) {
      uint32_t next = limb >> (32 - rest);
      limb = (limb << rest) | carry;
      carry = next;
    }
    if (carry != 0) limbs_.push_back(carry);
  }
  limbs_.insert(limbs_.begin(), words, 0);
}

void SsBigUnsigned::Subtract(const SsBigUnsigned& o) {
  assert(Compare(o) >= 0 && "big subtraction below zero");
  int64_t borrow = 0;
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    int64_t t = static_cast<int64_t>(limbs_[i]) - borrow - (i < o.limbs_.size() ? o.limbs_[i] : 0);
    borrow = t < 0;
    // A negative difference borrows 2^32 from the next limb: {0, 1} minus {1} gives 0xFFFFFFFF,
    // then 1 - 1 = 0, which Trim removes.
    limbs_[i] = static_cast<uint32_t>(t + (borrow << 32));
  }
  Trim();
}

SsBigUnsigned operator*(const SsBigUnsigned& a, const SsBigUnsigned& b) {
  SsBigUnsigned r;
  if (a.IsZero() || b.IsZero()) return r;
  r.limbs_.assign(a.limbs_.size() + b.limbs_.size(), 0);
  for (std::size_t i = 0; i < a.limbs_.size(); ++i) {
    uint64_t carry = 0;
    for (std::size_t j = 0; j < b.limbs_.size(); ++j) {
      // Cannot overflow: (2^32 - 1)^2 + 2 * (2^32 - 1) is exactly 2^64 - 1.
      uint64_t t = static_cast<uint64_t>(a.limbs_[i]) * b.limbs_[j] + r.limbs_[i + j] + carry;
      r.limbs_[i + j] = static_cast<uint32_t>(t);
      carry = t >> 32;
    }
    // Earlier rows have not reached this limb, so the carry is stored rather than added.
    r.limbs_[i + b.limbs_.size()] = static_cast<uint32_t>(carry);
  }
  r.Trim();
  return r;
}

SsWide<5> SsBigUnsigned::DivideSmallQuotient(const SsBigUnsigned& divisor) {
  assert(!divisor.IsZero() && "big division by zero");
  SsWide<5> quotient;
  unsigned length = BitLength(), divisorLength = divisor.BitLength();
  if (length < divisorLength) return quotient;
  unsigned shift = length - divisorLength;
  assert(shift < SsWide<5>::kBits && "big quotient too wide");
  SsBigUnsigned shifted = divisor;
  shifted.ShiftLeft(shift);
  // Binary long division with the top bits aligned first. For 13 / 3 the shift is 2: 12 fits and
  // sets bit 2, leaving 1; 6 and 3 do not fit, so the quotient is 4 and the remainder 1.
  for (unsigned bit = shift + 1; bit-- > 0;) {
    if (Compare(shifted) >= 0) {
      Subtract(shifted);
      quotient.SetBit(bit);
    }
    // Halving the shifted divisor in place: a right shift by one bit.
    uint32_t carry = 0;
    for (std::size_t i = shifted.limbs_.size(); i-- > 0;) {
      uint32_t next = shifted.limbs_[i] & 1u;
      shifted.limbs_[i] = (shifted.limbs_[i] >> 1) | (carry << 31);
      carry = next;
    }
    shifted.Trim();
  }
  return quotient;
}
