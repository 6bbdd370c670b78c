// Every instruction of the outside assembler's corpus assembles to the bytes that assembler
// gave it, once its syntax is written in this assembler's: "$" for ".", pointers with their
// width (".w", or ".e" for the far instructions), RLWA and RRWA with their second operand.
// The known differences are tested on purpose: INT and BREAK are not in this grammar, and a
// zero offset always takes the form without offset, where the outside assembler keeps the byte.
#include "tests/compiler_core/assembler/stm8/AsLineAssembler.h"

#include <cctype>
#include <fstream>
#include <regex>

namespace {

struct CorpusLine {
  std::string bytes;
  std::string text;
};

std::vector<CorpusLine> ReadCorpus() {
  std::ifstream file(SDAS_CORPUS);
  std::vector<CorpusLine> lines;
  for (std::string line; std::getline(file, line);) {
    size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    std::string bytes = line.substr(0, tab);
    for (char& c : bytes) c = char(std::toupper(static_cast<unsigned char>(c)));
    lines.push_back({bytes, line.substr(tab + 1)});
  }
  return lines;
}

std::string Mnemonic(const std::string& text) { return text.substr(0, text.find(' ')); }

std::string Rewrite(const std::string& text) {
  std::string mnemonic = Mnemonic(text);
  bool far = mnemonic == "callf" || mnemonic == "jpf" || mnemonic == "ldf";
  std::string rewritten = std::regex_replace(text, std::regex(R"(\[([^\]]+)\])"), far ? "[$1.e]" : "[$1.w]");
  rewritten = std::regex_replace(rewritten, std::regex(R"((^|[ ,])\.([+-]))"), "$1$$$2");
  if (mnemonic == "rlwa" || mnemonic == "rrwa") rewritten += ",a";
  return " " + rewritten;
}

class TabCorpusTest : public AsLineAssembler {};

TEST_F(TabCorpusTest, EveryCorpusLineGivesTheOutsideAssemblersBytes) {
  std::vector<CorpusLine> corpus = ReadCorpus();
  ASSERT_EQ(corpus.size(), 629u);
  for (const CorpusLine& line : corpus) {
    EXPECT_EQ(Bytes(Rewrite(line.text)), line.bytes) << line.text << " as " << Rewrite(line.text);
    EXPECT_EQ(recorder.Take(), std::vector<std::string>{}) << line.text;
  }
}

TEST_F(TabCorpusTest, KnownDifferencesFromTheOutsideAssembler) {
  for (const char* line : {" int 0x8000", " break"}) {
    EXPECT_EQ(Bytes(line), "");
    EXPECT_EQ(recorder.Take(), std::vector<std::string>{"As001 Invalid syntax"}) << line;
  }
  // The outside assembler writes (0,x) as E6 00.
  EXPECT_EQ(Bytes(" ld a,(0,x)"), "F6");
  // Number suffixes are this assembler's own, and a leading zero makes an octal number.
  EXPECT_EQ(Bytes(" ld a,#0FFh"), "A6 FF");
  EXPECT_EQ(Bytes(" DC16 017"), "00 0F");
  // Division and remainder are signed here; the outside assembler divides its unsigned
  // 24-bit values (0x4916 and 2).
  EXPECT_EQ(Bytes(" DC16 -100/7, -100%7"), "FF F2 FF FE");
}

}  // namespace

namespace {

TEST_F(TabCorpusTest, TheSizePassMeasuresWhatTheEmissionPassAssemblesAndReportsNothing) {
  for (const CorpusLine& line : ReadCorpus()) {
    std::string text = Rewrite(line.text);
    int64_t measured = AsTextAssembly::MeasureSize(text, nullptr, DiSourcePosition());
    EXPECT_EQ(measured, AsTextAssembly::Assemble(text, nullptr, DiSourcePosition(), 0x8000)) << text;
  }
  for (const char* faulty : {" LD A,", " ADD A,#256", " CPW X,(3,X)", " RSEG CODE", " LD A,([l:0x12.w],Y)"}) {
    AsTextAssembly::MeasureSize(faulty, nullptr, DiSourcePosition());
    EXPECT_EQ(recorder.Take().size() + encoderMessages.Take().size(), 0u) << faulty;
    AsTextAssembly::Assemble(faulty, nullptr, DiSourcePosition(), 0);
    EXPECT_EQ(recorder.Take().size() + encoderMessages.Take().size(), 1u) << faulty;
  }
}

}  // namespace

namespace {

// DC16 of an expression gives what the outside assembler's .dw gives for the same text.
TEST_F(TabCorpusTest, DataWordsOfExpressionsEqualTheOutsideAssemblers) {
  std::ifstream file(SDAS_DW_EXPRESSIONS);
  int compared = 0;
  for (std::string line; std::getline(file, line);) {
    size_t tab = line.find('\t');
    ASSERT_NE(tab, std::string::npos) << line;
    std::string expression = line.substr(tab + 1);
    EXPECT_EQ(Bytes(" DC16 " + expression), line.substr(0, tab)) << expression;
    EXPECT_EQ(recorder.Take(), std::vector<std::string>{}) << expression;
    ++compared;
  }
  EXPECT_EQ(compared, 50);
}

}  // namespace
