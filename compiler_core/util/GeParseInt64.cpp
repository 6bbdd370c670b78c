// Radix-prefixed integer parsing, shared by the narrow and wide forms. Only ASCII letters
// count as digits, whatever the locale, so a source file means the same everywhere.
#include "compiler_core/util/GeParseInt64.h"

#include <cctype>
#include <cwctype>

namespace {

// Reads an integer in one pass: skips space, takes a sign, settles the radix, steps over a prefix,
// then gathers digits until one does not fit. The narrow and wide entry points share the template
// Parse and differ in whether they accept a minus sign. The arithmetic is unsigned, and the signed
// forms cast the result at the end.
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool IsSpace(wchar_t c) { return std::iswspace(static_cast<wint_t>(c)) != 0; }

template <class Char>
int DigitValue(Char c) {
  if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
  if (c >= 'a' && c <= 'z') return static_cast<int>(c - 'a') + 10;
  if (c >= 'A' && c <= 'Z') return static_cast<int>(c - 'A') + 10;
  return -1;
}

template <class Char>
bool IsHexPrefix(const Char* p) {
  return p[0] == '0' && (p[1] == 'x' || p[1] == 'X');
}

template <class Char>
bool IsBinaryPrefix(const Char* p) {
  return p[0] == '0' && p[1] == '%';
}

template <class Char>
uint64_t Parse(const Char* p, const Char** end, int radix, bool allowMinus) {
  while (IsSpace(*p)) ++p;
  bool negative = false;
  if (*p == '+') {
    ++p;
  } else if (allowMinus && *p == '-') {
    negative = true;
    ++p;
  }
  if (radix == 0) {
    // "017" is octal and gives 15, while "08" falls through to decimal and gives 8, since 8 is no
    // octal digit.
    if (IsBinaryPrefix(p)) radix = 2;
    else if (p[0] == '0' && p[1] >= '0' && p[1] <= '7') radix = 8;
    else if (IsHexPrefix(p)) radix = 16;
    else radix = 10;
  }
  // A prefix is also skipped when the caller names the radix: "0x1F" gives 31 with radix 16 as
  // with 0.
  if ((radix == 2 && IsBinaryPrefix(p)) || (radix == 16 && IsHexPrefix(p))) p += 2;
  uint64_t value = 0;
  for (int digit; (digit = DigitValue(*p)) >= 0 && digit < radix; ++p) {
    const uint64_t scaled = value * static_cast<uint64_t>(radix);
    // Digits of a negative number are subtracted, so "-12" runs through -1 to -12 modulo 2^64 and
    // needs no negation at the end.
    value = negative ? scaled - static_cast<uint64_t>(digit) : scaled + static_cast<uint64_t>(digit);
  }
  if (end) *end = p;
  return value;
}

}  // namespace

int64_t GeParseInt64(const char* text, const char** end, int radix) {
  return static_cast<int64_t>(Parse(text, end, radix, true));
}

int64_t GeParseInt64(const wchar_t* text, const wchar_t** end, int radix) {
  return static_cast<int64_t>(Parse(text, end, radix, true));
}

uint64_t GeParseUInt64(const char* text, const char** end, int radix) {
  return Parse(text, end, radix, false);
}

uint64_t GeParseUInt64(const wchar_t* text, const wchar_t** end, int radix) {
  return Parse(text, end, radix, false);
}

int GeDigitValue(char c) { return DigitValue(c); }

int GeDigitValue(wchar_t c) { return DigitValue(c); }
