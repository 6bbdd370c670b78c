// The output's pre-passes on hand-made statements: which values are known to be 0 or 1, the
// reversal of floating compares, and bools kept to 0 and 1.
#include "tests/compiler_core/optimizer/output/OutputFixture.h"

#include "compiler_core/optimizer/adapter/GoNodeUtilities.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/output/GoOutputPrePasses.h"

namespace {

using OutputPrePasses = OutputFixture;

TEST_F(OutputPrePasses, ZeroOrOneValuesAreKnownByTheirForm) {
  struct Case {
    const char* expression;
    bool zeroOrOne;
  };
  const Case cases[] = {
      {"(lt int (load int var=v1 off=0 (varaddr int* v1)) (const int 4))", false},
      {"(const int 1)", true},
      {"(const int 0)", true},
      {"(const int 2)", false},
      {"(and int (load int var=v1 off=0 (varaddr int* v1)) (const int 1))", true},
      {"(or int (const int 1) (load int var=v1 off=0 (varaddr int* v1)))", false},
      {"(xor int (const int 1) (and int (load int var=v1 off=0 (varaddr int* v1)) (const int 1)))", true},
      {"(shr uint (load uint var=v2 off=0 (varaddr uint* v2)) (const int 15))", true},
      {"(shr int (load int var=v1 off=0 (varaddr int* v1)) (const int 15))", false},
      {"(shr int (and int (load int var=v1 off=0 (varaddr int* v1)) (const int 8)) (const int 3))", true},
      {"(shr int (and int (load int var=v1 off=0 (varaddr int* v1)) (const int 8)) (const int 2))", false},
      {"(load bool var=v3 off=0 (varaddr bool* v3))", true},
      {"(load uchar var=v4 off=0 (varaddr uchar* v4))", false},
  };
  for (const Case& c : cases) {
    GoRootCvm* root = Read(std::string("expr ") + c.expression + "\n");
    EXPECT_EQ(GoIsZeroOrOne(root->Op1()), c.zeroOrOne) << c.expression;
  }
}

TEST_F(OutputPrePasses, AReversedFloatingJumpBecomesAJumpOnTheInvertedTest) {
  Read("jumpt L1 (lt float rev=1 (load float var=v1 off=0 (varaddr float* v1)) (load float var=v3 off=0 (varaddr float* v3)))\n"
       "jumpt L1 (lt float (load float var=v1 off=0 (varaddr float* v1)) (load float var=v4 off=0 (varaddr float* v4)))\n"
       "jumpt L1 (lt int rev=1 (load int var=v2 off=0 (varaddr int* v2)) (const int 3))\n"
       "label L1\n");
  GoOutputReverseFloatJumps(universe.Function());
  EXPECT_EQ(Statements(),
            "enter\n"
            "jumpf L1 (ge float (load float var=v1 off=0 (varaddr float* v1)) (load float var=v3 off=0 (varaddr float* v3)))\n"
            "jumpt L1 (lt float (load float var=v1 off=0 (varaddr float* v1)) (load float var=v4 off=0 (varaddr float* v4)))\n"
            "jumpt L1 (lt int rev=1 (load int var=v2 off=0 (varaddr int* v2)) (const int 3))\n"
            "label L1\n");
}

// With a NaN operand x < y and x >= y are both false: a negated ordered floating test is marked,
// and its jump is turned around onto the relation the program wrote. Equality and integer tests
// negate exactly.
TEST_F(OutputPrePasses, ANegatedOrderedFloatingTestJumpsOnTheWrittenRelation) {
  const std::string a = "(load float var=v1 off=0 (varaddr float* v1))", b = "(load float var=v3 off=0 (varaddr float* v3))";
  const std::string i = "(load int var=v2 off=0 (varaddr int* v2)) (const int 3)";
  GoRootCvm* root = Read("jumpt L1 (lt float " + a + " " + b + ")\n" + "jumpt L1 (eq float " + a + " " + b + ")\n" +
                         "jumpt L1 (lt int " + i + ")\n" + "label L1\n");
  for (; root->Op1(); root = root->Next()) GoNegateCompare(*root->Op1()->AsCmp(go_any_kind));
  EXPECT_EQ(Statements(), "enter\njumpt L1 (ge float rev=1 " + a + " " + b + ")\njumpt L1 (ne float " + a + " " + b +
                              ")\njumpt L1 (ge int " + i + ")\nlabel L1\n");
  GoOutputReverseFloatJumps(universe.Function());
  EXPECT_EQ(Statements(), "enter\njumpf L1 (lt float " + a + " " + b + ")\njumpt L1 (ne float " + a + " " + b +
                              ")\njumpt L1 (ge int " + i + ")\nlabel L1\n");
}

TEST_F(OutputPrePasses, BooleanValuesAreKeptToZeroAndOne) {
  Read("expr (store bool var=v1 off=0 (varaddr bool* v1) (conv bool (load int var=v2 off=0 (varaddr int* v2))))\n"
       "expr (store bool var=v1 off=0 (varaddr bool* v1) (conv bool (const int 1)))\n"
       "expr (store bool var=v1 off=0 (varaddr bool* v1) (not bool (load bool var=v1 off=0 (varaddr bool* v1))))\n"
       "switch L1 (load bool var=v1 off=0 (varaddr bool* v1)) case 1 L2\n"
       "label L1\nlabel L2\n");
  GoOutputNormalizeBooleans(universe.Function());
  EXPECT_EQ(Statements(),
            "enter\n"
            "expr (store bool var=v1 off=0 (varaddr bool* v1) (and bool (conv bool (load int var=v2 off=0 (varaddr "
            "int* v2))) (const bool 1)))\n"
            "expr (store bool var=v1 off=0 (varaddr bool* v1) (conv bool (const int 1)))\n"
            "expr (store bool var=v1 off=0 (varaddr bool* v1) (xor bool (load bool var=v1 off=0 (varaddr bool* v1)) "
            "(const bool 1)))\n"
            "switch L1 (conv uchar (load bool var=v1 off=0 (varaddr bool* v1))) case 1 L2\n"
            "label L1\nlabel L2\n");
}

}  // namespace

namespace {

const char* const kThunk = "(thunk int (load int* var=v9 off=0 (varaddr int** v9)) (argend void))";

TEST_F(OutputPrePasses, AThunkCallInTailPositionBecomesAStatementOfItsOwn) {
  struct Case {
    const char* what;
    std::string in;
    std::string out;
  };
  const std::string thunk = kThunk;
  const Case cases[] = {
      {"through a label only this walk passes",
       "calljump L3 (store int var=v1 off=0 (varaddr int* v1) " + thunk + ")\njump L1\nlabel L1\n"
           "return (load int var=v1 off=0 (varaddr int* v1))\njump L2\nlabel L2\nleave 0\nlabel L3\nleave 3\n",
       "enter\nreturn " + thunk + "\njump L1\nlabel L1\nleave 0\n"},
      {"through a label with a second user, which stays",
       "jumpt L1 (lt int (load int var=v2 off=0 (varaddr int* v2)) (const int 0))\n"
       "calljump L3 " + thunk + "\njump L1\nlabel L1\njump L2\nlabel L2\nleave 0\nlabel L3\nleave 3\n",
       "enter\njumpt L1 (lt int (load int var=v2 off=0 (varaddr int* v2)) (const int 0))\nreturn " + thunk +
           "\njump L2\nlabel L1\njump L2\nlabel L2\nleave 0\n"},
      {"a continuation that does more is left alone",
       "calljump L3 " + thunk + "\njump L1\nlabel L1\nexpr (store int var=v1 off=0 (varaddr int* v1) (const int 1))\n"
       "leave 0\nlabel L3\nleave 3\n",
       "enter\ncalljump L1 " + thunk + "\njump L2\nlabel L2\nexpr (store int var=v1 off=0 (varaddr int* v1) (const int 1))\n"
       "leave 0\nlabel L1\nleave 3\n"},
  };
  for (const Case& c : cases) {
    Read(c.in);
    GoOutputThunkTails(universe.Function());
    EXPECT_EQ(Statements(), c.out) << c.what;
    GoCvmList& roots = universe.Function().RootList();
    while (roots.First()->Next() != roots.First()) delete roots.First()->Next();
  }
}

}  // namespace
