// The whole-function pass on hand-made IR: a sum nested as deep as a 20,000-term source line
// is rewritten without recursing on its depth, and the statements of a function come out in
// canonical form around the statements they queued.
#include "tests/compiler_core/optimizer/canonical/CanonicalFixture.h"

#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"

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

}  // namespace
