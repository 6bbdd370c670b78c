// Cast notation in C: what a cast binds to, the casts that keep an lvalue (GNU C, SVR4 C), the
// messages of the cast check and of the truncated address, and MISRA C's rules on explicit
// conversions, each enabled alone.
#include "compiler_core/parser/tqf/expr/operator_scanners.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "tests/compiler_core/parser/tqf/expr/ExpressionFixture.h"


namespace {

using Strings = std::vector<std::string>;

// The casts are scanned as text under different language settings, except for the bound functions,
// which C has no notation for and which are built by hand.
class Casts : public ExpressionFixture {
protected:
  Casts() {
    // The target reinterprets any pointer as another.
    conversion_hooks.reinterpret_pointer_conversion = [](type_entry*, type_entry*, int32_t*) { return true; };
    fe_adapter_hooks.memory_attributes_compatible = [](type_entry*, type_entry*) { return true; };
  }
  // The hook is global, so it is cleared for the tests of other fixtures.
  ~Casts() override { conversion_hooks.reinterpret_pointer_conversion = nullptr; }

  static constexpr const char* declarations =
      "int x; int b; long l; int (*pf)(void); int *p; const int *cp; float fl; double d;";
};

TEST_F(Casts, ACastBindsToTheOperandAfterIt) {
  Declare(declarations);
  operand sum = Scan("(long)x + b", ectx_evaluated, true, true);
  ASSERT_EQ(sum.kind, opk_expression);
  EXPECT_EQ(sum.type, Scan("l", ectx_evaluated, true).type);
  // The value is reduced to the 8 bits of a char: 300 - 256 = 44.
  EXPECT_EQ(Value(Scan("(char)300", ectx_integral_constant)), 44);
  EXPECT_EQ(Value(Scan("(int)2.5 + 1", ectx_integral_constant)), 3);
  // The parentheses make the product the operand: 5.0 becomes 5. A cast of 2.5 alone would give 2
  // * 2 = 4.
  EXPECT_EQ(Value(Scan("(int)(2.5 * 2)", ectx_integral_constant)), 5);
  operand to_void = Scan("(void)x", ectx_evaluated, true, true);
  EXPECT_TRUE(type_is_void(to_void.type));
  EXPECT_EQ(Reported(), Strings{});
}

TEST_F(Casts, GnuCastsToTheOwnTypeStayLvalues) {
  Declare(declarations, false, true);
  type_language.gnu_version = 30300;
  // Under 30300 a cast to the operand's own type stays an lvalue, while one to another type does
  // not. Version 40000, and C without the GNU mode, give an rvalue even for the own type.
  EXPECT_EQ(Scan("(int)x", ectx_evaluated, true, true).value_class, vc_lvalue);
  EXPECT_EQ(Scan("(long)x", ectx_evaluated, true, true).value_class, vc_rvalue);
  type_language.gnu_version = 40000;
  EXPECT_EQ(Scan("(int)x", ectx_evaluated, true, true).value_class, vc_rvalue);
  Declare(declarations);
  EXPECT_EQ(Scan("(int)x", ectx_evaluated, true, true).value_class, vc_rvalue);
}

TEST_F(Casts, SvrFourCCastsOfLvaluesStayLvalues) {
  Declare(declarations);
  front_end_settings.svr4 = 1;
  operand same_layout = Scan("(unsigned)x", ectx_evaluated, true, true);
  operand other_size = Scan("(long)x", ectx_evaluated, true, true);
  // Both casts are scanned before the setting is cleared. The unsigned cast is scanned once more
  // below without it, which shows that the lvalue comes from the setting; the cast to long is
  // refused because int has another size.
  front_end_settings.svr4 = 0;
  EXPECT_EQ(same_layout.value_class, vc_lvalue);
  EXPECT_EQ(other_size.value_class, vc_rvalue);
  EXPECT_EQ(Scan("(unsigned)x", ectx_evaluated, true, true).value_class, vc_rvalue);
}

TEST_F(Casts, MessagesOfTheCastItself) {
  // The way to char decides the message: through long the operand is already an integer and gets
  // the warning on truncated integers, while the direct cast of the address has a warning of its
  // own.
  struct Case {
    const char* text;
    Strings messages;
  } cases[] = {
      {"(const int)x", {"1: Warning[Pe191]"}},
      {"(char)(long)&x", {"1: Warning[Pe069]"}},
      {"(char)&x", {"1: Warning[Pe767]"}},
      {"(int)fl + (double)x", {}},
      {"(int[2])x", {"1: Error[Pe119]"}},
      {"(int)(void)x", {"1: Error[Pe171]"}},
  };
  Declare(declarations);
  for (const Case& c : cases) {
    Scan(c.text);
    EXPECT_EQ(Reported(), c.messages) << c.text;
  }
}

TEST_F(Casts, AMemberFunctionBoundToItsObjectIsOnlyCalled) {
  Declare("int f(void); int (*pf)(void); int x;");
  type_entry* pointer = Scan("pf").type;
  // Gives the function f the state of a member function bound to an object, with x standing for
  // the object, so that no class is needed. Each case needs an operand of its own, as
  // cast_bound_function changes it in place.
  auto bound = [this](uint8_t flags) {
    operand function = Scan("f", ectx_evaluated, true, true);
    function.bound_object = alloc_operand_node();
    function.bound_object->value = Scan("x", ectx_evaluated, true, true);
    function.state_flags |= uint8_t(sf_bound_function | flags);
    return function;
  };
  operand refused = bound(0);
  operand plain = bound(0);
  operand through_object = bound(sf_virtual_call);
  operand to_integer = bound(0);
  expr_stack_entry entry;
  // cast_bound_function is called directly and not through Scan, so the test supplies the
  // expression context itself and pops it after the last cast.
  push_expr_stack_entry(ectx_evaluated, &entry, false, true);
  cast_bound_function(&refused, pointer, refused.start_position);
  EXPECT_EQ(refused.kind, opk_error);
  EXPECT_EQ(Reported(), Strings{"1: Error[Pe300]"});
  // Anachronisms let it pass as the function, or as the object's virtual function.
  front_end_settings.anachronisms = 1;
  cast_bound_function(&plain, pointer, plain.start_position);
  cast_bound_function(&through_object, pointer, through_object.start_position);
  // Anachronisms allow only a pointer to function as the target: the cast to int is still an
  // error.
  cast_bound_function(&to_integer, Scan("x").type, to_integer.start_position);
  front_end_settings.anachronisms = 0;
  pop_expr_stack_entry();
  EXPECT_EQ(Reported(), (Strings{"1: Warning[Pe379]", "1: Warning[Pe379]", "1: Error[Pe300]"}));
  ASSERT_EQ(plain.kind, opk_expression);
  EXPECT_TRUE(is_pointer_type(plain.type));
  EXPECT_FALSE(plain.state_flags & sf_bound_function);
  ASSERT_EQ(through_object.kind, opk_expression);
  // The virtual function is known only from the object at run time, so the cast becomes an
  // operation on the object, with a pointer as its second operand, where the plain case gives the
  // function's address.
  expr_node* fetch = through_object.value.expr;
  ASSERT_EQ(fetch->kind, enk_operation);
  EXPECT_EQ(fetch->operation.op, eok_bound_routine_to_pointer);
  EXPECT_TRUE(is_pointer_type(first_operand(fetch)->next->type));
  EXPECT_EQ(through_object.state_flags & (sf_bound_function | sf_virtual_call), 0);
}

TEST_F(Casts, MisraRulesOnExplicitConversions) {
  // Rule 128 looks at computed values only: (x + 1) may not be widened or change its sign, but may
  // be narrowed to char, and the plain variable x may be widened. Under 129 a double may become a
  // float but a float no integer. For (float)p the rule's message comes first, then the error of
  // the cast check.
  struct Case {
    int32_t rule;
    const char* text;
    Strings messages;
  } cases[] = {
      {128, "(long)(x + 1)", {"1: Error[Pm136]"}},
      {128, "(unsigned)(x + 1)", {"1: Error[Pm136]"}},
      {128, "(char)(x + 1)", {}},
      {128, "(long)x", {}},
      {129, "(float)(d * 2)", {}},
      {129, "(int)(fl * 2)", {"1: Error[Pm137]"}},
      {131, "(int *)pf", {"1: Error[Pm138]"}},
      {132, "(float)p", {"1: Error[Pm139]", "1: Error[Pe171]"}},
      {133, "(int)p", {"1: Error[Pm140]"}},
      {134, "(long *)p", {"1: Error[Pm141]"}},
      {135, "(int *)cp", {"1: Error[Pm142]"}},
      {35, "(char *)p", {"1: Error[Pm038]"}},
      {86, "(int (*)(int))pf", {"1: Error[Pm091]"}},
  };
  Declare(declarations);
  for (const Case& c : cases) {
    // The assignment replaces the whole set, so a message can only come from this case's rule or
    // from the language itself.
    active_rules() = {c.rule};
    Scan(c.text);
    EXPECT_EQ(Reported(), c.messages) << c.rule << ": " << c.text;
  }
}

}  // namespace
