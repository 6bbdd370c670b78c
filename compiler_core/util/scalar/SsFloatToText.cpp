// Decimal text of floating values. The digits come from exact big-number arithmetic on the
// value's binary fraction, so the printed text is the value correctly rounded to the type's
// number of significant digits, enough to read back to the same bits.
#include "compiler_core/util/scalar/SsBigUnsigned.h"
#include "compiler_core/util/scalar/SsFloatType.h"

namespace {

constexpr unsigned kSignificandBits = 144;

}  // namespace

SsDecimalDigits SsFloatType::ToDecimalDigits(const SsValueData& d) const {
  SsDecimalDigits r;
  r.maximumDigits = DecimalDigits();
  SsFloatWork v = Load(d);
  if (v.exponent == kSpecial) {
    r.nan = !v.sig.IsZero();
    r.infinite = !r.nan;
    r.negative = r.infinite && v.negative;
    return r;
  }
  r.negative = v.negative;
  if (v.sig.IsZero()) {
    r.digits = "0.0";
    return r;
  }
  // The value is numerator / denominator, both integers.
  int64_t scale = (v.exponent == 0 ? Emin() : v.exponent) - kBiasK - (kSignificandBits - 1);
  SsBigUnsigned numerator = SsBigUnsigned::FromWide(v.sig), denominator(1);
  if (scale >= 0)
    numerator.ShiftLeft(static_cast<uint64_t>(scale));
  else
    denominator.ShiftLeft(static_cast<uint64_t>(-scale));
  // Scale by a power of ten estimated from the bit lengths, then correct by single steps so
  // that 1 <= numerator / denominator < 10.
  int64_t decimalExponent =
      static_cast<int64_t>((static_cast<double>(numerator.BitLength()) - denominator.BitLength()) * 0.3010299956639812);
  if (decimalExponent >= 0)
    denominator = denominator * SsBigUnsigned::PowerOfTen(static_cast<uint64_t>(decimalExponent));
  else
    numerator = numerator * SsBigUnsigned::PowerOfTen(static_cast<uint64_t>(-decimalExponent));
  for (;;) {
    SsBigUnsigned tenfold = denominator;
    tenfold.MultiplySmall(10);
    if (numerator.Compare(tenfold) < 0) break;
    denominator = tenfold;
    ++decimalExponent;
  }
  while (numerator.Compare(denominator) < 0) {
    numerator.MultiplySmall(10);
    --decimalExponent;
  }
  r.exponent = decimalExponent;
  for (unsigned produced = 0; produced <= r.maximumDigits && !numerator.IsZero(); ++produced) {
    char digit = '0';
    while (numerator.Compare(denominator) >= 0) {
      numerator.Subtract(denominator);
      ++digit;
    }
    r.digits += digit;
    if (produced == 0) r.digits += '.';
    numerator.MultiplySmall(10);
  }
  if (r.digits.size() == 2) r.digits += '0';
  r.moreAfterDigits = !numerator.IsZero();
  return r;
}

std::string SsFloatType::ToDecimalText(const SsValueData& d) const {
  SsDecimalDigits r = ToDecimalDigits(d);
  r.Finish();
  return r.Text();
}
