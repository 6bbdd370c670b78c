// The parser's side of the segment directives: it reads their names, placement words,
// alignments and addresses into action lists for the makers.
#include "compiler_core/assembler/stm8/AcParser.h"

#include "compiler_core/assembler/AcTokens.h"
#include "compiler_core/assembler/AdSegments.h"

ApAction AcParser::SegmentWords() {
  ApAction words;
  while (Accept(':')) words = ApAction::Append(words, Identifier());
  return words;
}

bool AcParser::SegmentDirective(const Token* label, const Token& word, const ApAction& directive) {
  ApAction labelList = label ? ApAction::MakeLabel(label->value.text, label->range) : ApAction();
  auto expression = [this] {
    ApExprValue value = Expression();
    return ApAction::MakeExpression(value, value.node->location);
  };
  switch (word.code) {
    case T_ASEG: {
      ApAction address = Peek().code == T_EOL ? ApAction() : expression();
      ExpectEndOfLine();
      AdAseg::Create(labelList, directive, address);
      return true;
    }
    case T_ASEGN: {
      ApAction segment = Identifier();
      ApAction words = SegmentWords();
      Expect(',');
      ApAction address = expression();
      ExpectEndOfLine();
      AdAseg::CreateNamed(labelList, directive, segment, words, address);
      return true;
    }
    case T_RSEG: case T_SECTION: case T_COMMON: case T_STACK: {
      ApAction segment = Identifier();
      ApAction words = SegmentWords();
      ApAction alignment;
      if (Accept('(')) {
        alignment = expression();
        Expect(')');
      }
      ExpectEndOfLine();
      const int32_t kind = word.code == T_RSEG ? 0 : word.code == T_SECTION ? 1 : word.code == T_STACK ? 2 : 3;
      AdRseg::Create(labelList, directive, segment, words, alignment, kind);
      return true;
    }
    case T_ORG: {
      ApAction address = expression();
      ExpectEndOfLine();
      AdOrg::Create(directive, address);
      return true;
    }
    case T_SECTION_TYPE: {
      // Constant expressions: the assembler file names the types and flags it defined.
      ApAction type = expression();
      ApAction flags = Accept(',') ? expression() : ApAction();
      ExpectEndOfLine();
      AdElfSectionType::Create(directive, type, flags);
      return true;
    }
    case T_SECTION_GROUP: case T_SECTION_LINK: {
      if (Peek().code != T_IDENT) SyntaxError();
      Token symbol = Take();
      ExpectEndOfLine();
      AdElfSectionGroupOrLink::Create(directive, ApAction::MakeSymbol(symbol.value.text, symbol.range),
                                      word.code == T_SECTION_GROUP);
      return true;
    }
    default: return false;
  }
}
