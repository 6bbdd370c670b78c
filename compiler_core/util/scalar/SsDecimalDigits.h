// The decimal digits of a floating value on their way to text: rounded to the type's number of
// significant digits, normalized to one digit before the point, and laid out with or without
// an exponent.
#pragma once

#include <cstdint>
#include <string>

struct SsDecimalDigits {
  unsigned maximumDigits = 0;
  bool invalid = false;
  bool nan = false;
  bool infinite = false;
  bool negative = false;  // not set for NaNs
  std::string digits;     // decimal digits with one "."
  bool moreAfterDigits = false;  // a non-zero remainder follows the last digit produced
  bool hasExponent = false;
  int64_t exponent = 0;

  // Rounds a text of maximumDigits + 1 significant digits to maximumDigits, ties to even.
  void Round();
  // One digit before the point, no trailing zeros after it but at least one digit.
  void Normalize();
  // Small exponents of short texts move the point instead of being written.
  void ChooseNotation();
  std::string Text() const;

  // Round, Normalize and ChooseNotation for a record that holds a number.
  void Finish();
};
