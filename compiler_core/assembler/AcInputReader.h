// The assembler's input reader: the table of input symbols (the names the scanner looks up in
// the mnemonic field, macros among them), whole lines read from and pushed back into the
// scanner's input, the macro calls being expanded, and the small conversions the directives
// and the parser share.
#pragma once

#include "compiler_core/diag/DiSourcePosition.h"

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <utility>

class AeExpression;
class SsValue;

class AcInputReader {
public:
  explicit AcInputReader(bool caseSensitive) : caseSensitive_(caseSensitive) {}

  // The number the name gets (from 1); a name present already stops the run.
  int32_t InsertSymbol(const std::string& name, int32_t value);
  struct Found {
    int32_t number = 0;  // 0: absent
    int32_t value = 0;
  };
  Found LookupSymbol(const std::string& name) const;
  std::string NormaliseName(std::string_view name) const;
  // CASEON and CASEOFF change it for the names read afterwards.
  void SetCaseSensitive(bool caseSensitive) { caseSensitive_ = caseSensitive; }

  // Lines end with their newline (the last one of the input may not); the range is empty for
  // an empty text.
  using LineList = std::list<std::pair<std::string, DiSourceRange>>;
  size_t ReadLine(std::string& text, DiSourceRange& range);
  bool ReadNextLine(std::string& text, DiSourceRange& range) { return ReadLine(text, range) != 0; }
  static void AddLine(LineList& lines, const std::string& text, const DiSourceRange& range);
  // Makes the lines the next input in their order; the list is emptied.
  static void PushLines(LineList& lines);

  void SetCurrentFile(const std::string& name) { currentFile_ = name; }
  bool IsCurrentFile(std::string_view name) const { return NormaliseName(name) == NormaliseName(currentFile_); }
  void EnterMacroCall(const DiSourceRange& call) { macroCalls_.push_back(call); }
  void LeaveMacroCall() {
    if (!macroCalls_.empty()) macroCalls_.pop_back();
  }
  bool InMacroExpansion() const { return !macroCalls_.empty(); }
  // The open macro and repeat expansions.
  int32_t ExpansionDepth() const { return int32_t(macroCalls_.size()); }
  // While set, the skipping scanner passes ENDM on, so that an expansion left by EXITM ends.
  bool ExitingExpansion() const { return exitingExpansion_; }
  void SetExitingExpansion(bool exiting) { exitingExpansion_ = exiting; }
  // Empty when no macro is being expanded.
  DiSourceRange OutermostMacroCall() const { return macroCalls_.empty() ? DiSourceRange() : macroCalls_.front(); }

  // The text of the last keyword the scanner read, for the directive makers.
  const std::string& KeywordText() const { return keywordText_; }
  void SetKeywordText(std::string_view text) { keywordText_ = text; }

private:
  bool caseSensitive_;
  std::map<std::string, std::pair<int32_t, int32_t>> symbols_;
  int32_t nextNumber_ = 1;
  std::string currentFile_;
  std::list<DiSourceRange> macroCalls_;
  bool exitingExpansion_ = false;
  std::string keywordText_;
};

// A position in the source the scanner reads.
DiSourcePosition PositionAt(uint32_t line, uint32_t column);
// a becomes the range from a's start to b's end; an empty a becomes b.
void ExtendRange(DiSourceRange& a, const DiSourceRange& b);
// The expression's value when it is absolute (reported otherwise), else 0.
int64_t AbsoluteValue(AeExpression& expression);
// Word `index` of the target image of a floating value (0: the low 32 bits).
uint32_t TargetFloatBits(const SsValue& value, unsigned index);
void ToLower(std::string& text);
void ToUpper(std::string& text);
// From the first character that is no blank or tab; a text of blanks only is kept whole.
std::string_view SkipBlanks(std::string_view text);
