// The parser's side of macros and repeat blocks: it reads the operands of their directive
// lines and hands them to the makers, which collect blocks from the lines after the directive
// and push expansions back into the scanner's input.
#include "compiler_core/assembler/stm8/AcParser.h"

#include "compiler_core/assembler/AcTokens.h"
#include "compiler_core/assembler/AdRepeats.h"

void AcParser::ExpectEndOfLine() {
  if (Peek().code != T_EOL && Peek().code != 0) SyntaxError();
}

std::optional<AdName> AcParser::RawArguments() {
  if (Peek().code != T_MACRO_ARGS) return std::nullopt;
  Token text = Take();
  return AdName{text.value.text, text.range};
}

void AcParser::MacroDefinition(const Token* label, const Token& word) {
  std::optional<AdName> name;
  if (label) name = AdName{label->value.text, label->range};
  std::optional<AdName> percentName;
  std::vector<AdName> formals;
  if (Accept('%')) {
    if (Peek().code != T_IDENT) SyntaxError();
    Token old = Take();
    percentName = AdName{old.value.text, old.range};
    if (!Accept(',')) ExpectEndOfLine();
  }
  if (Peek().code == T_IDENT) {
    do {
      if (Peek().code != T_IDENT) SyntaxError();
      Token formal = Take();
      formals.push_back({formal.value.text, formal.range});
    } while (Accept(','));
  }
  ExpectEndOfLine();
  AdMacro::Create(name, word.range, percentName, formals);
}

bool AcParser::MacroDirective(const Token& word, const ApAction& directive) {
  switch (word.code) {
    case T_MACRO: MacroDefinition(nullptr, word); return true;
    case T_ENDM: AdEndm::Create(word.range); return true;
    case T_EXITM: AdExitm::Create(word.range); return true;
    case T_ENDR: AdEndr::Create(word.range); return true;
    case T_LOCAL: {
      std::vector<AdName> names;
      do {
        if (Peek().code != T_IDENT) SyntaxError();
        Token name = Take();
        names.push_back({name.value.text, name.range});
      } while (Accept(','));
      AdLocal::Create(word.range, names);
      return true;
    }
    case T_DIR_MACRO_CALL: {
      std::optional<AdName> arguments = RawArguments();
      ExpectEndOfLine();
      AdMacroCall::Create(AdName{word.value.text, word.range}, arguments);
      return true;
    }
    case T_REPT: {
      ApExprValue count = Expression();
      ExpectEndOfLine();
      AdRept::Create(directive, ApAction::MakeExpression(count, count.node->location));
      return true;
    }
    case T_REPTC: case T_REPTI: {
      std::optional<AdName> arguments = RawArguments();
      ExpectEndOfLine();
      AdReptci::Create(word.code == T_REPTC, word.range, arguments);
      return true;
    }
    case T_DIR_LIST_FAKE_LINE: {
      int32_t next = Peek().code;
      if (next != T_SQ_STR && next != T_DQ_STR) SyntaxError();
      Token text = Take();
      AdListFakeLine::Create(directive, ApAction::MakeExpression(ApExprValue::String(text.value.text, text.range,
                                                                                     next == T_DQ_STR),
                                                                 text.range));
      return true;
    }
    default: return false;
  }
}
