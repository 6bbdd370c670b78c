// The operators written as keywords, read inside whole declarations: sizeof and __ALIGNOF__
// give constants that array bounds use, at STM8 widths (int 2 bytes, long 4), with the
// messages for functions, void, incomplete types and bit-fields by language mode.
#include "tests/compiler_core/parser/tqf/decls/EntityFixture.h"

#include "compiler_core/parser/tqf/expr/keyword_operators.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/lexical/literal_scan.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

#include <algorithm>

namespace {

using Strings = std::vector<std::string>;

// One row of an ExpectSizes table. The count and the messages are independent results: a text can
// give an error and still declare `k`, as "char k[sizeof(int];" does with Pe018 and 2 elements.
// `gnu` stands last with a default so that rows for plain ANSI C can leave it out.
struct SizeCase {
  const char* text;
  int64_t elements;  // of `k`; -1 when no array came of it
  Strings messages;
  bool gnu = false;
};

// Measures an operator by the bound it gives an array of char, so the number of elements is the
// operator's value plus whatever the text adds to it.
class KeywordOperators : public EntityFixture {
protected:
  // The kind chosen for the size type decides the unsigned wrap-round that the tests expect.
  KeywordOperators() {
    fe_adapter_hooks.size_int_kind_for_type = [](type_entry*) { return uint8_t(ik_unsigned_int); };
    operand_adapter_hooks.enter_string_literal = [](constant_entry*) {};
    operand_adapter_hooks.check_static_object = [](constant_entry*, int) {};
    operand_adapter_hooks.check_temporary_constant = [](constant_entry*) {};
    fe_console_hooks.rule_active = [](int32_t) { return false; };
    function_name_string_literal = function_name_as_joined_literal;
  }
  ~KeywordOperators() override {
    operand_adapter_hooks = saved_operand_hooks_;
    fe_console_hooks.rule_active = saved_rule_active_;
    function_name_string_literal = saved_function_name_literal_;
  }

  // These initializers run before the constructor's body, so each copy is taken before the body
  // replaces the hook. Saving inside the body after the replacements would make the destructor
  // restore the stubs.
  operand_adapter_hook_table saved_operand_hooks_ = operand_adapter_hooks;
  bool (*saved_rule_active_)(int32_t) = fe_console_hooks.rule_active;
  bool (*saved_function_name_literal_)() = function_name_string_literal;

  // Each text read in its mode gives its messages and its `k`.
  void ExpectSizes(const std::vector<SizeCase>& cases) {
    // The text must be parsed before `k` is looked up. EXPECT rather than ASSERT lets the
    // remaining rows run after one fails, and the trace names the row.
    for (const SizeCase& test : cases) {
      SCOPED_TRACE(test.text);
      EXPECT_EQ(Unit(test.text, ld_ansi_c, false, test.gnu), test.messages);
      EXPECT_EQ(ElementsOfK(), test.elements);
    }
  }

  // The number of elements of the array variable `k` declared by the text.
  static int64_t ElementsOfK() {
    // A missing `k` and a `k` that is not an array both give -1, so a row expecting -1 does not
    // tell them apart.
    variable_entry* k = VariableOf("k");
    if (!k || !type_is_array(k->type)) return -1;
    return int64_t(num_array_elements(k->type));
  }
};


// A false condition chooses a bound of -1, which is reported as Pe094. So "sizeof(int) - 3 > 0"
// proves the unsigned size type: 2 - 3 is 65535 in 16 bits and chooses 1, while a signed -1 would
// choose the faulty bound.
TEST_F(KeywordOperators, SizesOfTypesAndExpressions) {
  ExpectSizes({
      {"char k[sizeof(int)];", 2, {}},
      {"char k[sizeof(long)];", 4, {}},
      {"char k[sizeof 1L];", 4, {}},
      {"char k[sizeof (1 + 2)];", 2, {}},
      {"char k[sizeof(char[5][3])];", 15, {}},
      {"char k[sizeof(const volatile short)];", 2, {}},
      {"char k[sizeof(int) == 2 ? 1 : -1];", 1, {}},
      {"char k[sizeof(int) == 4 ? 1 : -1];", -1, {"1: Error[Pe094]"}},
      // The size type is unsigned: 2 - 3 wraps round.
      {"char k[sizeof(int) - 3 > 0 ? 1 : -1];", 1, {}},
      {"char k[sizeof(void)];", -1, {"1: Error[Pe070]"}},
      {"char k[sizeof(void)];", 1, {}, true},
      {"char k[sizeof(int[])];", -1, {"1: Error[Pe070]"}},
      {"int f(void); char k[sizeof(int (void))];", -1, {"1: Error[Pe056]"}},
      {"int f(void); char k[sizeof(int (void))];", 1, {}, true},
      {"char k[sizeof(int];", 2, {"1: Error[Pe018]"}},
  });
}

// The rows for incomplete types still get the alignment 1, and so 1 + 1 = 2 elements, even where
// the message is an error.
TEST_F(KeywordOperators, AlignmentsAndIncompleteTypes) {
  ExpectSizes({
      {"char k[__ALIGNOF__(long)];", 1, {}},
      {"char k[__ALIGNOF__(char[7])];", 1, {}},
      {"char k[__ALIGNOF__(int[]) + 1];", 2, {"1: Warning[Pe1273]"}},
      {"char k[__ALIGNOF__(int[]) + 1];", 2, {"1: Error[Pe1273]"}, true},
      {"char k[__ALIGNOF__(void) + 1];", 2, {"1: Warning[Pe1273]"}, true},
  });
}

// Sizes count the terminating zero: "ab" "cd" joins to 4 characters and gives 5. With GNU C on, a
// function name outside a function has size 1, the terminating zero alone.
TEST_F(KeywordOperators, StringLiteralsAndFunctionNamesOutsideFunctions) {
  ExpectSizes({
      {"char k[sizeof(\"abc\")];", 4, {}},
      {"char k[sizeof(\"ab\" \"cd\")];", 5, {}},
      {"char k[sizeof(__func__)];", -1, {"1: Error[Pe1036]"}},
      {"char k[sizeof(__PRETTY_FUNCTION__)];", -1, {"1: Error[Pe1036]"}},
      {"char k[sizeof(__func__)];", 1, {}, true},
      {"char k[sizeof(__func__ \"x\")];", 1, {"1: Error[Pe018]"}, true},
  });
  // The older GNU C forms of __FUNCTION__ join the literals that follow; __func__ never does.
  Mode(ld_ansi_c, false, true, 30300);
  // These steps are written out because a SizeCase has no field for the 30300 passed to Mode. The
  // name adds no characters here, so "xy" and its zero give 3.
  decls_init_for_compilation();
  Source("char k[sizeof(__FUNCTION__ \"xy\")];");
  parse_translation_unit();
  EXPECT_EQ(Reported(), Strings{});
  EXPECT_EQ(ElementsOfK(), 3);
}

TEST_F(KeywordOperators, FunctionNamesInsideAFunctionShareOneStaticArray) {
  Mode(ld_ansi_c);
  Source("char k[sizeof(__func__)]; char m[sizeof(__FUNCTION__) + 1];");
  OpenBody();
  ReadBlockDeclarations();
  EXPECT_EQ(Reported(), Strings{});
  Strings variables;
  il_scope* body = scope_stack[scope_depth].il_scope_value;
  // Both lists are gathered so that a second function name array would show as a fourth entry,
  // whichever list held it. Sorting makes the comparison independent of list order.
  for (variable_entry* list : {body->variables, body->auto_variables})
    for (variable_entry* variable = list; variable; variable = variable->next)
      variables.push_back(std::string(variable->header.name) + ": " + Describe(variable->type));
  std::sort(variables.begin(), variables.end());
  // "f" and its terminating zero; __FUNCTION__ uses the array __func__ made.
  EXPECT_EQ(variables, (Strings{"__func__: array[2] of const char", "k: array[2] of char", "m: array[3] of char"}));
  pop_scope();
}

TEST_F(KeywordOperators, TypeGenericSelectionPicksTheCandidateOfTheCommonFloatingType) {
  // The candidates for double, float and long double differ in size.
  const std::string candidates = ", (char)0, (short)0, (long)0, 0, 0, 0))];";
  // Three operands, which may be empty, come before the candidates. An integer operand counts as
  // double, so 1.0f with 2 selects (char)0 and gives 1, while 1.0f alone selects (short)0 and
  // gives 2. The c_str() pointers refer to temporary strings that live until this call ends; a
  // table kept in a named variable would be left with dangling pointers.
  ExpectSizes({
      {("char k[sizeof(__c99_generic(1, , " + candidates).c_str(), 1, {}},
      {("char k[sizeof(__c99_generic(1.0f, , " + candidates).c_str(), 2, {}},
      {("char k[sizeof(__c99_generic(1.0f, 2, " + candidates).c_str(), 1, {}},
      {("char k[sizeof(__c99_generic(1.0f, 2.0f, 1.0L" + candidates).c_str(), 4, {}},
      // The double candidate is missing.
      {("char k[sizeof(__c99_generic(1.0f, 2, , " + candidates).c_str(), -1, {"1: Error[Pe1032]"}},
      {"char k[sizeof(__c99_generic(1.0f, , , 0, ))];", -1, {"1: Error[Pe1032]"}},
      {"char k[sizeof(__c99_generic(1.0L, , , 0, 0))];", -1, {"1: Error[Pe1032]"}},
      {"char k[sizeof(__c99_generic(\"s\", , , 0, 0, 0, 0, 0, 0))];", -1, {"1: Error[Pe032]"}},
  });
}

// The added 1 keeps the bound positive when the types differ: compatible types give 1 + 1 = 2,
// others 0 + 1 = 1.
TEST_F(KeywordOperators, TypesCompatibleAndIntegerAddresses) {
  ExpectSizes({
      {"char k[__builtin_types_compatible_p(int, signed int) + 1];", 2, {}, true},
      {"char k[__builtin_types_compatible_p(int, unsigned) + 1];", 1, {}, true},
      {"char k[__builtin_types_compatible_p(int, long) + 1];", 1, {}, true},
      {"char k[__builtin_types_compatible_p(int[], int[3]) + 1];", 2, {}, true},
      {"char k[__builtin_types_compatible_p(int, ) + 1];", -1, {"1: Error[Pe079]"}, true},
      {"char k[__INTADDR__(5)];", 5, {}},
      {"char k[__INTADDR__(1.5)];", -1, {"1: Error[Pe157]"}},
  });
}

TEST_F(KeywordOperators, TypeofStandsForItsOperandsType) {
  struct Case {
    const char* text;
    const char* referenced;  // the type `x` is declared with refers to this one
    bool written_as_type;
  };
  const Case cases[] = {
      {"__typeof__(int) x;", "int", true},
      {"__typeof__(const char *) x;", "pointer to const char", true},
      {"__typeof__(1L + 1) x;", "long", false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.text);
    EXPECT_EQ(Unit(test.text, ld_ansi_c, false, true), Strings{});
    variable_entry* x = VariableOf("x");
    ASSERT_NE(x, nullptr);
    // This has to be an ASSERT, since the checks below read the typeref fields, which are
    // meaningful for this kind only.
    ASSERT_EQ(x->type->kind, tk_typeref);
    EXPECT_TRUE(x->type->typeref.typeref_flags & trf_typeof);
    // The conversion to bool reduces the masked bits to true or false; without it the mask's own
    // value would be compared with 1.
    EXPECT_EQ(bool(x->type->typeref.typeref_flags2 & trf2_typeof_type), test.written_as_type);
    EXPECT_EQ(Describe(x->type->typeref.referenced_type), test.referenced);
  }
}

TEST_F(KeywordOperators, TypeofMessages) {
  ExpectSizes({
      {"char k[sizeof(__typeof__(1L))];", 4, {}, true},
      {"char k[sizeof(__typeof__ 1L)];", 4, {"1: Error[Pe125]"}, true},
      {"char k[sizeof(long __typeof__(1))];", -1, {"1: Error[Pe084]"}, true},
  });
  // Switched on only after the table, whose rows expect no extension warning, and off again
  // because the setting outlives this test.
  front_end_settings.report_gnu_extensions = true;
  EXPECT_EQ(Unit("__typeof__(int) x;", ld_ansi_c, false, true), Strings{"1: Warning[Pe1615]"});
  front_end_settings.report_gnu_extensions = false;
}

}  // namespace
