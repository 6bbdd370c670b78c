// The whole-function pass on hand-made IR: a sum nested as deep as a 20,000-term source line
// is rewritten without recursing on its depth, and the statements of a function come out in
// canonical form around the statements they queued.
#include "tests/compiler_core/optimizer/canonical/CanonicalFixture.h"

#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"

#include <tuple>
#include <vector>

namespace {

class CanonicalFunction : public CanonicalFixture {
protected:
  // The enter node first, then the statements of `text`.
  GoRootCvm* Enter(const std::string& text) {
    GoRootCvm* enter = universe.Maker().MakeEnter(nullptr);
    universe.Function().RootList().Splice(enter);
    if (!text.empty()) Read(text);
    return enter;
  }

  static int32_t Count(const GoExprCvm* top, int32_t kind) {
    int32_t count = 0;
    for (const GoExprCvm* node = top->FirstLeaf(); node; node = node == top ? nullptr : node->PostOrderNext())
      count += node->Kind() == kind;
    return count;
  }
};

TEST_F(CanonicalFunction, ASumOfTwentyThousandTermsIsRewritten) {
  GoMakerBase& maker = universe.Maker();
  PaType* type = universe.TypeNamed("int");
  PaType* pointer = universe.TypeNamed("int*");
  GoRootCvm* enter = Enter("expr (store int var=v1 off=0 (varaddr int* v1) (const int 0))\n");
  GoVar* variable = universe.Function().VarTab().BySerial(1);
  auto term = [&] { return maker.MakeLoad(type, maker.MakeVarAddr(variable, pointer), nullptr); };
  // x + 0 + x + 0 ...: the zeros go, the loads stay.
  GoExprCvm* sum = term();
  for (int i = 1; i < 20'000; ++i)
    sum = maker.MakeBinaryTyped(go_add, type, sum, i % 2 ? static_cast<GoExprCvm*>(maker.MakeConst(0, type)) : term());
  GoRootCvm* statement = enter->Next();
  delete statement->Op1()->Op2()->ReplaceWith(sum);
  canonicalize.Function(enter);
  const GoExprCvm* value = statement->Op1()->Op2();
  EXPECT_EQ(Count(value, go_load), 10'000);
  EXPECT_EQ(Count(value, go_const), 0);
  EXPECT_EQ(Count(value, go_add), 9'999);
}

// Queued statements go before the statement that queued them; jumps that fold to 0 and the
// labels they leave without users go, as does an expression statement that only reads.
TEST_F(CanonicalFunction, QueuedStatementsPrecedeTheirStatementAndTrivialOnesGo) {
  GoRootCvm* enter = Enter(
      "expr (store int var=v1 off=0 (varaddr int* v1) (seq int (store int var=v2 off=0 (varaddr int* v2) (const int 4)) "
      "(const int 5)))\n"
      "jumpt L1 (lt int (const int 5) (const int 4))\n"
      "expr (load int var=v2 off=0 (varaddr int* v2))\n"
      "label L1\n"
      "jumpf L2 (ge int (const int 5) (const int 4))\n"
      "label L2\n");
  canonicalize.Function(enter);
  EXPECT_EQ(Statements(),
            "enter\n"
            "expr (store int var=v2 off=0 (varaddr int* v2) (const int 4))\n"
            "expr (store int var=v1 off=0 (varaddr int* v1) (const int 5))\n");
}

// Jumps on logical operators split into one jump per operand; a jump whose condition is a
// conditional with constant arms compared with 1 folds; a switch on a signed char selects on
// the unsigned char with the case values re-typed.
TEST_F(CanonicalFunction, JumpsAndSwitchesComeToCanonicalTests) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"jumpt L1 (land int (ne int x (const int 0)) (ne int y (const int 0)))\nexpr (const int 1)\nlabel L1\n",
       "enter\njumpt L1 (eq int x (const int 0))\njumpt L2 (ne int y (const int 0))\nlabel L1\nlabel L2\n"},
      {"jumpt L1 (lor int (ne int x (const int 0)) (ne int y (const int 0)))\nlabel L1\n",
       "enter\njumpt L1 (ne int x (const int 0))\njumpt L1 (ne int y (const int 0))\nlabel L1\n"},
      {"jumpt L1 (lnot int (lt int x y))\nlabel L1\n", "enter\njumpt L1 (ge int x y)\nlabel L1\n"},
      {"jumpt L1 (eq int (qmark int (lt int x (const int 3)) (alt int (const int 3) (const int 5))) (const int 1))\n"
       "label L1\n",
       "enter\n"},
      {"jumpt L1 (ne int (qmark int (lt int x (const int 3)) (alt int (const int 3) (const int 5))) (const int 1))\n"
       "label L1\n",
       "enter\njump L1\nlabel L1\n"},
      {"switch L1 c case -1 L2 case 5 L3\nlabel L1\nlabel L2\nlabel L3\n",
       "enter\nswitch L1 (conv uchar flag=1 c) case 5 L2 case 255 L3\nlabel L1\nlabel L3\nlabel L2\n"},
  };
  auto expand = [](const std::string& text) {
    return WithVariable(WithVariable(WithVariable(text, "int"), "int", 'y', 2), "schar", 'c', 3);
  };
  for (const Case& test : cases) {
    universe.Function().RootList().Clear();
    canonicalize.Function(Enter(expand(test.in)));
    EXPECT_EQ(Statements(), expand(test.out)) << test.in;
  }
}

// An increment's copy read once by a conditional jump: at the high level class the update
// moves behind the jump and a copy of it goes behind the jump's label, which only the jump
// reaches; otherwise the copy stays.
TEST_F(CanonicalFunction, AnIncrementReadByAJumpMovesToBothPathsAtTheHighLevel) {
  const std::string text = WithVariable(
      "jumpt L1 (eq int (postinc int var=v1 off=0 step=1 (varaddr int* v1)) (const int 0))\njump L2\nlabel L1\n"
      "expr (store int var=v2 off=0 (varaddr int* v2) (const int 1))\nlabel L2\n", "int");
  const std::string x = WithVariable("x", "int");
  const std::string update = "expr (store int var=v1 off=0 (varaddr int* v1) (add int " + x + " (const int 1)))\n";
  GoOptimizeSettings high;
  high.SetLevel(go_level_high);
  high.SetGoal(go_goal_speed);
  universe.Function().SetSettings(high);
  canonicalize.Function(Enter(text));
  EXPECT_EQ(Statements(), "enter\njumpt L1 (eq int " + x + " (const int 0))\n" + update + "jump L2\nlabel L1\n" +
                              update + "expr (store int var=v2 off=0 (varaddr int* v2) (const int 1))\nlabel L2\n");
  universe.Function().RootList().Clear();
  universe.Function().SetSettings(GoOptimizeSettings());
  canonicalize.Function(Enter(text));
  // The copy in v4 (the first run made v3) is what the jump reads.
  EXPECT_NE(Statements().find("jumpt L1 (eq int (load int var=v4"), std::string::npos) << Statements();
}

// Two writes in one sequence through pointers: when one writes a character, both join one new
// access group, since a character may overlap anything; writes of int stay apart, and so does
// the store into the temporary that holds the inner assignment's value.
TEST_F(CanonicalFunction, WritesOverlappingThroughACharacterShareAnAccessGroup) {
  // Each row its own pointers: a serial keeps the type it was made with.
  for (const auto& [type, p, q] : {std::tuple{"uchar", "v1", "v2"}, std::tuple{"int", "v11", "v12"}}) {
    universe.Function().RootList().Clear();
    const std::string t = type;
    const std::string a = p, b = q;
    GoRootCvm* enter = Enter("expr (store " + t + " (load " + t + "* var=" + a + " off=0 (varaddr " + t + "** " + a +
                             ")) (store " + t + " (load " + t + "* var=" + b + " off=0 (varaddr " + t + "** " + b +
                             ")) (const " + t + " 7)))\n");
    canonicalize.Function(enter);
    std::vector<const GoIndExprCvm*> stores;
    for (GoRootCvm* root = enter->Next(); root != enter; root = root->Next())
      stores.push_back(root->Op1()->AsIndExpr(go_store));
    ASSERT_EQ(stores.size(), 3u) << Statements();
    EXPECT_EQ(stores[0]->AccessGroup(), nullptr) << type;
    EXPECT_EQ(stores[1]->AccessGroup(), stores[2]->AccessGroup()) << type;
    EXPECT_EQ(stores[1]->AccessGroup() != nullptr, t == "uchar") << type;
  }
}

}  // namespace
