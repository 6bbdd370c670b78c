// Widening over functions of the IR text form: a byte counter a loop reads under conversions
// is widened and its loads lose them; a volatile one, or one read at its own width as often,
// is not.
#include "compiler_core/optimizer/widening/GoWidenVariables.h"
#include "tests/compiler_core/optimizer/dataflow/DataFlowFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// v1 the byte counter, v2 a long sum, v3 a byte copy.
class WidenVariables : public DataFlowFixture {
protected:
  WidenVariables() {
    Var(1, "uchar");
    Var(2, "long");
    Var(3, "uchar");
  }
  // The shared table outlives the case: the counter gets its byte type back.
  ~WidenVariables() override {
    Shared().AdoptDataFlow(nullptr);
    for (uint32_t serial : {1u, 3u}) {
      Var(serial).SetDeclaredType(Universe().TypeNamed("uchar"));
      Var(serial).SetType(Universe().TypeNamed("uchar"));
    }
  }

  // A loop counting v1 from 0 to 10 in long arithmetic, summing it into v2; `extra` goes in
  // the loop's body.
  static std::string Loop(const std::string& extra) {
    const std::string counter = "(load uchar var=v1 off=0 (varaddr uchar* v1))";
    const std::string wide = "(conv long flag=1 " + counter + ")";
    return ir_text::kEnter + "expr (store uchar var=v1 off=0 (varaddr uchar* v1) (const uchar 0))\n" +
           "expr (store long var=v2 off=0 (varaddr long* v2) (const long 0))\n" + "label L1\n" + "jumpt L2 (ge int " +
           wide + " (const long 10))\n" +
           "expr (store long var=v2 off=0 (varaddr long* v2) (add long (load long var=v2 off=0 (varaddr long* v2)) " +
           wide + "))\n" + extra + "expr (store uchar var=v1 off=0 (varaddr uchar* v1) (conv uchar flag=1 (add long " +
           wide + " (const long 1))))\n" + "jump L1\n" + "label L2\n" +
           ir_text::Return("(conv int flag=1 (load long var=v2 off=0 (varaddr long* v2)))") + ir_text::kLeave;
  }
  // The pass reads the function's own data flow.
  void Prepare(const std::string& text, bool makeVolatile = false) {
    Compute(text);
    if (makeVolatile) MakeVolatile(Var(1));
    Shared().AdoptDataFlow(flow.release());
  }
  std::string Widened(const std::string& text, bool* changed) {
    Prepare(text);
    *changed = GoWidenVariables(Shared());
    return GoIrPrintBlocks(Shared().Blocks().First(), GoIrNamerOf(Universe()));
  }
};

TEST_F(WidenVariables, AConvertedLoopCounterBecomesFourBytes) {
  bool changed = false;
  const std::string after = Widened(Loop(""), &changed);
  EXPECT_TRUE(changed);
  EXPECT_EQ(after.find("uchar var=v1"), std::string::npos) << after;
  // Each read under a conversion to long is one load at the new width, converted at most for
  // its sign; the store keeps the byte's wrap-around.
  EXPECT_NE(after.find("(add long (load long var=v2 off=0 (varaddr long* v2)) (conv long flag=1 (load "),
            std::string::npos)
      << after;
  EXPECT_NE(after.find("(conv uchar flag=1 (add long"), std::string::npos) << after;
  EXPECT_EQ(Var(1).Type()->Size(), 4u);
  EXPECT_GE(Var(1).Alignment(), Var(1).Type()->Alignment());
}

// v3 copies v1 once before a loop that reads it converted: the copy's conversion costs one, the
// read in the loop eight. With the reads moved out of the loop the two weigh the same.
TEST_F(WidenVariables, AReadInALoopOutweighsADefinitionBeforeIt) {
  const std::string copy =
      "expr (store uchar var=v3 off=0 (varaddr uchar* v3) (load uchar var=v1 off=0 (varaddr uchar* v1)))\n";
  const std::string sum = "(load long var=v2 off=0 (varaddr long* v2))";
  const std::string add = "expr (store long var=v2 off=0 (varaddr long* v2) (add long " + sum +
                          " (conv long flag=1 (load uchar var=v3 off=0 (varaddr uchar* v3)))))\n";
  const std::string tail = ir_text::Return("(conv int flag=1 " + sum + ")") + ir_text::kLeave;
  const std::string inLoop = ir_text::kEnter + copy + "label L1\njumpt L2 (ge int " + sum + " (const long 100))\n" +
                             add + "jump L1\nlabel L2\n" + tail;
  const std::string straight = ir_text::kEnter + copy + add + tail;
  bool changed = false;
  EXPECT_NE(Widened(inLoop, &changed).find("(store ulong var=v3"), std::string::npos);
  EXPECT_TRUE(changed);
  Var(3).SetDeclaredType(Universe().TypeNamed("uchar"));
  Var(3).SetType(Universe().TypeNamed("uchar"));
  Widened(straight, &changed);
  EXPECT_FALSE(changed);
}

TEST_F(WidenVariables, WhatRulesWideningOutLeavesTheCounter) {
  struct Row {
    const char* what;
    std::string extra;
    bool makeVolatile;
  };
  const Row rows[] = {
      // Each of the three copies costs a conversion of the wide counter, as much as the
      // widening saves.
      {"read at its own width as often",
       "expr (store uchar var=v3 off=0 (varaddr uchar* v3) (load uchar var=v1 off=0 (varaddr uchar* v1)))\n"
       "expr (store uchar var=v3 off=0 (varaddr uchar* v3) (load uchar var=v1 off=0 (varaddr uchar* v1)))\n"
       "expr (store uchar var=v3 off=0 (varaddr uchar* v3) (load uchar var=v1 off=0 (varaddr uchar* v1)))\n",
       false},
      {"its address stored", "expr (store uchar* var=v4 off=0 (varaddr uchar** v4) (varaddr uchar* v1))\n", false},
      {"volatile", "", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    if (row.extra.find("v4") != std::string::npos) Var(4, "uchar*");
    Prepare(Loop(row.extra), row.makeVolatile);
    const std::string before = GoIrPrintBlocks(Shared().Blocks().First(), GoIrNamerOf(Universe()));
    EXPECT_FALSE(GoWidenVariables(Shared()));
    EXPECT_EQ(GoIrPrintBlocks(Shared().Blocks().First(), GoIrNamerOf(Universe())), before);
    EXPECT_EQ(Var(1).Type()->Size(), 1u);
  }
}

}  // namespace
