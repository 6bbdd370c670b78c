// The rewriting of operations into calls, with a target control that asks for it on
// multiplications: operands by address and through temporaries, named constant objects shared
// by equal constants, temporaries reused by later statements, and the passing styles that stop
// the compiler.
#include "tests/compiler_core/optimizer/output/OutputFixture.h"

#include "compiler_core/optimizer/entry/GoTargetControlAdvanced.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/output/GoOutputCallRewriting.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "tests/support/TestSymbols.h"

namespace {

class RewritingControl final : public GoTargetControlAdvanced {
public:
  RewritingControl(GoTargetControl& control, const GoCallRewrite& answer)
      : GoTargetControlAdvanced(control, nullptr, 1, 1, false), answer_(answer) {}
  bool RewritesAsCall(GoCvmAdapter node, GoCallRewrite* rewrite) override {
    if (node.Node()->Kind() != go_mul) return false;
    *rewrite = answer_;
    return true;
  }

private:
  GoCallRewrite answer_;
};

class CallRewriting : public OutputFixture {
protected:
  CallRewriting() : routine_(Facts()) { universe.NameFunction("mul32", &routine_); }

  static TestSymbolFacts Facts() {
    TestSymbolFacts facts;
    facts.name = "mul32";
    return facts;
  }
  GoCallRewrite Answer(int32_t result, int32_t op1, int32_t op2) {
    GoCallRewrite answer;
    answer.routine = &routine_;
    answer.resultStyle = result;
    answer.op1Style = op1;
    answer.op2Style = op2;
    return answer;
  }
  void Rewrite(GoTargetControlAdvanced& control) {
    GoOutputCvmToCallTransformer(universe.Function(), control, constants, callSets).Run();
  }
  GoTargetControl& Control() { return universe.Function().TargetSettings().TargetControl(); }

  TestFunction routine_;
  GoConstantMap constants;
  GoCallSetMap callSets;
};

const char* const kProduct =
    "expr (store long var=v1 off=0 (varaddr long* v1) (mul long (const long 1) (load long var=v2 off=0 (varaddr long* "
    "v2))))\n";

TEST_F(CallRewriting, ATargetThatNeverAsksKeepsEveryStatement) {
  Read(kProduct);
  const std::string before = Statements();
  GoTargetControlAdvanced plain(Control(), nullptr, 1, 1, false);
  Rewrite(plain);
  EXPECT_EQ(Statements(), before);
  EXPECT_TRUE(constants.empty());
  EXPECT_TRUE(callSets.empty());
}

TEST_F(CallRewriting, OperandsPassedByAddressUseTheirObjectsAndSharedConstants) {
  Read(kProduct);
  Read(kProduct);
  RewritingControl control(Control(), Answer(0, 1, 1));
  Rewrite(control);
  const std::string statements = Statements();
  EXPECT_EQ(statements.find("mul long"), std::string::npos) << statements;
  EXPECT_NE(statements.find("(fcall long (funcaddr"), std::string::npos) << statements;
  EXPECT_NE(statements.find("(varaddr long* v2)"), std::string::npos) << statements;
  ASSERT_EQ(constants.size(), 1u);
  EXPECT_EQ(constants.begin()->second.name, "__Constant_1");
  EXPECT_EQ(callSets.size(), 2u);
}

TEST_F(CallRewriting, ConstantObjectsAreNamedByTheirWords) {
  SsValue one = SsValue::Zero(*universe.TypeNamed("long")->SsType());
  one.AssignS64(1);
  EXPECT_EQ(GoConstantObjectName(one, universe.TypeNamed("long")), "__Constant_1");
  SsValue word = SsValue::Zero(*universe.TypeNamed("long")->SsType());
  word.AssignS64(0x1234ABCD);
  EXPECT_EQ(GoConstantObjectName(word, universe.TypeNamed("long")), "__Constant_1234abcd");
}

TEST_F(CallRewriting, ATemporaryIsReusedByALaterStatementOfTheSameTypeCode) {
  const char* product =
      "expr (store long var=v1 off=0 (varaddr long* v1) (mul long (load long var=v2 off=0 (varaddr long* v2)) "
      "(load long var=v3 off=0 (varaddr long* v3))))\n";
  Read(product);
  Read(product);
  const int32_t before = universe.Function().VarTab().LiveCount();
  RewritingControl control(Control(), Answer(0, 2, 0));
  Rewrite(control);
  EXPECT_EQ(universe.Function().VarTab().LiveCount(), before + 1) << Statements();
}

TEST_F(CallRewriting, PassingStylesWithoutAMeaningStopWithStatusThree) {
  testing::FLAGS_gtest_death_test_style = "threadsafe";
  struct Case {
    GoCallRewrite answer;
    const char* statement;
    const char* report;
  };
  const char* const loose =
      "expr (mul long (load long var=v2 off=0 (varaddr long* v2)) (load long var=v3 off=0 (varaddr long* v3)))\n";
  const Case cases[] = {
      {Answer(0, 0, 3), kProduct, "passing[[:space:]]+style[[:space:]]+for[[:space:]]+op2[[:space:]]+NYI"},
      {Answer(0, 7, 0), loose, "bad[[:space:]]+passing[[:space:]]+style[[:space:]]+for[[:space:]]+op1"},
      {Answer(2, 0, 0), loose, "bad[[:space:]]+passing[[:space:]]+style[[:space:]]+for[[:space:]]+result[[:space:]]+\\(1\\)"},
  };
  for (const Case& c : cases)
    EXPECT_EXIT(RunAsTheCompiler([&] {
                  Read(c.statement);
                  RewritingControl control(Control(), c.answer);
                  Rewrite(control);
                }),
                testing::ExitedWithCode(3), std::string("GoOutputCvmToCallTransformer::RewriteNode.*") + c.report)
        << c.report;
  EXPECT_EXIT(RunAsTheCompiler([&] { GoIsSideEffectFree(Read("expr (seq int (const int 1) (const int 2))\n")->Op1()); }),
              testing::ExitedWithCode(3), "Illegal operation in tree");
}

}  // namespace
