// The scanner's input path: the built-in buffer's text and positions, bytes above 0x7F, the
// position of every character through tokens, pushed texts and the macro processor's reads,
// the growth of the token room and of the start-condition stack, and the conditional-jump
// codes.
#include "compiler_core/assembler/AcInputBuffer.h"
#include "compiler_core/assembler/AcScanSource.h"
#include "compiler_core/assembler/AsSourcePositionProvider.h"
#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Offset k of the text lies at line 1, column 10 + k; the provider records what it is asked.
class ColumnProvider : public AsSourcePositionProvider {
public:
  DiSourceRange RangeOf(uint32_t first, uint32_t last) override {
    asked.push_back(first);
    return DiSourceRange(DiSourcePosition(1, 10 + first, nullptr), DiSourcePosition(1, 10 + last, nullptr));
  }
  std::vector<uint32_t> asked;
};

const DiSourcePosition kStart(7, 1, nullptr);

DiSourcePosition At(uint32_t line, uint32_t column) { return DiSourcePosition(line, column, nullptr); }

// Reads up to the first negative value, which marks the end of the input, so bytes above 0x7F must
// arrive as positive numbers or the text would be cut short here.
std::vector<int> ReadAll(AcInputBuffer& buffer) {
  std::vector<int> chars;
  for (int c; (c = buffer.ReadChar()) >= 0;) chars.push_back(c);
  return chars;
}

TEST(AcInputBufferBuiltin, TextIsABlankTheSourceAndANewlineReadAsUnsignedBytes) {
  // Even an empty source gives two characters. Without a provider the buffer keeps answering with
  // its start position, also after the end has been read.
  AcInputBufferBuiltin empty("", nullptr, kStart);
  EXPECT_EQ(ReadAll(empty), (std::vector<int>{' ', '\n'}));
  EXPECT_EQ(empty.ReadChar(), -1);
  EXPECT_EQ(empty.Position(), kStart);

  AcInputBufferBuiltin high("\xE9\xFF", nullptr, kStart);
  EXPECT_EQ(ReadAll(high), (std::vector<int>{' ', 0xE9, 0xFF, '\n'}));
}

TEST(AcInputBufferBuiltin, PositionsComeFromTheProviderByOffsetOfTheNextCharacter) {
  ColumnProvider provider;
  AcInputBufferBuiltin buffer("ab", &provider, kStart);
  std::vector<DiSourcePosition> positions;
  for (;;) {
    // The position is asked before the read, because it belongs to the character that comes next.
    // The one asked before the final -1 is thrown away, which leaves four positions for blank, a,
    // b and newline.
    DiSourcePosition position = buffer.Position();
    if (buffer.ReadChar() < 0) break;
    positions.push_back(position);
  }
  // The leading blank takes the first character's position.
  EXPECT_EQ(positions, (std::vector<DiSourcePosition>{At(1, 10), At(1, 10), At(1, 11), At(1, 12)}));
}

// The source is a single instance shared by the tests and works on a buffer that the fixture owns.
// The destructor body runs before the members are destroyed, so the source lets go of the buffer
// while it is still alive.
class AcScanSourceTest : public testing::Test {
protected:
  void Install(const std::string& text, AsSourcePositionProvider* provider = nullptr) {
    buffer = std::make_unique<AcInputBufferBuiltin>(text, provider, kStart);
    source.SetInput(buffer.get(), kStart);
  }
  ~AcScanSourceTest() override { source.SetInput(nullptr, {}); }

  AcScanSource& source = AcScanSource::Instance();
  std::unique_ptr<AcInputBufferBuiltin> buffer;
};

TEST_F(AcScanSourceTest, TokensTakeTheRangeOfTheirKnownPositionsAndBuildTheLineText) {
  ColumnProvider provider;
  Install("LD A", &provider);
  // The text is " LD A\n", so index 0 is the added blank and index 2 the D. Peeking consumes
  // nothing, and the blank still has to be taken before LD.
  EXPECT_EQ(source.Peek(0), ' ');
  EXPECT_EQ(source.Peek(2), 'D');
  source.Consume(1);
  std::string text;
  // L and D stand at offsets 0 and 1 of the source, hence columns 10 and 11. The end of a range is
  // the position of its last character, not the one after it.
  EXPECT_EQ(source.Consume(2, &text), DiSourceRange(At(1, 10), At(1, 11)));
  EXPECT_EQ(text, "LD");
  source.Consume(3);
  EXPECT_EQ(source.LineText(), " LD A\n");
  EXPECT_EQ(source.Peek(), -1);
  source.MoveLineToLast();
  EXPECT_EQ(source.LastLine(), " LD A\n");
  EXPECT_EQ(source.LineText(), "");
}

TEST_F(AcScanSourceTest, ATokenOfUnknownPositionsKeepsThePreviousLocation) {
  ColumnProvider provider;
  Install("x", &provider);
  source.Consume(2);
  DiSourceRange known = source.TokenRange();
  // An empty range gives the pushed text no positions. Consuming it returns an empty range, while
  // the location kept by the source stays at the last token whose position was known.
  source.PushText("abcde", DiSourceRange());
  EXPECT_EQ(source.Consume(5), DiSourceRange());
  EXPECT_EQ(source.TokenRange(), known);
}

TEST_F(AcScanSourceTest, PushedTextComesFirstAndCountsItsColumnsFromTheStart) {
  Install("z");
  source.Consume(1);
  source.PushText("ab\ncd", DiSourceRange(At(10, 4)));
  EXPECT_EQ(source.Consume(1), DiSourceRange(At(10, 4)));
  EXPECT_EQ(source.Consume(1), DiSourceRange(At(10, 5)));
  EXPECT_EQ(source.Consume(1), DiSourceRange());
  EXPECT_EQ(source.Consume(2), DiSourceRange(At(11, 0), At(11, 1)));
  std::string rest;
  source.Consume(2, &rest);
  EXPECT_EQ(rest, "z\n");
}

TEST_F(AcScanSourceTest, MacroReadsWaitForCommitAndFlushDropsOnlyTheCurrentText) {
  Install("abc");
  source.PushText("xy\n", DiSourceRange(At(3, 1)));
  EXPECT_EQ(source.ReadChar(), 'x');
  EXPECT_EQ(source.ReadChar(), 'y');
  EXPECT_EQ(source.Commit("xy"), DiSourceRange(At(3, 1), At(3, 2)));
  EXPECT_EQ(source.ReadChar(), '\n');
  EXPECT_EQ(source.LastLine(), "xy\n");

  source.PushText("dropped", DiSourceRange(At(4, 1)));
  // Flush gives up the pushed text alone, so the next character is the leading blank of the
  // installed buffer.
  source.Flush();
  EXPECT_EQ(source.Peek(), ' ');
  source.FlushAndMark();
  EXPECT_TRUE(source.InputReplaced());
  // The input buffer still holds "abc", but no more of it reaches the scanner.
  EXPECT_EQ(source.Peek(), -1);
}

TEST_F(AcScanSourceTest, TheTokenRoomDoublesOnlyForATokenThatNoLongerFits) {
  // With the leading blank and the newline this makes 16383 characters, which fit into 16384. The
  // second text has its last letter at index 16390 and needs more than that, so the room doubles
  // once.
  Install(std::string(16381, 'a'));
  EXPECT_NE(source.Peek(16381), -1);
  EXPECT_EQ(source.Capacity(), 16384u);
  Install(std::string(16390, 'a'));
  EXPECT_NE(source.Peek(16390), -1);
  EXPECT_EQ(source.Capacity(), 32768u);
}

TEST_F(AcScanSourceTest, TheStartConditionStackGrowsBy25AndRefusesAnEmptyPop) {
  Install("");
  // The 26th push is the first that 25 places can't hold, so the room goes to 50. The modulo keeps
  // the conditions within 0 to 11, and the last one pushed is 25 % 12 = 1.
  for (int32_t i = 0; i < 26; ++i) source.PushState(i % 12);
  EXPECT_EQ(source.StackRoom(), 50u);
  EXPECT_EQ(source.StartCondition(), 25 % 12);
  for (int32_t i = 0; i < 26; ++i) source.PopState();
  EXPECT_EQ(source.StartCondition(), 0);
  // The 26 pops above undid the 26 pushes, so this one finds nothing to take and must stop with a
  // report instead of reading below the stack.
  EXPECT_NE(StopReport([&] { source.PopState(); }).find("start-condition stack underflow"), std::string::npos);
}

TEST(JrccConditionCode, SuffixesGiveTheLowOpcodeBitsOrThePrefixedForms) {
  struct Case {
    const char* mnemonic;
    int32_t code;
  } cases[] = {{"JRT", 0},     {"jrf", 1},        {"JRUGT", 2},   {"JRULE", 3},      {"JRNC", 4},   {"JRUGE", 4},
               {"JRC", 5},     {"JRULT", 5},      {"JrNe", 6},    {"JREQ", 7},       {"JRNV", 8},   {"JRV", 9},
               {"JRPL", 10},   {"JRMI", 11},      {"JRSGT", 12},  {"JRSLE", 13},     {"JRSGE", 14}, {"JRSLT", 15},
               {"JRNH", 0x9008}, {"JRH", 0x9009}, {"JRNM", 0x900C}, {"JRM", 0x900D}, {"JRIL", 0x900E},
               {"JRIH", 0x900F}, {"JRXY", 99},    {"JRABCD", 0},  {"JR", 0}};
  // 99 is the fallback handed in by the caller. It comes back for an unknown two-letter suffix
  // such as XY, whereas JRABCD and a bare JR give 0. Upper and lower case are equal here, and
  // synonyms such as JRNC and JRUGE share a code.
  for (const Case& c : cases) EXPECT_EQ(JrccConditionCode(c.mnemonic, 99), c.code) << c.mnemonic;
  // JRA has a token of its own; CALLR is no JR word.
  for (const char* word : {"JRT", "JRULT", "JRIH"}) EXPECT_TRUE(IsConditionalJump(word)) << word;
  // Unlike the code lookup, this test depends on case: "jreq" is refused, so a caller has to pass
  // the word in upper case.
  for (const char* word : {"JRA", "CALLR", "JRXY", "JR", "jreq"}) EXPECT_FALSE(IsConditionalJump(word)) << word;
}

}  // namespace
