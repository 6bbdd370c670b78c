// The assembler scanner's rules.
#include "compiler_core/assembler/AcScanner.h"

#include "compiler_core/assembler/AcInputBuffer.h"
#include "compiler_core/assembler/AcInputReader.h"
#include "compiler_core/assembler/AcScanSource.h"
#include "compiler_core/assembler/AcTokens.h"
#include "compiler_core/assembler/AdDirectiveCode.h"
#include "compiler_core/assembler/AeExpression.h"
#include "compiler_core/assembler/AsFactory.h"
#include "compiler_core/assembler/AsMessages.h"
#include "compiler_core/assembler/AsSettings.h"
#include "compiler_core/util/scalar/SsFloatType.h"

#include <algorithm>
#include <map>

namespace {

// Turns the characters of the scan source into tokens: rules look ahead with Peek, choose a match,
// then consume just that many characters through Take. Lex calls Next, which picks a rule method
// by the start condition kept in the shared scan source; a rule returns a token code, or -1 to go
// round again. Along a line the condition moves from label to instruction word to operands, and a
// line end normally resets it. leadCount_ records whether anything stood before a word on its
// line, lineStart_ whether the last character taken was a newline. Take keeps the token range and
// lineStart_ current, so nothing may bypass it.
bool IsLetter(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(int c) { return c >= '0' && c <= '9'; }
bool IsNameStart(int c) { return IsLetter(c) || c == '_' || c == '?'; }
bool IsNameChar(int c) { return IsNameStart(c) || IsDigit(c) || c == '$'; }
bool IsBlank(int c) { return c == ' ' || c == '\t'; }
// 99 exceeds every radix, so a loop testing for less than 16 stops at any other character and at
// the -1 of the input's end.
int DigitValue(int c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 99;
}
// Folds ASCII letters only, whatever the locale. The -1 of the input's end becomes a char that
// equals no keyword letter.
char Upper(int c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : char(c); }

std::string UpperText(std::string_view text) {
  std::string upper;
  for (char c : text) upper += Upper(static_cast<unsigned char>(c));
  return upper;
}

using Table = std::map<std::string, int32_t, std::less<>>;

// 0 means "not found", so a table entry with code 0 could not be told from a missing word. The
// tables' transparent std::less<> lets a string_view be looked up without building a string.
int32_t Find(const Table& table, std::string_view word) {
  auto found = table.find(word);
  return found == table.end() ? 0 : found->second;
}

// Tokens whose name-table text is the word itself, in a code range.
Table Named(int32_t first, int32_t last) {
  Table table;
  // emplace keeps the first entry: if two codes shared a name, the lower code would win.
  for (int32_t code = first; code <= last; ++code) table.emplace(AcTokenName(code), code);
  return table;
}

const Table& Mnemonics() {
  static const Table table = [] {
    Table t = Named(T_ADD, T_CPW);
    // Conditional jumps are recognised by IsConditionalJump before this table is consulted, so
    // their collective name is no keyword.
    t.erase("JRcc");
    t.erase("I_AND");
    t.erase("I_OR");
    t.erase("I_XOR");
    // The token names carry a prefix that the source text does not; the words as written replace
    // them.
    t.emplace("AND", T_I_AND);
    t.emplace("OR", T_I_OR);
    t.emplace("XOR", T_I_XOR);
    return t;
  }();
  return table;
}

const Table& Directives() {
  static const Table table = [] {
    Table t = Named(T_ALIGN, T_VAR);
    // Names that lie in the code range but must not act as directives when a source uses them. The
    // last two come back below under a spelling of their own.
    for (const char* unused : {"COMMENT", "EXPORT", "SPACE", "TEST_BR", "TEST_DC"}) t.erase(unused);
    t.emplace("ANOTE", T_ANOTE);
    t.emplace("CODE", T_CODE);
    t.emplace("DATA", T_DATA);
    // Further spellings of a token: DB arrives at the parser as T_DC8 and DW as T_DC16, so the
    // grammar needs no rules for them.
    t.emplace("DB", T_DC8);
    t.emplace("DW", T_DC16);
    t.emplace("PROGRAM", T_NAME);
    t.emplace("__ZRN_LIST_FAKE_LINE", T_DIR_LIST_FAKE_LINE);
    t.emplace("__??TEST_DC", T_TEST_DC);
    t.emplace("__??TEST_BR", T_TEST_BR);
    return t;
  }();
  return table;
}

const Table& Registers() {
  static const Table table = Named(T_A, T_YL);
  return table;
}

const Table& OperatorWords() {
  static const Table table = [] {
    Table t;
    for (const char* word : {"DATE", "SFB", "NOT", "XOR", "SIZEOF", "BYTE3", "BINXOR", "NE", "BYTE1", "HWRD", "AND",
                             "OR", "SHR", "PRM", "LWRD", "GE", "SHL", "LOC", "SFE", "ULT", "BINAND", "BYTE4", "UGT",
                             "GT", "EQ", "BYTE2", "BINNOT", "MOD", "LT", "BINOR", "LOW", "LE", "HIGH"})
      for (int32_t code = T_LOGOR; code <= T_SIZEOF; ++code)
        if (std::string_view(AcTokenName(code)) == word) t.emplace(word, code);
    return t;
  }();
  return table;
}

const Table& CfiWords() {
  static const Table table = [] {
    Table t;
    for (int32_t code = T_CFI_STARTBLOCK; code <= T_CFI_NOCALLS; ++code)
      t.emplace(std::string_view(AcTokenName(code)).substr(6), code);
    t.erase("STARTBLOCK");
    t.erase("STARTCOMMON");
    t.erase("STARTNAMES");
    t.erase("INDIRECT");
    // The source writes BLOCK, COMMON and NAMES where the token names say STARTBLOCK, STARTCOMMON
    // and STARTNAMES, so the long forms are erased and the short ones added.
    t.emplace("BLOCK", T_CFI_STARTBLOCK);
    t.emplace("COMMON", T_CFI_STARTCOMMON);
    t.emplace("NAMES", T_CFI_STARTNAMES);
    t.emplace("NEQ", T_NE);
    return t;
  }();
  return table;
}

const Table& TwoCharacterOperators() {
  static const Table table = {{"<<", T_SHLOP}, {">>", T_SHROP}, {"<=", T_LTEQ},  {">=", T_GTEQ}, {"==", T_EQEQ},
                              {"!=", T_NOTEQ}, {"<>", T_LTGT},  {"&&", T_LOGAND}, {"||", T_LOGOR}};
  return table;
}

}  // namespace

int32_t AcMnemonicCode(std::string_view upperWord) { return Find(Mnemonics(), upperWord); }
int32_t AcDirectiveCode(std::string_view upperWord) { return Find(Directives(), upperWord); }

// Holds references only, so the reader and the settings must outlive the scanner.
AcScanner::AcScanner(AcInputReader& reader, const AsSettingsConcrete& settings)
    : reader_(reader), settings_(settings), source_(AcScanSource::Instance()) {}

int AcScanner::Peek(size_t k) { return source_.Peek(k); }

size_t AcScanner::Blanks(size_t k) {
  size_t n = 0;
  while (IsBlank(Peek(k + n))) ++n;
  return n;
}

// "%" counts only as the first character and only when percentFirst is set: "%AB" gives 3 with it
// and 0 without. A digit or "$" cannot begin a name but may continue one.
size_t AcScanner::Name(size_t k, bool percentFirst) {
  int first = Peek(k);
  if (!IsNameStart(first) && !(percentFirst && first == '%')) return 0;
  size_t n = 1;
  while (IsNameChar(Peek(k + n))) ++n;
  return n;
}

// A backslash keeps the character after it in the name: the form a quoted name is written in
// puts one before every backquote and backslash of the name.
size_t AcScanner::QuotedName(size_t k) {
  // The result counts both backquotes, and is 0 when the name is not closed on its line. `a\`b`
  // gives 6: at the backslash n steps on to the inner backquote, which therefore does not close
  // the name.
  if (Peek(k) != '`') return 0;
  for (size_t n = 1;; ++n) {
    int c = Peek(k + n);
    if (c == '`') return n + 1;
    if (c == '\\') c = Peek(k + ++n);
    if (c < 0 || c == '\n') return 0;
  }
}

void AcScanner::Take(size_t n, std::string* text) {
  // Besides saving work, this keeps taken.back() below from being called on an empty string.
  if (!n) return;
  std::string taken;
  DiSourceRange range = source_.Consume(n, &taken);
  if (text) *text += taken;
  // Characters without a known line leave the token range as it is, so they cannot pull it to a
  // meaningless position.
  if (!range.IsEmpty() && range.Start().Line() && range.End().Line()) ExtendRange(tokenRange_, range);
  lineStart_ = taken.back() == '\n';
}

void AcScanner::TakeAsText(size_t n, std::string& text) {
  // Take appends, so old content has to go first.
  text.clear();
  Take(n, &text);
}

int32_t AcScanner::Lex(AcTokenValue& value, DiSourceRange& location) {
  // A fresh value keeps text or numbers of the previous token from showing through, since each
  // rule fills only the fields its token uses.
  value = AcTokenValue();
  tokenRange_ = DiSourceRange();
  int32_t code = Next(value);
  if (!tokenRange_.IsEmpty()) location_ = tokenRange_;
  location = location_;
  return code;
}

int32_t AcScanner::Next(AcTokenValue& value) {
  for (;;) {
    // Cleared on each round, so blanks and comments consumed by a rule that returned -1 do not
    // widen the range of the token after them.
    tokenRange_ = DiSourceRange();
    if (Peek(0) < 0) return kAcTokenEnd;
    int32_t code = 0;
    switch (source_.StartCondition()) {
      case kScanSkipping: code = NextSkipping(value); break;
      case kScanMacroArgs: code = NextMacroArgs(value); break;
      case kScanInitial:
      case kScanInstr: code = NextInstruction(value); break;
      // Serves the operand, CFI, macro and floating-point conditions; NextOperand tells them apart
      // itself.
      default: code = NextOperand(value); break;
    }
    if (code >= 0) return code;
  }
}

int32_t AcScanner::Newline(AcTokenValue& value, size_t length) {
  // The line end is taken first so that it belongs to the line text before that text is moved to
  // the last line.
  Take(length);
  leadCount_ = 0;
  source_.Begin(kScanInitial);
  source_.MoveLineToLast();
  value.word = T_EOL;
  return T_EOL;
}

int32_t AcScanner::LineRules(AcTokenValue& value) {
  int c = Peek(0);
  if (c == '\n') return Newline(value, 1);
  if (c == '\r' && Peek(1) == '\n') return Newline(value, 2);
  size_t blanks = Blanks(0);
  if (lineStart_) {
    // "#line" and the rest of its line.
    size_t k = blanks;
    if (Peek(k) == '#') {
      k += 1 + Blanks(k + 1);
      if (Peek(k) == 'l' && Peek(k + 1) == 'i' && Peek(k + 2) == 'n' && Peek(k + 3) == 'e') {
        k += 4;
        while (Peek(k) >= 0 && Peek(k) != '\n') ++k;
        // The newline stays unread, so the next round still delivers T_EOL for this line.
        Take(k);
        return -1;
      }
    }
  }
  // Only a comment with blanks before it at the line start counts as a whole line. "  ; x" has two
  // blanks, so markerEnd is 3 and a T_COMMENT results; "; x" in the first column is dropped
  // without a token.
  bool wholeLine = lineStart_ && blanks > 0;
  size_t at = wholeLine ? blanks : 0;
  int m = Peek(at);
  if (m == ';') return Comment(value, at + 1, wholeLine, false);
  if (m == '/' && Peek(at + 1) == '/') return Comment(value, at + 2, wholeLine, false);
  if (m == '/' && Peek(at + 1) == '*') return Comment(value, at + 2, wholeLine, true);
  return 0;
}

// markerEnd covers any leading blanks and the comment marker, so both become part of the literal.
int32_t AcScanner::Comment(AcTokenValue& value, size_t markerEnd, bool wholeLine, bool block) {
  std::string literal;
  Take(markerEnd, &literal);
  wholeLineComment_ = wholeLine;
  if (!block) {
    size_t n = 0;
    while (Peek(n) >= 0 && Peek(n) != '\n' && !(Peek(n) == '\r' && Peek(n + 1) == '\n')) ++n;
    Take(n, &literal);
  } else {
    for (;;) {
      int c = Peek(0);
      // A block comment that is never closed uses up the input, and the scan ends here.
      if (c < 0) return kAcTokenEnd;
      if (c == '*' && Peek(1) == '/') {
        Take(2, &literal);
        break;
      }
      if (c == '\n') {
        // The comment's first line ends without a token of its own.
        Take(1);
        leadCount_ = 0;
        source_.MoveLineToLast();
        continue;
      }
      Take(1, &literal);
    }
    if (wholeLineComment_) {
      // The rest of the line after a whole-line block comment gives no line end of its own.
      size_t n = 0;
      while (Peek(n) >= 0 && Peek(n) != '\n') ++n;
      if (Peek(n) == '\n') ++n;
      Take(n);
      source_.MoveLineToLast();
      leadCount_ = 0;
      // The line end was consumed here rather than by Newline, so the same resets have to be made
      // by hand.
      source_.Begin(kScanInitial);
    }
  }
  if (!wholeLineComment_) return -1;
  return DirectiveToken(value, literal, T_COMMENT, true);
}

// Decides between instruction and label by position. With mnemonicsInColumnOne off, "add" in the
// first column has leadCount_ 0 and becomes a T_LABEL with that text, while "  add" has leadCount_
// 2 and gives the mnemonic's code. A label leaves the start condition alone, so an instruction can
// still follow it on the line.
int32_t AcScanner::MnemonicToken(AcTokenValue& value, const std::string& word, int32_t code) {
  reader_.SetKeywordText(word);
  if (settings_.mnemonicsInColumnOne || leadCount_ != 0) {
    value.word = code;
    source_.Begin(kScanOper);
    return code;
  }
  value.text = word;
  return T_LABEL;
}

// real is false for a word that is neither keyword nor known symbol. Such a word is a label when
// nothing precedes it on the line and T_ERROR otherwise; a real one is a label only in the first
// column with directivesInColumnOne off.
int32_t AcScanner::DirectiveToken(AcTokenValue& value, const std::string& word, int32_t code, bool real) {
  reader_.SetKeywordText(word);
  // Returns before the start condition is touched: a comment must not switch the line to operands.
  if (code == T_COMMENT) return code;
  if (real && (settings_.directivesInColumnOne || leadCount_ != 0)) {
    value.word = code;
    source_.Begin(kScanOper);
    return code;
  }
  if (!real && leadCount_ != 0) {
    value.word = T_ERROR;
    source_.Begin(kScanOper);
    return T_ERROR;
  }
  value.text = word;
  return T_LABEL;
}

int32_t AcScanner::WordToken(AcTokenValue& value, const std::string& word) {
  AcInputReader::Found found = reader_.LookupSymbol(word);
  // A symbol number of 0 means the word is unknown. For a known one the stored value is itself the
  // token code, except for the macro-call marker, which is translated.
  int32_t code = !found.number ? T_ERROR : found.value == kAdMacroCall ? T_DIR_MACRO_CALL : found.value;
  int32_t result = DirectiveToken(value, word, code, found.number != 0);
  // Has to follow DirectiveToken, which may just have selected kScanOper.
  if (code == T_DIR_MACRO_CALL) source_.Begin(kScanMacroArgs);
  if (result == T_DIR_MACRO_CALL) value.text = word;
  return result;
}

int32_t AcScanner::NextInstruction(AcTokenValue& value) {
  // Remembered now because the rules below change the start condition.
  bool initial = source_.StartCondition() == kScanInitial;
  if (initial && lineStart_) {
    // A label: blanks, a name or a quoted name, a colon and the blanks after it.
    size_t blanks = Blanks(0);
    size_t name = Name(blanks, false);
    size_t quoted = name ? 0 : QuotedName(blanks);
    size_t colon = blanks + name + quoted;
    if ((name || quoted) && Peek(colon) == ':') {
      std::string text;
      // For "  loop:  add" there are 2 blanks and 4 name characters, so the colon is at 6 and 9
      // characters are taken, the blanks after the colon included.
      Take(colon + 1 + Blanks(colon + 1), &text);
      std::string_view label = SkipBlanks(text);
      // Searches from the end because a quoted name may itself contain a colon; after the label's
      // own colon only blanks were taken.
      label = label.substr(0, label.rfind(':'));
      value.text = quoted ? UnquoteAsmName(std::string(label)) : std::string(label);
      // Makes leadCount_ nonzero, so the next word is not mistaken for another label in the first
      // column.
      ++leadCount_;
      source_.Begin(kScanInstr);
      return T_LABEL;
    }
  }
  // Must run before the blanks are consumed: a whole-line comment is recognised by the unread
  // blanks in front of it.
  if (int32_t code = LineRules(value)) return code;
  if (size_t blanks = Blanks(0)) {
    Take(blanks);
    leadCount_ += int32_t(blanks);
    // The first run of blanks leads from the label field to the instruction field, the next one to
    // the operands.
    source_.Begin(initial ? kScanInstr : kScanOper);
    return -1;
  }
  if (size_t name = Name(0, true)) {
    std::string word;
    Take(name, &word);
    std::string upper = UpperText(word);
    // Does not look at leadCount_, so such a word is a label only with a colon after it. The start
    // condition is left to the blanks that follow.
    if (IsConditionalJump(upper)) {
      value.word = JrccConditionCode(upper, 0);
      return T_JRCC;
    }
    if (int32_t code = AcMnemonicCode(upper)) return MnemonicToken(value, word, code);
    if (int32_t code = AcDirectiveCode(upper)) {
      int32_t result = DirectiveToken(value, word, code, true);
      // These conditions replace the kScanOper that DirectiveToken may have set, so they must come
      // after it.
      if (code == T_CFI) source_.Begin(kScanCfi);
      if (code == T_MACRO) source_.Begin(kScanMacro);
      if ((code == T_REPTC || code == T_REPTI) && result == code) source_.Begin(kScanMacroArgs);
      if (code == T_DF32 || code == T_DF64 || code == T_DQ15 || code == T_DQ31) source_.Begin(kScanFloat);
      return result;
    }
    // Reached only when both keyword tables fail, so a macro cannot hide a keyword. Keywords are
    // compared in upper case, but the symbol lookup gets the word as written.
    return WordToken(value, word);
  }
  // A quoted name bypasses the keyword tables: `add` in backquotes is never the mnemonic.
  if (size_t quoted = QuotedName(0)) {
    std::string text;
    Take(quoted, &text);
    return WordToken(value, UnquoteAsmName(text));
  }
  if (!initial && (Peek(0) == '\'' || Peek(0) == '"')) return Literal(value, char(Peek(0)));
  return SingleCharacter(value);
}

// The last resort of the instruction and operand rules: a character below 0x80 is its own token
// code.
int32_t AcScanner::SingleCharacter(AcTokenValue& value) {
  int c = Peek(0);
  if (c >= 0x80) {
    // Not part of the assembler's alphabet outside literals and comments: one message for a
    // run of such bytes, and the line goes on.
    size_t n = 1;
    while (Peek(n) >= 0x80) ++n;
    // Consumed before the message is issued, so that the reported range spans the whole run.
    Take(n);
    AsReportInvalidSyntax(tokenRange_);
    return -1;
  }
  Take(1);
  value.word = c;
  return c;
}

int32_t AcScanner::NextSkipping(AcTokenValue& value) {
  int c = Peek(0);
  if (c == '\n') {
    // The start condition is kept here, so the following line is skipped as well.
    Take(1);
    leadCount_ = 0;
    source_.MoveLineToLast();
    value.word = T_EOL;
    return T_EOL;
  }
  if (c == '\r' && Peek(1) == '\n') return Newline(value, 2);
  size_t blanks = Blanks(0);
  bool wholeLine = lineStart_ && blanks > 0;
  size_t at = wholeLine ? blanks : 0;
  bool lineComment = Peek(at) == ';' || (Peek(at) == '/' && Peek(at + 1) == '/');
  // A marker with nothing after it goes to LineRules instead, which leaves the newline unread: ";"
  // alone on a line still yields T_EOL, while "; x" vanishes together with its line end.
  bool markerOnly = lineComment && Peek(at + (Peek(at) == ';' ? 1 : 2)) == '\n';
  if (lineComment && !wholeLine && !markerOnly) {
    // A comment in skipped text is dropped with its line end.
    size_t n = 0;
    while (Peek(n) >= 0 && Peek(n) != '\n') ++n;
    Take(Peek(n) == '\n' ? n + 1 : n);
    source_.MoveLineToLast();
    return -1;
  }
  if (int32_t code = LineRules(value)) return code;
  if (blanks) {
    Take(blanks);
    leadCount_ += int32_t(blanks);
    return -1;
  }
  // An expansion left by EXITM is skipped up to its ENDM, which closes it.
  const bool exiting = reader_.ExitingExpansion();
  // ELSEIF must stand before ELSE, since the comparison covers only the length of the listed word
  // and "ELSEIF" also begins with "ELSE".
  for (const auto& [word, code] : {std::pair{"ELSEIF", T_ELSEIF}, std::pair{"ELSE", T_ELSE},
                                   std::pair{"ENDIF", T_ENDIF}, std::pair{"IF", T_IF}, std::pair{"ENDM", T_ENDM}}) {
    size_t n = std::string_view(word).size();
    size_t i = 0;
    while (i < n && Upper(Peek(i)) == word[i]) ++i;
    if (i < n) continue;
    if (code == T_ENDM && (!exiting || IsNameChar(Peek(n)))) continue;
    std::string text;
    Take(n, &text);
    int32_t result = DirectiveToken(value, text, code, true);
    // A word in the first column that may not be a directive there is dropped like the rest of the
    // skipped text.
    if (result == T_LABEL) return -1;
    source_.Begin(kScanOper);
    return result;
  }
  Take(1);
  return -1;
}

// Delivers the rest of the line unsplit as one token: "a, b ; c" arrives whole, comment included.
// Only a rest that consists of a bare comment marker is treated as a comment.
int32_t AcScanner::NextMacroArgs(AcTokenValue& value) {
  int c = Peek(0);
  if (c == '\n' || (c == '\r' && Peek(1) == '\n')) return LineRules(value);
  size_t n = 0;
  while (Peek(n) >= 0 && Peek(n) != '\n') ++n;
  std::string rest;
  // Copied by looking ahead, because whether the text is a comment must be settled before anything
  // is consumed.
  for (size_t i = 0; i < n; ++i) rest += char(Peek(i));
  std::string_view trimmed = rest;
  if (!trimmed.empty() && trimmed.back() == '\r') trimmed.remove_suffix(1);
  if (trimmed == ";" || trimmed == "//") return Comment(value, trimmed.size(), false, false);
  TakeAsText(n, value.text);
  return T_MACRO_ARGS;
}

int32_t AcScanner::NextOperand(AcTokenValue& value) {
  int32_t condition = source_.StartCondition();
  if (int32_t code = LineRules(value)) return code;
  if (size_t blanks = Blanks(0)) {
    Take(blanks);
    return -1;
  }
  int c = Peek(0);
  // After MACRO no registers, operators or numbers are recognised, so a parameter spelled like a
  // register still comes out as T_IDENT.
  if (condition == kScanMacro) {
    if (size_t name = Name(0, false)) {
      TakeAsText(name, value.text);
      return T_IDENT;
    }
    return SingleCharacter(value);
  }
  if (c == '\'' || c == '"') return Literal(value, char(c));

  // Numbers: the longest of the integer forms, or a floating constant where they are allowed.
  {
    // Measures the digit run for each radix once; the suffix checks below look at the character
    // right after each run.
    size_t dec = 0, oct = 0, bin = 0, hex = 0;
    while (IsDigit(Peek(dec))) ++dec;
    while (Peek(oct) >= '0' && Peek(oct) <= '7') ++oct;
    while (Peek(bin) == '0' || Peek(bin) == '1') ++bin;
    while (DigitValue(Peek(hex)) < 16) ++hex;
    struct Form {
      size_t length;
      int radix;
      size_t skip;
    } best{0, 0, 0};
    auto offer = [&](size_t length, int radix, size_t skip) {
      // The strict comparison keeps the earlier of two equally long forms, so the order of the
      // calls is their precedence. "1BH" offers 2 characters as binary and 3 as hexadecimal, and
      // hexadecimal wins; "10B" is binary with 3 against 2 for the plain digits.
      if (length > best.length) best = {length, radix, skip};
    };
    if (c == '$') {
      size_t n = 0;
      while (DigitValue(Peek(1 + n)) < 16) ++n;
      if (n) offer(1 + n, 16, 1);
    }
    if (IsDigit(c) && hex && Upper(Peek(hex)) == 'H') offer(hex + 1, 16, 0);
    if (oct && Upper(Peek(oct)) == 'Q') offer(oct + 1, 8, 0);
    if (bin && Upper(Peek(bin)) == 'B') offer(bin + 1, 2, 0);
    if (dec && Upper(Peek(dec)) == 'D') offer(dec + 1, 10, 0);
    if (c == '0' && (Peek(1) == 'x' || Peek(1) == 'X')) {
      size_t n = 0;
      while (DigitValue(Peek(2 + n)) < 16) ++n;
      if (n) offer(2 + n, 16, 0);
    }
    // Offered before the default radix so that it wins the tie: "017" is 3 long either way and is
    // read as octal 15.
    if (c == '0' && dec > 1) offer(dec, 8, 0);
    if (dec) offer(dec, settings_.radix, 0);

    if (condition == kScanFloat) {
      // A sign belongs to the constant only in this condition and only if a float results; for
      // "-5" neither point nor exponent follows, and "-" becomes a token by itself.
      size_t k = (c == '+' || c == '-') ? 1 : 0;
      size_t whole = 0, fraction = 0, exponent = 0;
      while (IsDigit(Peek(k + whole))) ++whole;
      size_t at = k + whole;
      bool point = Peek(at) == '.';
      if (point) {
        while (IsDigit(Peek(at + 1 + fraction))) ++fraction;
        at += 1 + fraction;
      }
      if ((whole || fraction) && Upper(Peek(at)) == 'E') {
        size_t e = at + 1 + ((Peek(at + 1) == '+' || Peek(at + 1) == '-') ? 1 : 0);
        while (IsDigit(Peek(e + exponent))) ++exponent;
        // The "E" is included only with digits behind it; otherwise the constant ends before it.
        if (exponent) at = e + exponent;
      }
      bool isFloat = (whole || fraction) && (point || exponent);
      // An integer form of equal or greater length wins: "1E2H" is 4 characters as hexadecimal
      // against 3 as a float, whereas "1.5" beats the single digit "1".
      if (isFloat && at > best.length) {
        std::string text;
        Take(at, &text);
        value.floating = SsValue::FromText(AeFloatType(), text.c_str());
        return T_FLOAT;
      }
    }
    if (best.length) return Number(value, best.length, best.radix, best.skip);
  }

  // The lookahead keeps longer dotted names such as ".West" whole for the dotted-name rule below.
  if (c == '.' && (Upper(Peek(1)) == 'W' || Upper(Peek(1)) == 'E') && !IsNameChar(Peek(2)) && Peek(2) != '.') {
    int32_t code = Upper(Peek(1)) == 'W' ? T_DOT_W : T_DOT_E;
    Take(2);
    value.word = code;
    return code;
  }
  // Tested before the name rule, which would take the letter alone.
  if ((Upper(c) == 'S' || Upper(c) == 'L') && Peek(1) == ':') {
    int32_t code = Upper(c) == 'S' ? T_S_COLON : T_L_COLON;
    Take(2);
    value.word = code;
    return code;
  }
  // "?" can also begin a name, so a blank after it marks the single character.
  if (c == '?' && IsBlank(Peek(1))) return SingleCharacter(value);
  {
    // At the end of the input the second character becomes NUL, which no operator contains.
    std::string two{char(c), char(std::max(Peek(1), 0))};
    if (int32_t code = Find(TwoCharacterOperators(), two)) {
      Take(2);
      value.word = code;
      return code;
    }
  }
  if (size_t name = Name(0, false)) {
    std::string word;
    Take(name, &word);
    std::string upper = UpperText(word);
    int32_t code = 0;
    if (condition == kScanCfi) {
      code = Find(CfiWords(), upper);
      // These words end the CFI vocabulary: the rest of the line is scanned as ordinary operands,
      // where register names count again.
      if (code == T_CFI_CONDITIONAL || code == T_CFI_FUNCTION || code == T_CFI_FUNCALL || code == T_CFI_INDIRECTCALL ||
          code == T_CFI_NOCALLS)
        source_.Begin(kScanOper);
    } else {
      code = Find(Registers(), upper);
    }
    if (!code) code = Find(OperatorWords(), upper);
    if (code) {
      // CFI words are told apart by the returned code alone; value.word stays 0 for them.
      if (code < T_CFI_STARTBLOCK) value.word = code;
      return code;
    }
    value.text = word;
    return T_IDENT;
  }
  if (c == '.') {
    // A dotted name ends in a letter, "_" or "?".
    size_t n = 1, end = 0;
    while (IsNameChar(Peek(n)) || Peek(n) == '.') {
      // end remembers the last place where the name may stop: in ".a.1" it is 2, so ".a" is taken
      // and ".1" stays for the next token.
      if (IsNameStart(Peek(n))) end = n + 1;
      ++n;
    }
    if (end) {
      TakeAsText(end, value.text);
      return T_IDENT;
    }
  }
  if (size_t quoted = QuotedName(0)) {
    std::string text;
    Take(quoted, &text);
    value.text = UnquoteAsmName(text);
    return T_IDENT;
  }
  return SingleCharacter(value);
}

int32_t AcScanner::Number(AcTokenValue& value, size_t length, int radix, size_t skip) {
  std::string text;
  Take(length, &text);
  // The leading-zero form is measured by its decimal digits, so "089" arrives here as octal and
  // gets the warning.
  if (radix == 8 && text.size() > 1 && text[0] == '0' && Upper(text.back()) != 'Q' &&
      text.find_first_of("89") != std::string::npos)
    AsReportWarning(68, tokenRange_);
  // skip removes the "$" prefix; "0x" and suffix letters are passed on to Parse.
  value.integer = AeInteger::Parse(text.substr(skip), radix);
  return T_INT;
}

// Expects the backslash as the next unread character. Returns false, with nothing consumed, when
// the line or the input ends right after it.
bool AcScanner::Escape(std::string& literal) {
  int c = Peek(1);
  if (c < 0 || c == '\n') return false;
  auto append = [&](uint64_t code, size_t length, uint16_t rangeMessage) {
    // length counts the backslash too. Taking the sequence before the warning puts it inside the
    // reported range; the low 8 bits are kept either way.
    Take(length);
    if (code > 255) AsReportWarning(rangeMessage, tokenRange_);
    literal += char(code & 0xFF);
  };
  if (c >= '0' && c <= '7') {
    // Reads at most three octal digits: "\101" ends with n at 4 and code 65, while "\777" is 511,
    // which warns and stores 0xFF.
    size_t n = 1;
    uint64_t code = 0;
    while (n <= 3 && Peek(n) >= '0' && Peek(n) <= '7') code = code * 8 + uint64_t(Peek(n++) - '0');
    append(code, n, 68);
    return true;
  }
  if ((c == 'x' || c == 'X') && DigitValue(Peek(2)) < 16) {
    size_t n = 2;
    uint64_t code = 0;
    bool large = false;
    while (DigitValue(Peek(n)) < 16) {
      code = code * 16 + uint64_t(DigitValue(Peek(n++)));
      large = large || code > 255;
      // Any number of digits is accepted, so the value is cut to 8 bits with 0x100 as an overflow
      // mark and cannot wrap. "\x1234" goes through 0x12 and 0x123 to 0x134: a warning, and 0x34
      // is stored.
      code = large ? (code & 0xFF) | 0x100 : code;
    }
    append(code, n, 69);
    return true;
  }
  static const std::map<int, char> kEscapes = {{'n', 10}, {'t', 9},   {'v', 11},  {'b', 8},   {'r', 13}, {'f', 12},
                                               {'a', 7},  {'\\', 92}, {'\'', 39}, {'"', 34}};
  // Escape letters work in either case; an unknown one is stored as written, after a warning.
  int lower = c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
  Take(2);
  auto known = kEscapes.find(lower);
  if (known != kEscapes.end()) {
    literal += known->second;
  } else {
    AsReportWarning(67, tokenRange_);
    literal += char(c);
  }
  return true;
}

int32_t AcScanner::Literal(AcTokenValue& value, char quote) {
  std::string literal;
  Take(1);
  for (;;) {
    int c = Peek(0);
    // Checked before the closing quote, so 'it''s' yields it's. Double-quoted literals have no
    // such doubling.
    if (c == quote && quote == '\'' && Peek(1) == '\'') {
      Take(2);
      literal += '\'';
      continue;
    }
    if (c == quote) {
      Take(1);
      // One character between single quotes is a number, not a string. The byte is sign-extended,
      // so 0xFF gives -1; an empty or longer literal is a string.
      if (quote == '\'' && literal.size() == 1) {
        value.integer = AeInteger(int64_t(int8_t(literal[0])));
        return T_CHAR;
      }
      value.text = literal;
      return quote == '\'' ? T_SQ_STR : T_DQ_STR;
    }
    if (c < 0 || c == '\n') {
      AsReportError(58, tokenRange_);
      // The newline is consumed as part of the broken literal, so no T_EOL follows; the resets
      // below stand in for Newline.
      if (c == '\n') Take(1);
      source_.MoveLineToLast();
      source_.Begin(kScanInitial);
      leadCount_ = 0;
      value.text = literal;
      return quote == '\'' ? T_SQ_STR : T_DQ_STR;
    }
    if (c == '\\') {
      // Takes the backslash alone, which brings the loop to the line end or input end and its
      // error.
      if (!Escape(literal)) Take(1);
      continue;
    }
    Take(1, &literal);
  }
}
