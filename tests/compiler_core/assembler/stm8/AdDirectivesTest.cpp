// Data, space, size-test, mode and LIMIT directives and labels as the parser makes them, the
// directives inline assembly refuses, that a whole source reads every word itself, and how the
// parser reports lines it cannot read.
#include "compiler_core/assembler/AdDirectives.h"
#include "compiler_core/diag/MsConsoleException.h"
#include "tests/compiler_core/assembler/stm8/AsLineAssembler.h"

#include <chrono>

namespace {

using Messages = std::vector<std::string>;

// Keeps the defaults of the line assembler, which are inline assembly and KOBIN mode. The fixtures
// further down switch one of them: AdAssignTest reads whole sources and AdDirectivesElfTest
// selects ELF mode.
class AdDirectivesTest : public AsLineAssembler {};

TEST_F(AdDirectivesTest, DataAndSpace) {
  // Double quotes add a closing zero byte; single quotes, as in the next line, do not.
  EXPECT_EQ(Bytes(" DC8 \"AB\""), "41 42 00");
  EXPECT_EQ(Bytes(" DC8 'AB', 1, 'c'"), "41 42 01 63");
  // Values are stored with the high byte first, and -1 fills its whole width.
  EXPECT_EQ(Bytes(" DC16 0x1234, -1"), "12 34 FF FF");
  EXPECT_EQ(Bytes(" DC24 0x123456"), "12 34 56");
  EXPECT_EQ(Bytes(" DC32 1+2*3"), "00 00 00 07");
  // Floating and fractional constants; an operand that is not a constant gives zeros.
  EXPECT_EQ(Bytes(" DF32 1.0, 2"), "3F 80 00 00 40 00 00 00");
  // DQ15 scales by 2 to the power 15: 0.5 becomes 16384, which is 0x4000. The negative case below
  // gives -16384, which is 0xC000.
  EXPECT_EQ(Bytes(" DQ15 0.5"), "40 00");
  // Values that are folded from operators, not written as constants.
  EXPECT_EQ(Bytes(" DF32 -12, 1+1"), "C1 40 00 00 40 00 00 00");
  EXPECT_EQ(Bytes(" DQ15 -0.5"), "C0 00");
  // The location counter has a value by the time the bytes are made: 47 00 00 00 is 32768.0, for
  // location 0x8000. The undefined name gives zeros without a message.
  EXPECT_EQ(Bytes(" DF32 $, unknown"), "47 00 00 00 00 00 00 00");
  EXPECT_EQ(recorder.Take(), Messages{});
  EXPECT_EQ(Assemble(" DS16 3"), 6);
  // A count of zero is accepted and reserves nothing, so the one byte is the NOP.
  EXPECT_EQ(Assemble(" DS8 0\n NOP"), 1);
  EXPECT_EQ(Assemble(" DS8 -1"), 0);
  EXPECT_EQ(recorder.Take(), Messages{"As025 Limit exceeded: Allowed range is 0 - 0x1000000 (0 - 16777216), value is "
                                      "0xffffffff (-1)"});
  // Reported when the line is read, and nothing is reserved.
  EXPECT_EQ(Assemble(" DS8 later\nlater: NOP"), 1);
  EXPECT_EQ(recorder.Take(), Messages{"As014 Expression can not be forward"});
}

// A value may fit as signed or unsigned: 255 takes one byte, while -129 lies below -128 and takes
// two. There is no three-byte size, so 0x10000 takes four, and so does a value that is not known.
TEST_F(AdDirectivesTest, SizeTestsTakeTheFewestBytesAndNeverShrink) {
  const struct {
    const char* line;
    int64_t size;
  } cases[] = {{" __??TEST_DC 255", 1}, {" __??TEST_DC 256", 2}, {" __??TEST_DC -129", 2}, {" __??TEST_DC 0x10000", 4},
               {" __??TEST_DC unknown", 4}};
  for (const auto& c : cases) EXPECT_EQ(Assemble(c.line), c.size) << c.line;
  EXPECT_EQ(Bytes(" __??TEST_DC 0x1234"), "12 34");
  // One more than the largest value allowed, 0x6fffffff.
  Assemble(" __??TEST_DC 0x70000000");
  EXPECT_EQ(recorder.Take(), Messages{"As025 Limit exceeded: Allowed range is 0x90000000 - 0x6fffffff (-1879048192 - "
                                      "1879048191), value is 0x70000000 (1879048192)"});
  // CODE and DATA take no room.
  EXPECT_EQ(Assemble(" CODE\n NOP\n DATA"), 1);
}

TEST_F(AdDirectivesTest, LabelsTakeThePlaceOfWhatFollowsAndMayNotRepeatANameInUse) {
  // The jump is two bytes at offset 1, and its distance counts from its end: from 3 back to 0 is
  // -3, or FD.
  EXPECT_EQ(Bytes("first: NOP\nsecond: JRA first"), "9D 20 FD");
  Equ("E", Int(1));
  // The name first is still taken from the text above, because symbols outlive a single assembly
  // within a test.
  Assemble("first: NOP\nE: NOP");
  EXPECT_EQ(recorder.Take(), (Messages{"As007 Duplicate label: first",
                                       "As008 Label 'E' has same name as previously defined symbol."}));
}

TEST_F(AdDirectivesTest, DirectivesOfWholeSourcesAreRefusedInlineAndMakeNoItem) {
  for (const char* line : {"k: EQU 1", " RSEG CODE", " PUBLIC f", " MACRO", " END", " IF 1", " ENDM", " EXITM",
                           " LOCAL x", " REPT 2", " REPTC c, \"ab\"", " REPTI v, 1", " ENDR", " EXTERN e:CODE",
                           " PUBWEAK w", "s: SYMBOL \"t\"", "b: BLOCK w, 1", " MODULE m(1)", " ENDMOD", " END x",
                           " RTMODEL \"a\", \"b\"", " ALIGN 2", " ALIGNRAM 2", " EVEN", " ODD 1", " LSTOUT -", " PAGE",
                           " COL 80", " ORG 4", " ASEG", "c: COMMON c:DATA", " ASEGN a:CODE, 0",
                           " FUNCTION f, 0", " FUNCALL f", " ARGFRAME CSTACK, 2, STACK", " ANOTE \"n\""}) {
    EXPECT_EQ(Assemble(line), 0) << line;
    EXPECT_EQ(Core().AsmList().Items().size(), 0u) << line;
    // Exactly one message for each line: a refusal must not be followed by a syntax error about
    // the same line.
    EXPECT_EQ(recorder.Take(), Messages{"As075 Directive not supported by inline assembler"}) << line;
  }
  SymbolRecord* record = nullptr;
  // The refused EQU must not have defined its label. Both spellings are looked up, so the check
  // holds whether or not names are folded to one case.
  EXPECT_EQ(symbols.Lookup("K", record) + symbols.Lookup("k", record), 0);
}

class AdWholeSourceWordsTest : public AsSegmentedAssembler {};

// The inline refusal stops a whole source: every word of the grammar, as an operation with and
// without a label and an operand, is read there or reported as a mistake of the line when the
// line is parsed.
TEST_F(AdWholeSourceWordsTest, NoWordReachesTheInlineRefusal) {
  // The list is built from the token table itself, so a word added there is tested here without a
  // change to this file.
  const char* const words[] = {
#define AC_TOKEN(code, text) text,
#include "compiler_core/assembler/AcTokens.def"
#undef AC_TOKEN
  };
  for (const std::string word : words) {
    for (const std::string& line : {" " + word, " " + word + " 1", "lbl " + word, "lbl " + word + " 1"}) {
      // A fresh core for every line keeps one word's effects, such as an open conditional or a new
      // radix, from changing how the next is read.
      AcCore::Destroy();
      AcCore::CreateStandalone(output, settings, &symbols, parts);
      testing::internal::CaptureStdout();
      testing::internal::CaptureStderr();
      bool stopped = false;
      // The refusal arrives as an exception. Catching it here lets the loop go on and name every
      // word that fails.
      try {
        Parse("; a whole source\n" + line + "\n");
      } catch (const MsConsoleException&) {
        stopped = true;
      }
      // Both captures have to end in each round, also after an exception, because googletest
      // allows one capture of a stream at a time.
      const std::string printed = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
      EXPECT_FALSE(stopped) << line << ": " << printed;
      // Messages are dropped unread: a mistake reported for the line is an accepted outcome in
      // this test.
      recorder.Take();
    }
  }
}

TEST_F(AdDirectivesTest, SectionAttributesAreReadInlineToo) {
  // KOBIN cannot carry the type and ignores groups and links.
  Assemble(" SECTION_TYPE 1\n SECTION_GROUP g");
  EXPECT_EQ(Core().AsmList().Items().size(), 1u);
  EXPECT_EQ(recorder.Take(), Messages{"As079 Directive SECTION_TYPE not supported in KOBIN mode."});
}

class AdAssignTest : public AsLineAssembler {
protected:
  // The second argument selects reading as a whole source; with the default, assignments such as
  // EQU would be refused.
  AdAssignTest() : AsLineAssembler(false, true) {}
};

TEST_F(AdAssignTest, AssignmentsOfWholeSourcesGiveNamesTheirValues) {
  // A6 06 is the load of six, computed as five+1; the other three bytes are the DC8 operands.
  EXPECT_EQ(Bytes("; constants\nfive EQU 5\nsix = five+1\nten DEFINE 10\nv VAR 3\n LD A, #six\n DC8 five, ten, v"),
            "A6 06 05 0A 03");
  EXPECT_EQ(recorder.Take(), Messages{});
  // The value stands in the address column.
  Assemble(" NOP\nbig EQU 0x1F");
  AcInstruction* item = Core().AsmList().Items().back()->AsInstruction();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->ListLine().substr(0, 6), "00001F");
}

TEST_F(AdAssignTest, FaultyAssignmentsAreReportedOnceAndStillListed) {
  const struct {
    const char* text;
    Messages reports;
  } cases[] = {
      {"; text\ns EQU \"AB\"\n DC8 s", {"As061 Assigning string to symbol using SET, DEFINE, or EQU is not permitted."}},
      {"; forward\nd DEFINE later\nlater EQU 1", {"As077 Define directive must have a constant expression"}},
      {"twice: NOP\ntwice EQU 1", {"As007 Duplicate label: twice"}},
  };
  // The last check of this test reads the list left by the final case, so the duplicate label has
  // to stay last in the table.
  for (const auto& c : cases) {
    Assemble(c.text);
    EXPECT_EQ(recorder.Take(), c.reports) << c.text;
  }
  SymbolRecord* record = nullptr;
  // Although its expression was refused, d is still defined. The lookup must succeed before record
  // is read.
  ASSERT_EQ(symbols.Lookup("d", record), 1);
  EXPECT_EQ(record->kind, SymbolRecord::kEqu);
  // A refused name leaves its item in the list, skipped.
  EXPECT_TRUE(Core().AsmList().Items().back()->Skip());
}

TEST_F(AdDirectivesTest, ABadLineIsReportedOnceAndTheNextLinesAreRead) {
  // Neither faulty line leaves a byte behind: 9D is the NOP between them and 81 the RET after
  // them.
  EXPECT_EQ(Bytes(" LD A,\n NOP\n LD Q Q Q\n RET"), "9D 81");
  EXPECT_EQ(recorder.Take(), (Messages{"As001 Invalid syntax", "As001 Invalid syntax"}));
  for (const char* line : {" SPACE 3", " DHEX", " LD A,(s:1,SP)", " LDF A,s:0x10", " JP [0x12.e]"}) {
    EXPECT_EQ(Assemble(line), 0) << line;
    EXPECT_EQ(recorder.Take(), Messages{"As001 Invalid syntax"}) << line;
  }
}

TEST_F(AdDirectivesTest, NestingBeyondTheParsersDepthIsAnErrorOfTheLine) {
  std::string deep = " LD A,#" + std::string(1000, '(') + "1" + std::string(1000, ')') + "\n NOP";
  EXPECT_EQ(Bytes(deep), "9D");
  EXPECT_EQ(recorder.Take(), Messages{"As021 Expression too long (max is 200 levels)"});
  std::string longLine = " DC8 1";
  // A flat sum has no parentheses to count, yet it is bounded as well, by a limit of 1000 levels
  // instead of the 200 for nesting.
  for (int i = 0; i < 5000; ++i) longLine += "+1";
  EXPECT_EQ(Assemble(longLine), 0);
  EXPECT_EQ(recorder.Take(), Messages{"As021 Expression too long (max is 1000 levels)"});
}

class AdDirectivesElfTest : public AsLineAssembler {
protected:
  AdDirectivesElfTest() : AsLineAssembler(true) {}
};

TEST_F(AdDirectivesElfTest, LimitIsRefusedInElfModeAndStillMakesItsItem) {
  // The list is emptied and the line only parsed, so the count below covers the item of this line
  // alone.
  Core().AsmList().Clear();
  AsTextAssembly::Parse(" LIMIT 5, 0, 3, \"five\"", nullptr, DiSourcePosition());
  EXPECT_EQ(Core().AsmList().Items().size(), 1u);
  EXPECT_EQ(recorder.Take(), Messages{"As078 Directive LIMIT not supported in ELF mode."});
}

TEST_F(AdDirectivesTest, LimitChecksItsExpression) {
  // The operands are the value, its lowest and highest allowed value, and a text that the message
  // repeats.
  Assemble(" LIMIT 5, 0, 3, \"five\"");
  EXPECT_EQ(recorder.Take(), Messages{"As025 Limit exceeded: 'five': Allowed range is 0 - 3, value is 5"});
}

}  // namespace

namespace {

TEST_F(AdDirectivesTest, HostileInputEndsWithErrorsInBoundedTime) {
  // A steady clock is not moved by changes of the system time, which could otherwise spoil the
  // limit checked at the end.
  auto start = std::chrono::steady_clock::now();
  std::string huge = " DC16 1";
  while (huge.size() < (1u << 20)) huge += "+1";
  EXPECT_EQ(Assemble(huge), 0);
  EXPECT_EQ(recorder.Take(), Messages{"As021 Expression too long (max is 1000 levels)"});
  std::string bytes = " LD A,#";
  // The counter is an int because a char could not step past 0xFF and the loop would not end.
  for (int c = 0x80; c <= 0xFF; ++c) bytes += char(c);
  bytes += "\n NOP\n /* open";
  // The single byte is the NOP: the unreadable operand costs only its own line, and the comment
  // left open must end with the text.
  EXPECT_EQ(Assemble(bytes), 1);
  EXPECT_FALSE(recorder.Take().empty());
  std::string parentheses(100000, '(');
  EXPECT_EQ(Assemble(" JP " + parentheses), 0);
  EXPECT_EQ(recorder.Take(), Messages{"As021 Expression too long (max is 200 levels)"});
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

}  // namespace
