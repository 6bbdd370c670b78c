// The assembler scanner over whole lines: labels against keywords by column, the start
// conditions of a line, numbers in every form and radix, literals and escapes, comments,
// macro calls, skipped text, token ranges, and hostile input that must end with errors.
#include "compiler_core/assembler/AcInputBuffer.h"
#include "compiler_core/assembler/AcInputReader.h"
#include "compiler_core/assembler/AcScanSource.h"
#include "compiler_core/assembler/AcScanner.h"
#include "compiler_core/assembler/AcTokens.h"
#include "compiler_core/assembler/AdDirectiveCode.h"
#include "tests/compiler_core/assembler/AsTestSupport.h"

#include <chrono>

namespace {

using Tokens = std::vector<std::string>;

// The text as it is, each character at its line and column (from 1).
class PlainBuffer : public AcInputBuffer {
public:
  explicit PlainBuffer(std::string text) : text_(std::move(text)) {}
  int ReadChar() override {
    if (next_ >= text_.size()) return -1;
    char c = text_[next_++];
    if (c == '\n') {
      ++line_;
      column_ = 1;
    } else {
      ++column_;
    }
    // Without the cast a byte such as 0xFF could turn into -1 and be taken for the end of the
    // text.
    return static_cast<unsigned char>(c);
  }
  DiSourcePosition Position() override { return DiSourcePosition(line_, column_, nullptr); }

private:
  std::string text_;
  size_t next_ = 0;
  uint32_t line_ = 1, column_ = 1;
};

class AcScannerTest : public AssemblerFixture {
protected:
  AcScannerTest() { settings.caseSensitive = false; }
  // The buffers in these tests are local variables, while the source outlives each test, so it is
  // detached at the end.
  ~AcScannerTest() override { AcScanSource::Instance().SetInput(nullptr, {}); }

  // The tokens of the text up to the end of the input, as text.
  Tokens Scan(const std::string& text, int32_t condition = kScanInitial) {
    PlainBuffer buffer(text);
    AcScanSource::Instance().SetInput(&buffer, DiSourcePosition());
    // The start condition is set after the input. Tests that pass kScanOper begin in the middle of
    // a line, where a number or literal may stand without an operation before it.
    AcScanSource::Instance().Begin(condition);
    AcScanner scanner(reader, settings);
    Tokens tokens;
    AcTokenValue value;
    // Code 0 is the end of the input. The cap of 1000 tokens ends the loop even if the scanner
    // stops making progress, so such a failure shows as a wrong list and not as a hang.
    for (int32_t code; tokens.size() < 1000 && (code = scanner.Lex(value, location)) != 0;)
      tokens.push_back(Describe(code, value));
    return tokens;
  }

  // Tokens that carry a value show it, which lets one string check both code and value. Float
  // values are left out and only their kind is shown.
  static std::string Describe(int32_t code, const AcTokenValue& value) {
    switch (code) {
      case T_LABEL: return "label " + value.text;
      case T_IDENT: return "ident " + value.text;
      case T_MACRO_ARGS: return "args " + value.text;
      case T_SQ_STR: return "sq " + value.text;
      case T_DQ_STR: return "dq " + value.text;
      case T_INT: return "int " + std::to_string(value.integer.Value());
      case T_CHAR: return "char " + std::to_string(value.integer.Value());
      case T_FLOAT: return "float";
      case T_JRCC: return "JRcc " + std::to_string(value.word);
      case T_EOL: return "eol";
      case T_ERROR: return "error";
      default: break;
    }
    // Named tokens come first. A code without a name stands for its own character, so the comma is
    // shown as ",".
    if (const char* name = AcTokenName(code)) return name;
    return std::string(1, char(code));
  }

  AcInputReader reader{false};
  DiSourceRange location;
};

TEST_F(AcScannerTest, LinesScanByTheirColumnsAndStartConditions) {
  // Registering the name is what makes " MYMAC 1,2 ; x" a macro call. The rest of that line then
  // comes as one argument text, comment sign included.
  reader.InsertSymbol("MYMAC", kAdMacroCall);
  struct Case {
    const char* text;
    Tokens tokens;
  } cases[] = {
      {"LD A,#1\n", {"label LD", "error", ",", "#", "int 1", "eol"}},
      {" LD A,#1\n", {"LD", "A", ",", "#", "int 1", "eol"}},
      {"loop: jrne loop\n", {"label loop", "JRcc 6", "ident loop", "eol"}},
      {"jrne loop\n", {"JRcc 6", "error", "eol"}},
      {"\tLDX\n", {"error", "eol"}},
      {"`a b`: nop\n", {"label a b", "NOP", "eol"}},
      {"`a\\\\b\\`c`: nop\n", {"label a\\b`c", "NOP", "eol"}},
      {" jp `x\\\\y`\n", {"JP", "ident x\\y", "eol"}},
      {" jp `x\\\n", {"JP", "`", "X", "\\", "eol"}},  // an escape cut off by the line end quotes nothing
      {"  MYMAC 1,2 ; x\n", {"T_DIR_MACRO_CALL", "args  1,2 ; x", "eol"}},
      {" mymac\n", {"T_DIR_MACRO_CALL", "eol"}},
      {" and a,xl\n", {"I_AND", "A", ",", "XL", "eol"}},
      {" ld a,(x).w\n", {"LD", "A", ",", "(", "X", ")", ".w", "eol"}},
      {" jp s:lab+high(v)\n", {"JP", "s:", "ident lab", "+", "HIGH", "(", "ident v", ")", "eol"}},
      {" dc8 b<<2 != .x.y\n", {"DC8", "ident b", "<<", "int 2", "!=", "ident .x.y", "eol"}},
      {" db ? 1\n", {"DC8", "?", "int 1", "eol"}},
      {" program p\r\n", {"NAME", "ident p", "eol"}},
      {"#line 4 \"f.c\"\n nop\n", {"eol", "NOP", "eol"}},
      {" cfi names n\n", {"CFI", "T_CFI_STARTNAMES", "ident n", "eol"}},
      {" df32 -1.5,-12,2e3\n", {"DF32", "float", ",", "-", "int 12", ",", "float", "eol"}},
  };
  // Column one decides the first rows: LD there is a label and the A after it an error, while "
  // LD" is the instruction. A jrne is taken as a jump even in column one, so the name after it is
  // in the wrong place.
  for (const Case& c : cases) EXPECT_EQ(Scan(c.text), c.tokens) << c.text;
  // The reader keeps the last keyword as it was written, here from the last row, in lower case
  // although the token is named DF32.
  EXPECT_EQ(reader.KeywordText(), "df32");
}

TEST_F(AcScannerTest, NumbersTakeTheLongestFormAndTheRadixSetting) {
  struct Case {
    const char* text;
    int32_t radix;
    Tokens tokens;
  } cases[] = {
      {"0FFh", 10, {"int 255"}},
      {"101B", 10, {"int 5"}},
      {"102B", 10, {"int 102", "ident B"}},
      {"017Q", 10, {"int 15"}},
      {"017", 10, {"int 15"}},
      {"08D", 10, {"int 8"}},
      {"$1f", 10, {"int 31"}},
      {"0x1F", 10, {"int 31"}},
      {"0x", 10, {"int 0", "X"}},
      {"0b101", 10, {"int 0", "int 101"}},
      {"10", 16, {"int 16"}},
      {"10D", 16, {"int 10"}},
      {"1F", 16, {"int 1", "ident F"}},
  };
  // A suffix counts only if every digit fits it: 101B is 5, but 102B is the decimal 102 followed
  // by the name B. Radix 16 turns a bare 10 into 16, while 1F without prefix or suffix still ends
  // after the 1.
  for (const Case& c : cases) {
    settings.radix = c.radix;
    EXPECT_EQ(Scan(c.text, kScanOper), c.tokens) << c.text;
  }
  EXPECT_EQ(recorder.Take(), Tokens{});
  // The radix is still 16 from the last row, yet the leading 0 selects octal. The value is built
  // from 0 and 1, and the 9 brings the message.
  EXPECT_EQ(Scan("019", kScanOper), Tokens{"int 1"});
  EXPECT_EQ(recorder.Take(), Tokens{"As068 Octal constant out of range"});
}

TEST_F(AcScannerTest, LiteralsAndTheirEscapes) {
  struct Case {
    const char* text;
    Tokens tokens;
    Tokens messages;
  } cases[] = {
      {"'a'", {"char 97"}, {}},
      {"'ab'", {"sq ab"}, {}},
      {"'it''s'", {"sq it's"}, {}},
      {"\"a\\x41\"", {"dq aA"}, {}},
      {"'\\n'", {"char 10"}, {}},
      {"'\\101\\T'", {"sq A\t"}, {}},
      {"\"\\q\"", {"dq q"}, {"As067 Unknown escape sequence"}},
      {"'\\777'", {"char -1"}, {"As068 Octal constant out of range"}},
      {"'\\x100'", {"char 0"}, {"As069 Hex constant out of range"}},
      {"'\xE9'", {"char -23"}, {}},
      {"'open\n 1", {"sq open", "1"}, {"As058 Unterminated string literal"}},
      {"\"open", {"dq open"}, {"As058 Unterminated string literal"}},
  };
  // One character in single quotes is a char, more are a string. Char values are signed bytes:
  // octal 777 is 511, whose low byte 255 reads as -1, hex 100 leaves 0, and byte 0xE9 is 233 - 256
  // = -23. An unterminated literal ends at the line end and still yields its text, without an eol
  // token.
  for (const Case& c : cases) {
    EXPECT_EQ(Scan(c.text, kScanOper), c.tokens) << c.text;
    EXPECT_EQ(recorder.Take(), c.messages) << c.text;
  }
}

TEST_F(AcScannerTest, CommentsGiveATokenOnlyWhenTheyFillTheLine) {
  struct Case {
    const char* text;
    Tokens tokens;
  } cases[] = {
      {" ; all\n", {"COMMENT", "eol"}},
      {"; column one\n", {"eol"}},
      {" nop // after\n", {"NOP", "eol"}},
      {" ;\n", {"COMMENT", "eol"}},
      {" /* one\n two */ rest\n nop\n", {"COMMENT", "NOP", "eol"}},
      {" nop /* in */ \n", {"NOP", "eol"}},
      {" /* never closed\n", {}},
  };
  // A block comment that opens a line also swallows what follows its end on the closing line, so
  // "rest" and that line's eol are missing. One that is never closed yields no tokens.
  for (const Case& c : cases) EXPECT_EQ(Scan(c.text), c.tokens) << c.text;
}

TEST_F(AcScannerTest, SkippedTextFindsOnlyTheConditionalWords) {
  // With this off, an IF in column one is not taken as a directive, so the second text gives
  // nothing but its line end.
  settings.directivesInColumnOne = false;
  // The search does not respect word borders: D is skipped, IF is found inside DIFF, and the F
  // left over is scanned as a name.
  EXPECT_EQ(Scan("  DIFF\n", kScanSkipping), (Tokens{"IF", "ident F", "eol"}));
  EXPECT_EQ(Scan("IF x\n", kScanSkipping), (Tokens{"eol"}));
  EXPECT_EQ(Scan(" x ; endif\n endif\n", kScanSkipping), (Tokens{"ENDIF", "eol"}));
  // Skipping lasts for one line only. The nop on the second line is scanned as an instruction, so
  // a caller that wants to skip more has to set the condition again.
  EXPECT_EQ(Scan(" x\r\n nop\n", kScanSkipping), (Tokens{"eol", "NOP", "eol"}));
}

TEST_F(AcScannerTest, TokensCarryTheRangeOfTheirCharacters) {
  PlainBuffer buffer(" LD A,#12\n");
  AcScanSource::Instance().SetInput(&buffer, DiSourcePosition());
  AcScanner scanner(reader, settings);
  AcTokenValue value;
  std::vector<DiSourceRange> ranges;
  while (scanner.Lex(value, location) != T_EOL) ranges.push_back(location);
  // The tokens are LD, A, comma, # and 12, since the loop ends at the eol without storing its
  // range. In columns counted from 1, LD covers 2 to 3 and 12 covers 8 to 9.
  ASSERT_EQ(ranges.size(), 5u);
  EXPECT_EQ(ranges[0], DiSourceRange(DiSourcePosition(1, 2, nullptr), DiSourcePosition(1, 3, nullptr)));
  EXPECT_EQ(ranges[4], DiSourceRange(DiSourcePosition(1, 8, nullptr), DiSourcePosition(1, 9, nullptr)));
  EXPECT_EQ(AcScanSource::Instance().LastLine(), " LD A,#12\n");
}

TEST_F(AcScannerTest, HostileInputEndsWithErrorsAndWithinBounds) {
  // Bytes outside the alphabet are reported where they stand and the line goes on.
  EXPECT_EQ(Scan(" nop \xE9\x80 1\n"), (Tokens{"NOP", "int 1", "eol"}));
  EXPECT_EQ(recorder.Take(), Tokens{"As001 Invalid syntax"});
  std::string bytes;
  for (int b = 0x80; b <= 0xFF; ++b) bytes += char(b);
  EXPECT_EQ(Scan(" dc8 " + bytes + " 2\n" + bytes + "\n"), (Tokens{"DC8", "int 2", "eol", "eol"}));
  // A run of 128 invalid bytes costs one message, not one for each byte, and the second line
  // brings its own.
  EXPECT_EQ(recorder.Take(), (Tokens{"As001 Invalid syntax", "As001 Invalid syntax"}));

  auto start = std::chrono::steady_clock::now();
  std::string sum = " dc8 1";
  for (int i = 0; i < 500000; ++i) sum += "+1";
  PlainBuffer buffer(sum + "\n");
  AcScanSource::Instance().SetInput(&buffer, DiSourcePosition());
  // Driven by hand because Scan stops at 1000 tokens.
  AcScanner scanner(reader, settings);
  AcTokenValue value;
  size_t count = 0;
  while (scanner.Lex(value, location) != 0) ++count;
  // dc8 and the first 1 are two tokens, the 500000 additions give two each, and the eol is the
  // last: 1000003.
  EXPECT_EQ(count, 1000003u);
  // The wide limit lets slow machines pass but catches a scanner whose cost grows with the square
  // of the line length.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

}  // namespace
