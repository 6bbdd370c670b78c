// The assembler scanner: splits the source into the tokens of the assembler grammar. The start
// condition says which rules are active; the longest match wins and, of two matches of one
// length, the earlier rule: a keyword beats a name spelled the same way. Besides the tokens it
// decides whether a word at the start of a line is a label, recognises macro calls through the
// input symbols, collects literals and comments, and gives every token its source range.
#pragma once

#include "compiler_core/assembler/AeInteger.h"
#include "compiler_core/diag/DiSourcePosition.h"
#include "compiler_core/util/scalar/SsValue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class AcInputReader;
class AcScanSource;
class AsSettingsConcrete;

struct AcTokenValue {
  // The code of a keyword, register, operator or character; the condition code of JRcc.
  int32_t word = 0;
  // Labels, names, macro arguments and string literals.
  std::string text;
  // Integers and character literals.
  AeInteger integer;
  std::optional<SsValue> floating;
};

class AcScanner {
public:
  // Reads from the scan source's installed input; made for each parse.
  AcScanner(AcInputReader& reader, const AsSettingsConcrete& settings);

  // The next token's code (0 at the end of the input); its value and source range. The range
  // stays the previous token's when no character of the token has a known position.
  int32_t Lex(AcTokenValue& value, DiSourceRange& location);

private:
  int32_t Next(AcTokenValue& value);
  int32_t NextSkipping(AcTokenValue& value);
  int32_t NextMacroArgs(AcTokenValue& value);
  int32_t NextInstruction(AcTokenValue& value);
  int32_t NextOperand(AcTokenValue& value);

  // Rules shared by the line-level states: newline, "#line", comments. 0 when none matched,
  // -1 when one matched that gives no token.
  int32_t LineRules(AcTokenValue& value);
  int32_t Newline(AcTokenValue& value, size_t length);
  int32_t Comment(AcTokenValue& value, size_t markerEnd, bool wholeLine, bool block);
  int32_t Literal(AcTokenValue& value, char quote);
  bool Escape(std::string& literal);
  int32_t Number(AcTokenValue& value, size_t length, int radix, size_t skip);
  int32_t SingleCharacter(AcTokenValue& value);

  int32_t MnemonicToken(AcTokenValue& value, const std::string& word, int32_t code);
  int32_t DirectiveToken(AcTokenValue& value, const std::string& word, int32_t code, bool real);
  int32_t WordToken(AcTokenValue& value, const std::string& word);

  // Characters ahead of the token start; the length of a run of a class from k.
  int Peek(size_t k);
  size_t Blanks(size_t k);
  size_t Name(size_t k, bool percentFirst);
  size_t QuotedName(size_t k);
  // Consumes n characters of the current token.
  void Take(size_t n, std::string* text = nullptr);
  void TakeAsText(size_t n, std::string& text);

  AcInputReader& reader_;
  const AsSettingsConcrete& settings_;
  AcScanSource& source_;
  int32_t leadCount_ = 0;
  bool wholeLineComment_ = false;
  bool lineStart_ = true;
  DiSourceRange tokenRange_;
  DiSourceRange location_;
};

// A keyword's code in a keyword table of the scanner, 0 for another word.
int32_t AcMnemonicCode(std::string_view upperWord);
int32_t AcDirectiveCode(std::string_view upperWord);
