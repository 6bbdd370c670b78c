// Names in C expressions: enumerators fold, variables and routines become lvalue and function
// designator operands whose references are recorded by their use, and names that are not
// declared, or name a type, give one message each according to the context.
#include "tests/compiler_core/parser/tqf/expr/ExpressionFixture.h"

#include <algorithm>

namespace {

using Strings = std::vector<std::string>;

class Identifiers : public ExpressionFixture {
protected:
  static constexpr const char* declarations =
      "enum colour { red, green = 5, blue }; int x; static int s; int f(void); typedef int T;";
};

TEST_F(Identifiers, EnumeratorsAreConstantsAndVariablesAreLvalues) {
  Declare(declarations);
  operand sum = Scan("green + blue * 2", ectx_integral_constant);
  EXPECT_EQ(Value(sum), 17);
  EXPECT_EQ(Reported(), Strings{});

  operand x = Scan("x", ectx_evaluated, true, true);
  ASSERT_EQ(x.kind, opk_expression);
  EXPECT_EQ(x.value_class, vc_lvalue);
  EXPECT_TRUE(x.state_flags & sf_plain_name);
  EXPECT_EQ(x.nonconstant_flags & nc_not_integral_constant, 0);

  operand f = Scan("f", ectx_evaluated, true, true);
  ASSERT_EQ(f.kind, opk_expression);
  EXPECT_EQ(f.value_class, vc_function);
  EXPECT_TRUE(f.nonconstant_flags & nc_not_integral_constant);
}

TEST_F(Identifiers, ReferencesAreRecordedWithTheirUse) {
  Declare(declarations);
  references().clear();
  Scan("x + s");
  std::sort(references().begin(), references().end());
  EXPECT_EQ(references(), (Strings{"s:c", "x:c"}));
  references().clear();
  Scan("x = 1");
  EXPECT_EQ(references(), Strings{"x:14"});
}

TEST_F(Identifiers, OneMessagePerFaultyName) {
  struct Case {
    const char* text;
    uint8_t context;
    Strings messages;
  } cases[] = {
      {"n", ectx_integral_constant, {"1: Error[Pe020]"}},
      {"n = 1", ectx_evaluated, {"1: Error[Pe020]"}},
      {"T + 1", ectx_evaluated, {"1: Error[Pe254]"}},
      {"f + 1", ectx_integral_constant, {"1: Error[Pe157]"}},
      {"x + 1", ectx_integral_constant, {"1: Error[Pe028]"}},
      {"red - 1", ectx_integral_constant, {}},
  };
  Declare(declarations);
  for (const Case& c : cases) {
    operand value = Scan(c.text, c.context);
    EXPECT_EQ(Reported(), c.messages) << c.text;
    if (!c.messages.empty()) {
      EXPECT_EQ(value.kind, opk_error) << c.text;
    }
  }
}

TEST_F(Identifiers, AnUndeclaredNameIsDiagnosedOnceInItsScope) {
  Declare(declarations);
  // The first use links the name, so later uses in the same scope find it as already reported.
  Scan("n + n * n");
  EXPECT_EQ(Reported(), (Strings{"1: Error[Pe020]"}));
}

}  // namespace
