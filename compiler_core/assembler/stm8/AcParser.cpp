// The assembler's parser: lines, labels, operations, operands and expressions.
#include "compiler_core/assembler/stm8/AcParser.h"

#include "compiler_core/assembler/AcAsmList.h"
#include "compiler_core/assembler/AcCore.h"
#include "compiler_core/assembler/AcSymbolTable.h"
#include "compiler_core/assembler/AcTokens.h"
#include "compiler_core/assembler/AdAlignment.h"
#include "compiler_core/assembler/AdControls.h"
#include "compiler_core/assembler/AdDirectiveCode.h"
#include "compiler_core/assembler/AdDirectives.h"
#include "compiler_core/assembler/AeNodes.h"
#include "compiler_core/assembler/AsMessages.h"
#include "compiler_core/assembler/stm8/TabInstruction.h"

#include <algorithm>
#include <initializer_list>

namespace {

// Thrown where a line leaves the grammar; the line is reported once and skipped.
struct SyntaxFailure {};

bool In(int32_t code, std::initializer_list<int32_t> codes) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// The code of each directive word.
int32_t DirectiveCode(int32_t token) {
  static const std::pair<int32_t, AdDirectiveCode> kCodes[] = {
      {T_ALIGN, kAdAlign}, {T_ALIGNRAM, kAdAlignRam}, {T_ANOTE, kAdAnote}, {T_ARGFRAME, kAdArgFrame}, {T_ASEG, kAdAseg},
      {T_ASEGN, kAdAsegn}, {T_BLOCK, kAdBlock}, {T_CASEOFF, kAdCaseOff}, {T_CASEON, kAdCaseOn}, {T_CFI, kAdCfi},
      {T_COL, kAdCol}, {T_COMMON, kAdCommon}, {T_DC8, kAdDc8}, {T_DC16, kAdDc16}, {T_DC24, kAdDc24},
      {T_DC32, kAdDc32}, {T_DC64, kAdDc64}, {T_DEFINE, kAdDefine}, {T_DF32, kAdDf32}, {T_DF64, kAdDf64},
      {T_DQ15, kAdDq15}, {T_DQ31, kAdDq31}, {T_DS8, kAdDs8}, {T_DS16, kAdDs16}, {T_DS24, kAdDs24}, {T_DS32, kAdDs32},
      {T_DS64, kAdDs64}, {T_SECTION_TYPE, kAdSectionType}, {T_SECTION_GROUP, kAdSectionGroup},
      {T_SECTION_LINK, kAdSectionLink}, {T_ELSEIF, kAdElseIf}, {T_ELSE, kAdElse}, {T_ENDMOD, kAdEndmod},
      {T_ENDIF, kAdEndIf}, {T_ENDM, kAdEndm}, {T_ENDR, kAdEndr}, {T_END, kAdEnd}, {T_EQU, kAdEqu}, {'=', kAdEqu},
      {T_EVEN, kAdEven}, {T_EXITM, kAdExitm}, {T_EXTERN, kAdExtern}, {T_EXTWEAK, kAdExtern}, {T_FUNCALL, kAdFuncall},
      {T_FUNCTION, kAdFunction}, {T_IF, kAdIf}, {T_LIBRARY, kAdLibrary}, {T_LOCAL, kAdLocal},
      {T_LOCFRAME, kAdLocFrame}, {T_LSTCND, kAdLstCnd}, {T_LSTCOD, kAdLstCod}, {T_LSTEXP, kAdLstExp},
      {T_LSTMAC, kAdLstMac}, {T_LSTOUT, kAdLstOut}, {T_LSTPAG, kAdLstPag}, {T_LSTREP, kAdLstRep},
      {T_LSTXRF, kAdLstXrf}, {T_MACRO, kAdMacro}, {T_DIR_MACRO_CALL, kAdMacroCall}, {T_MODULE, kAdModule},
      {T_NAME, kAdName}, {T_ODD, kAdOdd}, {T_ORG, kAdOrg}, {T_OVERLOAD, kAdOverload}, {T_PAGE, kAdPage},
      {T_PAGSIZ, kAdPagSiz}, {T_PUBLIC, kAdPublic}, {T_EXPORT, kAdPublic}, {T_PUBWEAK, kAdPubWeak},
      {T_RADIX, kAdRadix}, {T_REPT, kAdRept}, {T_REPTC, kAdReptc}, {T_REPTI, kAdRepti}, {T_RSEG, kAdRseg},
      {T_SECTION, kAdRseg}, {T_REQUIRE, kAdRequire}, {T_RTMODEL, kAdRtModel}, {T_SET, kAdSet}, {T_VAR, kAdSet},
      {T_ASSIGN, kAdSet}, {T_STACK, kAdStack}, {T_SYMBOL, kAdSymbol}, {T_TEST_BR, kAdTestBr}, {T_TEST_DC, kAdTestDc},
      {T_IMPORT, kAdImport}};
  for (auto [word, code] : kCodes)
    if (word == token) return code;
  // 0 for a word not in the table. LIMIT is one; its branch in Directive does not pass the
  // directive on.
  return 0;
}

// The words that make a label the name a directive defines.
// The symbol kind an assignment directive gives its name; undefined for other directives.
int32_t AssignmentKind(int32_t code) {
  if (In(code, {T_EQU, '='})) return SymbolRecord::kEqu;
  if (In(code, {T_SET, T_VAR, T_ASSIGN})) return SymbolRecord::kSet;
  if (code == T_DEFINE) return SymbolRecord::kDefine;
  // Words such as MACRO and SECTION also define a name but assign no value. LabelDirective takes
  // this answer as the sign to try its other branches.
  return SymbolRecord::kUndefined;
}

// Text asks this to tell a name being defined from an address label; Directive asks it to report
// such a word when its label is absent.
bool IsLabelDirective(int32_t code) {
  return In(code, {T_EQU, '=', T_SET, T_VAR, T_ASSIGN, T_DEFINE, T_SYMBOL, T_BLOCK, T_OVERLOAD, T_MACRO, T_ASEG,
                   T_ASEGN, T_RSEG, T_SECTION, T_COMMON, T_STACK});
}

struct BinaryOperator {
  int32_t level;
  int32_t code;
};

// Levels from 2 ("||") to 12 ("*"); the conditional is level 1.
BinaryOperator Binary(int32_t token) {
  switch (token) {
    case T_LOGOR: case T_OR: return {2, kOpOr};
    case T_XOR: return {3, kOpXor};
    case T_LOGAND: case T_AND: return {4, kOpAnd};
    case '|': case T_BINOR: return {5, kOpBinOr};
    case '^': case T_BINXOR: return {6, kOpBinXor};
    case '&': case T_BINAND: return {7, kOpBinAnd};
    // "=" compares here, yet is EQU after a label. The two do not clash, because LabelDirective
    // takes its word before any expression is read.
    case '=': case T_EQEQ: case T_EQ: return {8, kOpEq};
    case T_NOTEQ: case T_LTGT: case T_NE: return {8, kOpNe};
    case '<': case T_LT: return {9, kOpLt};
    case T_LTEQ: case T_LE: return {9, kOpLe};
    case '>': case T_GT: return {9, kOpGt};
    case T_GTEQ: case T_GE: return {9, kOpGe};
    case T_UGT: return {9, kOpUgt};
    case T_ULT: return {9, kOpUlt};
    case T_SHLOP: case T_SHL: return {10, kOpShl};
    case T_SHROP: case T_SHR: return {10, kOpShr};
    case '+': return {11, kOpAdd};
    case '-': return {11, kOpSub};
    case '*': return {12, kOpMul};
    case '/': return {12, kOpDiv};
    case '%': case T_MOD: return {12, kOpMod};
    // Level 0 marks a token that is no binary operator, which ends the loop in Continue. The comma
    // is one, so lists can be split at it.
    default: return {0, 0};
  }
}

// 0 when the token is no prefix operator. "-" and "+" are in Binary as well; the position decides,
// since Primary looks here and Continue looks there.
int32_t PrefixOperator(int32_t token) {
  switch (token) {
    case '~': case T_BINNOT: return kOpBinNot;
    case '!': case T_NOT: return kOpNot;
    case '-': return kOpNeg;
    case '+': return kOpPlus;
    case T_BYTE1: case T_LOW: return kOpByte1;
    case T_BYTE2: case T_HIGH: return kOpByte2;
    case T_BYTE3: return kOpByte3;
    case T_BYTE4: return kOpByte4;
    case T_DATE: return kOpDate;
    case T_HWRD: return kOpHwrd;
    case T_LWRD: return kOpLwrd;
    default: return 0;
  }
}

// ReadOperand uses the answer as a condition, so a register's form must not be 0.
int32_t RegisterForm(int32_t token) {
  switch (token) {
    case T_A: return kFormA;
    case T_XL: return kFormXL;
    case T_XH: return kFormXH;
    case T_YL: return kFormYL;
    case T_YH: return kFormYH;
    case T_X: return kFormX;
    case T_Y: return kFormY;
    case T_SP: return kFormSP;
    case T_CC: return kFormCC;
    default: return 0;
  }
}

// Without a core or a symbol table there is nothing to ask, and that counts as quiet.
bool Quiet() {
  AcCore* core = AcCore::Current();
  AcSymbolTableInterface* table = core ? core->SymbolTable() : nullptr;
  return !table || table->suppressMessages;
}

}  // namespace

// Keeps one token of lookahead; a negative code means none is held. The reference points into
// lookahead_, so its contents change at the next Take: copy whatever is needed beyond that.
const AcParser::Token& AcParser::Peek() {
  if (lookahead_.code < 0) {
    lookahead_.value = AcTokenValue();
    lookahead_.code = scanner_.Lex(lookahead_.value, lookahead_.range);
  }
  return lookahead_;
}

AcParser::Token AcParser::Take() {
  Peek();
  Token token = std::move(lookahead_);
  lookahead_ = Token();
  // Remembers where the last consumed token stood.
  taken_ = token.range;
  return token;
}

bool AcParser::Accept(int32_t code) {
  if (Peek().code != code) return false;
  Take();
  return true;
}

// On a mismatch the token stays unread, so Parse reports the error at it and starts skipping from
// it.
void AcParser::Expect(int32_t code) {
  if (!Accept(code)) SyntaxError();
}

// Does not return: the exception unwinds to Parse, which gives the message and gives up the line.
void AcParser::SyntaxError() { throw SyntaxFailure(); }

AcParser::Nesting::Nesting(int32_t& depth, const DiSourceRange& at) : depth_(depth) {
  if (++depth_ <= kMaxNesting) return;
  // No destructor runs for an object whose constructor throws, so the count has to be taken back
  // here. The message is given here too, and Parse does not report a UserError again.
  --depth_;
  AsReportError(21, at, "Expression", std::to_string(kMaxNesting) + " levels");
  throw UserError();
}

// Reads lines until the token code is 0, the end of the input. A faulty line is reported and
// skipped and the next one is read as usual. The result is 1 just for a syntax failure at the end
// of the input; other errors leave it 0.
int32_t AcParser::Parse() {
  int32_t result = 0;
  while (Peek().code != 0) {
    try {
      Line();
      continue;
    } catch (const SyntaxFailure&) {
      if (Peek().code == 0) {
        if (!Quiet()) AsReportError(2, Peek().range);
        result = 1;
      } else {
        AsReportInvalidSyntax(Peek().range);
      }
    } catch (const UserError&) {
      // Reported where it was found.
    }
    // Each line starts at depth zero, whatever point the failed one had reached.
    nesting_ = 0;
    SkipToEndOfLine();
    // Accept and not Expect, because the input may end without an end-of-line token. EndLine then
    // closes the failed line, as Line does for one that succeeds.
    Accept(T_EOL);
    AcCore::Instance().AsmList().EndLine();
  }
  return result;
}

// Stops in front of the end-of-line token. The test for 0 keeps it from running past the end of
// the input.
void AcParser::SkipToEndOfLine() {
  while (Peek().code != T_EOL && Peek().code != 0) Take();
}

void AcParser::Line() {
  int32_t code = Peek().code;
  if (code != T_EOL && code != T_COMMENT) Text();
  // A comment token takes the place of the line's end. Any other line must have been read up to
  // T_EOL, so operands left over after a complete statement become a syntax error here.
  if (code == T_COMMENT) Take(); else Expect(T_EOL);
  AcCore::Instance().AsmList().EndLine();
}

void AcParser::Text() {
  if (Peek().code != T_LABEL) {
    Operation();
    return;
  }
  Token label = Take();
  // Tested before the label is created: in "NAME EQU 5" the name gets a value and must not become
  // a label at the current address.
  if (IsLabelDirective(Peek().code)) {
    LabelDirective(label);
    return;
  }
  ApAction labelList = AdLabel::Create(ApAction::MakeLabel(label.value.text, label.range));
  if (Peek().code == T_EOL) return;
  Operation();
  // Reached when the operation was read without an exception. The label may have produced no item,
  // hence the test.
  if (labelList.item) labelList.item->SetSharesLine(true);
}

void AcParser::LabelDirective(const Token& label) {
  Token word = Take();
  ApAction directive = ApAction::MakeDir(DirectiveCode(word.code), word.range);
  const int32_t kind = AssignmentKind(word.code);
  // Inline text is refused unread: its names must not enter the module's symbols.
  if (kind != SymbolRecord::kUndefined && AcCore::Instance().Standalone()) {
    ApExprValue value = DataValue();
    AdAssign::Create(kind, ApAction::MakeLabel(label.value.text, label.range), directive,
                     ApAction::MakeExpression(value, value.node->location));
    return;
  }
  if (word.code == T_MACRO && AcCore::Instance().Standalone()) {
    MacroDefinition(&label, word);
    return;
  }
  // Both functions answer whether they took the word, and the segment directives are tried just
  // when the name declarations did not.
  if (AcCore::Instance().Standalone() &&
      (NameDeclaration(label, word, directive) || SegmentDirective(&label, word, directive)))
    return;
  // Inline text ends up here, as does a word neither function took. Skipping the operands lets
  // Line find its end-of-line token, so one message is given and no syntax error follows it.
  AdReportInlineOnly(directive);
  SkipToEndOfLine();
}

// Chooses by token number: the mnemonics must lie between T_ADD and T_CPW and the directives
// between T_ALIGN and T_VAR, apart from those named singly. A word added outside these ranges is a
// syntax error.
void AcParser::Operation() {
  int32_t code = Peek().code;
  if (code >= T_ADD && code <= T_CPW) {
    Instruction();
    return;
  }
  if (code == T_CODE || code == T_DATA) {
    Token word = Take();
    AdMode::Create(ApAction::MakeMnem(code, word.range), code == T_CODE ? 1 : 9);
    return;
  }
  if (code == T_DIR_LIST_FAKE_LINE || code == T_DIR_MACRO_CALL || (code >= T_ALIGN && code <= T_VAR) ||
      code == T_ANOTE) {
    Directive();
    return;
  }
  // "#define NAME value", as the assembler file writes the names of its section types: NAME
  // DEFINE value.
  if (code == '#' && AcCore::Instance().Standalone()) {
    Take();
    Token word = Take();
    if (word.code != T_DEFINE || Peek().code != T_IDENT) SyntaxError();
    Token name = Take();
    // Read as a data value, so the name can also stand for a quoted string.
    ApExprValue value = DataValue();
    AdAssign::Create(SymbolRecord::kDefine, ApAction::MakeLabel(name.value.text, name.range),
                     ApAction::MakeDir(DirectiveCode(T_DEFINE), word.range),
                     ApAction::MakeExpression(value, value.node->location));
    return;
  }
  SyntaxError();
}

// Reads one or more values with the given reader and chains them in source order: "1,2,3" gives
// three. After a comma another value must follow.
template <typename Element>
ApAction AcParser::ValueList(Element element) {
  ApAction values;
  do {
    ApExprValue value = element();
    values = ApAction::Append(values, ApAction::MakeExpression(value, value.node->location));
  } while (Accept(','));
  return values;
}

// A string is a value of its own when a comma or the line's end follows. Otherwise it must open a
// comparison, whose result may go on as an ordinary expression: 'ab' = 'cd' || 1.
ApExprValue AcParser::DataValue() {
  int32_t next = Peek().code;
  if (next != T_SQ_STR && next != T_DQ_STR) return Expression();
  Token text = Take();
  if (In(Peek().code, {',', T_EOL})) return ApExprValue::String(text.value.text, text.range, next == T_DQ_STR);
  return Continue(StringComparison(text), 1);
}

ApAction AcParser::QuotedText() {
  const int32_t next = Peek().code;
  if (next != T_SQ_STR && next != T_DQ_STR && next != T_CHAR) SyntaxError();
  Token text = Take();
  // A one-character literal is read as its code in decimal.
  std::string value = next == T_CHAR ? std::to_string(text.value.integer.Value()) : text.value.text;
  return ApAction::MakeExpression(ApExprValue::String(value, text.range, next == T_DQ_STR), text.range);
}

// A floating literal is a complete value and no operator is read after it. Anything else is read
// as an ordinary expression.
ApExprValue AcParser::FloatValue() {
  if (Peek().code != T_FLOAT) return Expression();
  Token number = Take();
  return ApExprValue::Float(*number.value.floating, number.range);
}

// A branch that handles its word returns. A "break" leads to the refusal at the end, which is how
// the branches restricted to standalone sources turn inline text away before reading its operands.
void AcParser::Directive() {
  Token word = Take();
  ApAction directive = ApAction::MakeDir(DirectiveCode(word.code), word.range);
  switch (word.code) {
    case T_DC8:
      AdConstant::Create(directive, ValueList([this] { return DataValue(); }));
      return;
    // Unlike DC8, these widths read plain expressions, where a string can appear just as one side
    // of a comparison.
    case T_DC16: case T_DC24: case T_DC32: case T_DC64:
      AdConstant::Create(directive, ValueList([this] { return Expression(); }));
      return;
    case T_DF32: case T_DF64: case T_DQ15: case T_DQ31:
      AdConstant::Create(directive, ValueList([this] { return FloatValue(); }));
      return;
    case T_DS8: case T_DS16: case T_DS24: case T_DS32: case T_DS64: {
      ApExprValue count = Expression();
      AdSpace::Create(directive, ApAction::MakeExpression(count, count.node->location));
      return;
    }
    case T_TEST_BR: case T_TEST_DC: {
      ApExprValue value = Expression();
      AdTest::Create(directive, ApAction::MakeExpression(value, value.node->location));
      return;
    }
    case T_LIMIT: {
      ApAction bounds[3];
      for (int i = 0; i < 3; ++i) {
        ApExprValue value = Expression();
        bounds[i] = ApAction::MakeExpression(value, value.node->location);
        // The third expression needs its comma too, since the quoted text follows it.
        Expect(',');
      }
      AdLimit::Create(bounds[0], bounds[1], bounds[2], QuotedText());
      return;
    }
    case T_ANOTE: {
      if (!AcCore::Instance().Standalone()) break;
      ApAction text = QuotedText();
      // Checked before the annotation is made, so a line with something after the text creates
      // none.
      ExpectEndOfLine();
      AdAnnotation::Create(directive, text);
      return;
    }
    case T_REQUIRE: {
      ApExprValue required = Expression();
      AdRequire::Create(directive, ApAction::MakeExpression(required, required.node->location));
      return;
    }
    // The controls of whole sources; inline text refuses them unread.
    case T_IF: case T_ELSEIF: {
      if (!AcCore::Instance().Standalone()) break;
      ApExprValue test = Expression();
      AdConditional::Create(directive, ApAction::MakeExpression(test, test.node->location));
      return;
    }
    case T_ELSE: case T_ENDIF:
      if (!AcCore::Instance().Standalone()) break;
      AdConditional::CreateEnd(directive);
      return;
    case T_CASEON: case T_CASEOFF:
      if (!AcCore::Instance().Standalone()) break;
      AdCase::Create(directive);
      return;
    case T_RADIX: {
      if (!AcCore::Instance().Standalone()) break;
      ApExprValue radix = Expression();
      AdRadix::Create(directive, ApAction::MakeExpression(radix, radix.node->location));
      return;
    }
    case T_ALIGN: case T_ALIGNRAM: {
      if (!AcCore::Instance().Standalone()) break;
      ApExprValue exponent = DataValue();
      ApAction arguments = ApAction::MakeExpression(exponent, exponent.node->location);
      // Just ALIGN takes a fill value. After ALIGNRAM a comma stays unread and fails as a syntax
      // error in Line.
      if (word.code == T_ALIGN && Accept(',')) {
        ApExprValue fill = Expression();
        arguments = ApAction::Append(arguments, ApAction::MakeExpression(fill, fill.node->location));
      }
      AdAlign::Create(directive, arguments);
      return;
    }
    case T_EVEN: case T_ODD: {
      if (!AcCore::Instance().Standalone()) break;
      ApAction fill;
      // The fill is optional; without one an empty action is passed on.
      if (Peek().code != T_EOL && Peek().code != T_COMMENT) {
        ApExprValue value = Expression();
        fill = ApAction::MakeExpression(value, value.node->location);
      }
      AdEvenOdd::Create(directive, fill);
      return;
    }
    // The ELF section attributes are read in inline text too.
    case T_SECTION_TYPE: case T_SECTION_GROUP: case T_SECTION_LINK:
      SegmentDirective(nullptr, word, directive);
      return;
    case T_LSTCND: case T_LSTCOD: case T_LSTEXP: case T_LSTMAC: case T_LSTOUT: case T_LSTPAG: case T_LSTREP:
    case T_LSTXRF: {
      if (!AcCore::Instance().Standalone()) break;
      const int32_t sign = Peek().code;
      // The sign is required and must be the last thing on the line: "LSTOUT+" is read, "LSTOUT"
      // alone is a syntax error.
      if (sign != '+' && sign != '-') SyntaxError();
      Token option = Take();
      ExpectEndOfLine();
      AdList::Create(directive, ApAction::MakeToken(sign, option.range));
      return;
    }
    case T_PAGE:
      if (!AcCore::Instance().Standalone()) break;
      AdList::Create(directive, ApAction());
      return;
    case T_PAGSIZ: case T_COL: {
      if (!AcCore::Instance().Standalone()) break;
      ApExprValue value = Expression();
      AdList::Create(directive, ApAction::MakeExpression(value, value.node->location));
      return;
    }
    case T_CFI:
      // Inline text must not feed the module's call frame information: refused unread.
      if (!AcCore::Instance().Standalone()) break;
      CfiArguments(word);
      return;
    default:
      // The three groups are tried in turn, and the first that takes the word ends the search.
      if (AcCore::Instance().Standalone() && (MacroDirective(word, directive) || ModuleDirective(word, directive) ||
                                              SegmentDirective(nullptr, word, directive)))
        return;
      // EQU, SET and the like define the name in the label field: without one the line is
      // a mistake of the source.
      if (AcCore::Instance().Standalone() && IsLabelDirective(word.code)) {
        AsReportError(10, word.range, "Label");
        SkipToEndOfLine();
        return;
      }
      break;
  }
  AdReportInlineOnly(directive);
  SkipToEndOfLine();
}

// Reads the mnemonic and its operands, checks that their shapes fit, and hands the operand lists
// to the instruction class that encodes them. A shape outside the grammar is a syntax error,
// raised before anything is created.
void AcParser::Instruction() {
  Token word = Take();
  int32_t id = word.code == T_JRCC ? kMnemonicJrcc : word.code;
  ApAction mnemonic = ApAction::MakeMnem(id, word.range);
  // The conditional jumps share one token and so one case below; the token's word, appended here,
  // tells them apart.
  if (id == kMnemonicJrcc) mnemonic = ApAction::Append(mnemonic, ApAction::MakeToken(word.value.word, word.range));
  // Fills the place of an operand the instruction lacks where a class serves forms of different
  // length: BSET passes two operands and this, BTJT three.
  ApAction absent = ApAction::MakeToken(kFormNone, ApDefaultLocation());

  // Must come before the first ReadOperand, which would take the end of the line for a faulty
  // operand.
  if (In(id, {T_IRET, T_RET, T_RETF, T_TRAP, T_CCF, T_HALT, T_WFI, T_WFE, T_NOP, T_RCF, T_SCF, T_RIM, T_SIM, T_RVF})) {
    TabInstrClass0::Create(mnemonic);
    return;
  }
  Operand a = ReadOperand();
  // Reads the comma and the next operand, so it consumes input on each call. BTJF and BTJT call it
  // twice, for their second and third operands.
  auto second = [&] {
    Expect(',');
    return ReadOperand();
  };
  auto require = [&](bool grammatical) {
    if (!grammatical) SyntaxError();
  };
  switch (id) {
    case T_ADD: case T_ADC: case T_I_AND: case T_BCP: case T_CP: case T_I_OR: case T_SBC: case T_SUB: case T_I_XOR: {
      Operand b = second();
      // The stack pointer is allowed as the destination of ADD and SUB alone, and then just with
      // an immediate: "ADD SP,#4". The other mnemonics here need A on the left.
      bool stack = (id == T_ADD || id == T_SUB) && a.Is(kFormSP) && b.Is(kFormImmediate);
      require(stack || (a.Is(kFormA) && (b.Is(kFormImmediate) || b.IsMemory())));
      TabInstrClass1::Create(mnemonic, a.list, b.list);
      return;
    }
    case T_CLR: case T_CPL: case T_DEC: case T_INC: case T_NEG: case T_RLC: case T_RRC: case T_SLA: case T_SLL:
    case T_SRA: case T_SRL: case T_SWAP: case T_TNZ:
      require(a.Is(kFormA) || a.IsMemory());
      TabInstrClass2::Create(mnemonic, a.list);
      return;
    case T_ADDW: case T_SUBW: {
      Operand b = second();
      require(a.IsWordRegister() && (b.Is(kFormImmediate) || b.IsAddress() || b.IsStackIndexed()));
      TabInstrClass3::Create(mnemonic, a.list, b.list);
      return;
    }
    case T_BCCM: case T_BCPL: case T_BRES: case T_BSET: {
      Operand b = second();
      require(a.IsAddress() && b.Is(kFormImmediate));
      TabInstrClass45::Create(mnemonic, a.list, b.list, absent);
      return;
    }
    case T_BTJF: case T_BTJT: {
      Operand b = second();
      Operand c = second();
      require(a.IsAddress() && b.Is(kFormImmediate) && c.IsAddress());
      TabInstrClass45::Create(mnemonic, a.list, b.list, c.list);
      return;
    }
    case T_CALL: case T_JP:
      require(a.IsAddress() || a.IsIndexed() || a.IsShortPointer() || a.IsShortIndexedPointer());
      TabInstrClass6::Create(mnemonic, a.list);
      return;
    case T_CALLF: case T_JPF:
      require(a.IsAddress() || a.IsLongPointer());
      TabInstrClass7::Create(mnemonic, a.list);
      return;
    case T_CALLR: case T_JRA: case kMnemonicJrcc:
      require(a.IsAddress());
      TabInstrClass8::Create(mnemonic, a.list);
      return;
    case T_DIV: case T_MUL: case T_RLWA: case T_RRWA:
      // The second operand is read inside the condition. It is not passed on, because A is the
      // sole choice; if the first operand is wrong, the line fails without reading it.
      require(a.IsWordRegister() && second().Is(kFormA));
      TabInstrClass910::Create(mnemonic, a.list);
      return;
    case T_PUSH: case T_POP:
      // A and CC are handed over as fixed operand kinds instead of an operand list. Of the
      // remaining forms both mnemonics take an address, and PUSH an immediate as well.
      if (a.Is(kFormA) || a.Is(kFormCC)) {
        TabInstrClass0::Create(mnemonic, a.Is(kFormA) ? Stm8OperandKind::A : Stm8OperandKind::CC);
        return;
      }
      require(a.IsAddress() || (id == T_PUSH && a.Is(kFormImmediate)));
      TabInstrClass11::Create(mnemonic, a.list, absent);
      return;
    case T_MOV: {
      Operand b = second();
      require(a.IsAddress() && (b.Is(kFormImmediate) || b.IsAddress()));
      TabInstrClass11::Create(mnemonic, a.list, b.list);
      return;
    }
    case T_DIVW: case T_EXGW:
      // The single legal pair, in this order: "EXGW Y,X" is a syntax error.
      require(a.Is(kFormX) && second().Is(kFormY));
      TabInstrClass0::Create(mnemonic, Stm8OperandKind::X, Stm8OperandKind::Y);
      return;
    case T_EXG: {
      Operand b = second();
      require(a.Is(kFormA) && (b.Is(kFormXL) || b.Is(kFormYL) || b.IsAddress()));
      TabInstrClass11::Create(mnemonic, a.list, b.list);
      return;
    }
    case T_LD: {
      Operand b = second();
      // A must be on one side. "LD A,#5" and "LD A,XL" pass as loads, "LD XL,A" by the second
      // test; "LD #5,A" fits neither.
      bool load = a.Is(kFormA) && (b.Is(kFormImmediate) || b.IsMemory() || b.IsByteRegister());
      require(load || ((a.IsMemory() || a.IsByteRegister()) && b.Is(kFormA)));
      TabInstrClassLD::Create(mnemonic, a.list, b.list);
      return;
    }
    case T_LDW: {
      Operand b = second();
      // Moves between word registers count as loads, as does "LDW X,SP". "LDW SP,X" passes by the
      // second test.
      bool load = a.IsWordRegister() && (b.Is(kFormImmediate) || b.IsMemory() || b.IsWordRegister() || b.Is(kFormSP));
      require(load || ((a.IsMemory() || a.Is(kFormSP)) && b.IsWordRegister()));
      TabInstrClassLDW::Create(mnemonic, a.list, b.list);
      return;
    }
    case T_LDF: {
      Operand b = second();
      // The far forms carry no size prefix, and the index form must state its offset, so a lone
      // "(X)" is refused although "(0,X)" is accepted.
      auto far = [](const Operand& o) {
        return (o.IsAddress() && !o.prefixed) || (o.IsIndexed() && !o.prefixed && !o.bare) || o.IsLongPointer() ||
               o.IsLongIndexedPointer();
      };
      require((a.Is(kFormA) && far(b)) || (far(a) && b.Is(kFormA)));
      TabInstrClassLDF::Create(mnemonic, a.list, b.list);
      return;
    }
    case T_CPW: {
      Operand b = second();
      require(a.IsWordRegister() && (b.Is(kFormImmediate) || b.IsMemory()));
      TabInstrClassCPW::Create(mnemonic, a.list, b.list);
      return;
    }
    // A mnemonic numbered within the range but given no case of its own lands here and is held to
    // a single word register.
    default:
      // The word-register instructions CLRW to TNZW.
      require(a.IsWordRegister());
      TabInstrClass910::Create(mnemonic, a.list);
      return;
  }
}

AcParser::Operand AcParser::Register(int32_t form, const DiSourceRange& range) {
  Operand operand;
  operand.form = form;
  operand.list = ApAction::MakeToken(form, range);
  return operand;
}

// Without a prefix it still answers a token, of open size, so the size keeps its fixed second
// place in an operand's list.
ApAction AcParser::Prefix() {
  const Token& next = Peek();
  if (next.code == T_S_COLON || next.code == T_L_COLON) {
    Token prefix = Take();
    return ApAction::MakeToken(prefix.code == T_S_COLON ? kSizeShort : kSizeLong, prefix.range);
  }
  return ApAction::MakeToken(kSizeOpen, ApDefaultLocation());
}

// Called with the "[" already taken. open is the token the whole operand began with, which for an
// indexed pointer is the outer parenthesis. The list holds form, size and address, in that order.
AcParser::Operand AcParser::PointerOperand(const Token& open, int32_t form) {
  // "[" prefix expression ".w" or ".e" "]"
  ApAction prefix = Prefix();
  ApExprValue address = Expression();
  Operand operand;
  int32_t width = Take().code;
  if (width != T_DOT_W && width != T_DOT_E) SyntaxError();
  operand.farPointer = width == T_DOT_E;
  Expect(']');
  operand.form = form;
  operand.list = ApAction::Append(ApAction::Append(ApAction::MakeToken(form, open.range), prefix),
                                  ApAction::MakeExpression(address, address.node->location));
  return operand;
}

// Called with the "(" taken. It tells apart (X), ([p.w],X), (offset,X) and a parenthesised
// address. The last is recognised just when ")" follows an expression that had no size prefix.
AcParser::Operand AcParser::Parenthesised(const Token& open) {
  int32_t next = Peek().code;
  if (next == T_X || next == T_Y) {
    // (X): the index register with no offset.
    Token reg = Take();
    Expect(')');
    Operand operand;
    operand.form = kFormIndexed;
    operand.index = RegisterForm(reg.code);
    // The list is the same as for a written offset of 0, so this flag is what still separates
    // "(X)" from "(0,X)".
    operand.bare = true;
    operand.list = ApAction::Append(
        ApAction::Append(ApAction::MakeToken(kFormIndexed, open.range), ApAction::MakeToken(kSizeOpen, ApDefaultLocation())),
        ApAction::Append(ApAction::MakeExpressionAtDefault(ApExprValue::IntegerAtDefault(0)),
                         ApAction::MakeToken(operand.index, reg.range)));
    return operand;
  }
  Operand operand;
  ApAction prefix;
  ApExprValue value;
  if (next == '[') {
    Take();
    operand = PointerOperand(open, kFormIndexedPointer);
    Expect(',');
  } else {
    // Noted before Prefix consumes the token it depends on.
    operand.prefixed = next == T_S_COLON || next == T_L_COLON;
    prefix = Prefix();
    value = Expression();
    if (!operand.prefixed && Accept(')')) {
      // A parenthesised expression: the operand is an address.
      value = Continue(value, 1);
      operand.form = kFormMemory;
      operand.list = ApAction::Append(ApAction::Append(ApAction::MakeToken(kFormMemory, open.range), prefix),
                                      ApAction::MakeExpression(value, value.node->location));
      return operand;
    }
    Expect(',');
    operand.form = kFormIndexed;
  }
  Token reg = Take();
  int32_t index = RegisterForm(reg.code);
  // SP can index a plain offset alone: "(4,SP)" passes, while "(s:4,SP)" and "([p.w],SP)" are
  // syntax errors.
  bool sp = index == kFormSP && operand.form == kFormIndexed && !operand.prefixed;
  if (index != kFormX && index != kFormY && !sp) SyntaxError();
  Expect(')');
  operand.index = index;
  if (operand.form == kFormIndexed) {
    // An SP offset is marked short here, since the source may not give it a prefix.
    if (sp) prefix = ApAction::MakeToken(kSizeShort, ApDefaultLocation());
    operand.list = ApAction::Append(ApAction::Append(ApAction::MakeToken(kFormIndexed, open.range), prefix),
                                    ApAction::MakeExpression(value, value.node->location));
  }
  // Both forms end with the index register. PointerOperand has already built the rest of the list
  // for the pointer form.
  operand.list = ApAction::Append(operand.list, ApAction::MakeToken(index, reg.range));
  return operand;
}

// A register word, "#", "[" or "(" settles the operand's shape at once. Anything else is a memory
// address with an optional size prefix.
AcParser::Operand AcParser::ReadOperand() {
  const Token& next = Peek();
  if (int32_t form = RegisterForm(next.code)) {
    Token reg = Take();
    return Register(form, reg.range);
  }
  Operand operand;
  switch (next.code) {
    case '#': {
      Token hash = Take();
      ApExprValue value = Expression();
      operand.form = kFormImmediate;
      operand.list = ApAction::Append(ApAction::MakeToken(kFormImmediate, hash.range),
                                      ApAction::MakeExpression(value, value.node->location));
      return operand;
    }
    case '[': {
      Token bracket = Take();
      return PointerOperand(bracket, kFormPointer);
    }
    case '(': {
      Token open = Take();
      // The operand's own parenthesis counts towards the same limit as those nested in its
      // expression.
      Nesting level(nesting_, open.range);
      return Parenthesised(open);
    }
    default: break;
  }
  // Copied now, because next refers to the lookahead token, which Prefix and Expression replace.
  DiSourceRange at = next.range;
  operand.prefixed = next.code == T_S_COLON || next.code == T_L_COLON;
  ApAction prefix = Prefix();
  ApExprValue value = Expression();
  operand.form = kFormMemory;
  operand.list = ApAction::Append(ApAction::Append(ApAction::MakeToken(kFormMemory, at), prefix),
                                  ApAction::MakeExpression(value, value.node->location));
  return operand;
}

ApExprValue AcParser::Expression(int32_t minLevel) { return Continue(Primary(), minLevel); }

// Precedence climbing: takes operators of at least minLevel and reads each right side one level
// higher, so equal levels group to the left. 8-3-2 becomes (8-3)-2 = 3, while in 1+2*3 the right
// side of "+" takes the whole of 2*3.
ApExprValue AcParser::Continue(ApExprValue left, int32_t minLevel) {
  for (;;) {
    int32_t code = Peek().code;
    if (code == '?' && minLevel <= 1) {
      Token question = Take();
      ApExprValue middle = Expression(1);
      Expect(':');
      // Read from level 2, which leaves a second "?" to this loop: a ? b : c ? d : e groups as (a
      // ? b : c) ? d : e.
      ApExprValue right = Expression(2);
      left = ApExprValue::Ternary(kOpCond, question.range, left, middle, right);
      continue;
    }
    BinaryOperator op = Binary(code);
    if (!op.level || op.level < minLevel) return left;
    Token word = Take();
    ApExprValue right = Expression(op.level + 1);
    left = ApExprValue::Binary(left, op.code, word.range, right);
  }
}

// Gives the identifier as string text and not as a symbol node, for operators that want the name
// itself.
ApExprValue AcParser::Name() {
  if (Peek().code != T_IDENT) SyntaxError();
  Token name = Take();
  return ApExprValue::String(name.value.text, name.range, false);
}

ApExprValue AcParser::StringComparison(const Token& first) {
  ApExprValue left = ApExprValue::String(first.value.text, first.range, first.code == T_DQ_STR);
  BinaryOperator op = Binary(Peek().code);
  // Strings can be tested for equality or inequality and nothing else; an order comparison such as
  // "<" is a syntax error.
  if (op.code != kOpEq && op.code != kOpNe) SyntaxError();
  Token word = Take();
  int32_t next = Peek().code;
  if (next != T_SQ_STR && next != T_DQ_STR) SyntaxError();
  Token second = Take();
  return ApExprValue::Binary(left, op.code, word.range,
                             ApExprValue::String(second.value.text, second.range, second.code == T_DQ_STR));
}

ApExprValue AcParser::Primary() {
  const Token& next = Peek();
  // Parentheses and prefix operators both come back to Primary, so this one count bounds the
  // recursion for "((((" as well as for "~~~~".
  Nesting level(nesting_, next.range);
  switch (next.code) {
    case '(': {
      Take();
      ApExprValue inner = Expression();
      Expect(')');
      // The parentheses leave no node of their own; the grouping is in the shape of the tree.
      return inner;
    }
    case T_INT:
    case T_CHAR: {
      Token number = Take();
      return ApExprValue::Integer(number.value.integer.Value(), number.range);
    }
    case '$': {
      Token dollar = Take();
      return ApExprValue::Plc(AdPlc::Create(dollar.range), dollar.range);
    }
    case T_IDENT: {
      Token name = Take();
      return ApExprValue::Symbol(name.value.text, name.range);
    }
    case T_SQ_STR:
    case T_DQ_STR: return StringComparison(Take());
    case T_FUNC: {
      Token function = Take();
      Expect('(');
      ApExprValue arguments = ApExprValue::Empty();
      if (Peek().code != ')') {
        arguments = Expression();
        // The arguments are joined pairwise from the left, so a, b, c arrive as ((a, b), c). An
        // empty list is passed as the Empty value.
        while (Peek().code == ',') {
          Token comma = Take();
          arguments = ApExprValue::Binary(arguments, comma.value.word, comma.range, Expression());
        }
      }
      Expect(')');
      return ApExprValue::Unary(kOpFunc, function.range, arguments);
    }
    case T_LOC:
    case T_PRM: {
      Token word = Take();
      Expect('(');
      // The first argument becomes a symbol node, the second is kept as text by Name, and the
      // third may be any expression.
      if (Peek().code != T_IDENT) SyntaxError();
      Token symbol = Take();
      Expect(',');
      ApExprValue name = Name();
      Expect(',');
      ApExprValue value = Expression();
      Expect(')');
      return ApExprValue::Ternary(word.code == T_LOC ? kOpLoc : kOpPrm, word.range,
                                  ApExprValue::Symbol(symbol.value.text, symbol.range), name, value);
    }
    case T_SFB:
    case T_SFE:
    case T_SIZEOF: {
      Token word = Take();
      bool parenthesised = Accept('(');
      ApExprValue name = Name();
      ApExprValue offset = ApExprValue::IntegerAtDefault(0);
      // The offset follows the name with no comma: in SFB(SEG + 4) the "+ 4" is read as an
      // expression of its own that starts with a prefix plus. SIZEOF takes none.
      if (parenthesised && word.code != T_SIZEOF && Peek().code != ')') offset = Expression();
      if (parenthesised) Expect(')');
      if (word.code != T_SIZEOF)
        return ApExprValue::Binary(name, word.code == T_SFB ? kOpSfb : kOpSfe, word.range, offset);
      // SIZEOF has no operator of its own: it is built as the SFE of the name minus its SFB, both
      // with offset 0.
      ApExprValue end = ApExprValue::Binary(name, kOpSfe, word.range, ApExprValue::IntegerAtDefault(0));
      // Made afresh from the text, so that the two halves of the difference do not share one name
      // node.
      ApExprValue start = ApExprValue::Binary(ApExprValue::String(name.node->AsConstant()->AsString()->text,
                                                                  name.node->location, false),
                                              kOpSfb, word.range, ApExprValue::IntegerAtDefault(0));
      return ApExprValue::Binary(end, kOpSub, word.range, start);
    }
    default: break;
  }
  if (int32_t code = PrefixOperator(next.code)) {
    Token word = Take();
    // The operand is a Primary, so a prefix binds tighter than any binary operator: -a*b is (-a)*b
    // and LOW a+1 is (LOW a)+1.
    return ApExprValue::Unary(code, word.range, Primary());
  }
  // No value needs to be returned after this, as the call leaves by exception.
  SyntaxError();
}
