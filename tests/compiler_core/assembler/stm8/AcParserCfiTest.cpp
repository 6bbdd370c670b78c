// Call frame information lines as the parser hands them to the builders: the calls and their
// data for each form, the open block, the messages of faulty lines, and inline refusal.
#include "compiler_core/assembler/AcCfiBuilders.h"
#include "tests/compiler_core/assembler/stm8/AsLineAssembler.h"

#include <sstream>

namespace {

using Messages = std::vector<std::string>;
using Calls = std::vector<std::string>;

// Turns an expression tree into text by recursion, so that a test can compare a whole tree as one
// string. Operators print as their class and op number: ADD(SP, COMPLEMENT(3)) becomes
// binary1(SP,unary2(3)). Renumbering the parser's operators therefore changes the expected strings
// below.
std::string Print(const ApCfiExprNode& node) {
  using Kind = ApCfiExprNode::Kind;
  std::ostringstream out;
  switch (node.kind) {
    case Kind::kConstant: out << node.values[0]; break;
    case Kind::kLiteral: out << "LITERAL(" << node.values[0] << ")"; break;
    case Kind::kIdentifier: out << node.name; break;
    case Kind::kFrame: out << "FRAME(" << node.name << "," << node.values[0] << "," << node.values[1] << ")"; break;
    // A load keeps its size in values[0], the memory kind in op and the address as its single
    // operand: LOAD(2, DATA, SP) prints as LOAD(2,kind 3,SP).
    case Kind::kLoad: out << "LOAD(" << node.values[0] << ",kind " << node.op << "," << Print(*node.operands[0]) << ")"; break;
    case Kind::kUnary: out << "unary" << node.op; break;
    case Kind::kBinary: out << "binary" << node.op; break;
    case Kind::kTrinary: out << "trinary" << node.op; break;
  }
  // Only operators still need their operands here, since the other kinds are complete after the
  // switch. Operands are dereferenced without a check, so each one must be set.
  if (node.kind == Kind::kUnary || node.kind == Kind::kBinary || node.kind == Kind::kTrinary) {
    out << "(";
    for (size_t i = 0; i < node.operands.size(); ++i) out << (i ? "," : "") << Print(*node.operands[i]);
    out << ")";
  }
  return out.str();
}

// Records every call as one line of text; opening a block named "refused" fails.
class RecordingBuilders : public AcCfiBuilders {
public:
  // Writes the call as name, block, thread, names, numbers and expression, in that fixed order,
  // and leaves out what the call does not carry. The result tells the parser whether the call
  // succeeded; after a false one for a block start, the parser treats the block as not open.
  bool Apply(AcCfiCall& call) override {
    // Indexed by the numeric value of call.block, so the order must follow that enumeration: no
    // block, common, data.
    static const char* const kBlocks[] = {"", " common", " data"};
    std::ostringstream out;
    out << AcCfiCallName(call.kind) << kBlocks[int(call.block)];
    if (call.thread) out << " (" << *call.thread << ")";
    for (const std::string& name : call.names) out << " '" << name << "'";
    for (int64_t number : call.numbers) out << " " << number;
    if (call.expression) out << " = " << Print(*call.expression);
    // Recorded before the result is decided, so a refused call still shows up in the expected
    // lists.
    calls.push_back(out.str());
    // Calls such as EndRow carry no names, so emptiness has to be tested before the first name is
    // read.
    return call.names.empty() || call.names[0] != "refused";
  }
  std::vector<std::string> calls;
};

// Puts the recording builders in place for the length of one test. The installed builders are
// shared by the whole program, so the destructor has to put the earlier ones back, or later tests
// would call into a destroyed object.
class AcParserCfiTest : public AssemblerFixture {
protected:
  AcParserCfiTest() {
    InstallMessageGroups();
    // Install hands back the builders that were in place, and the destructor needs them.
    previous_ = AcCfiBuilders::Install(&builders);
  }
  ~AcParserCfiTest() override { AcCfiBuilders::Install(previous_); }

  // Returns only the calls made by this text. It forgets earlier calls but not the parser's open
  // block, so a test can open a block with one Parse and add rows with the next.
  Calls Parse(const std::string& text) {
    builders.calls.clear();
    AsTextAssembly::Parse(text, nullptr, DiSourcePosition());
    return builders.calls;
  }

  RecordingBuilders builders;

private:
  AcCfiBuilders* previous_ = nullptr;
};


// Where a directive takes a comma-separated list of definitions, each entry becomes a call of its
// own, as with RESOURCE A:8, X:16. The block in the text comes from the directive and not from
// what is open: FUNCTION prints data although the case before it closed the block.
TEST_F(AcParserCfiTest, EachDirectiveBecomesItsCallsAndThenTheLinesItem) {
  const struct {
    const char* line;
    Calls calls;
  } cases[] = {
      {" CFI NAMES n", {"StartNames 'n'"}},
      {" CFI NAMES n EXTENDS base", {"StartExtension 'n' 'base'"}},
      {" CFI ENDNAMES n", {"EndNames 'n'"}},
      {" CFI STACKFRAME CFA SP DATA, F2 R FARCODE", {"StackFrame 'CFA' 'SP' 3", "StackFrame 'F2' 'R' 7"}},
      {" CFI STATICOVERLAYFRAME a b", {"StaticOverlayFrame 'a' 'b'"}},
      {" CFI BASEADDRESS B UNTYPED, C whatever", {"BaseAddress 'B' 0", "BaseAddress 'C' 0"}},
      {" CFI RESOURCE A:8, X:16", {"Resource 'A' 8", "Resource 'X' 16"}},
      {" CFI VIRTUALRESOURCE ?RET:24", {"VirtualResource '?RET' 24"}},
      {" CFI FRAMECELL c CFA(-3):8", {"FrameCell 'c' 'CFA' -3 8"}},
      {" CFI RESOURCEPARTS X XH, XL", {"ResourceParts 'X' 'XH' 'XL'"}},
      {" CFI COMMON c USING n", {"StartCommon common 'c' 'n'"}},
      {" CFI COMMON c EXTENDS b USING n", {"StartCommonExtends common 'c' 'n' 'b'"}},
      {" CFI ENDCOMMON c", {"EndCommon common 'c'"}},
      {" CFI BLOCK f USING c", {"StartData data 'f' 'c'"}},
      {" CFI ENDBLOCK f", {"EndData data 'f'"}},
      {" CFI FUNCTION main", {"Function data 'main'"}},
      {" CFI (t) NOFUNCTION", {"Nofunction data (t)"}},
      {" CFI PICKER", {"Picker data"}},
      {" CFI CONDITIONAL f1, f2", {"Conditional data 'f1' 'f2'"}},
      {" CFI FUNCALL callee", {"FunCall data 'callee'"}},
      {" CFI INDIRECTCALL", {"FunCall data ''"}},
      {" CFI NOCALLS", {"NoCalls data"}},
      {" CFI VALID", {"Valid data 1"}},
      {" CFI INVALID", {"Valid data 0"}},
      {" CFI REMEMBERSTATE", {"State data 0"}},
      {" CFI RESTORESTATE", {"State data 1"}},
      {" CFI CODEALIGN 2*1", {"CodeAlign common 2"}},
      {" CFI DATAALIGN -1", {"DataAlign common -1"}},
      {" CFI RETURNADDRESS ?RET CODE", {"ReturnAddress common '?RET' 1"}},
      {" CFI NOABI", {"NoAbi common"}},
      {" CFI INITIALROW", {"InitialRow common"}},
  };
  for (const auto& c : cases) {
    // The table entries are const, so the closing Line call, which comes once after the
    // directive's own calls, is added to a copy.
    Calls expected = c.calls;
    expected.push_back("Line");
    EXPECT_EQ(Parse(c.line), expected) << c.line;
  }
  EXPECT_EQ(recorder.Take(), Messages{});
}

// A register with a constant becomes an Offset, and subtraction is folded into its sign: SP-(1+2)
// gives -3. FRAME with two arguments is such an offset too, while a third argument makes it an
// expression passed to Assign.
TEST_F(AcParserCfiTest, RowsGoToTheOpenBlockWithTheirRule) {
  Parse(" CFI BLOCK f USING c");
  const struct {
    const char* line;
    const char* rule;
  } cases[] = {
      {" CFI A UNDEFINED", "Undefined data 'A'"},
      {" CFI A SAMEVALUE", "Samevalue data 'A'"},
      {" CFI A CONCAT", "Concat data 'A'"},
      {" CFI A X", "Copy data 'A' 'X'"},
      {" CFI A SP+2", "Offset data 'A' 'SP' 2"},
      {" CFI A SP,4", "Offset data 'A' 'SP' 4"},
      {" CFI A SP-(1+2)", "Offset data 'A' 'SP' -3"},
      {" CFI A FRAME(CFA, -1)", "Offset data 'A' 'CFA' -1"},
      {" CFI A -5", "Assign data 'A' = -5"},
      {" CFI A FRAME(CFA, 1, 2)", "Assign data 'A' = FRAME(CFA,1,2)"},
      {" CFI A LITERAL(0x10)", "Assign data 'A' = LITERAL(16)"},
      {" CFI A ADD(SP, COMPLEMENT(3))", "Assign data 'A' = binary1(SP,unary2(3))"},
      {" CFI A GE(X, NOT(Y))", "Assign data 'A' = binary17(X,unary3(Y))"},
      {" CFI A RSHIFTA(X, UMINUS(1))", "Assign data 'A' = binary11(X,unary1(1))"},
      {" CFI A IF(X, +1, LOAD(2, DATA, SP))", "Assign data 'A' = trinary1(X,1,LOAD(2,kind 3,SP))"},
  };
  // Every rule has to stand between its own StartRow and EndRow. Block f, opened before the table,
  // is still open for each of these separate texts.
  for (const auto& c : cases)
    EXPECT_EQ(Parse(c.line), (Calls{"StartRow data 'A'", c.rule, "EndRow data", "Line"})) << c.line;
  // The thread is passed with StartRow alone; the rule and EndRow go without it.
  EXPECT_EQ(Parse(" CFI (t) A UNDEFINED"), (Calls{"StartRow data (t) 'A'", "Undefined data 'A'", "EndRow data", "Line"}));
  EXPECT_EQ(recorder.Take(), Messages{});
}

TEST_F(AcParserCfiTest, TheOpenBlockFollowsTheBlocksTheBuildersOpen) {
  // A block the builders refuse stays closed.
  EXPECT_EQ(Parse(" CFI COMMON refused USING n\n CFI A UNDEFINED"),
            (Calls{"StartCommon common 'refused' 'n'", "Line", "StartRow 'A'", "EndRow", "Line"}));
  // With no block open, the row is still started and ended, but its rule is not passed on and one
  // message takes its place.
  EXPECT_EQ(recorder.Take(), Messages{"As071 CFI Error: No common or data block open for this directive"});
  // Usage belongs to the common block whatever is open.
  EXPECT_EQ(Parse(" CFI COMMON c USING n\n CFI CFA USED\n CFI ENDCOMMON c\n CFI A SAMEVALUE"),
            (Calls{"StartCommon common 'c' 'n'", "Line", "StartRow common 'CFA'", "Usage common 'CFA' 1", "EndRow common",
                   "Line", "EndCommon common 'c'", "Line", "StartRow 'A'", "EndRow", "Line"}));
  EXPECT_EQ(recorder.Take(), Messages{"As071 CFI Error: No common or data block open for this directive"});
  // The open block survives from one text to the next.
  Parse(" CFI BLOCK f USING c");
  // The row itself belongs to the open data block, so only the Usage call inside it names the
  // common block. NOTUSED arrives as 0 where USED gave 1.
  EXPECT_EQ(Parse(" CFI R NOTUSED"), (Calls{"StartRow data 'R'", "Usage common 'R' 0", "EndRow data", "Line"}));
}

TEST_F(AcParserCfiTest, ABadResourceIsReportedAndTheListGoesOn) {
  // A and D pass. B has a size that is no integer, 3 and C lack the name and size form, and V has
  // no size at all, which makes the four messages in this order.
  EXPECT_EQ(Parse(" CFI RESOURCE A:8, B:x y, 3, C, D:16\n CFI VIRTUALRESOURCE V:, W:1"),
            (Calls{"Resource 'A' 8", "Resource 'D' 16", "Line", "VirtualResource 'W' 1", "Line"}));
  EXPECT_EQ(recorder.Take(), (Messages{"As071 CFI Error: Expected an integer larger than zero",
                                       "As071 CFI Error: Expected 'name : bitsize'",
                                       "As071 CFI Error: Expected 'name : bitsize'",
                                       "As071 CFI Error: Expected an integer larger than zero"}));
}

TEST_F(AcParserCfiTest, ALineOutsideTheGrammarIsOneSyntaxErrorAndMakesNoItem) {
  for (const char* line : {" CFI", " CFI NAMES", " CFI COMMON c n", " CFI A ADD(1)", " CFI A LOAD(1, nowhere 2, SP)",
                           " CFI STACKFRAME a b c d", " CFI FRAMECELL c F(x):8", " CFI FUNCTION"}) {
    Calls calls = Parse(line);
    // Calls may have been made before the parser met the fault, so the list need not be empty;
    // what must be missing is the closing Line.
    EXPECT_TRUE(calls.empty() || calls.back() != "Line") << line;
    EXPECT_EQ(recorder.Take(), Messages{"As001 Invalid syntax"}) << line;
  }
  // Nesting is bounded as in any other expression.
  Parse(" CFI BLOCK f USING c");
  std::string deep = " CFI A ";
  for (int i = 0; i < 300; ++i) deep += "UMINUS(";
  // 300 nested operators exceed the limit of 200. StartRow has already gone out by then, but no
  // Assign, EndRow or Line follows.
  EXPECT_EQ(Parse(deep + "1" + std::string(300, ')')), Calls{"StartRow data 'A'"});
  EXPECT_EQ(recorder.Take(), Messages{"As021 Expression too long (max is 200 levels)"});
  // A value that must be known where it is read.
  EXPECT_EQ(Parse(" CFI CODEALIGN later"), (Calls{"CodeAlign common 0", "Line"}));
  // Unlike a syntax error, an unknown value does not stop the line: CodeAlign is still called,
  // with 0, and the Line call follows.
  EXPECT_EQ(recorder.Take(), Messages{"As014 Expression can not be forward"});
}

// Stays apart from AcParserCfiTest because that fixture would install builders, and this test
// depends on there being none.
class AcParserCfiInlineTest : public AsLineAssembler {};

TEST_F(AcParserCfiInlineTest, InlineTextIsRefusedWithoutReachingTheBuilders) {
  // No builders are installed: reaching them would stop the run.
  EXPECT_EQ(Assemble(" CFI NAMES n\n CFI A UNDEFINED"), 0);
  // A refused line leaves nothing in the list, not even an empty item.
  EXPECT_EQ(Core().AsmList().Items().size(), 0u);
  EXPECT_EQ(recorder.Take(), (Messages{"As075 Directive not supported by inline assembler",
                                       "As075 Directive not supported by inline assembler"}));
}

}  // namespace
