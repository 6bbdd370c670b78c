// __zrn_generic: the target names the variant of a generic intrinsic for the selector's type;
// the result designates that function, the selector is never evaluated. A type without a
// variant, a variant nothing declares, or one that is no function is one error each.
#include "tests/compiler_core/parser/tqf/expr/ExpressionFixture.h"

#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/types/expression_hooks.h"

namespace {

using Strings = std::vector<std::string>;

class GenericIntrinsics : public ExpressionFixture {
protected:
  GenericIntrinsics() {
    asked().clear();
    // The target of these tests: variants "<name>_i" for int, "<name>_l" for long and
    // "<name>_c" for char; nothing for other types.
    pa_generic_intrinsic_name = [](type_entry* selector) -> const char* {
      std::string name = curr_token.locator.identifier->spelling;
      asked().push_back(name);
      static std::string variant;
      switch (selector->kind == tk_integer ? selector->integer.int_kind : -1) {
        case ik_int: variant = name + "_i"; break;
        case ik_long: variant = name + "_l"; break;
        case ik_char: variant = name + "_c"; break;
        default:
          diag_with_type_at(ds_error, ec_zrn_unknown_generic_intrinsic, &curr_token.start, selector);
          return nullptr;
      }
      return variant.c_str();
    };
  }
  ~GenericIntrinsics() override { pa_generic_intrinsic_name = saved_; }

  static Strings& asked() {
    static Strings names;
    return names;
  }

  // The routine an operand designates, or null.
  static const char* DesignatedRoutine(const operand& value) {
    if (value.kind != opk_expression || value.value.expr->kind != enk_routine) return nullptr;
    return value.value.expr->routine->header.name;
  }

  // The routines a tree names, in tree order.
  static Strings Routines(const expr_node* node) {
    Strings names;
    if (node->kind == enk_routine) names.push_back(node->routine->header.name);
    if (node->kind == enk_operation)
      for (const expr_node* operand = first_operand(node); operand; operand = operand->next)
        for (const std::string& name : Routines(operand)) names.push_back(name);
    return names;
  }

  static bool HasIncrement(const expr_node* node) {
    if (node->kind != enk_operation) return false;
    switch (node->operation.op) {
      case eok_post_increment:
      case eok_pre_increment: return true;
      default: break;
    }
    for (const expr_node* operand = first_operand(node); operand; operand = operand->next)
      if (HasIncrement(operand)) return true;
    return false;
  }

  const char* (*saved_)(type_entry*) = pa_generic_intrinsic_name;
};

TEST_F(GenericIntrinsics, TheSelectorsTypePicksTheVariant) {
  Declare("int rot_i(int); long rot_l(long); int i; long l; typedef long word; word w;");
  const struct {
    const char* text;
    const char* routine;
  } cases[] = {
      {"__zrn_generic(i, rot)", "rot_i"},
      {"__zrn_generic(l + i, rot)", "rot_l"},
      {"__zrn_generic(w, rot)", "rot_l"},  // the typedef is looked through
      {"__zrn_generic((char)i + 1, rot)", "rot_i"},
  };
  for (const auto& c : cases) {
    operand value = Scan(c.text, ectx_evaluated, true, true);
    EXPECT_STREQ(DesignatedRoutine(value), c.routine) << c.text;
  }
  EXPECT_EQ(asked(), Strings(4, "rot"));
  EXPECT_EQ(Reported(), Strings{});
}

TEST_F(GenericIntrinsics, TheResultIsCalledAndTheSelectorIsNotEvaluated) {
  Declare("long rot_l(long); long l;");
  operand call = Scan("__zrn_generic(l++, rot)(l)");
  ASSERT_EQ(call.kind, opk_expression);
  EXPECT_EQ(f_skip_typerefs(call.type), cached_integer_type(ik_long));
  expr_node* node = call.value.expr;
  ASSERT_EQ(node->kind, enk_operation);
  EXPECT_EQ(node->operation.op, eok_call);
  EXPECT_EQ(Routines(node), Strings{"rot_l"});
  // The increment was only looked at for its type: no operation of the tree but the call and
  // the conversions of its callee and argument modifies anything.
  EXPECT_FALSE(HasIncrement(node));
  EXPECT_EQ(Reported(), Strings{});
}

TEST_F(GenericIntrinsics, EachFailureIsOneError) {
  Declare("int rot_i(int); int rot_c; float f; char c; int i;");
  const struct {
    const char* text;
    Strings messages;
  } cases[] = {
      {"__zrn_generic(f, rot)", {"1: Error[Pa108]"}},  // the target has no variant for float
      {"__zrn_generic(i, spin)", {"1: Error[Pe020]"}},  // spin_i is declared nowhere
      {"__zrn_generic(c, rot)", {"1: Error[Pe109]"}},   // rot_c is a variable
      {"__zrn_generic(i, 3)", {"1: Error[Pe040]"}},
      {"__zrn_generic(i rot)", {"1: Error[Pe253]"}},
      {"__zrn_generic(nothing, rot)", {"1: Error[Pe020]"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Scan(c.text).kind, opk_error) << c.text;
    EXPECT_EQ(Reported(), c.messages) << c.text;
  }
}

}  // namespace
