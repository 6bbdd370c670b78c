// Parser values: action lists as the makers read them, expression nodes as they become
// assembler trees, and their release after a parse.
#include "compiler_core/assembler/AcInputReader.h"
#include "compiler_core/assembler/AdDirectiveCode.h"
#include "compiler_core/assembler/ApAction.h"
#include "compiler_core/assembler/AsInterface.h"
#include "tests/compiler_core/assembler/AsTestSupport.h"
#include "tests/support/ConsoleStop.h"

namespace {

// Builds parser values by hand with the Make and Append functions and reads them back with >>, so
// the action lists are checked without a parser. An expression travels as a tree of ApExprValue
// nodes inside an action node and turns into an assembler tree when it is read into an
// AeExpression. Names and symbols depend on the core's settings and symbol table, which
// AssemblerFixture makes anew for each test. The nodes outlive the values that point at them and
// stay until the two release functions run.
DiSourceRange At(uint32_t line, uint32_t first, uint32_t last) {
  return DiSourceRange(DiSourcePosition(line, first, nullptr), DiSourcePosition(line, last, nullptr));
}

// This destructor body runs before the one of AssemblerFixture, so the nodes are released while
// the core still exists. Without the releases, nodes of one test would still be counted in the
// next.
class ApActionTest : public AssemblerFixture {
protected:
  // The settings start out case-sensitive, so folding has to be switched on before a test body
  // makes its names.
  ApActionTest() { Core().Settings().caseSensitive = false; }
  ~ApActionTest() override {
    ReleaseApExprNodes();
    ReleaseApActionNodes();
  }
};

TEST_F(ApActionTest, ReadsFollowTheChainThroughAppendedLists) {
  // The chain is token, empty, identifier. Appending leaves the cursor without a current node,
  // which is why Text fails and Position is a default range until the first read.
  ApAction list = ApAction::Append(ApAction::Append(ApAction::MakeToken(-1, At(1, 1, 1)), ApAction::MakeEmpty()),
                                   ApAction::MakeIdent("loop", At(1, 3, 6)));
  std::string text;
  EXPECT_FALSE(list.Text(text)) << "nothing has been read from an appended list";
  EXPECT_EQ(list.Position(), DiSourceRange());

  int64_t token = 0;
  list >> token;
  EXPECT_EQ(token, -1);
  EXPECT_EQ(list.Position(), At(1, 1, 1));
  EXPECT_EQ(list.NextKind(), ApActionNode::kEmpty) << "the empty node stays in the chain";
  // After a read the cursor rests on the node just read. Moving it by hand onto the empty node
  // lets the next >> go on to the identifier; 0 from NextKind then marks the end of the chain.
  list.cursor = list.cursor->next;
  list >> text;
  EXPECT_EQ(text, "loop");
  EXPECT_EQ(list.NextKind(), 0);

  // A value made on its own, unlike an appended list, has a current node at once, so its text is
  // there without a read.
  ApAction single = ApAction::MakeSymbol("x", At(2, 1, 1));
  EXPECT_TRUE(single.Text(text));
  EXPECT_EQ(text, "X");
}

TEST_F(ApActionTest, LabelsAndSymbolsFoldWhileTheAssemblerIsNotCaseSensitive) {
  std::string label, symbol, ident;
  ApAction::MakeLabel("loop", {}) >> label;
  ApAction::MakeSymbol("loop", {}) >> symbol;
  ApAction::MakeIdent("loop", {}) >> ident;
  EXPECT_EQ(label + " " + symbol + " " + ident, "LOOP LOOP loop");

  // The change acts on the live core: the next label keeps its case, while an identifier was left
  // unfolded even before. The read also replaces the old "LOOP" in the string instead of adding to
  // it.
  Core().Settings().caseSensitive = true;
  ApAction::MakeLabel("loop", {}) >> label;
  EXPECT_EQ(label, "loop");
}

TEST_F(ApActionTest, KeywordNodesKeepTheWordAsWrittenAndTellTheHook) {
  RecordingAssemblerHook& hook = SharedAssemblerHook();
  // The hook is shared by the whole process, so directives noted by earlier tests must go before
  // the exact comparison at the end.
  hook.directives.clear();
  Core().InputReader().SetKeywordText("dc8");
  ApAction dir = ApAction::MakeDir(kAdDc8, {});
  // The word is captured when a node is made. Changing the reader's keyword here must leave the
  // directive with "dc8".
  Core().InputReader().SetKeywordText("ld");
  ApAction mnem = ApAction::MakeMnem(274, {});
  int32_t code = 0;
  std::string text;
  dir >> code;
  EXPECT_TRUE(dir.Text(text));
  EXPECT_EQ(code, kAdDc8);
  EXPECT_EQ(text, "dc8");
  mnem >> code;
  EXPECT_TRUE(mnem.Text(text));
  EXPECT_EQ(std::to_string(code) + " " + text, "274 ld");
  // Making the mnemonic node adds nothing here; the hook hears of the directive alone.
  EXPECT_EQ(hook.directives, std::vector<int32_t>{kAdDc8});
}

TEST_F(ApActionTest, ReadsOfTheWrongKindStopWithTheNodesClass) {
  ApAction token = ApAction::MakeToken(3, {});
  ApAction label = ApAction::MakeLabel("l", {});
  AeExpression expression;
  std::string text;
  int64_t value = 0;
  EXPECT_EQ(StopReport([&] { token >> text; }),
            "Internal error: [ApAction::operator>>(std::string& str)]: Type ApActionToken have no string value Fatal "
            "error detected, aborting.");
  // Integer reads are refused by the node's own GetToken, so the place named differs from that of
  // string and expression reads.
  EXPECT_EQ(StopReport([&] { label >> value; }),
            "Internal error: [ApActionNode::GetToken() const]: Type ApActionLabel have no integer value Fatal error "
            "detected, aborting.");
  EXPECT_EQ(StopReport([&] { label >> expression; }),
            "Internal error: [ApAction::operator>>(AeExpression*& exp)]: Type ApActionLabel have no expression value "
            "Fatal error detected, aborting.");
  // Text returns false when there is no current node, but a current node of the wrong kind stops
  // the program.
  EXPECT_EQ(StopReport([&] { token.Text(text); }),
            "Internal error: [ApAction::Text()]: Type ApActionToken have no string value Fatal error detected, "
            "aborting.");
}

TEST_F(ApActionTest, ExpressionsBecomeAssemblerTreesWithTheirSymbolsBound) {
  // Defined in capitals and used below as "k", so the binding works only because the symbol node
  // folds its name.
  Equ("K", Int(5));
  // 1 + 2 * K
  ApExprValue tree = ApExprValue::Binary(
      ApExprValue::Integer(1, At(3, 1, 1)), kOpAdd, At(3, 2, 2),
      ApExprValue::Binary(ApExprValue::Integer(2, At(3, 3, 3)), kOpMul, At(3, 4, 4), ApExprValue::Symbol("k", At(3, 5, 5))));
  ApAction list = ApAction::MakeExpression(tree, At(3, 1, 5));
  AeExpression expression;
  list >> expression;
  // The expression takes the range given to the action, while the operator node keeps the range of
  // its own sign.
  EXPECT_EQ(expression.Position(), At(3, 1, 5));
  AeExprOperator* root = expression.Tree()->AsOperator();
  ASSERT_TRUE(root);
  EXPECT_EQ(root->code, kOpAdd);
  EXPECT_EQ(root->range, At(3, 2, 2));
  ASSERT_TRUE(root->right->AsOperator());
  AeExprSymbol* k = root->right->right->AsSymbol();
  ASSERT_TRUE(k);
  EXPECT_EQ(k->name, "K");
  EXPECT_TRUE(k->entry) << "the symbol is bound when the expression is read";
  ASSERT_TRUE(expression.Validate(AeExpression::kAbsolute, true, false));
  // 1 + 2 * 5 gives 11; a tree grouped as (1 + 2) * 5 would give 15.
  EXPECT_EQ(expression.Value(), 11);

  ApAction strings = ApAction::MakeExpression(ApExprValue::String("AB", {}, true), {});
  strings >> expression;
  ASSERT_TRUE(expression.Validate(0, true, false));
  EXPECT_TRUE(expression.IsStringConstant());
  EXPECT_TRUE(expression.DoubleQuote());
}

TEST_F(ApActionTest, EveryUseOfTheLocationCounterSharesItsTree) {
  AeLabelExpression counter(int64_t(0x100), DiSourceRange());
  ApExprValue plc = ApExprValue::Plc(&counter, {});
  // Taken after the Plc node is made, so the difference measured below comes from the two reads
  // alone.
  int32_t before = counter.Tree()->refCount;
  AeExpression first, second;
  ApAction::MakeExpressionAtDefault(plc) >> first;
  ApAction::MakeExpressionAtDefault(ApExprValue::Binary(plc, kOpAdd, {}, ApExprValue::IntegerAtDefault(1))) >> second;
  EXPECT_EQ(first.Tree(), counter.Tree());
  EXPECT_EQ(second.Tree()->left, counter.Tree());
  EXPECT_EQ(counter.Tree()->refCount, before + 3) << "one for each tree and one for the constant the first installs";
}

TEST_F(ApActionTest, AnEmptyArgumentListCannotBecomeAValue) {
  AeExpression expression;
  // Wrapping the empty node is accepted; the stop comes when the read converts it.
  ApAction list = ApAction::MakeExpressionAtDefault(ApExprValue::Empty());
  EXPECT_EQ(StopReport([&] { list >> expression; }),
            "Internal error: [ApExprNode::ToExprNode]: Type ApExprEmpty not implemented Fatal error detected, "
            "aborting.");
}

TEST_F(ApActionTest, TreesDeeperThanTheAssemblerTakesAreRefusedBeforeTheyAreWalked) {
  ApExprValue deep = ApExprValue::IntegerAtDefault(1);
  // Each round wraps the previous tree, giving a single path 100000 operators deep.
  for (int i = 0; i < 100000; ++i) deep = ApExprValue::Unary(kOpNeg, At(4, 1, 1), deep);
  AeExpression expression;
  ApAction list = ApAction::MakeExpression(deep, At(4, 1, 9));
  EXPECT_THROW(list >> expression, UserError);
  // An assertion, because the next line indexes the first message.
  ASSERT_EQ(recorder.messages.size(), 1u);
  EXPECT_NE(recorder.messages[0].find("As021"), std::string::npos) << recorder.messages[0];
}

TEST_F(ApActionTest, ReleaseDeletesEveryNodeOfTheParse) {
  size_t actions = ApActionNodeCount(), nodes = ApExprNodeCount();
  // The returned list is dropped, yet its nodes remain counted: they belong to the parse, not to
  // the ApAction.
  ApAction::Append(ApAction::MakeEmpty(), ApAction::MakeExpressionAtDefault(ApExprValue::Ternary(
                                               kOpCond, {}, ApExprValue::IntegerAtDefault(1),
                                               ApExprValue::IntegerAtDefault(2), ApExprValue::IntegerAtDefault(3))));
  // Two action nodes, the empty one and the expression; Append links them without making a third.
  // The expression side has four, the ternary and its three integers.
  EXPECT_EQ(ApActionNodeCount(), actions + 2);
  EXPECT_EQ(ApExprNodeCount(), nodes + 4);
  ReleaseApExprNodes();
  ReleaseApActionNodes();
  EXPECT_EQ(ApActionNodeCount() + ApExprNodeCount(), 0u);
}

}  // namespace
