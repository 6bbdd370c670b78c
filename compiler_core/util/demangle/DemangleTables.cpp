// The demangler's fixed tables, expanded from their .def files.
#include "compiler_core/util/demangle/DemangleTables.h"

#include <iterator>

#include "compiler_core/util/demangle/DemangleNodes.h"

namespace demangle {
namespace {

// Answers look-ups by scanning constant arrays that the preprocessor fills from lists, and builds
// the text of qualifiers. The Find functions return the first match, so a repeated code or letter
// further down a list is never reached. An abbreviation is handed out as an index, which the
// renderer takes from the node to fetch either its text or its constructor name.
const OperatorInfo kOperators[] = {
#define DEMANGLE_OPERATOR(code, spelling, role, isName) {code, spelling, OperatorRole::role, isName},
#include "compiler_core/util/demangle/DemangleOperators.def"
#undef DEMANGLE_OPERATOR
};

struct Builtin {
  char letter;
  const char* text;
};
const Builtin kBuiltins[] = {
#define DEMANGLE_BUILTIN(letter, text) {letter, text},
#include "compiler_core/util/demangle/DemangleBuiltins.def"
#undef DEMANGLE_BUILTIN
};

struct Abbreviation {
  char letter;
  const char* text;
  const char* ctorName;
};
const Abbreviation kAbbreviations[] = {
#define DEMANGLE_ABBREVIATION(letter, text, ctorName) {letter, text, ctorName},
#include "compiler_core/util/demangle/DemangleAbbreviations.def"
#undef DEMANGLE_ABBREVIATION
};

}  // namespace

const OperatorInfo* FindOperator(char first, char second) {
  for (const OperatorInfo& op : kOperators)
    if (op.code[0] == first && op.code[1] == second) return &op;
  return nullptr;
}

const char* FindBuiltin(char letter) {
  for (const Builtin& b : kBuiltins)
    if (b.letter == letter) return b.text;
  return nullptr;
}

int FindAbbreviation(char letter) {
  for (int i = 0; i < static_cast<int>(std::size(kAbbreviations)); ++i)
    if (kAbbreviations[i].letter == letter) return i;
  return -1;
}

// The index is used unchecked, so the -1 that FindAbbreviation returns for no match must not be
// passed on.
const char* AbbreviationText(int index) { return kAbbreviations[index].text; }
const char* AbbreviationCtorName(int index) { return kAbbreviations[index].ctorName; }

// Other values give an empty string, not null, so a caller can append the result untested.
const char* RefQualifierText(long long ref) { return ref == 1 ? " &" : ref == 2 ? " &&" : ""; }

std::string QualifierText(unsigned cv, bool trailingBlanks) {
  std::string out;
  const struct {
    unsigned bit;
    const char* text;
  } kOrder[] = {{CvConst, "const"}, {CvVolatile, "volatile"}, {CvRestrict, "restrict"}};
  // With const and volatile set this gives " const volatile" to follow a type, or "const volatile
  // " to follow a pointer symbol; with no bit set, both forms are empty.
  for (const auto& q : kOrder) {
    if (!(cv & q.bit)) continue;
    if (!trailingBlanks) out += ' ';
    out += q.text;
    if (trailingBlanks) out += ' ';
  }
  return out;
}

}  // namespace demangle
