// Floating literals from text: decimal, hexadecimal ("0x", with a "p" exponent), NaN and
// infinity spellings. The value is computed exactly from all the digits with big-number
// arithmetic and rounded once to the format, so every literal gets the correctly rounded
// value with the IEEE flags that a diagnostic needs (overflow, underflow, inexact).
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/util/scalar/SsBigUnsigned.h"
#include "compiler_core/util/scalar/SsFlags.h"
#include "compiler_core/util/scalar/SsFloatType.h"

namespace {

constexpr unsigned kSignificandBits = 144;
// Beyond this many powers of ten (or an exponent that does not fit 32 bits) a literal is an
// infinity or a zero in every format.
constexpr int64_t kDecimalExponentLimit = 65536;
constexpr double kLog2Of10 = 3.321928094887362;

// The whole rest of the text spells the word, letter by letter in upper or lower case.
bool Spells(const char* text, const char* word) {
  for (; *word != '\0'; ++text, ++word)
    if (*text != *word && *text != std::tolower(static_cast<unsigned char>(*word))) return false;
  return *text == '\0';
}

// An optional sign and decimal digits after "e" or "p"; `fits` turns false when the number
// leaves the signed 32-bit range (the value saturates far beyond any format).
int64_t ReadExponent(const char*& p, bool& fits) {
  bool negative = *p == '-';
  if (*p == '+' || *p == '-') ++p;
  int64_t value = 0;
  for (; std::isdigit(static_cast<unsigned char>(*p)); ++p)
    if (value <= INT32_MAX) value = value * 10 + (*p - '0');
  fits = value <= (negative ? int64_t{1} << 31 : INT32_MAX);
  return negative ? -value : value;
}

// A literal far outside every format: an infinity with overflow or a zero with underflow.
void StoreOutOfRange(SsValueData& d, bool huge, bool negative) {
  SsFloatType::Store(d, huge ? SsFloatWork::Infinity(negative) : SsFloatWork::Zero(negative));
  SsAddFlags(d.flags, (huge ? kSsOverflow : kSsUnderflow) | kSsInexact);
}

[[noreturn]] void SyntaxError(SsValueData& d, const char* format, const char* text) {
  SsFloatType::Store(d, SsFloatWork::DefaultNaN());
  SsAddFlags(d.flags, kSsInvalid);
  FatalGeneralErrorF(format, text);
}

}  // namespace

void SsFloatType::FromText(SsValueData& d, const char* text) const {
  Store(d, SsFloatWork());
  const char* p = text;
  bool negative = *p == '-';
  if (*p == '+' || *p == '-') ++p;
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
    FromHexText(d, p, negative);
    return;
  }
  if (Spells(p, "NAN") || Spells(p, "0.NAN")) {
    Store(d, SsFloatWork::DefaultNaN());
    return;
  }
  if (Spells(p, "INF") || Spells(p, "0.INFINITY")) {
    Store(d, SsFloatWork::Infinity(negative));
    return;
  }
  FromDecimalText(d, text, p, negative);
}

void SsFloatType::FromDecimalText(SsValueData& d, const char* text, const char* p, bool negative) const {
  if (std::isalpha(static_cast<unsigned char>(*p))) SyntaxError(d, "floating point syntax error: '%s'", text);
  // value = digits * 10^powerOfTen
  std::string digits;
  int64_t powerOfTen = 0;
  bool point = false;
  for (;; ++p) {
    if (*p == '.' && !point) {
      point = true;
      continue;
    }
    if (!std::isdigit(static_cast<unsigned char>(*p))) break;
    if (point) --powerOfTen;
    if (digits.empty() && *p == '0') continue;
    digits += *p;
  }
  bool exponentFits = true;
  if (*p == 'e' || *p == 'E') {
    ++p;
    powerOfTen += ReadExponent(p, exponentFits);
  }
  if (*p != '\0') SyntaxError(d, "floating point syntax error: '%s'", text);
  if (digits.empty()) {
    Store(d, SsFloatWork::Zero(negative));
    return;
  }
  // Trailing zeros only make the numbers bigger.
  std::size_t kept = digits.find_last_not_of('0') + 1;
  powerOfTen += static_cast<int64_t>(digits.size() - kept);
  digits.resize(kept);
  int64_t leading = powerOfTen + static_cast<int64_t>(digits.size()) - 1;  // 10^leading <= value
  if (!exponentFits || leading > kDecimalExponentLimit || leading < -kDecimalExponentLimit) {
    StoreOutOfRange(d, leading > 0, negative);
    return;
  }
  // Far outside the format only the direction matters; a clamped stand-in rounds the same.
  if (leading * kLog2Of10 > static_cast<double>(Emax() - kBiasK + 2)) {
    FinishExact(d, SsWord160::FromU64(1), Emax() - kBiasK + 1, true, negative);
    return;
  }
  if ((leading + 1) * kLog2Of10 < static_cast<double>(Emin() - kBiasK - Precision() - 2)) {
    FinishExact(d, SsWord160::FromU64(1), Emin() - kBiasK - Precision() - 2, true, negative);
    return;
  }
  SsBigUnsigned number = SsBigUnsigned::FromDecimal(digits);
  if (powerOfTen >= 0) {
    number = number * SsBigUnsigned::PowerOfTen(static_cast<uint64_t>(powerOfTen));
    uint64_t low = number.BitLength() > kSignificandBits ? number.BitLength() - kSignificandBits : 0;
    FinishExact(d, number.BitsFrom(low), static_cast<int64_t>(low), number.AnyBelow(low), negative);
    return;
  }
  // Scaling one side by a power of two makes a quotient of 150 or 151 bits: every bit the
  // rounding looks at, with the remainder as the lost part.
  SsBigUnsigned divisor = SsBigUnsigned::PowerOfTen(static_cast<uint64_t>(-powerOfTen));
  int64_t shift = 150 + static_cast<int64_t>(divisor.BitLength()) - static_cast<int64_t>(number.BitLength());
  if (shift >= 0)
    number.ShiftLeft(static_cast<uint64_t>(shift));
  else
    divisor.ShiftLeft(static_cast<uint64_t>(-shift));
  SsWord160 quotient = number.DivideSmallQuotient(divisor);
  FinishExact(d, quotient, -shift, !number.IsZero(), negative);
}

void SsFloatType::FromHexText(SsValueData& d, const char* hexText, bool negative) const {
  const char* p = hexText + 2;
  // value = digits * 2^scale; the first 36 significant digits are kept, the rest only count
  // as lost bits.
  SsWord160 digits;
  unsigned kept = 0;
  bool sticky = false, point = false;
  int64_t scale = 0;
  while (*p == '0') ++p;
  if (*p == '.') {
    point = true;
    for (++p; *p == '0'; ++p) scale -= 4;
  }
  for (;; ++p) {
    if (*p == '.') {
      point = true;
      continue;
    }
    if (!std::isxdigit(static_cast<unsigned char>(*p))) break;
    unsigned digit = std::isdigit(static_cast<unsigned char>(*p))
                         ? static_cast<unsigned>(*p - '0')
                         : static_cast<unsigned>(std::tolower(static_cast<unsigned char>(*p)) - 'a' + 10);
    if (kept < kSignificandBits / 4) {
      digits.ShiftLeft(4);
      digits.w[0] |= digit;
      ++kept;
      if (point) scale -= 4;
    } else {
      sticky = sticky || digit != 0;
      if (!point) scale += 4;
    }
  }
  bool exponentFits = true;
  if (*p == 'p' || *p == 'P') {
    ++p;
    scale += ReadExponent(p, exponentFits);
  }
  if (*p != '\0') SyntaxError(d, "hex floating point syntax error: '%s'", hexText);
  if (digits.IsZero()) {
    Store(d, SsFloatWork::Zero(negative));
    return;
  }
  if (!exponentFits) {
    StoreOutOfRange(d, scale > 0, negative);
    return;
  }
  FinishExact(d, digits, scale, sticky, negative);
}

void SsFloatType::FinishExact(SsValueData& d, SsWord160 sig, int64_t scale, bool sticky, bool negative) const {
  SsFloatWork v;
  v.negative = negative;
  unsigned length = sig.BitLength();
  int64_t exponent = kBiasK + scale + length - 1;
  if (exponent > Emax() + 1) {
    exponent = Emax() + 1;
    sticky = true;
  }
  int64_t lowest = Emin() - static_cast<int64_t>(Precision()) - 2;
  if (exponent < lowest) {
    exponent = lowest;
    sticky = true;
  }
  if (length > kSignificandBits) {
    if (sig.ShiftRight(length - kSignificandBits)) sticky = true;
  } else {
    sig.ShiftLeft(kSignificandBits - length);
  }
  v.sig = sig;
  v.exponent = exponent;
  RoundToFormat(v, d.flags, sticky);
  Store(d, v);
}
