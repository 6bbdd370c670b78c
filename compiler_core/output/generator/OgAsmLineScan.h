// The scanners that read inline assembler lines the way the output generator rewrites them:
// numbers, identifiers, a label at the start of a line, the f and b suffixes of numeric label
// references, and tokens, where a back-quoted name is one token.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class OgAsmLabelConcrete;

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

// The lines of a block separated by newlines, as (start, length); the last needs none.
std::vector<std::pair<size_t, size_t>> SplitLines(std::string_view block);

// The numeric labels a block defines, in order, between two end entries that stop the
// searches; the cursor stands at the next definition to come, so that "1f" on the line that
// defines a 1 names the next 1 and "1b" there names the line's own.
class NumericLabels {
public:
  struct Entry {
    std::string digits;  // empty for an end entry
    OgAsmLabelConcrete* label = nullptr;
  };

  void Add(std::string digits, OgAsmLabelConcrete* label = nullptr);
  // After the last Add.
  void Close();
  bool Empty() const { return entries_.empty(); }
  // Passes the definition at the cursor and answers its label.
  OgAsmLabelConcrete* Pass() { return entries_.at(cursor_++).label; }
  // The next definition of the digits from the cursor on, or the previous one before it;
  // null when there is none.
  const Entry* Forward(std::string_view digits) const;
  const Entry* Backward(std::string_view digits) const;

private:
  std::vector<Entry> entries_;
  size_t cursor_ = 0;
};

}  // namespace og_asm_scan
