// Operand references in inline assembler text.
#include "compiler_core/codegen/inlineasm/CgAsmSubstitution.h"

#include "compiler_core/codegen/base/BeMessages.h"
#include "compiler_core/diag/DiSourcePosition.h"
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <algorithm>
#include <cctype>
#include <climits>

namespace {

void Report(MsgId id, const DiSourceRange& statement, const std::string& argument) {
  MsConsole::Instance().ReportStrings(MsConsole::Level(3), id, statement, argument, "");
}

// The cast is needed because std::isalpha and std::isdigit are undefined for negative values other
// than EOF, and a non-ASCII byte in the statement text can be a negative char.
bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// One reference at a percent sign: the characters it takes and what replaces them.
class Reference {
 public:
  Reference(const TextRewriter& text, const CgAsmOperandTexts& operands, const DiSourceRange& statement)
      : text_(text), operands_(operands), statement_(statement) {}

  // Only peeks at the text while length_ counts the characters taken; the caller makes the
  // replacement from the returned length. "%w0" gives modifiers "w", operand 0 and length 3;
  // "%[ab]" gives the name "ab" and length 5.
  uint32_t Parse(std::string& substitution) {
    if (text_.Peek() != '%') FatalGeneralError("Inline assembler argument format error");
    length_ = 1;
    std::string modifiers;
    while (IsLetter(Peek())) modifiers += Take();
    int64_t operand = -1;
    if (Peek() == '[') {
      ++length_;
      std::string name;
      while (Peek() && Peek() != ']') name += Take();
      // Without a closing bracket the name has run to the end of the text, so the returned length
      // drops all of the rest.
      if (!Peek()) {
        Report(kBeAsmTooFewArguments, statement_, "");
        substitution.clear();
        return length_;
      }
      ++length_;
      operand = operands_.OperandByName(name);
    } else if (IsDigit(Peek())) {
      // The value sticks at INT32_MAX, so a digit string of any length cannot overflow the 64-bit
      // sum and still fails the count check below.
      int64_t number = 0;
      while (IsDigit(Peek())) number = std::min<int64_t>(number * 10 + (Take() - '0'), INT32_MAX);
      if (number >= int64_t(operands_.ValueOperandCount())) {
        Report(kBeAsmTooFewArguments, statement_, "");
        substitution.clear();
        return length_;
      }
      operand = number;
    }
    // Reached when nothing usable follows the letters and when OperandByName knows no such name.
    // For "%foo, x" the reported and removed part is "%foo,", five characters.
    if (operand < 0) {
      // The reference as written, up to the next blank.
      uint32_t end = 1;
      while (text_.Peek(end) && text_.Peek(end) != ' ' && text_.Peek(end) != '\t') ++end;
      Report(kBeAsmArgumentReference, statement_, "%" + RestFrom(1, end));
      substitution.clear();
      return end;
    }
    // Text() goes straight to the register operand, so this test has to come first.
    if (!operands_.HasRegister(uint32_t(operand))) FatalGeneralError("Inline assembler argument is not in a register!");
    substitution = operands_.Text(uint32_t(operand), modifiers);
    return length_;
  }

 private:
  char Peek() const { return text_.Peek(length_); }
  char Take() { return text_.Peek(length_++); }
  std::string RestFrom(uint32_t from, uint32_t to) const {
    std::string rest;
    for (uint32_t i = from; i < to; ++i) rest += text_.Peek(i);
    return rest;
  }

  const TextRewriter& text_;
  const CgAsmOperandTexts& operands_;
  const DiSourceRange& statement_;
  uint32_t length_ = 0;
};

}  // namespace

RewrittenText CgSubstituteOperands(const RewrittenText& source, const CgAsmOperandTexts& operands,
                                   const DiSourceRange& statement) {
  TextRewriter text(source);
  while (!text.AtEnd()) {
    if (text.Peek() != '%') {
      text.Copy(1);
    } else if (text.Peek(1) == '%') {
      text.Replace(2, "%");
    } else {
      std::string substitution;
      // A lone percent sign at the end also comes here, as Peek(1) is then 0; Parse reports it and
      // returns 1, so the loop still advances.
      const uint32_t length = Reference(text, operands, statement).Parse(substitution);
      text.Replace(length, substitution);
    }
  }
  return text.Result();
}
