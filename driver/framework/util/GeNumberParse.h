// 64-bit integers read from text with an optional radix prefix: radix 0 lets the
// text decide ("0x" hexadecimal, "0%" binary, "0" and an octal digit octal, else
// decimal). Values wrap around in 64 bits; end, when given, receives the first
// character not used.
#pragma once

#include <cstdint>

int64_t GeParseInt64(const char* text, const char** end, int radix);
int64_t GeParseInt64(const wchar_t* text, const wchar_t** end, int radix);
// Accepts "+" only; a "-" stops the parse with the value 0.
uint64_t GeParseUInt64(const char* text, const char** end, int radix);
uint64_t GeParseUInt64(const wchar_t* text, const wchar_t** end, int radix);
