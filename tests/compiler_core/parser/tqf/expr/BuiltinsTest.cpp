// The predeclared GNU built-ins: which are entered in which mode, with which prototype and
// kind; and the three the call scanner evaluates itself (__builtin_constant_p,
// __builtin_classify_type and __builtin_choose_expr).
#include "tests/compiler_core/parser/tqf/expr/ExpressionFixture.h"

#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/sys_predef/builtin_kinds.h"
#include "compiler_core/parser/tqf/sys_predef/predeclared_builtins.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf_specific/floatconst/PaFloatConstants.h"

namespace {

using Strings = std::vector<std::string>;

// A test first calls DeclareWithBuiltins, then looks built-ins up by name or scans expressions and
// checks the operand and the messages. Calling it again in the same test goes on with another mode
// or version.
class Builtins : public ExpressionFixture {
protected:
  // The declarations with the built-ins of the mode entered first.
  void DeclareWithBuiltins(const char* declarations, bool gnu, uint32_t gnu_version = 40400) {
    // The order matters: the empty Declare sets up the mode, the version must stand before the
    // built-ins are entered because it decides which of them exist, and the test's own
    // declarations come last.
    Declare("", false, gnu);
    type_language.gnu_version = gnu_version;
    try {
      enter_gnu_predeclared_builtins();
      FileDeclarations(declarations);
    } catch (...) {
      // The exception goes on to the test; the text printed so far is put into the failure, as it
      // tells why the declarations stopped.
      ADD_FAILURE() << "stopped: " << TakePrinted();
      throw;
    }
    TakePrinted();
  }
  // String literal arguments need the adapter's answers about their objects.
  static void AcceptStringLiterals() {
    // The operand hooks are global and stay set, so a test that calls this assigns {} to
    // operand_adapter_hooks at its end.
    operand_adapter_hooks.enter_string_literal = [](constant_entry*) {};
    operand_adapter_hooks.check_static_object = [](constant_entry*, int) {};
    operand_adapter_hooks.check_temporary_constant = [](constant_entry*) {};
    fe_adapter_hooks.memory_attributes_compatible = [](type_entry*, type_entry*) { return true; };
  }

  static routine_entry* Builtin(const char* name) {
    symbol_entry* symbol = Visible(name);
    // Null stands both for a name that is not visible and for one that is visible but no routine.
    return symbol && symbol->kind == sk_routine ? symbol->value.routine : nullptr;
  }
};

TEST_F(Builtins, EnteredOnlyInGnuModesWithTheirKinds) {
  DeclareWithBuiltins("", false);
  EXPECT_EQ(Builtin("__builtin_abs"), nullptr);

  DeclareWithBuiltins("", true);
  struct Case {
    const char* name;
    uint16_t kind;
  } cases[] = {{"__builtin_abs", bk_abs},         {"__builtin_choose_expr", bk_choose_expr},
               {"__builtin_constant_p", bk_constant_p}, {"__builtin_powl", bk_powl},
               {"__builtin_strlen", bk_strlen},   {"__builtin_fpclassify", bk_fpclassify},
               {"__builtin_huge_valf", 212},       {"__builtin__Exit", 154}};
  for (const Case& c : cases) {
    routine_entry* routine = Builtin(c.name);
    ASSERT_NE(routine, nullptr) << c.name;
    EXPECT_EQ(builtin_kind_of(routine), c.kind) << c.name;
    // The name table is indexed by the kind, so this fails when the kinds and the table get out of
    // step, even if the routine itself has the right kind.
    EXPECT_STREQ(builtin_function_kind_names[c.kind], c.name);
  }
  EXPECT_EQ(Builtin("__builtin_cabs"), nullptr);
  EXPECT_EQ(Builtin("__builtin_eh_return"), nullptr);
  EXPECT_EQ(Visible("__builtin_abs")->position.seq, null_source_position.seq);

  // One below the default of 40400, with which the same built-in was found above: the pair pins
  // the version from which it is entered.
  DeclareWithBuiltins("", true, 40399);
  EXPECT_EQ(Builtin("__builtin_fpclassify"), nullptr);
}

TEST_F(Builtins, PrototypesAreAsTabled) {
  DeclareWithBuiltins("", true);
  routine_supplement* ffs = f_skip_typerefs(Builtin("__builtin_ffs")->type)->routine.supplement;
  ASSERT_NE(ffs->param_types, nullptr);
  EXPECT_EQ(ffs->param_types->type, cached_integer_type(ik_unsigned_int));
  EXPECT_TRUE(ffs->routine_flags & rf_prototyped);
  type_entry* unwind = f_skip_typerefs(Builtin("__builtin_unwind_init")->type);
  // A prototype without parameters has a null parameter list, just as an old-style () declaration
  // would; only the rf_prototyped flag tells that arguments are refused.
  EXPECT_TRUE(unwind->routine.supplement->routine_flags & rf_prototyped);
  EXPECT_EQ(unwind->routine.supplement->param_types, nullptr);
  type_entry* printf_type = f_skip_typerefs(Builtin("__builtin_printf")->type);
  EXPECT_TRUE(printf_type->routine.supplement->routine_flags & rf_ellipsis);
  EXPECT_EQ(f_skip_typerefs(Builtin("__builtin_sinf")->type)->routine.return_type, cached_float_type(0));
}

TEST_F(Builtins, CompileTimeBuiltinsFoldInConstantExpressions) {
  DeclareWithBuiltins("int x; int a[2]; double d; void f(void);", true);
  // The array and the function give the same class, 5, since both are taken as pointers. In the
  // __builtin_choose_expr cases the variable x is the operand not selected, so it must not spoil
  // the integral constant: 1 selects 7, and 0 selects 2 + 3.
  struct Case {
    const char* text;
    int64_t value;
  } cases[] = {
      {"__builtin_constant_p(3)", 1},          {"__builtin_constant_p(3 + 4)", 1},
      {"__builtin_constant_p(&x)", 0},         {"__builtin_constant_p(x)", 0},
      {"__builtin_classify_type(x)", 1},       {"__builtin_classify_type(d)", 8},
      {"__builtin_classify_type(a)", 5},       {"__builtin_classify_type(f)", 5},
      {"__builtin_choose_expr(1, 7, x)", 7},   {"__builtin_choose_expr(0, x, 2 + 3)", 5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Value(Scan(c.text, ectx_integral_constant, false)), c.value) << c.text;
    EXPECT_EQ(Reported(), Strings{}) << c.text;
  }
}

TEST_F(Builtins, CallsOfFoldableBuiltinsFold) {
  DeclareWithBuiltins("int x; double d;", true);
  // The counts follow the target's widths, 16 bits for int and 32 for long: the 1 in
  // __builtin_clz(1) has 15 zeros above it, and in the long form 31. A zero argument gives the
  // whole width, 16 or 32. __builtin_ffs counts from one: 12 is 1100 in binary, its lowest set bit
  // is bit 2, so the result is 3; only for zero is it 0.
  struct Case {
    const char* text;
    int64_t value;
  } cases[] = {
      {"__builtin_clz(1)", 15},       {"__builtin_clzl(1)", 31},     {"__builtin_ctz(8)", 3},
      {"__builtin_ffs(0)", 0},        {"__builtin_ffs(12)", 3},      {"__builtin_popcount(0xFF)", 8},
      {"__builtin_parity(7)", 1},     {"__builtin_abs(-5) + 1", 6},  {"__builtin_clz(0x8000u)", 0},
      {"__builtin_clz(0u)", 16},      {"__builtin_ctzl(0ul)", 32},   {"__builtin_ffs(8)", 4},
      {"__builtin_popcount(0xFFFFu)", 16},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Value(Scan(c.text, ectx_integral_constant, false)), c.value) << c.text;
    EXPECT_EQ(Reported(), Strings{}) << c.text;
  }
  operand infinity = Scan("__builtin_inf()", ectx_constant, false);
  ASSERT_EQ(infinity.kind, opk_constant);
  EXPECT_EQ(infinity.value.constant.kind, ck_float);
  // A negative signed argument has no count at translation time: the call is left to run.
  EXPECT_EQ(Scan("__builtin_popcount(-1)", ectx_evaluated, true).kind, opk_expression);
  EXPECT_EQ(Reported(), Strings{"1: Remark[Pe068]"});
  // An integral constant cannot leave the call to run time, so the same text now gets an error
  // after the remark.
  Scan("__builtin_popcount(-1)", ectx_integral_constant, false);
  EXPECT_EQ(Reported(), (Strings{"1: Remark[Pe068]", "1: Error[Pe059]"}));
}

TEST_F(Builtins, WholePowersOfConstantsFold) {
  DeclareWithBuiltins("double d;", true);
  // Folds the call and compares it with the expected whole number, converted to the float kind of
  // the result's own type, so that the float, double and long double forms are each compared in
  // their own format. The ASSERTs leave only this lambda, so the later powers are still tried.
  auto folded = [this](const char* text, int64_t expected) {
    operand power = Scan(text, ectx_constant, false);
    ASSERT_EQ(power.kind, opk_constant) << text;
    ASSERT_EQ(power.value.constant.kind, ck_float) << text;
    int kind = power.type->floating.float_kind;
    pa_float_image value = {};
    int error = 0;
    // The integer is passed as its low and high 32-bit halves: -8 becomes 0xFFFFFFF8 and
    // 0xFFFFFFFF, which keeps the sign.
    pa_float_from_integer(kind, uint32_t(expected), uint32_t(uint64_t(expected) >> 32), &value, &error);
    EXPECT_TRUE(pa_float_identical(kind, power.value.constant.floating, value)) << text;
  };
  folded("__builtin_pow(2.0, 10.0)", 1024);
  folded("__builtin_powf(3.0f, 0.0f)", 1);
  folded("__builtin_powl(-2.0L, 3.0L)", -8);
  EXPECT_EQ(Reported(), Strings{});
  // An exponent that is not a whole number from 0 to 255, or a base that is no constant,
  // leaves the call to run.
  for (const char* text : {"__builtin_pow(2.0, 0.5)", "__builtin_pow(2.0, 256.0)", "__builtin_pow(2.0, -1.0)",
                           "__builtin_pow(d, 2.0)"})
    EXPECT_EQ(Scan(text, ectx_evaluated, true).kind, opk_expression) << text;
  EXPECT_EQ(Reported(), Strings{});
  // The same call folded above under the default version; with 30300 it stays a call although both
  // arguments are constants.
  DeclareWithBuiltins("", true, 30300);
  EXPECT_EQ(Scan("__builtin_pow(2.0, 10.0)", ectx_evaluated, true).kind, opk_expression);
}

TEST_F(Builtins, ClassificationsOfConstantsFold) {
  DeclareWithBuiltins("double d;", true);
  // Needed for the argument of __builtin_nan, which is a string literal.
  AcceptStringLiterals();
  struct Case {
    const char* text;
    int64_t value;
  } cases[] = {
      {"__builtin_isnan(__builtin_nan(\"\"))", 1}, {"__builtin_isnan(1.0)", 0},
      {"__builtin_isinf(__builtin_inf())", 1},     {"__builtin_isinf(1.0f)", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Value(Scan(c.text, ectx_constant, false)), c.value) << c.text;
  EXPECT_EQ(Reported(), Strings{});
  EXPECT_EQ(Scan("__builtin_isinf(d)", ectx_evaluated, true).kind, opk_expression);
  operand_adapter_hooks = {};
}

TEST_F(Builtins, StringLiteralArgumentsFold) {
  DeclareWithBuiltins("char s[4];", true);
  AcceptStringLiterals();
  EXPECT_EQ(Value(Scan("__builtin_strlen(\"abc\")", ectx_constant, false)), 3);
  // The scanned literal is "ab\0c", an array of five characters; the length ends at the first null
  // character, so it is 2 and not 4.
  EXPECT_EQ(Value(Scan("__builtin_strlen(\"ab\\0c\")", ectx_constant, false)), 2);
  operand nan = Scan("__builtin_nanf(\"\")", ectx_constant, false);
  ASSERT_EQ(nan.kind, opk_constant);
  EXPECT_TRUE(pa_float_is_nan(nan.value.constant.floating));
  EXPECT_EQ(Reported(), Strings{});
  // A NaN with a payload, and the length of an array that is no literal, are left to run time.
  EXPECT_EQ(Scan("__builtin_nan(\"1\")", ectx_evaluated, true).kind, opk_expression);
  EXPECT_EQ(Scan("__builtin_strlen(s)", ectx_evaluated, true).kind, opk_expression);
  EXPECT_EQ(Reported(), Strings{});
  operand_adapter_hooks = {};
}

TEST_F(Builtins, ClassificationsCheckTheirArguments) {
  DeclareWithBuiltins("int x; double d;", true);
  // A wrong number of arguments and an argument that is not floating have separate messages, and
  // __builtin_fpclassify has its own pair. Its first five arguments are integers; only the sixth
  // is the value to classify.
  struct Case {
    const char* text;
    Strings messages;
  } cases[] = {
      {"__builtin_isnan(d)", {}},
      {"__builtin_isnan(x)", {"1: Error[Pe1810]"}},
      {"__builtin_isinf(d, d)", {"1: Error[Pe1809]"}},
      {"__builtin_fpclassify(0, 1, 2, 3, 4, d)", {}},
      {"__builtin_fpclassify(0, 1, 2, 3, 4, x)", {"1: Error[Pe1880]"}},
      {"__builtin_fpclassify(0, 1, 2, 3, 4, d, d)", {"1: Error[Pe1879]"}},
      {"__builtin_expect(x, 1)", {}},
  };
  for (const Case& c : cases) {
    Scan(c.text);
    EXPECT_EQ(Reported(), c.messages) << c.text;
  }
}

TEST_F(Builtins, ConstantPOfAVariableStaysACallInAFunction) {
  DeclareWithBuiltins("int x;", true);
  operand call = Scan("__builtin_constant_p(x)", ectx_evaluated, true, true);
  ASSERT_EQ(call.kind, opk_expression);
  EXPECT_EQ(call.value.expr->operation.op, eok_call);
  // The refusal depends on how the scan is asked for: the folding test above passes false as the
  // third argument and gets 0 for this same text, while here the call is kept, and a kept call is
  // no constant.
  operand refused = Scan("__builtin_constant_p(x)", ectx_constant, true);
  EXPECT_EQ(refused.kind, opk_error);
  EXPECT_EQ(Reported(), Strings{"1: Error[Pe059]"});
}

TEST_F(Builtins, ChooseExprTakesOnlyTheSelectedExpression) {
  DeclareWithBuiltins("int x; double d;", true);
  // The result has the type of the selected operand alone. A conditional expression would bring d
  // and x to a common type and give double for both selectors.
  operand first = Scan("__builtin_choose_expr(1, d, x)", ectx_evaluated, true, true);
  EXPECT_EQ(first.type, cached_float_type(1));
  operand second = Scan("__builtin_choose_expr(0, d, x)", ectx_evaluated, true, true);
  EXPECT_EQ(second.type, cached_integer_type(ik_int));
  EXPECT_EQ(Reported(), Strings{});
  Scan("__builtin_choose_expr(x, 1, 2)", ectx_evaluated);
  EXPECT_EQ(Reported(), Strings{"1: Error[Pe028]"});
}

}  // namespace
