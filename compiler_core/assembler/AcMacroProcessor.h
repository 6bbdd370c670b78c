// The macro processor of whole sources: the macros defined so far, the expansions being read,
// and the text operations that macros and repeat blocks share. It works on source text: a
// block is collected as raw lines, named parameters become positional ones, and an expansion
// is a list of substituted lines that the scanner reads before the rest of its input.
#pragma once

#include "compiler_core/assembler/regex/AcRegex.h"
#include "compiler_core/diag/DiSourcePosition.h"

#include <cstdint>
#include <list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

struct AcSourceLine {
  // With its line end.
  std::string text;
  DiSourceRange position;
};
using AcSourceLines = std::list<AcSourceLine>;

struct AcMacroDefinition {
  std::string name;
  std::vector<std::string> formals;
  // As read, ending with the ENDM line.
  AcSourceLines collected;
  // The collected lines with the formals rewritten to positional parameters.
  AcSourceLines body;
  // Names local to one expansion with their symbol ids; empty in a definition.
  std::vector<std::pair<std::string, int32_t>> locals;
};

// The input ended before the end of a block being collected.
class ScanFailure : public std::runtime_error {
public:
  ScanFailure() : std::runtime_error("Scan failed") {}
};

class AcMacroProcessor {
public:
  // Block kinds of the open expansions.
  static constexpr int32_t kRepeatBlock = 0;
  static constexpr int32_t kMacroBlock = 1;
  // Open expansions beyond which a macro call is refused.
  static constexpr int32_t kMaxExpansionDepth = 100;

  void AddDefinition(AcMacroDefinition definition) { table_.push_back(std::move(definition)); }
  // Null when the name has no definition (one that failed is registered but not kept).
  const AcMacroDefinition* Find(const std::string& name) const;

  std::vector<AcMacroDefinition>& Expansions() { return expansions_; }
  bool InMacroExpansion() const { return !expansions_.empty(); }
  // The kind of the innermost open block; -1 when none is open.
  int32_t InnermostBlock() const { return blocks_.empty() ? -1 : blocks_.back(); }

  // Reads raw lines up to the one whose first word is the terminator (repeat directives nest
  // when asked); answers that line's position. At the end of the input: As028 or As029 at
  // start, and ScanFailure.
  DiSourceRange CollectBlockBody(const std::string& terminator, bool repeatNesting, const DiSourceRange& start,
                                 AcSourceLines& lines) const;
  // Splits a call's argument text; argumentsAt is where the text starts on the call line.
  std::vector<std::string> GetActualArguments(const std::string& text, const DiSourceRange& argumentsAt);
  // Each whole-word use of the i-th formal (also between macro quotes) becomes \1 ... \9, \A ... \Z.
  static AcSourceLines RewriteNamedParameters(const std::vector<std::string>& formals, const AcSourceLines& lines);
  // \1 ... \9 and \A ... \Z become the actual arguments (nothing past the last one).
  static AcSourceLines SubstitutePositionalParameters(const AcSourceLines& lines,
                                                      const std::vector<std::string>& actuals);

  // Makes the lines the scanner's next input, as an expansion of the kind called at the range.
  void Expand(AcSourceLines lines, int32_t kind, const DiSourceRange& call);
  // Closes the innermost open block.
  void CloseBlock();

  // Set by EXITM, cleared by the ENDM that closes the expansion; while it is set the scanner
  // skips the rest of the expansion.
  bool ExitFlag() const;

private:
  std::vector<AcMacroDefinition> table_;
  std::vector<AcMacroDefinition> expansions_;
  std::vector<int32_t> blocks_;
  AcRegexPattern argumentPattern_;
};
