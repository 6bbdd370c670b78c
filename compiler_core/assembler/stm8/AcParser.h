// The assembler's parser: reads the scanner's tokens a line at a time and calls the makers of
// labels, directives and STM8 instructions with the action lists of each line, which append
// their items to the assembler list. It builds no tree of its own. A line it cannot read costs
// one syntax report, and reading resumes on the next line.
#pragma once

#include "compiler_core/assembler/AcCfiBuilders.h"
#include "compiler_core/assembler/AcScanner.h"
#include "compiler_core/assembler/AdMacros.h"
#include "compiler_core/assembler/ApAction.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class AcParser {
public:
  explicit AcParser(AcScanner& scanner) : scanner_(scanner) {}

  // Parses to the end of the input: 0 when every line was read, 1 when a line was not.
  int32_t Parse();

  // Nested parentheses and prefix operators beyond this depth are refused with As021.
  static constexpr int32_t kMaxNesting = 200;

private:
  struct Token {
    int32_t code = -1;
    AcTokenValue value;
    DiSourceRange range;
  };
  // An operand as the grammar reads it: its list and what the rules tell apart.
  struct Operand {
    ApAction list;
    int32_t form = 0;
    int32_t index = 0;
    bool prefixed = false;
    bool farPointer = false;
    // "(X)" or "(Y)" with no offset.
    bool bare = false;

    bool Is(int32_t f) const { return form == f; }
    bool IsWordRegister() const { return form == 6 || form == 7; }
    bool IsByteRegister() const { return form >= 2 && form <= 5; }
    bool IsAddress() const { return form == 11; }
    bool IsIndexed() const { return form == 12 && index != 8; }
    bool IsStackIndexed() const { return form == 12 && index == 8; }
    bool IsShortPointer() const { return form == 13 && !farPointer; }
    bool IsLongPointer() const { return form == 13 && farPointer; }
    bool IsShortIndexedPointer() const { return form == 14 && !farPointer; }
    bool IsLongIndexedPointer() const { return form == 14 && farPointer; }
    // The memory operands of the arithmetic and load instructions.
    bool IsMemory() const {
      return IsAddress() || form == 12 || IsShortPointer() || IsShortIndexedPointer();
    }
  };

  // Holds one level of nesting while it lives; a level beyond kMaxNesting is As021.
  class Nesting {
  public:
    Nesting(int32_t& depth, const DiSourceRange& at);
    ~Nesting() { --depth_; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

  private:
    int32_t& depth_;
  };

  const Token& Peek();
  Token Take();
  bool Accept(int32_t code);
  void Expect(int32_t code);
  [[noreturn]] void SyntaxError();

  void Line();
  void Text();
  void Operation();
  void LabelDirective(const Token& label);
  void Directive();
  void Instruction();
  void SkipToEndOfLine();

  // Macros and repeat blocks of whole sources: false for another directive.
  bool MacroDirective(const Token& word, const ApAction& directive);
  void MacroDefinition(const Token* label, const Token& word);
  // The raw rest of the line the scanner hands on after a macro call, REPTC or REPTI.
  std::optional<AdName> RawArguments();
  // The line's end must follow; blocks are collected from the next line on.
  void ExpectEndOfLine();

  // Module, linkage and function directives of whole sources: false for another directive.
  bool ModuleDirective(const Token& word, const ApAction& directive);
  // Segment directives, with the line's label or none: false for another directive.
  bool SegmentDirective(const Token* label, const Token& word, const ApAction& directive);
  // The ":word" list after a segment name.
  ApAction SegmentWords();
  // SYMBOL, BLOCK and OVERLOAD after their label: false for another directive.
  bool NameDeclaration(const Token& label, const Token& word, const ApAction& directive);
  // Symbols separated by commas; with types, each may be followed by ":" and a type name.
  ApAction SymbolList(bool withTypes);
  ApAction Symbol();
  ApAction Identifier();
  // What may follow END and ENDMOD: nothing, a symbol or an integer.
  ApAction EndArgument();
  // A string; a character literal counts as the decimal text of its code.
  ApAction QuotedText();

  Operand ReadOperand();
  Operand Register(int32_t form, const DiSourceRange& range);
  Operand Parenthesised(const Token& open);
  ApAction Prefix();
  Operand PointerOperand(const Token& open, int32_t form);
  // Values separated by commas, each read by the element reader.
  template <typename Element>
  ApAction ValueList(Element element);
  // A DC8 value: a string, or an expression.
  ApExprValue DataValue();
  // A DF or DQ value: a floating literal, or an expression.
  ApExprValue FloatValue();

  ApExprValue Expression(int32_t minLevel = 1);
  ApExprValue Continue(ApExprValue left, int32_t minLevel);
  ApExprValue Primary();
  ApExprValue StringComparison(const Token& first);
  ApExprValue Name();

  // Call frame information: the rest of a CFI line, handed to the builders as calls.
  void CfiArguments(const Token& word);
  void CfiRow(std::optional<std::string> thread, const DiSourceRange& start);
  void CfiResources(AcCfiCall::Kind kind);
  template <typename Element>
  void CfiList(Element element);
  bool CfiApply(AcCfiCall::Kind kind, const DiSourceRange& start, AcCfiCall call = {});
  std::unique_ptr<ApCfiExprNode> CfiExpression();
  std::unique_ptr<ApCfiExprNode> CfiPrimary();
  std::vector<std::string> CfiNames();
  std::string CfiName();
  int64_t CfiInteger();
  int64_t CfiSignedConstant();
  int32_t CfiSegmentKind();
  // An assembler expression that must be a constant where it is read.
  int64_t CfiConstant();

  AcScanner& scanner_;
  Token lookahead_;
  // The range of the token taken last, where a CFI call's range ends.
  DiSourceRange taken_;
  int32_t nesting_ = 0;
};
