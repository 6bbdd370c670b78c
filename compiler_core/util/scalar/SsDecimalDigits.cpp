// Rounding and layout of decimal digit texts.
#include "compiler_core/util/scalar/SsDecimalDigits.h"

#include <algorithm>
#include <string_view>

namespace {

// Invalid, NaN and infinite records get their text from Text directly, so Finish must not touch
// their digits.
bool HoldsNumber(const SsDecimalDigits& r) { return !r.invalid && !r.nan && !r.infinite; }

unsigned SignificantDigits(const std::string& text) {
  return static_cast<unsigned>(std::count_if(text.begin(), text.end(), [](char c) { return c != '.'; }));
}

}  // namespace

void SsDecimalDigits::Round() {
  // Acts only on a text with exactly one digit too many, the point not counted; shorter texts pass
  // unchanged.
  if (SignificantDigits(digits) != maximumDigits + 1) return;
  char dropped = digits.back();
  digits.pop_back();
  if (!digits.empty() && digits.back() == '.') digits.pop_back();
  std::size_t last = digits.size() - 1;
  bool odd = (digits[last] - '0') % 2 != 0;
  // A dropped 5 is a tie only if nothing non-zero follows. With three digits, "1.235" becomes
  // "1.24" because 3 is odd, and "1.225" becomes "1.22".
  bool up = dropped > '5' || (dropped == '5' && (moreAfterDigits || odd));
  if (!up) return;
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] == '.') continue;
    if (digits[i] != '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
  }
  // Reached only if all digits were 9: "9.996" becomes "0.00", then "10.00", which Normalize turns
  // into "1.0" with the exponent one higher.
  digits.insert(digits.begin(), '1');
}

void SsDecimalDigits::Normalize() {
  std::size_t point = digits.find('.');
  if (point == std::string::npos) {
    digits += ".0";
    point = digits.size() - 2;
  }
  if (point == 0) {
    if (digits.size() == 1) {
      invalid = true;
      return;
    }
    // ".5" becomes "5." with exponent -1; the zero appended below completes it.
    std::swap(digits[0], digits[1]);
    --exponent;
  } else if (point > 1) {
    digits.erase(point, 1);
    digits.insert(1, 1, '.');
    // Moving the point left is paid for in the exponent: "123.4" becomes "1.234" with 2 added.
    exponent += static_cast<int64_t>(point) - 1;
  }
  if (digits.size() == 2) digits += '0';
  while (digits.size() > 3 && digits.back() == '0') digits.pop_back();
}

void SsDecimalDigits::ChooseNotation() {
  hasExponent = false;
  if (exponent == 0) return;
  // Relies on Normalize: a size of up to 4 means at most three digits.
  if (digits.size() > 4 || exponent < -3 || exponent > 3) {
    hasExponent = true;
    return;
  }
  std::string plain = digits;
  plain.erase(1, 1);
  if (exponent > 0) {
    std::size_t integerDigits = static_cast<std::size_t>(exponent) + 1;
    if (plain.size() < integerDigits) plain.append(integerDigits - plain.size(), '0');
    std::string fraction = plain.substr(integerDigits);
    digits = plain.substr(0, integerDigits) + "." + (fraction.empty() ? "0" : fraction);
  } else {
    // "1.5" with exponent -2 becomes "0.015". "1.0" gives "0.010", whose padding zero is then
    // dropped.
    digits = "0." + std::string(static_cast<std::size_t>(-exponent) - 1, '0') + plain;
    if (digits.back() == '0') digits.pop_back();
  }
  // The point now carries the scale, so a leftover exponent would count it twice.
  exponent = 0;
}

void SsDecimalDigits::Finish() {
  if (!HoldsNumber(*this)) return;
  // Rounding comes first because its carry can add a digit before the point, which Normalize then
  // has to move.
  Round();
  Normalize();
  if (invalid) return;
  ChooseNotation();
}

std::string SsDecimalDigits::Text() const {
  if (invalid) return "Invalid";
  if (nan) return "0.NaN";
  std::string text = negative ? "-" : "";
  if (infinite) return text + "0.Infinity";
  text += digits;
  if (hasExponent) {
    text += exponent < 0 ? "E-" : "E+";
    text += std::to_string(exponent < 0 ? -exponent : exponent);
  }
  return text;
}
