// Reading the tokens of a target pragma during its rescan: words, string literals and the
// target's extended keywords, which come as keyword tokens or as plain identifiers.
#pragma once

#include <cstdint>

struct PaKeywordRecord;

// Whether the current token is the identifier `spelling`.
bool pa_pragma_word_is(const char* spelling);
// Whether the current token is the word "default" (a keyword token, or an identifier in the
// pragma tokens the preprocessor keeps).
bool pa_pragma_default();
// The spelling of the current token when it is an identifier or an extended keyword, else null.
const char* pa_pragma_word();
// The extended keyword (memory, type or object attribute) at the current token, or null.
const PaKeywordRecord* pa_pragma_keyword();
// An integral constant expression's value; false after the expression scanner's message.
bool pa_pragma_integer(uint64_t* value);
// The text of a plain string literal at the current token (taken up), else Pe1038 and null.
const char* pa_pragma_take_string();
