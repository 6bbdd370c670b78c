// The KOBIN expression writer: literals in both byte orders, postfix trees with their store
// tags, limits, and the listing text of code bytes.
#include "compiler_core/assembler/AeLimit.h"
#include "compiler_core/assembler/AoKobin.h"
#include "compiler_core/output/encoding/ByteVector.h"
#include "tests/compiler_core/assembler/AsTestSupport.h"
#include "tests/support/ConsoleStop.h"

#include <memory>
#include <random>

namespace {

using Bytes = std::vector<uint8_t>;
using Messages = std::vector<std::string>;

class AoKobinTest : public AssemblerFixture {
protected:
  AoKobinTest() { AoSetCurrentOutput(&writer); }
  ~AoKobinTest() override { AoSetCurrentOutput(nullptr); }

  // Symbols are resolved first, then the writer appends to a fresh buffer, so the result holds
  // this one expression and nothing else.
  Bytes Dump(AeExpression expression, int32_t bits) {
    expression.ResolveSymbols(0);
    ByteVector buffer;
    writer.DumpExpression(expression, bits, nullptr, buffer);
    return buffer.Bytes();
  }
  // Without a resolver the external has no index yet, which is why the two bytes after tag 93 are
  // zero in most tests. The limit test supplies index 4.
  void External(const std::string& name) {
    symbols.Define(name, DiSourceRange(), 0, nullptr, SymbolRecord::kExtern);
    symbols.CheckModule();
  }

  AoKobin writer{false};
};

TEST_F(AoKobinTest, ConstantsAreLiteralsInTargetOrder) {
  // The tag gives the literal's width: 56 for four bytes, 55 for two, 54 for one.
  EXPECT_EQ(Dump(Int(0x12345678), 32), (Bytes{56, 0x12, 0x34, 0x56, 0x78}));
  // A 24-bit literal has its own tag, 163, and takes four bytes: the low three bytes of the value
  // and a zero. The top byte 0x12 is cut off.
  EXPECT_EQ(Dump(Int(0x12345678), 24), (Bytes{163, 0x34, 0x56, 0x78, 0}));
  EXPECT_EQ(Dump(Int(0x1234), 16), (Bytes{55, 0x12, 0x34}));
  EXPECT_EQ(Dump(Int(-1), 8), (Bytes{54, 0xFF}));
  EXPECT_EQ(Dump(Int(0x123456789A), 40), (Bytes{56, 0x12, 0x34, 0x56, 0x78, 54, 0x9A}));
  // A negative value is sign-extended over the full width and written as two four-byte literals,
  // upper half first.
  EXPECT_EQ(Dump(Int(-2), 64), (Bytes{56, 0xFF, 0xFF, 0xFF, 0xFF, 56, 0xFF, 0xFF, 0xFF, 0xFE}));
  Core().Settings().littleEndian = true;
  EXPECT_EQ(Dump(Int(0x12345678), 32), (Bytes{56, 0x78, 0x56, 0x34, 0x12}));
  // Little-endian order reverses the bytes within a literal and also the order of the literals:
  // the low four bytes come first, the top byte 0x12 last.
  EXPECT_EQ(Dump(Int(0x123456789A), 40), (Bytes{56, 0x9A, 0x78, 0x56, 0x34, 54, 0x12}));

  std::string text;
  Bytes code = {163, 0x34, 0x56, 0x78, 0, 54, 0x0F};
  // The padding zero of the 24-bit literal is skipped, so 163 adds six digits and 54 adds two.
  AoKobin::KobinToText(text, code.size(), code.data(), DiSourceRange(), false);
  EXPECT_EQ(text, "3456780F");
}

TEST_F(AoKobinTest, OnlyWholeBytesAreWritten) {
  EXPECT_EQ(StopReport([&] { Dump(Int(1), 12); }),
            "Internal error: [AoKobin::DumpExpression]: Only expressions of byte-size can be dumped. Expression was "
            "12 bits. Fatal error detected, aborting.");
}

TEST_F(AoKobinTest, UnsolvedValuesArePostfixTreesWithStoreTags) {
  External("ext");
  // Read as postfix: push the external (93, two index bytes, four more bytes), push the constant 1
  // (97 and four bytes), add (99), store 16 bits (91).
  EXPECT_EQ(Dump(Sym("ext") + Int(1), 16), (Bytes{93, 0, 0, 0, 0, 0, 0, 97, 0, 0, 0, 1, 99, 91}));
  Bytes wide = Dump(Sym("ext"), 64);
  // A 64-bit value that is not solved ends in two 32-bit store tags.
  EXPECT_EQ(Bytes(wide.end() - 2, wide.end()), (Bytes{92, 92}));
  // The conditional's operands go last first.
  EXPECT_EQ(Dump(AeExpression::Conditional(Sym("ext"), Int(1), Int(2)), 8),
            (Bytes{97, 0, 0, 0, 2, 97, 0, 0, 0, 1, 93, 0, 0, 0, 0, 0, 0, 146, 90}));
  EXPECT_EQ(Dump(AeExpression::MakeUnary(kOpByte2, Sym("ext")), 8),
            (Bytes{93, 0, 0, 0, 0, 0, 0, 153, 0, 0, 0, 1, 90}));
  std::string text;
  Bytes code = Dump(Sym("ext") + Int(1), 16);
  AoKobin::KobinToText(text, code.size(), code.data(), DiSourceRange(), false);
  // Bytes that are not known yet are listed as two dots each. The tree itself prints nothing; the
  // 16-bit store tag yields the four dots.
  EXPECT_EQ(text, "....");
}

TEST_F(AoKobinTest, RelocatableValuesAndSegmentsNameTheirSegmentIndex) {
  AeLabelExpression label(int64_t(0x20), DiSourceRange());
  label.SetSegment(2);
  label.SetRelocation(1);
  // The constant is folded into the label's offset, 0x20 + 1 = 0x21, so there is no add tag.
  // Segment 2 appears as index 12.
  EXPECT_EQ(Dump(label + Int(1), 16), (Bytes{94, 0, 12, 0, 0, 0, 0x21, 91}));
  AoKobin leb(true);
  AeExpression begin = AeExpression::MakeBinary(kOpSfb, AeExpression::String("CODE", false, DiSourceRange()), Int(4));
  // This expression goes straight to a second writer and not through Dump, so it is solved here by
  // hand.
  begin.Solve();
  ByteVector buffer;
  leb.DumpExpression(begin, 16, nullptr, buffer);
  // The offset 4 of the section operator is pushed first, then the beginning of section 11, and
  // the two are added.
  EXPECT_EQ(buffer.Bytes(), (Bytes{97, 0, 0, 0, 4, 95, 11, 0, 0, 0, 0, 99, 91}));
  std::string text;
  AoKobin::KobinToText(text, buffer.Size(), buffer.Bytes().data(), DiSourceRange(), true);
  EXPECT_EQ(text, "....");
}

// A limit that only the linker can check follows the limited value in the emission pass.
TEST_F(AoKobinTest, LimitsOfUnsolvedValuesGoToTheLinker) {
  External("ext");
  TableResolver resolver;
  resolver.symbols["ext"] = {true, 4, 0, -1};
  segments.SetResolver(&resolver);
  Core().SetOutputPass(2);
  AeExpression limited = Sym("ext") + Int(1);
  limited.SetLimit(AeLimit::kRange, Int(0), Int(255));
  Bytes written = Dump(limited, 8);
  // After the sum comes tag 157 with the length 15, which is the 14 characters of the message plus
  // its newline. Tag 115 follows with both bounds as four-byte values, 0 and 255, then an empty
  // 157 string. The store tag 90 comes last, behind the check.
  Bytes expected = {93, 0, 4, 0, 0, 0, 0, 97, 0, 0, 0, 1, 99, 157, 15};
  for (char c : std::string("Limit exceeded\n")) expected.push_back(uint8_t(c));
  for (uint8_t b : {115, 0, 0, 0, 0, 0, 0, 0, 255, 157, 0, 90}) expected.push_back(b);
  EXPECT_EQ(written, expected);
  // The resolver is local to this test, so segments must let go of it before it is destroyed.
  segments.SetResolver(nullptr);
  Core().SetOutputPass(0);
}

TEST_F(AoKobinTest, ALocalSymbolWithoutValueEndsTheTree) {
  symbols.Define("loc", DiSourceRange(), 0, nullptr, SymbolRecord::kEqu);
  symbols.CheckModule();
  SymbolRecord* record = nullptr;
  symbols.Lookup("loc", record);
  record->local = true;
  // The tree is dropped at the symbol: neither the constant 1 nor the add tag is written, only the
  // store tag. The error is reported as a message and does not throw.
  EXPECT_EQ(Dump(Sym("loc") + Int(1), 8), (Bytes{90}));
  EXPECT_EQ(recorder.Take(), Messages{"As064 Local symbol 'loc' has no defined value."});
}

TEST_F(AoKobinTest, LimitsRequirementsAndOrigins) {
  AeExpression lower = Int(0), upper = Int(255);
  ByteVector buffer;
  writer.DumpLimit("range", lower, upper, nullptr, buffer);
  EXPECT_EQ(buffer.Bytes(), (Bytes{157, 5, 'r', 'a', 'n', 'g', 'e', 115, 0, 0, 0, 0, 0, 0, 0, 255, 157, 0}));
  Core().Settings().omitLimitNames = true;
  buffer.Clear();
  writer.DumpLimit("range", lower, upper, nullptr, buffer);
  // Byte 1 is the length of the name. Leaving names out keeps the 157 tag and writes an empty
  // string.
  EXPECT_EQ(buffer.Bytes()[1], 0);

  buffer.Clear();
  AeExpression constant = Int(3);
  // A constant requires nothing from the linker, so nothing is written. The ELF writer refuses the
  // same call with As107.
  writer.DumpRequire(constant, buffer);
  EXPECT_TRUE(buffer.Empty());
  External("ext");
  AeExpression required = Sym("ext");
  required.ResolveSymbols(0);
  writer.DumpRequire(required, buffer);
  EXPECT_EQ(buffer.Bytes(), (Bytes{93, 0, 0, 0, 0, 0, 0, 156}));

  buffer.Clear();
  AeExpression origin = Int(0x100);
  writer.DumpOrg(origin, 1, buffer);
  // Segment 1 is written as index 11, followed by the origin 0x100 in four bytes.
  EXPECT_EQ(buffer.Bytes(), (Bytes{199, 0, 11, 0, 0, 1, 0}));
}

TEST_F(AoKobinTest, TheListingTextWalksEveryTagAndStopsAtTheEnd) {
  // Store tags list two dots for each byte: in the first case 90, 91, 164 and 92 cover 1 + 2 + 3 +
  // 4 bytes, hence 20 dots. The two 172 entries end in the counts 2 and 1 and give six dots.
  // Strings and other entries without code bytes are stepped over.
  struct Case {
    Bytes code;
    const char* text;
  } cases[] = {
      {{90, 91, 164, 92}, "...................."},
      {{54, 0xAB, 55, 1, 2, 56, 1, 2, 3, 4}, "AB010201020304"},
      {{172, 0, 0, 0, 0, 2, 172, 0, 0, 0, 0, 1}, "......"},
      {{157, 2, 'h', 'i', 156, 54, 7}, "07"},
      {{120, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 9, 54, 5}, "05"},
      // A field longer than what is left ends the walk.
      {{56, 0x12, 0x34}, "1234"},
      {{157, 200, 'x'}, ""},
  };
  for (const Case& c : cases) {
    // The old content shows that the text is replaced and not appended to.
    std::string text = "old";
    AoKobin::KobinToText(text, c.code.size(), c.code.data(), DiSourceRange(), false);
    EXPECT_EQ(text, c.text);
  }
  // The first 1 is the operand of the literal tag 54. Only the second is read as a tag, and it is
  // not a legal one.
  Bytes illegal = {54, 1, 1};
  EXPECT_EQ(StopReport([&] {
              std::string text;
              AoKobin::KobinToText(text, illegal.size(), illegal.data(), DiSourceRange(), false);
            }),
            "Internal error: [AoKobin::KobinToText]: Illegal tag 1 Fatal error detected, aborting.");
}

// Random streams: every walk either ends within the bytes or stops at an illegal tag; under
// the address sanitizer this shows that no length read from the stream leads past its end.
TEST_F(AoKobinTest, RandomStreamsNeverReadPastTheirEnd) {
  // The fixed seed yields the same streams on every run, so a failure can be repeated.
  std::mt19937 random(53);
  int stopped = 0;
  // Stops are expected in many rounds, and their reports would flood the test output.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  for (int round = 0; round < 3000; ++round) {
    std::vector<uint8_t> code(1 + random() % 40);
    // About three bytes in four fall into 90 to 209, where most of the tags used above lie, so
    // that walks get past their first byte. The rest can have any value and supply odd lengths and
    // illegal tags.
    for (uint8_t& byte : code) byte = uint8_t(random() % 4 ? 90 + random() % 120 : random());
    // The copy is exactly as long as the stream, so a read of even one byte too many leaves the
    // allocation and is noticed by the address sanitizer.
    auto bytes = std::make_unique<uint8_t[]>(code.size());
    std::copy(code.begin(), code.end(), bytes.get());
    std::string text;
    try {
      AoKobin::KobinToText(text, code.size(), bytes.get(), DiSourceRange(), round % 2);
    } catch (const MsConsoleException&) {
      ++stopped;
    }
  }
  testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStderr();
  // Both outcomes have to occur. If every walk stopped, or none did, the streams would exercise
  // only half of the claim.
  EXPECT_GT(stopped, 0);
  EXPECT_LT(stopped, 3000);
}

TEST_F(AoKobinTest, TheOtherFormatsOperationsAreRefused) {
  AeExpression value = Int(1);
  AoElfDumpArgs args;
  // Passing AoElfDumpArgs in place of a buffer picks the ELF overload. The KOBIN writer does not
  // implement it, so the call ends in the AoOutput base version, which stops with an internal
  // error.
  EXPECT_EQ(StopReport([&] { writer.DumpExpression(value, 8, nullptr, args); }),
            InternalErrorReport("unexpected invocation of AoOutput::DumpExpression") +
                " Fatal error detected, aborting.");
}

}  // namespace
