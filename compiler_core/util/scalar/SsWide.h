// Fixed-size unsigned integers of N 32-bit words (word 0 least significant), the working
// registers of the scalar types: 160 bits hold an integral value with its extension word or a
// floating significand with its carry and rounding bits. Nothing here allocates.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

template <std::size_t N>
struct SsWide {
  std::array<uint32_t, N> w{};

  static constexpr unsigned kBits = 32 * N;

  static SsWide FromU64(uint64_t v) {
    SsWide r;
    r.w[0] = static_cast<uint32_t>(v);
    if constexpr (N > 1) r.w[1] = static_cast<uint32_t>(v >> 32);
    return r;
  }

  // All words set, as a sign extension of a negative value.
  static SsWide AllOnes() {
    SsWide r;
    r.w.fill(0xFFFFFFFFu);
    return r;
  }

  // Words 0..N-1 of a wider or narrower number, zero-extended.
  template <std::size_t M>
  static SsWide Resize(const SsWide<M>& o) {
    SsWide r;
    for (std::size_t i = 0; i < N && i < M; ++i) r.w[i] = o.w[i];
    return r;
  }

  uint64_t Low64() const {
    uint64_t v = w[0];
    if constexpr (N > 1) v |= static_cast<uint64_t>(w[1]) << 32;
    return v;
  }

  bool IsZero() const {
    for (uint32_t x : w)
      if (x != 0) return false;
    return true;
  }

  bool Bit(unsigned k) const { return k < kBits && ((w[k / 32] >> (k % 32)) & 1u) != 0; }
  void SetBit(unsigned k) { w[k / 32] |= 1u << (k % 32); }

  // Bits 0..k-1 are not all zero.
  bool AnyBelow(unsigned k) const {
    for (unsigned i = 0; i < N && 32 * i < k; ++i) {
      uint32_t part = w[i];
      if (k - 32 * i < 32) part &= (1u << (k - 32 * i)) - 1u;
      if (part != 0) return true;
    }
    return false;
  }

  void ClearBelow(unsigned k) {
    for (unsigned i = 0; i < N && 32 * i < k; ++i) {
      if (k - 32 * i >= 32)
        w[i] = 0;
      else
        w[i] &= ~((1u << (k - 32 * i)) - 1u);
    }
  }

  void ClearFrom(unsigned k) {
    for (unsigned i = 0; i < N; ++i) {
      if (32 * i >= k)
        w[i] = 0;
      else if (k - 32 * i < 32)
        w[i] &= (1u << (k - 32 * i)) - 1u;
    }
  }

  void SetFrom(unsigned k) {
    for (unsigned i = 0; i < N; ++i) {
      if (32 * i >= k)
        w[i] = 0xFFFFFFFFu;
      else if (k - 32 * i < 32)
        w[i] |= ~((1u << (k - 32 * i)) - 1u);
    }
  }

  // Number of significant bits: index of the highest set bit plus one, 0 for zero.
  unsigned BitLength() const {
    for (unsigned i = N; i-- > 0;)
      if (w[i] != 0) return 32 * i + 32 - static_cast<unsigned>(__builtin_clz(w[i]));
    return 0;
  }

  // Returns the carry out of the top word.
  bool Add(const SsWide& o) {
    uint64_t carry = 0;
    for (std::size_t i = 0; i < N; ++i) {
      uint64_t s = static_cast<uint64_t>(w[i]) + o.w[i] + carry;
      w[i] = static_cast<uint32_t>(s);
      carry = s >> 32;
    }
    return carry != 0;
  }

  // Returns the borrow out of the top word.
  bool Sub(const SsWide& o) {
    uint64_t borrow = 0;
    for (std::size_t i = 0; i < N; ++i) {
      uint64_t d = static_cast<uint64_t>(w[i]) - o.w[i] - borrow;
      w[i] = static_cast<uint32_t>(d);
      borrow = (d >> 32) & 1u;
    }
    return borrow != 0;
  }

  void Negate() {
    Complement();
    Add(FromU64(1));
  }

  void Complement() {
    for (uint32_t& x : w) x = ~x;
  }

  void ShiftLeft(unsigned n) {
    if (n >= kBits) {
      w.fill(0);
      return;
    }
    unsigned words = n / 32, bits = n % 32;
    for (std::size_t i = N; i-- > 0;) {
      uint32_t v = 0;
      if (i >= words) {
        v = w[i - words] << bits;
        if (bits != 0 && i > words) v |= w[i - words - 1] >> (32 - bits);
      }
      w[i] = v;
    }
  }

  // Logical right shift; returns whether a set bit was shifted out.
  bool ShiftRight(unsigned n) {
    if (n == 0) return false;
    bool lost = AnyBelow(n);
    if (n >= kBits) {
      w.fill(0);
      return lost;
    }
    unsigned words = n / 32, bits = n % 32;
    for (std::size_t i = 0; i < N; ++i) {
      uint32_t v = 0;
      if (i + words < N) {
        v = w[i + words] >> bits;
        if (bits != 0 && i + words + 1 < N) v |= w[i + words + 1] << (32 - bits);
      }
      w[i] = v;
    }
    return lost;
  }

  // Divides by a one-word divisor in place and returns the remainder.
  uint32_t DivideSmall(uint32_t divisor) {
    uint64_t rem = 0;
    for (std::size_t i = N; i-- > 0;) {
      uint64_t cur = (rem << 32) | w[i];
      w[i] = static_cast<uint32_t>(cur / divisor);
      rem = cur % divisor;
    }
    return static_cast<uint32_t>(rem);
  }

  // Multiplies by a one-word factor in place and returns the carry out of the top word.
  uint32_t MultiplySmall(uint32_t factor) {
    uint64_t carry = 0;
    for (uint32_t& x : w) {
      uint64_t t = static_cast<uint64_t>(x) * factor + carry;
      x = static_cast<uint32_t>(t);
      carry = t >> 32;
    }
    return static_cast<uint32_t>(carry);
  }

  int Compare(const SsWide& o) const {
    for (std::size_t i = N; i-- > 0;)
      if (w[i] != o.w[i]) return w[i] < o.w[i] ? -1 : 1;
    return 0;
  }

  friend bool operator==(const SsWide&, const SsWide&) = default;
};

// Restores an n-bit value (1 <= n <= 32 * N): unsigned, every bit from n up is cleared; signed,
// every bit from n up takes the value of bit n - 1. Answers whether a bit changed, that is
// whether the number was not representable in n bits.
template <std::size_t N>
bool SsTruncate(SsWide<N>& v, unsigned n, bool isSigned) {
  SsWide<N> before = v;
  if (isSigned && v.Bit(n - 1))
    v.SetFrom(n);
  else
    v.ClearFrom(n);
  return !(before == v);
}

// The full product of two fixed-size numbers.
template <std::size_t N, std::size_t M>
SsWide<N + M> SsMultiply(const SsWide<N>& a, const SsWide<M>& b) {
  SsWide<N + M> r;
  for (std::size_t i = 0; i < N; ++i) {
    uint64_t carry = 0;
    for (std::size_t j = 0; j < M; ++j) {
      uint64_t t = static_cast<uint64_t>(a.w[i]) * b.w[j] + r.w[i + j] + carry;
      r.w[i + j] = static_cast<uint32_t>(t);
      carry = t >> 32;
    }
    r.w[i + M] = static_cast<uint32_t>(carry);
  }
  return r;
}

// Long division in base 2. The divisor must not be zero and must leave its top bit clear, so
// that the running remainder never outgrows N words.
template <std::size_t N>
void SsDivide(const SsWide<N>& dividend, const SsWide<N>& divisor, SsWide<N>& quotient,
              SsWide<N>& remainder) {
  quotient = SsWide<N>();
  remainder = SsWide<N>();
  if (dividend.BitLength() < divisor.BitLength()) {
    remainder = dividend;
    return;
  }
  for (unsigned k = dividend.BitLength(); k-- > 0;) {
    remainder.ShiftLeft(1);
    if (dividend.Bit(k)) remainder.w[0] |= 1u;
    if (remainder.Compare(divisor) >= 0) {
      remainder.Sub(divisor);
      quotient.SetBit(k);
    }
  }
}
