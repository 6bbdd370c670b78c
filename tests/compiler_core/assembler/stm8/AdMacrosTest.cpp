// Macros and repeat blocks of whole sources: definitions, calls and their arguments, local
// names, EXITM, the nesting limit, the text operations the two share, and the reports of
// blocks and directives out of place. Texts open with a comment line: their first word is
// read as an operation.
#include "compiler_core/assembler/AcInputReader.h"
#include "compiler_core/assembler/AcMacroProcessor.h"
#include "compiler_core/assembler/AdControls.h"
#include "compiler_core/assembler/AdMacros.h"
#include "tests/compiler_core/assembler/stm8/AsLineAssembler.h"

namespace {

using Messages = std::vector<std::string>;
using Strings = std::vector<std::string>;

// Sources run through the inherited Bytes or Assemble, and what they report waits in recorder
// until Take() hands it over. Each Take() must therefore follow the source it judges, or old
// reports spill into the next expectation.
class AdMacrosTest : public AsLineAssembler {
protected:
  AdMacrosTest() : AsLineAssembler(false, true) {}

  AcMacroProcessor& Macros() { return Core().Macros(); }

  // The ranges are left empty because the rewriting tests compare nothing but text; Texts() drops
  // them again on the way out.
  static AcSourceLines Lines(const Strings& texts) {
    AcSourceLines lines;
    for (const std::string& text : texts) lines.push_back({text, DiSourceRange()});
    return lines;
  }
  static Strings Texts(const AcSourceLines& lines) {
    Strings texts;
    for (const AcSourceLine& line : lines) texts.push_back(line.text);
    return texts;
  }
};

TEST_F(AdMacrosTest, CallsExpandTheBodyWithTheirArguments) {
  // The second call shows the angle quotes: <3, 4> is one argument, so a becomes "3, 4" and the
  // line reads DC8 3, 4, 5, _args. _args counts the arguments, not the values, and is 2 in both
  // calls.
  EXPECT_EQ(Bytes("; pair\npair MACRO a, b\n DC8 a, b, _args\n ENDM\n pair 1, 2\n pair <3, 4>, 5\n DC8 9"),
            "01 02 02 03 04 05 02 09");
  // The name is a keyword from its definition on, in either case when case does not count.
  EXPECT_EQ(Bytes("; none\n CASEOFF\nnone MACRO\n DC8 7\n ENDM\n NONE\n none"), "07 07");
  // A body with an ENDM that is not the first word standing alone is collected on.
  EXPECT_EQ(Bytes("; odd\nodd MACRO\nENDM\n DC8 endmx ENDM\n ENDM\n DC8 7"), "07");
  // One check covers the three sources above, none of which may report anything.
  EXPECT_EQ(recorder.Take(), Messages{});
  // After an expansion its _args is gone again.
  Bytes("; once\nonce MACRO\n ENDM\n once");
  SymbolRecord* record = nullptr;
  EXPECT_EQ(symbols.Lookup("_args", record), 0);
}

TEST_F(AdMacrosTest, LocalNamesAndExitmBelongToOneExpansion) {
  // 20 FE is a jump to itself: the displacement of -2 counts from the end of the two-byte
  // instruction. Both calls define here, so without LOCAL the second expansion would repeat the
  // label of the first.
  EXPECT_EQ(Bytes("; jump\njump MACRO\n LOCAL here\nhere: JRA here\n ENDM\n jump\n jump"), "20 FE 20 FE");
  // "early 1" gives 01 and leaves at EXITM, "early 0" gives 01 02, and the last line gives 03.
  EXPECT_EQ(Bytes("; early\nearly MACRO v\n DC8 1\n IF v\n EXITM\n ENDIF\n DC8 2\n ENDM\n early 1\n early 0\n DC8 3"),
            "01 01 02 03");
  EXPECT_EQ(recorder.Take(), Messages{});
  // EXITM leaves while its IF is still open and the ENDIF is never reached, so ending the
  // expansion has to drop that conditional too.
  EXPECT_TRUE(Core().Conditionals().Empty());
  EXPECT_FALSE(Macros().InMacroExpansion());
}

// The bytes show how reading goes on after a report. A refused block is swallowed whole, so the
// unnamed macro gives only 02, and the second twin leaves the first, empty body in force. A stray
// ENDR inside a macro, or ENDM inside a repeat, is collected with the body and reported when the
// body is expanded.
TEST_F(AdMacrosTest, DirectivesAndBlocksOutOfPlaceAreReported) {
  const struct {
    const char* text;
    const char* bytes;
    Messages reports;
  } cases[] = {
      {"; outside\n ENDM\n EXITM\n DC8 1", "01",
       {"As005 ENDM or EXITM not in macro", "As005 ENDM or EXITM not in macro"}},
      {"; local\n LOCAL lbl\n DC8 1", "01", {"As027 LOCAL not allowed in this context (outside macro definition)"}},
      {"; unnamed\n MACRO\n DC8 1\n ENDM\n DC8 2", "02", {"As004 No name on macro"}},
      {"; twin\ntwin MACRO\n ENDM\ntwin: MACRO\n DC8 1\n ENDM\n twin", "", {"As009 Name duplicated"}},
      {"; old\nold MACRO %x, y\n ENDM", "", {"As052 MSA style macro is not supported in this version",
                                              "As048 Macro arguments is not allowed"}},
      {"; open\nopen MACRO\n DC8 1", "", {"As028 Could not find end of macro starting here"}},
      {"; endr\nendr1 MACRO\n ENDR\n ENDM\n endr1", "", {"As023 End of block-repeat without start"}},
      {"; rept\n REPT 1\n ENDM\n ENDR", "", {"As005 ENDM or EXITM not in macro"}},
      {"; stray\n ENDR", "", {"As023 End of block-repeat without start"}},
      {"; unended\n REPT 2\n DC8 1", "", {"As029 Could not find end of repeat starting here"}},
      {"; args\n REPTC\n DC8 1\n ENDR\n DC8 2", "02", {"As024 Repeat directives require arguments"}},
      {"; count\n REPT later\n DC8 1\n ENDR\nlater: DC8 2", "02", {"As014 Expression can not be forward"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Bytes(c.text), c.bytes) << c.text;
    EXPECT_EQ(recorder.Take(), c.reports) << c.text;
  }
}

TEST_F(AdMacrosTest, ACallBeyondTheNestingLimitIsIgnored) {
  Assemble("; deep\ndeep MACRO\n DC8 1\n deep\n ENDM\n deep\n DC8 2");
  // Each expansion lays down one 01 before it calls itself, so counting them counts the
  // expansions. The closing DC8 2 has other code text and stays out.
  int32_t ones = 0;
  for (AcAsmListItem* item : Core().AsmList().Items())
    if (AcInstruction* instruction = item->AsInstruction(); instruction && instruction->CodeText() == "01") ++ones;
  EXPECT_EQ(ones, AcMacroProcessor::kMaxExpansionDepth + 1);
  // A single report is enough: the refused call is passed over, and each level then runs on to its
  // own ENDM.
  EXPECT_EQ(recorder.Take(), Messages{"As003 Too deep macro nesting (max is 100)"});
  EXPECT_FALSE(Macros().InMacroExpansion());
}

// In the nested row each outer pass gives 01 01 from the inner block and then 02. REPTC drops
// double quotes, and its parameter is replaced even inside 'c'; 'ab' in single quotes is four
// characters, hence four passes. A count of zero or an empty item list gives no lines and no
// report.
TEST_F(AdMacrosTest, RepeatBlocksCopyTheirLines) {
  const struct {
    const char* text;
    const char* bytes;
  } cases[] = {
      {"; rept\n REPT 3\n DC8 1\n DC8 2\n ENDR\n DC8 9", "01 02 01 02 01 02 09"},
      {"; none\n REPT 0\n DC8 1\n ENDR\n DC8 9", "09"},
      // An inner block is collected whole and expanded when its line is read.
      {"; nested\n REPT 2\n REPT 2\n DC8 1\n ENDR\n DC8 2\n ENDR", "01 01 02 01 01 02"},
      {"; chars\n REPTC c, \"abc\"\n DC8 'c'\n ENDR", "61 62 63"},
      // Single quotes stay characters of their own.
      {"; quotes\n REPTC c, 'ab'\n DC8 1\n ENDR", "01 01 01 01"},
      {"; items\n REPTI v, 1, <2+1>, 3\n DC8 v\n ENDR", "01 03 03"},
      {"; empty\n REPTI v\n DC8 1\n ENDR\n DC8 9", "09"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Bytes(c.text), c.bytes) << c.text;
    EXPECT_EQ(recorder.Take(), Messages{}) << c.text;
    // Several rows end with ENDR, so the expansion must be closed even when no line follows it.
    EXPECT_EQ(Core().InputReader().ExpansionDepth(), 0) << c.text;
  }
}

// A trailing comma makes an empty last argument, while blank text makes none. Angle quotes are
// removed, other quotes stay, and an escaped quote does not end its literal. Text right after a
// closing quote is reported, but the argument before it is kept.
TEST_F(AdMacrosTest, ArgumentsSplitAtCommasOutsideQuotes) {
  const struct {
    const char* text;
    Strings actuals;
    Messages reports;
  } cases[] = {
      {" 1, <x, y>, 'q'", {"1", "x, y", "'q'"}, {}},
      {"\"a,b\" , c", {"\"a,b\"", "c"}, {}},
      {"'it\\'s', x", {"'it\\'s'", "x"}, {}},
      {"a,", {"a", ""}, {}},
      {"a ; b, c", {"a"}, {}},
      {"  \t", {}, {}},
      {"<x>y", {"x"}, {"As049 Nesting of macro quotes not allowed"}},
      {"'q'y", {"'q'"}, {"As050 Badly formed macro argument string"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Macros().GetActualArguments(c.text, DiSourceRange()), c.actuals) << c.text;
    EXPECT_EQ(recorder.Take(), c.reports) << c.text;
  }
}

TEST_F(AdMacrosTest, ParametersAreRewrittenAndSubstitutedByPosition) {
  // Only whole words are parameters, so ab and a1 stay as they are, and <a> loses its brackets.
  EXPECT_EQ(Texts(AcMacroProcessor::RewriteNamedParameters({"a", "b"}, Lines({" DC8 <a>, b, ab, a1, a\n"}))),
            Strings{" DC8 \\1, \\2, ab, a1, \\1\n"});
  // Positions run 1 to 9 and then A to Z, 35 in all. p8 is the ninth name and gives \9, p9 gives
  // \A, p34 gives \Z, and p35 is the one too many that draws the report.
  Strings formals;
  for (int i = 0; i < 36; ++i) formals.push_back("p" + std::to_string(i));
  EXPECT_EQ(Texts(AcMacroProcessor::RewriteNamedParameters(formals, Lines({"p8 p9 p34 p35"}))),
            Strings{"\\9 \\A \\Z \\1"});
  EXPECT_EQ(recorder.Take(), Messages{"As076 The assembler macro processor only supports 35 named parameters"});

  // Without the C++ escapes the line is \1\2\3 \\1 \a\0. The second argument is itself \2 and is
  // not substituted again, \3 and \a have no argument and vanish, the doubled backslash protects
  // its 1, and \0 is reported and left standing.
  EXPECT_EQ(Texts(AcMacroProcessor::SubstitutePositionalParameters(Lines({"\\1\\2\\3 \\\\1 \\a\\0"}), {"x", "\\2"})),
            Strings{"x\\2 \\\\1 \\0"});
  EXPECT_EQ(recorder.Take(), Messages{"As031 Invalid macro operator \\0"});
}

}  // namespace
