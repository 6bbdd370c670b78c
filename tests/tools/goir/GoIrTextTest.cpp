// The IR text form: every node kind with a text form survives text -> IR -> text unchanged,
// bad input gets a clear error and leaves the list alone, and no prefix of a valid text
// crashes the reader; a variable the universe holds is named with its own type.
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoCvmList.h"
#include "compiler_core/optimizer/ir/GoVarTab.h"
#include "tools/goir/GoIrText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One line per node kind, as the printer writes it. The rows share one universe, where a
// serial keeps the type it was made with.
const char* const kRoundTrips[] = {
    "label L1\nlabel L2 flag=1\n",
    "jump L1\nlabel L1\n",
    "label L1\njumpf L1 (ne int rev=1 (const int 1) (const int 0))\njumpt L1 (eq int (const int 1) (const int 2))\n",
    "label L1\ncalljump L1 (icall int n=7 name=__halt (arg int (argend void) (const int 3)))\n",
    "label L1\nlabel L2\nswitch L1 (load int var=v1 off=0 (varaddr int* v1)) case -2 L2 case 3 L1 case 9 L2\n",
    "label L1\nlabel L2\nleave 1 exit 0 L1 exit 3 L2\nleave 4\n",
    "expr (neg int (const int 5))\nexpr (not uint (const uint 65535))\n",
    "expr (add int (const int 1) (const int 2))\nexpr (sub long (const long -70000) (const long 1))\n",
    "expr (mul int (const int 3) (const int 4))\nexpr (div int (const int 7) (const int 0))\nexpr (rem int (const int -7) (const int 2))\n",
    "expr (shr uint (const uint 8) (const int 1))\nexpr (shl uchar (const uchar 1) (const int 7))\n",
    "expr (and int (const int 12) (const int 10))\nexpr (or int (const int 12) (const int 10))\nexpr (xor int (const int 12) (const int 10))\n",
    "expr (conv long (const int -1))\nexpr (conv uchar flag=1 (const int 300))\n",
    "expr (gt int (const int 1) (const int 2))\nexpr (le int rev=1 (const int 1) (const int 2))\nexpr (ge uchar (const uchar 1) (const uchar 2))\n",
    "expr (seq long (const int 1) (const long 2))\nexpr (land int (const int 1) (const int 0))\nexpr (lor int (const int 0) (const int 0))\nexpr (lnot int (const int 0))\n",
    "expr (qmark int (const int 1) (alt int (const int 2) (const int 3)))\nexpr (qmark int sel=2 (const int 0) (alt int (const int 4) (const int 5)))\n",
    "expr (load int var=v1 off=4 (addradd int* (varaddr int* v1) (const int 4)))\n",
    "expr (load int var=v1 (addradd int* (varaddr int* v1) (load int var=v2 off=0 (varaddr int* v2))))\n",
    "expr (store uchar width=3 (varaddr uchar* v1) (const uchar 7))\nexpr (addas int var=v2 off=0 (varaddr int* v2) (const int 1))\n",
    "expr (volatile int var=v1 off=0 (varaddr int* v1))\nexpr (addrsub int* (varaddr int* v1) (const int 2))\nexpr (fieldaddr int* (varaddr long* v3) (const int 2))\n",
    "expr (postinc int var=v1 off=0 step=1 (varaddr int* v1))\nexpr (predec int var=v1 off=0 step=-1 (varaddr int* v1))\n",
    "expr (bitload uint var=v4 off=0 bit=3 width=4 (varaddr uint* v4))\nexpr (bitstore uint bit=0 width=1 (varaddr uint* v5) (const uint 1))\n",
    "expr (bitpostinc uint bit=2 width=2 (varaddr uint* v4))\nexpr (sext int bit=0 width=5 (const int 17))\nexpr (bitval uint bit=1 width=3 (const uint 6))\n",
    "expr (dload int var=v1 (varaddr int* v1) (const int 3))\nexpr (dloadp int var=v1 (varaddr int* v1) (load int (varaddr int* v2)))\n",
    "expr (seq int (dstore int var=v1 (varaddr int* v1) (const int 1)) (const int 0))\n",
    "expr (varaddr int* v1 flag=0)\nexpr (const int 5 attr=17)\nexpr (add int mark=1 (const int 1) (const int 2))\n",
    "return (const long 2147483647)\nsync If\nsync Continuation\nexpr (asmend void)\n",
};

class Text : public testing::Test {
protected:
  GoIrUniverse universe;
};

TEST_F(Text, EveryKindRoundTrips) {
  for (const char* text : kRoundTrips) {
    GoCvmList roots;
    std::string error;
    ASSERT_TRUE(GoIrRead(text, universe, roots, &error)) << text << error;
    EXPECT_EQ(GoIrPrint(roots, universe), text);
  }
}

TEST_F(Text, ReadIrIsRealIr) {
  GoCvmList roots;
  ASSERT_TRUE(GoIrRead("label L1\njumpt L1 (lt int (const int 3) (const int 4))\n", universe, roots, nullptr));
  GoLabelCvm* label = roots.First()->AsLabel();
  GoJumpCvm* jump = roots.First()->Next()->AsJump(go_jump_if_true);
  ASSERT_NE(label, nullptr);
  ASSERT_NE(jump, nullptr);
  EXPECT_EQ(jump->Target(), label);
  std::unique_ptr<GoExprCvm> folded(jump->Expr()->Evaluate(universe.Maker()));
  EXPECT_EQ(GoIrPrintExpr(folded.get(), universe), "(const int 1)");
}

TEST_F(Text, BadInputIsRefusedWithItsLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"jump L9\n", "line 1: label L9 is used but not defined"},
      {"label L1\nlabel L1\n", "line 2: label L1 is defined twice"},
      {"expr (frob int)\n", "line 1: unknown kind \"frob\""},
      {"expr (add double (const int 1) (const int 2))\n", "line 1: unknown type \"double\""},
      {"expr (load int (const int 1))\n", "line 1: the address of \"load\" must have a pointer type"},
      {"expr (const void 1)\n", "line 1: a constant needs an integer or pointer type"},
      {"expr (const int x)\n", "line 1: expected a constant value, got \"x\""},
      {"expr (add int (const int 1) (const int 2) (const int 3))\n", "line 1: more than two operands"},
      {"expr (add int bogus=1 (const int 1))\n", "line 1: unknown field \"bogus\""},
      {"expr (add int (const int 1)\n", "line 1: unexpected end of line"},
      {"\n\nfrob\n", "line 3: unknown statement \"frob\""},
      {"leave 2 exit 9 L1\nlabel L1\n", "line 1: exit numbers are 0 to 7"},
      {"sync Nowhere\n", "line 1: unknown statement kind \"Nowhere\""},
      {"expr (varaddr int* v0)\n", "line 1: variable number out of range: v0"},
      {"expr (call int)\n", "line 1: unknown kind \"call\""},
      {"expr (enter void)\n", "line 1: kind \"enter\" has no text form"},
      {"switch L1 (const int 1) case 2\nlabel L1\n", "line 1: unexpected end of line"},
      {"label L1 unroll=0\n", "line 1: an unroll count must be from 1 to 4294967295"},
      {"label L1 unroll=x\n", "line 1: expected an unroll count, got \"x\""},
  };
  for (const Case& c : cases) {
    GoCvmList roots;
    std::string error;
    EXPECT_FALSE(GoIrRead(c.text, universe, roots, &error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
    EXPECT_TRUE(roots.IsEmpty()) << c.text;
  }
}

// The universe outlives a text: a variable made before it (by a pass, a test, an earlier text)
// keeps its type. A text naming it first as a whole of another type means another program and
// is refused; naming it first by a smaller part, or under any type after its first naming in
// the text, is how the printer writes part accesses.
TEST_F(Text, AVariableNamedFirstAsAnotherWholeTypeIsRefused) {
  GoVarTab& table = universe.Function().VarTab();
  const GoVar::Common* byte = table.NewTemporary(universe.TypeNamed("uchar"));
  table.NewTemporary(universe.TypeNamed("int"));
  struct Case {
    const char* text;
    const char* error;  // empty: read
  };
  const Case cases[] = {
      {"expr (load int var=v1 off=0 (varaddr int* v1))\n", "line 1: v1 has type uchar, named here as int"},
      {"expr (load uint var=v2 off=0 (varaddr uint* v2))\n", "line 1: v2 has type int, named here as uint"},
      {"expr (load int* var=v2 off=0 (varaddr int** v2))\n", "line 1: v2 has type int, named here as int*"},
      {"expr (load uchar var=v1 off=0 (varaddr uchar* v1))\nexpr (load long var=v2 off=0 (varaddr long* v2))\n",
       "line 2: v2 has type int, named here as long"},
      {"expr (load uchar var=v1 off=0 (varaddr uchar* v1))\n", ""},
      {"expr (store uchar var=v2 off=1 (varaddr uchar* v2) (const uchar 2))\n", ""},
      {"expr (load int var=v2 off=0 (varaddr int* v2))\nexpr (bitload uint var=v2 off=0 bit=3 width=4 (varaddr uint* v2))\n",
       ""},
  };
  for (const Case& c : cases) {
    GoCvmList roots;
    std::string error;
    EXPECT_EQ(GoIrRead(c.text, universe, roots, &error), *c.error == 0) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
    EXPECT_EQ(roots.IsEmpty(), *c.error != 0) << c.text;
  }
  GoCvmList roots;
  ASSERT_TRUE(GoIrRead("expr (load uchar var=v1 off=0 (varaddr uchar* v1))\n", universe, roots, nullptr));
  EXPECT_EQ(roots.First()->Op1()->AsIndExpr(go_any_kind)->Variable(), byte);
}

// The serials below the one a text names first are made to reach it; no text has named them,
// so the first text that does gives each its type, and from then on it keeps it.
TEST_F(Text, AVariableMadeOnlyToReachAnotherTakesTheTypeItIsFirstNamedWith) {
  GoCvmList roots;
  ASSERT_TRUE(GoIrRead("expr (load int var=v3 off=0 (varaddr int* v3))\nexpr (load long var=v2 off=0 (varaddr long* v2))\n",
                       universe, roots, nullptr));
  ASSERT_TRUE(GoIrRead("expr (load uchar var=v1 off=0 (varaddr uchar* v1))\n", universe, roots, nullptr));
  const GoVarTab& table = universe.Function().VarTab();
  ASSERT_EQ(table.ByCreation().size(), 3u);
  EXPECT_EQ(universe.NameOf(table.BySerial(1)->Type()), "uchar");
  EXPECT_EQ(universe.NameOf(table.BySerial(2)->Type()), "long");
  EXPECT_EQ(universe.NameOf(table.BySerial(3)->Type()), "int");
  std::string error;
  EXPECT_FALSE(GoIrRead("expr (load int var=v1 off=0 (varaddr int* v1))\n", universe, roots, &error));
  EXPECT_EQ(error, "line 1: v1 has type uchar, named here as int");
}

// Cutting a valid text anywhere gives either IR or an error, never a crash or a leak.
TEST_F(Text, EveryPrefixIsReadOrRefused) {
  for (const char* text : kRoundTrips) {
    const std::string whole = text;
    for (size_t cut = 0; cut <= whole.size(); ++cut) {
      GoCvmList roots;
      std::string error;
      if (!GoIrRead(whole.substr(0, cut), universe, roots, &error)) {
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(roots.IsEmpty());
      }
    }
  }
}

}  // namespace

namespace {

TEST_F(Text, NestingIsLimited) {
  std::string deep = "expr ";
  for (int i = 0; i < 1001; ++i) deep += "(neg int ";
  deep += "(const int 1)" + std::string(1001, ')') + "\n";
  GoCvmList roots;
  std::string error;
  EXPECT_FALSE(GoIrRead(deep, universe, roots, &error));
  EXPECT_EQ(error, "line 1: expression nested deeper than 1000 levels");
}

}  // namespace
