// GNU statement expressions and compound literals read in whole translation units: where each
// is allowed, the value and type it gives, and the static and automatic forms of a literal.
#include "compiler_core/parser/tqf/il/constants.h"
#include "tests/compiler_core/parser/tqf/expr/FunctionBodyFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

class BracedPrimaries : public FunctionBodyFixture {
protected:
  // C99 with compound literals and designators, as the language setup makes it.
  Strings C99Unit(const std::string& text) {
    front_end_settings.compound_literals = 1;
    front_end_settings.designators = 1;
    return Unit(text, ld_ansi_c, true);
  }
  Strings GnuUnit(const std::string& text) { return Unit(text, ld_ansi_c, false, true); }
};

TEST_F(BracedPrimaries, StatementExpressionsTakeTheValueOfTheirLastStatement) {
  // File-scope variables keep the reports about unreferenced locals out of the way.
  const std::string variables = "int x, t; char *p; ";
  const struct {
    const char* text;
    Strings messages;
  } cases[] = {
      {"int f(void) { x = ({ t = 2; t + 1; }); return x; }", {}},
      {"int f(void) { return __extension__ ({ 3; }); }", {}},
      {"int f(int i) { if (({ t = i; t > 0; })) return 1; return 0; }", {}},
      // The value is an int, which no pointer takes.
      {"void f(void) { p = ({ 1; }); }", {"1: Warning[Pe513]"}},
      // A declaration last gives no value.
      {"void f(void) { x = ({ extern int y; }); }", {"1: Error[Pe513]"}},
      {"void f(void) { ({ }); }", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(GnuUnit(variables + c.text), c.messages) << c.text;
}

TEST_F(BracedPrimaries, StatementExpressionsOutsideBlocksAreSkippedWithOneMessage) {
  EXPECT_EQ(GnuUnit("int g = ({ int t = 1; t; }); int h = 2;"), Strings{"1: Error[Pe1166]"});
  // In a constant expression the block is still read.
  EXPECT_EQ(GnuUnit("int x; void f(void) { switch (x) { case ({ 2; }): ; } }"), Strings{"1: Error[Pe028]"});
  // Without the GNU modes "({" starts no expression.
  EXPECT_EQ(Unit("void f(void) { ({ 1; }); }"), Strings{"1: Error[Pe029]"});
}

TEST_F(BracedPrimaries, FileScopeLiteralsAreStaticVariablesOrConstants) {
  EXPECT_EQ(C99Unit("int *p = (int[]){1, 2, 3}; int n = sizeof (int[]){1, 2, 3};"), Strings{});
  auto* address = static_cast<constant_entry*>(VariableOf("p")->initializer);
  ASSERT_EQ(address->kind, ck_address);
  auto* literal = static_cast<variable_entry*>(address->address.entity);
  EXPECT_EQ(literal->type->array.element_count, 3u);
  auto* size = static_cast<constant_entry*>(VariableOf("n")->initializer);
  ASSERT_EQ(size->kind, ck_integer);
  EXPECT_EQ(size->integer.value, 6u);
}

TEST_F(BracedPrimaries, LiteralsInFunctionsAndTheirErrors) {
  const struct {
    const char* text;
    Strings messages;
  } cases[] = {
      {"struct P { int x, y; } s; int *q; int f(int i) { s = (struct P){ .x = i }; q = (int[]){i, 2};"
       " return s.y + q[1] + (int){7} + (struct P){1, 2}.x; }",
       {}},
      {"void f(int i) { switch (i) { case (int){1}: break; } }", {"1: Error[Pe976]"}},
      {"struct S; void f(void) { (struct S){0}; }", {"1: Error[Pe977]"}},
      {"int *p; void f(void) { p = (long[]){1}; }", {"1: Error[Pe513]"}},
  };
  for (const auto& c : cases) EXPECT_EQ(C99Unit(c.text), c.messages) << c.text;
}

}  // namespace
