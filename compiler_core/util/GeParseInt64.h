// The parser of 64-bit integers written with radix prefixes, in narrow and wide text.
// Radix 0 reads the prefix: "0%" binary, "0" and an octal digit octal, "0x" hexadecimal,
// otherwise decimal. The value wraps silently in 64 bits; no digit at all gives 0. The
// position after the last digit is stored through `end` when it is not null.
#pragma once

#include <cstdint>

int64_t GeParseInt64(const char* text, const char** end, int radix);
int64_t GeParseInt64(const wchar_t* text, const wchar_t** end, int radix);
// Takes no minus sign: "-5" gives 0 and ends at the "-".
uint64_t GeParseUInt64(const char* text, const char** end, int radix);
uint64_t GeParseUInt64(const wchar_t* text, const wchar_t** end, int radix);

// "0"-"9" give 0-9, the letters (either case) 10-35, anything else -1.
int GeDigitValue(char c);
int GeDigitValue(wchar_t c);
