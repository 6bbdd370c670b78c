// Unsigned integers of any size for the exact conversions between decimal text and binary
// floating values. Only text conversion uses them; the arithmetic of values never allocates.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "compiler_core/util/scalar/SsWide.h"

class SsBigUnsigned {
public:
  SsBigUnsigned() = default;
  explicit SsBigUnsigned(uint64_t v);

  // The number written with the decimal digits (characters '0'-'9' only).
  static SsBigUnsigned FromDecimal(std::string_view digits);
  static SsBigUnsigned PowerOfTen(uint64_t exponent);
  static SsBigUnsigned FromWide(const SsWide<5>& v);

  bool IsZero() const { return limbs_.empty(); }
  unsigned BitLength() const;
  // Bits 0..k-1 are not all zero.
  bool AnyBelow(uint64_t k) const;
  // Bits `first` upward, as many as fit the wide number.
  SsWide<5> BitsFrom(uint64_t first) const;
  int Compare(const SsBigUnsigned& o) const;

  void MultiplySmall(uint32_t factor);
  void AddSmall(uint32_t addend);
  void ShiftLeft(uint64_t bits);
  // Requires o <= *this.
  void Subtract(const SsBigUnsigned& o);
  friend SsBigUnsigned operator*(const SsBigUnsigned& a, const SsBigUnsigned& b);

  // Replaces this number by its remainder modulo the divisor and returns the quotient, whose
  // bits must fit the wide number. The divisor must not be zero.
  SsWide<5> DivideSmallQuotient(const SsBigUnsigned& divisor);

private:
  void Trim();

  std::vector<uint32_t> limbs_;  // least significant first, no zero at the top
};
