// One parser for the narrow and wide, signed and unsigned forms.
#include "driver/framework/util/GeNumberParse.h"

namespace {

// Only ASCII: the classification must not depend on a locale some host may have set.
template <class Char>
bool IsSpace(Char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

template <class Char>
int DigitWorth(Char c) {
  if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
  if (c >= 'a' && c <= 'z') return static_cast<int>(c - 'a') + 10;
  if (c >= 'A' && c <= 'Z') return static_cast<int>(c - 'A') + 10;
  return -1;
}

template <class Char>
int RadixOfPrefix(const Char* p) {
  if (p[0] != '0') return 10;
  if (p[1] == '%') return 2;
  if (p[1] >= '0' && p[1] <= '7') return 8;
  if (p[1] == 'x' || p[1] == 'X') return 16;
  return 10;
}

template <class Char>
uint64_t Parse(const Char* text, const Char** end, int radix, bool isSigned) {
  const Char* p = text;
  while (IsSpace(*p)) ++p;
  bool negative = false;
  if (*p == '+') {
    ++p;
  } else if (isSigned && *p == '-') {
    negative = true;
    ++p;
  }
  if (radix == 0) radix = RadixOfPrefix(p);
  if ((radix == 2 && p[0] == '0' && p[1] == '%') || (radix == 16 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')))
    p += 2;
  uint64_t value = 0;
  for (;; ++p) {
    const int digit = DigitWorth(*p);
    if (digit < 0 || digit >= radix) break;
    const uint64_t step = static_cast<uint64_t>(digit);
    value = value * static_cast<uint64_t>(radix) + (negative ? 0 - step : step);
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
uint64_t GeParseUInt64(const char* text, const char** end, int radix) { return Parse(text, end, radix, false); }
uint64_t GeParseUInt64(const wchar_t* text, const wchar_t** end, int radix) { return Parse(text, end, radix, false); }
