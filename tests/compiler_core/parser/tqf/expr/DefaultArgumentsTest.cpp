// Default arguments of a function declarator: the expression is converted to the parameter's
// type and kept with the parameter; a value that does not fit the parameter is one 310;
// without a parameter the value is only prepared. The surrounding expression (a declaration's
// own) is left as it was.
#include "tests/compiler_core/parser/tqf/expr/ExpressionFixture.h"

#include "compiler_core/parser/tqf/expr/full_expression_entries.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"

namespace {

using Strings = std::vector<std::string>;

class DefaultArguments : public ExpressionFixture {
protected:
  // Scans `text` as the default argument of `parameter` (or of none) in a prototype scope.
  expr_node* DefaultFor(const std::string& text, param_type_entry* parameter) {
    Source(text);
    get_token();
    push_scope_of_kind(sk_prototype, -1, nullptr, nullptr);
    expr_node* node = nullptr;
    try {
      node = scan_default_argument(parameter);
    } catch (...) {
      ADD_FAILURE() << "stopped: " << TakePrinted();
      throw;
    }
    pop_scope();
    EXPECT_EQ(curr_token.code, tok_end_of_source) << text;
    return node;
  }
};

TEST_F(DefaultArguments, TheValueIsConvertedAndKeptWithTheParameter) {
  Declare("int x; char c;");
  param_type_entry* parameter = alloc_param_type(cached_integer_type(ik_long));
  expr_node* node = DefaultFor("x + c", parameter);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(parameter->default_arg, node);
  EXPECT_EQ(f_skip_typerefs(node->type), cached_integer_type(ik_long));
  EXPECT_EQ(Reported(), Strings{});
}

TEST_F(DefaultArguments, AValueThatDoesNotFitIsOneError) {
  Declare("int *p;");
  param_type_entry* parameter = alloc_param_type(cached_float_type(fk_double));
  expr_node* node = DefaultFor("p", parameter);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->kind, enk_error);
  EXPECT_EQ(Reported(), Strings{"1: Error[Pe310]"});
}

TEST_F(DefaultArguments, WithoutAParameterTheValueIsOnlyPrepared) {
  Declare("short s;");
  expr_node* node = DefaultFor("s", nullptr);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(f_skip_typerefs(node->type), cached_integer_type(ik_short));
  EXPECT_EQ(Reported(), Strings{});
}

// Each call that leaves parameters out evaluates copies of their defaults of its own, marked
// as such and appended after the written arguments; a call that writes every argument takes none.
TEST_F(DefaultArguments, CallsLeavingParametersOutTakeCopiesOfTheirDefaults) {
  Declare("int x; int f(int a, int b, long c);");
  param_type_entry* first = f_skip_typerefs(RoutineOf("f")->type)->routine.supplement->param_types;
  param_type_entry* second = first->next;
  param_type_entry* third = second->next;
  DefaultFor("x + 2", second);
  DefaultFor("3", third);
  struct Case {
    const char* call;
    int written;
  };
  for (Case c : {Case{"f(1)", 1}, Case{"f(1, x)", 2}, Case{"f(1, 2, 3)", 3}}) {
    operand call = Scan(c.call);
    ASSERT_EQ(call.kind, opk_expression) << c.call;
    std::vector<expr_node*> arguments;
    for (expr_node* node = call.value.expr->operation.operands->next; node; node = node->next) arguments.push_back(node);
    ASSERT_EQ(arguments.size(), 3u) << c.call;
    for (size_t i = 0; i < 3; ++i) {
      bool copied = int(i) >= c.written;
      EXPECT_EQ((arguments[i]->flags & enf_default_arg_copy) != 0, copied) << c.call << " argument " << i;
      EXPECT_NE(arguments[i], i == 1 ? second->default_arg : third->default_arg) << c.call;
    }
  }
  EXPECT_EQ(Reported(), Strings{});
}

}  // namespace
