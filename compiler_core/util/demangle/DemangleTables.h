// Look-ups in the demangler's fixed tables: operator codes, builtin types and the
// standard-library abbreviations (each table is a .def file beside this header).
#pragma once

#include <string>

namespace demangle {

enum class OperatorRole {
  Unary, Binary, Increment, Call, Index, Conditional, New, NamedCast, TypeOperand, ExprOperand, Throw,
};

struct OperatorInfo {
  const char* code;
  const char* spelling;
  OperatorRole role;
  bool isName;
};

// The operator with the two-letter code, or null.
const OperatorInfo* FindOperator(char first, char second);

// The text of a one-letter builtin type, or null.
const char* FindBuiltin(char letter);

// Index of the abbreviation "S<letter>", or -1.
int FindAbbreviation(char letter);
const char* AbbreviationText(int index);
const char* AbbreviationCtorName(int index);

// "const", "volatile", "restrict" for the cv bits of DemangleNodes.h, in that order; each
// preceded by a blank, or (trailingBlanks) followed by one.
std::string QualifierText(unsigned cv, bool trailingBlanks);

// " &" for ref-qualifier 1, " &&" for 2, else nothing.
const char* RefQualifierText(long long ref);

}  // namespace demangle
