// FUNCTION, ARGFRAME, LOCFRAME and FUNCALL: the reports while the source is read, and the
// functions, calls and frames handed to the output at the end of the module. Texts open with a
// comment line: their first word is read as an operation.
#include "compiler_core/assembler/AdFunctions.h"
#include "tests/compiler_core/assembler/stm8/AsLineAssembler.h"

namespace {

using Messages = std::vector<std::string>;
using Calls = std::vector<std::string>;

class AdFunctionsTest : public AsSegmentedAssembler {
protected:
  explicit AdFunctionsTest(bool elf = false) : AsSegmentedAssembler(elf) {}

  // What the items hand the output at the end of the module.
  Calls ModuleEnd() {
    output.calls.clear();
    for (AcAsmListItem* item : Core().AsmList().Items()) item->ModuleEnd(output);
    return std::exchange(output.calls, {});
  }

  // Segment parts 0 (CSTACK), 1 (CODE) and 2 (CODE2).
  static constexpr const char* kParts = "; parts\n RSEG CSTACK:DATA\n RSEG CODE:CODE\n";
};

class AdFunctionsElfTest : public AdFunctionsTest {
protected:
  AdFunctionsElfTest() : AdFunctionsTest(true) {}
};

TEST_F(AdFunctionsTest, FunctionsAndCallsReachTheOutputWithTheirFrames) {
  Assemble(std::string(kParts) +
           " FUNCTION f, 3\n ARGFRAME CSTACK, 2, STACK\n LOCFRAME CSTACK, 4, stack\n NOP\nf: NOP\n"
           " RSEG CODE2:CODE\n FUNCTION g, 0\ng: NOP\n"
           " FUNCALL f, g\n LOCFRAME CSTACK, 6, STACK\n ARGFRAME CSTACK, 1, STACK\n"
           " FUNCALL f\n LOCFRAME CSTACK, 8, STATIC\n");
  EXPECT_EQ(recorder.Take(), Messages{});
  EXPECT_EQ(ModuleEnd(), (Calls{
                             "function f in 1 at 1 arguments 0:2 locals 0:4",
                             "attributes f 3",
                             "function g in 2 at 0 arguments locals",
                             "attributes g 0",
                             // The call's frames join the caller's locals and the callee's arguments.
                             "calls in 1 to g arguments 0:1 locals 0:4 0:6",
                             "calls in 1 to ? arguments 0:2 locals 0:4 0:6 0:8",
                         }));
  // A static frame where the function had stack frames: As055, and it counts as a stack one.
  EXPECT_EQ(recorder.Take(), Messages{"As055 Can't mix stack and static frames in the same segment: CSTACK"});
}

TEST_F(AdFunctionsTest, FramesAndFunctionsOutOfPlaceAreReportedWhileReading) {
  const struct {
    const char* text;
    Messages reports;
  } cases[] = {
      {" ARGFRAME CSTACK, 2, STACK", {"As044 Missing FUNCTION directive"}},
      {" FUNCTION f1, 0\n LOCFRAME CSTACK, 2, heap", {"As045 Placement flag expected"}},
      {" FUNCTION f2, 0\n FUNCTION f2, 0", {"As046 Symbol f2 already declared as function"}},
      {" FUNCTION f3, 0\nf3: NOP\nplain: NOP\n FUNCALL f3, plain", {"As030 Symbol plain not declared with FUNCTION"}},
      {" FUNCTION f4, 0\nf4: NOP\n FUNCALL f4, nowhere", {"As011 Undefined symbol: nowhere"}},
  };
  int32_t part = 0;
  for (const auto& c : cases) {
    Assemble("; frames\n RSEG PART" + std::to_string(++part) + ":CODE\n" + c.text);
    EXPECT_EQ(recorder.Take(), c.reports) << c.text;
  }
  // ENDMOD leaves no function current.
  Assemble("; after\n ENDMOD\n LOCFRAME CSTACK, 2, STACK");
  EXPECT_EQ(recorder.Take(), Messages{"As044 Missing FUNCTION directive"});
}

TEST_F(AdFunctionsTest, ExternFunctionsTakeNoLocalFramesAndCallNothing) {
  Assemble(std::string(kParts) +
           " EXTERN e\n FUNCTION e, 1\n LOCFRAME CSTACK, 2, STACK\n FUNCTION f, 0\nf: NOP\n FUNCALL f, e\n FUNCALL e, f\n"
           " FUNCTION lost, 0\n LOCFRAME NOWHERE, 2, STACK\nlost: NOP");
  EXPECT_EQ(recorder.Take(), Messages{});
  const Calls calls = ModuleEnd();
  EXPECT_EQ(recorder.Take(), (Messages{"As033 LOCFRAME not compatible with external function",
                                       "As053 Extern function: e not allowed as caller", "As010 Segment name expected",
                                       "As054 lost: multiple function declarations per segment part not allowed"}));
  // The extern's local frame goes to the call it makes, though it may make none.
  EXPECT_EQ(calls, (Calls{"attributes e 1", "function f in 1 at 0 arguments locals", "attributes f 0",
                          "calls in 1 to e arguments locals", "calls in -1 to f arguments locals 0:2",
                          "function lost in 1 at 1 arguments locals", "attributes lost 0"}));
}

// A module's declarations come before its code: every FUNCTION line is read in the part the
// declarations open, and each function is defined in a part of its own.
TEST_F(AdFunctionsTest, TheDeclarationsOfAModuleDeclareAllItsFunctions) {
  Assemble(" RSEG CSTACK:CONST:REORDER:NOROOT(0)\n EXTERN ext\n PUBLIC f\n FUNCTION f, 021202H\n"
           " FUNCTION helper, 0202H\n FUNCTION ext, 0202H\n"
           " RSEG HELPER:CODE:REORDER:NOROOT(0)\nhelper: RETF\n"
           " RSEG MAIN:CODE:REORDER:NOROOT(0)\nf: CALLF helper\n FUNCALL f, helper\n LOCFRAME CSTACK, 3, STACK\n"
           " CALLF ext\n FUNCALL f, ext\n LOCFRAME CSTACK, 3, STACK\n RETF\n");
  EXPECT_EQ(recorder.Take(), Messages{});
  EXPECT_EQ(ModuleEnd(), (Calls{"function f in 2 at 0 arguments locals", "attributes f 135682",
                                "function helper in 1 at 0 arguments locals", "attributes helper 514",
                                "attributes ext 514", "calls in 2 to helper arguments locals 0:3",
                                "calls in 2 to ext arguments locals 0:3 0:3"}));
  EXPECT_EQ(recorder.Take(), Messages{});
}

// The mark is made when a function is handed to the output; a FUNCTION line read in that part
// afterwards is a second function of it.
TEST_F(AdFunctionsTest, AFunctionLineInAPartThatHoldsAFunctionIsRefused) {
  Assemble(" RSEG CODE:CODE\n FUNCTION f, 0\nf: NOP\n");
  ModuleEnd();
  Parse(" RSEG CODE:CODE\n FUNCTION g, 0\ng: NOP\n RSEG OTHER:CODE\n FUNCTION h, 0\n");
  EXPECT_EQ(recorder.Take(), (Messages{"As047 Only one FUNCTION declaration allowed in a segment part"}));
}

TEST_F(AdFunctionsElfTest, AFunctionLineInASectionThatHoldsAFunctionIsRefused) {
  Parse(" SECTION .text:CODE\n FUNCTION f, 0\n FUNCTION g, 0\nf: NOP\ng: NOP\n");
  EXPECT_EQ(recorder.Take(), Messages{});
  ModuleEnd();
  Parse(" SECTION .text:CODE\n FUNCTION h, 0\n");
  EXPECT_EQ(recorder.Take(), (Messages{"As054 g: multiple function declarations per section part not allowed",
                                       "As047 Only one FUNCTION declaration allowed in a section part"}));
}

TEST_F(AdFunctionsElfTest, ElfCarriesFunctionsButNotTheirFramesOrCalls) {
  Parse("; elf\n SECTION .text:CODE\n FUNCTION f, 0\n ARGFRAME CSTACK, 2, STACK\n LOCFRAME CSTACK, 2, STACK\n FUNCALL f");
  EXPECT_EQ(recorder.Take(), (Messages{"As078 Directive ARGFRAME not supported in ELF mode.",
                                       "As078 Directive LOCFRAME not supported in ELF mode.",
                                       "As078 Directive FUNCALL not supported in ELF mode."}));
}

}  // namespace
