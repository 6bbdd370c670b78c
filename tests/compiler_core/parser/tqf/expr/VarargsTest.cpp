// va_start, va_arg, va_end and va_copy over a va_list object: the operations they build, the
// promoted type va_arg fetches, and the one message each misuse gives, va_start's depending on
// the function it stands in.
#include "tests/compiler_core/parser/tqf/expr/ExpressionFixture.h"

#include "compiler_core/parser/tqf/il/cached_types.h"

namespace {

using Strings = std::vector<std::string>;

// The tests scan the variable-argument operators as if they stood inside a chosen function, then
// check the operation built and the messages given. DeclareWithHeader prepares the names and
// keywords and must run before RoutineOf looks up the function handed to Scan. That function
// matters most to va_start, whose outcome differs between a variadic, a fixed and an unprototyped
// one.
class Varargs : public ExpressionFixture {
protected:
  static constexpr const char* declarations =
      "typedef char *va_list; va_list ap, aq; int n; int local; int variadic(int, ...); int fixed(int);"
      "int unprototyped();";

  // The declarations, with the keywords the variable-argument header brings and `n` standing for
  // a parameter.
  void DeclareWithHeader(bool gnu = false) {
    Declare(declarations, false, gnu);
    register_keyword(tok_kw_va_start, "va_start");
    register_keyword(tok_kw_va_arg, "va_arg");
    register_keyword(tok_kw_va_end, "va_end");
    register_keyword(tok_kw_va_copy, "va_copy");
    // Has to follow Declare, which creates n. The bit is what sets n apart from local, an int
    // declared the same way: va_start accepts the first as its second argument and answers the
    // second with Pe928.
    Visible("n")->word2.flag_byte |= vsm_parameter;
  }

  // Looks at the outermost node only, so a va_arg wrapped in a conversion shows up as eok_cast.
  static uint8_t TopOperator(const operand& value) {
    if (value.kind != opk_expression || value.value.expr->kind != enk_operation) return eok_none;
    return value.value.expr->operation.op;
  }
};

TEST_F(Varargs, EachOperatorBuildsItsOperation) {
  DeclareWithHeader();
  routine_entry* variadic = RoutineOf("variadic");
  operand start = Scan("va_start(ap, n)", ectx_evaluated, true, true, variadic);
  EXPECT_EQ(TopOperator(start), eok_va_start);
  EXPECT_TRUE(type_is_void(start.type));
  EXPECT_EQ(TopOperator(Scan("va_end(ap)", ectx_evaluated, true, true, variadic)), eok_va_end);
  EXPECT_EQ(TopOperator(Scan("va_copy(aq, ap)", ectx_evaluated, true, true, variadic)), eok_va_copy);
  // A long is not changed by the default argument promotions, so the fetch itself is the top node
  // and nothing is said.
  operand fetched = Scan("va_arg(ap, long)", ectx_evaluated, true, true, variadic);
  EXPECT_EQ(TopOperator(fetched), eok_va_arg);
  EXPECT_EQ(Reported(), Strings{});
}

TEST_F(Varargs, VaArgFetchesThePromotedType) {
  DeclareWithHeader();
  operand fetched = Scan("va_arg(ap, char)", ectx_evaluated, true, true, RoutineOf("variadic"));
  EXPECT_EQ(Reported(), Strings{"1: Warning[Pe1145]"});
  // A char passed through "..." arrives as an int. The inner node therefore fetches an int, and a
  // cast around it restores the char that was asked for, with Pe1145 as a warning.
  ASSERT_EQ(TopOperator(fetched), eok_cast);
  EXPECT_EQ(fetched.type, cached_integer_type(ik_char));
  expr_node* fetch = first_operand(fetched.value.expr);
  ASSERT_EQ(fetch->kind, enk_operation);
  EXPECT_EQ(fetch->operation.op, eok_va_arg);
  EXPECT_EQ(fetch->type, cached_integer_type(ik_int));
}

TEST_F(Varargs, OneMessagePerMisuse) {
  struct Case {
    const char* text;
    const char* function;
    // GNU mode makes va_start stricter: in "fixed" Pe1163 rises from a warning to an error, and in
    // "unprototyped" it goes from silence to an error.
    bool gnu;
    uint8_t context;
    Strings messages;
  } cases[] = {
      {"va_start(ap, n)", "fixed", false, ectx_evaluated, {"1: Warning[Pe1163]"}},
      {"va_start(ap, n)", "fixed", true, ectx_evaluated, {"1: Error[Pe1163]"}},
      {"va_start(ap, n)", "unprototyped", false, ectx_evaluated, {}},
      {"va_start(ap, n)", "unprototyped", true, ectx_evaluated, {"1: Error[Pe1163]"}},
      {"va_start(ap, local)", "variadic", false, ectx_evaluated, {"1: Error[Pe928]"}},
      {"va_start(n, n)", "variadic", false, ectx_evaluated, {"1: Error[Pe928]"}},
      {"va_arg(ap, int[2])", "variadic", false, ectx_evaluated, {"1: Error[Pe929]"}},
      {"va_arg(ap, int)", "variadic", false, ectx_integral_constant, {"1: Error[Pe929]"}},
      {"va_end(3)", "variadic", false, ectx_evaluated, {"1: Error[Pe930]"}},
      {"va_copy(ap, n)", "variadic", false, ectx_evaluated, {"1: Error[Pe1042]"}},
  };
  for (const Case& c : cases) {
    DeclareWithHeader(c.gnu);
    operand value = Scan(c.text, c.context, true, false, RoutineOf(c.function));
    EXPECT_EQ(Reported(), c.messages) << c.text << " in " << c.function;
    // Rows with Pe1163 are left out, so nothing is required of their operand, whether it was a
    // warning or an error. The others, such as "va_end(3)", must yield the error operand. The
    // emptiness test comes first because one row expects no message and has no element 0.
    if (!c.messages.empty() && c.messages[0].find("Pe1163") == std::string::npos) {
      EXPECT_EQ(value.kind, opk_error) << c.text;
    }
  }
}

}  // namespace
