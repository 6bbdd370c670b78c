// The parser's side of the module, linkage and function directives of whole sources: it reads
// their operands into action lists for the makers.
#include "compiler_core/assembler/stm8/AcParser.h"

#include "compiler_core/assembler/AcTokens.h"
#include "compiler_core/assembler/AdFunctions.h"
#include "compiler_core/assembler/AdModules.h"
#include "compiler_core/assembler/AdSymbols.h"

ApAction AcParser::Symbol() {
  if (Peek().code != T_IDENT) SyntaxError();
  Token name = Take();
  return ApAction::MakeSymbol(name.value.text, name.range);
}

ApAction AcParser::Identifier() {
  if (Peek().code != T_IDENT) SyntaxError();
  Token name = Take();
  return ApAction::MakeIdent(name.value.text, name.range);
}

ApAction AcParser::SymbolList(bool withTypes) {
  ApAction symbols;
  do {
    symbols = ApAction::Append(symbols, Symbol());
    if (withTypes && Peek().code == ':') {
      Token colon = Take();
      symbols = ApAction::Append(ApAction::Append(symbols, ApAction::MakeToken(':', colon.range)), Identifier());
    }
  } while (Accept(','));
  ExpectEndOfLine();
  return symbols;
}

ApAction AcParser::EndArgument() {
  ApAction argument;
  if (Peek().code == T_IDENT) {
    argument = Symbol();
  } else if (Peek().code == T_INT) {
    ApExprValue start = Primary();
    argument = ApAction::MakeExpression(start, start.node->location);
  }
  ExpectEndOfLine();
  return argument;
}

bool AcParser::ModuleDirective(const Token& word, const ApAction& directive) {
  switch (word.code) {
    case T_MODULE: case T_NAME: case T_LIBRARY: {
      ApAction argument = Identifier();
      if (Accept('(')) {
        ApExprValue number = Expression();
        Expect(')');
        argument = ApAction::Append(argument, ApAction::MakeExpression(number, number.node->location));
      }
      ExpectEndOfLine();
      AdModule::Create(directive, argument);
      return true;
    }
    case T_ENDMOD:
      AdEndmod::Create(directive, EndArgument());
      return true;
    case T_END:
      AdEnd::Create(directive, EndArgument());
      return true;
    case T_FUNCTION: {
      ApAction symbol = Symbol();
      Expect(',');
      ApExprValue attributes = Expression();
      ExpectEndOfLine();
      AdFunction::Create(directive, symbol, ApAction::MakeExpression(attributes, attributes.node->location));
      return true;
    }
    case T_ARGFRAME: case T_LOCFRAME: {
      ApAction segment = Identifier();
      Expect(',');
      ApExprValue size = Expression();
      Expect(',');
      ApAction kind = Identifier();
      ExpectEndOfLine();
      AdFrame::Create(directive, segment, ApAction::MakeExpression(size, size.node->location), kind);
      return true;
    }
    case T_FUNCALL: {
      ApAction symbols = Symbol();
      if (Accept(',')) symbols = ApAction::Append(symbols, Symbol());
      ExpectEndOfLine();
      AdFuncall::Create(directive, symbols);
      return true;
    }
    case T_RTMODEL: {
      ApAction key = QuotedText();
      Expect(',');
      ApAction value = QuotedText();
      ExpectEndOfLine();
      AdRtModel::Create(directive, key, value);
      return true;
    }
    case T_EXTERN: case T_IMPORT: case T_EXTWEAK:
      AdExtern::Create(directive, SymbolList(true), word.code == T_EXTWEAK ? 1 : 0);
      return true;
    case T_PUBLIC: case T_EXPORT: case T_PUBWEAK:
      AdPublic::Create(directive, SymbolList(false), word.code == T_PUBWEAK ? 1 : 0);
      return true;
    default: return false;
  }
}

bool AcParser::NameDeclaration(const Token& label, const Token& word, const ApAction& directive) {
  ApAction operands;
  switch (word.code) {
    case T_SYMBOL: {
      int32_t next = Peek().code;
      if (next != T_SQ_STR && next != T_DQ_STR) SyntaxError();
      Token text = Take();
      operands = ApAction::MakeExpression(ApExprValue::String(text.value.text, text.range, next == T_DQ_STR),
                                          text.range);
      if (Accept(',')) operands = ApAction::Append(operands, Symbol());
      break;
    }
    case T_BLOCK: case T_OVERLOAD: {
      operands = Symbol();
      Expect(',');
      ApExprValue value = Expression();
      operands = ApAction::Append(operands, ApAction::MakeExpression(value, value.node->location));
      break;
    }
    default: return false;
  }
  ExpectEndOfLine();
  AdNameDeclaration::Create(ApAction::MakeLabel(label.value.text, label.range), directive, operands);
  return true;
}
