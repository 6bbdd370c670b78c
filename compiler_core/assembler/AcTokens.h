// The token codes of the assembler grammar: 0 ends the input, a one-character token is its
// character code, 256 is the error token and the named tokens run from 258 to 564.
#pragma once

#include <cstdint>

enum AcToken : int32_t {
  kAcTokenEnd = 0,
  kAcTokenError = 256,
  kAcTokenFirstNamed = 257,
#define AC_TOKEN(name, text) name,
#include "compiler_core/assembler/AcTokens.def"
#undef AC_TOKEN
  kAcTokenAfterLast
};
static_assert(T_LABEL == 258 && T_LD == 274 && T_EOL == 449 && T_ANOTE == 564 && kAcTokenAfterLast == 565);

// The text the parser's name table holds for a named token; null for other codes.
const char* AcTokenName(int32_t code);

// The scanner's start conditions.
enum AcStartCondition : int32_t {
  kScanInitial = 0,
  kScanSkipping = 1,
  kScanSquote = 2,
  kScanDquote = 3,
  kScanInstr = 4,
  kScanOper = 5,
  kScanFloat = 6,
  kScanCfi = 7,
  kScanMacro = 8,
  kScanMacroArgs = 9,
  kScanBlockComment = 10,
  kScanLineComment = 11,
};
