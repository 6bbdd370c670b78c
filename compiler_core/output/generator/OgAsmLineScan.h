// The scanners that read inline assembler lines the way the output generator rewrites them:
// numbers, identifiers, a label at the start of a line, the f and b suffixes of numeric label
// references, and tokens, where a back-quoted name is one token.
#pragma once

#include <cstddef>
#include <string_view>

namespace og_asm_scan {

bool IsIdentifierStart(char c);
bool IsIdentifierChar(char c);
// The end of the run of decimal digits (or of the identifier) at `at`; `at` when none starts
// there.
size_t NumberEnd(std::string_view text, size_t at);
size_t IdentifierEnd(std::string_view text, size_t at);
// The character at `at` is `letter` in either case and no identifier character follows it.
bool HasSuffix(std::string_view text, size_t at, char letter);
// The end of the token at `at`, which is not a blank: a back-quoted name (a backslash takes
// the next character along, two back quotes stand for one), or a run of identifier
// characters, or a run of other characters that are no blanks.
size_t TokenEnd(std::string_view text, size_t at);
bool IsBlank(char c);

// The label a line begins with: a number or an identifier directly followed by a colon.
struct LeadingLabel {
  size_t length = 0;  // of the name, without the colon; 0 when the line begins with none
  bool numeric = false;
};
LeadingLabel FindLeadingLabel(std::string_view line);

}  // namespace og_asm_scan
