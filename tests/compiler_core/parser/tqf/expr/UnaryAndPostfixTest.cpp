// The C prefix and postfix forms over declared objects: "&" and "*", "++" and "--", subscripts
// (either way round) and calls without arguments, with their node shapes, value classes and
// the one message each faulty form gives in each context.
#include "tests/compiler_core/parser/tqf/expr/ExpressionFixture.h"

#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"

namespace {

using Strings = std::vector<std::string>;

// Each test declares a set of C objects, scans one short expression through the fixture, and
// compares the resulting operand and the messages with what is expected. Declare has to come
// before the scans that use its names, and its flags choose the language mode, so a test calls it
// again to try the same text under other rules. Reported returns what has been said since it was
// last called, which ties every message list to the scan just before it.
class UnaryAndPostfix : public ExpressionFixture {
protected:
  static constexpr const char* declarations =
      "int i; int a[5]; int *p; void *v; const int c; int f(void); int g();"
      "int (*pf)(void); double d;";

  // Gives eok_none for an operand that is no operation node, such as a constant, an error or a
  // plain variable, so the comparison with an expected operator fails cleanly. The operand kind is
  // tested first because the expression pointer is read only for opk_expression.
  static uint8_t TopOperator(const operand& value) {
    if (value.kind != opk_expression || value.value.expr->kind != enk_operation) return eok_none;
    return value.value.expr->operation.op;
  }
};

TEST_F(UnaryAndPostfix, OperationsBuildTheirNodes) {
  // "*v" is the odd row: it builds the same node as "*p" but is an rvalue, since indirection
  // through a void pointer designates no object. "(*pf)()" and "pf()" must both end in a call
  // node.
  struct Case {
    const char* text;
    uint8_t op;
    uint8_t value_class;
  } cases[] = {
      {"i++", eok_post_increment, vc_rvalue},  {"--i", eok_pre_decrement, vc_rvalue},
      {"p--", eok_post_decrement, vc_rvalue},  {"*p", eok_indirect, vc_lvalue},
      {"a[2]", eok_subscript, vc_lvalue},      {"2[a]", eok_subscript, vc_lvalue},
      {"&i", eok_address_of, vc_rvalue},       {"f()", eok_call, vc_rvalue},
      {"(*pf)()", eok_call, vc_rvalue},        {"pf()", eok_call, vc_rvalue},
      {"*v", eok_indirect, vc_rvalue},         {"d++", eok_post_increment, vc_rvalue},
  };
  Declare(declarations);
  for (const Case& c : cases) {
    operand value = Scan(c.text, ectx_evaluated, true, true);
    EXPECT_EQ(TopOperator(value), c.op) << c.text;
    EXPECT_EQ(value.value_class, c.value_class) << c.text;
    // Checked inside the loop so that a stray message is charged to the row that caused it.
    EXPECT_EQ(Reported(), Strings{}) << c.text;
  }
}

TEST_F(UnaryAndPostfix, TheIndexMayComeFirst) {
  Declare(declarations);
  operand forward = Scan("a[3]", ectx_evaluated, true, true);
  operand backward = Scan("3[a]", ectx_evaluated, true, true);
  ASSERT_EQ(TopOperator(forward), eok_subscript);
  ASSERT_EQ(TopOperator(backward), eok_subscript);
  // Both spellings give a subscript node, and the flag alone records which operand was written
  // first: clear for "a[3]", set for "3[a]".
  EXPECT_FALSE(forward.value.expr->operation.flag_word & eow_index_first);
  EXPECT_TRUE(backward.value.expr->operation.flag_word & eow_index_first);
  EXPECT_EQ(forward.type, backward.type);
}

TEST_F(UnaryAndPostfix, TheAddressOfAnIndirectionIsThePointerInC99) {
  Declare(declarations, true);
  operand value = Scan("&*p", ectx_evaluated, true, true);
  ASSERT_EQ(value.kind, opk_expression);
  // Under the C99 flag both operators vanish and the node left is the variable p itself. Without
  // the flag, the second half of the test expects the address-of node to stay on top.
  EXPECT_EQ(value.value.expr->kind, enk_variable);
  Declare(declarations, false);
  EXPECT_EQ(TopOperator(Scan("&*p", ectx_evaluated, true, true)), eok_address_of);
}

TEST_F(UnaryAndPostfix, OneMessagePerFaultyForm) {
  struct Case {
    const char* text;
    // Some texts appear twice to show what decides the message: "v++" is an error, Pe852, without
    // GNU mode and a warning, Pe1143, with it, while "f()" gives Pe157 or Pe059 depending on the
    // kind of constant context.
    uint8_t context;
    bool gnu;
    Strings messages;
  } cases[] = {
      {"i++", ectx_integral_constant, false, {"1: Error[Pe057]"}},
      {"++i", ectx_constant, false, {"1: Error[Pe057]"}},
      {"c++", ectx_evaluated, false, {"1: Error[Pe137]"}},
      {"f++", ectx_evaluated, false, {"1: Error[Pe852]"}},
      {"a++", ectx_evaluated, false, {"1: Error[Pe137]"}},
      {"v++", ectx_evaluated, false, {"1: Error[Pe852]"}},
      {"v++", ectx_evaluated, true, {"1: Warning[Pe1143]"}},
      {"*i", ectx_evaluated, false, {"1: Error[Pe075]"}},
      {"&3", ectx_evaluated, false, {"1: Error[Pe158]"}},
      {"&i", ectx_integral_constant, false, {"1: Error[Pe060]"}},
      {"a[1]", ectx_integral_constant, false, {"1: Error[Pe060]"}},
      {"i[i]", ectx_evaluated, false, {"1: Error[Pe142]"}},
      {"a[d]", ectx_evaluated, false, {"1: Error[Pe031]"}},
      {"v[1]", ectx_evaluated, true, {"1: Warning[Pe1143]"}},
      {"i()", ectx_evaluated, false, {"1: Error[Pe109]"}},
      {"f()", ectx_integral_constant, false, {"1: Error[Pe157]"}},
      {"f()", ectx_constant, false, {"1: Error[Pe059]"}},
      {"h()", ectx_evaluated, false, {"1: Warning[Pe223]"}},
  };
  for (const Case& c : cases) {
    Declare(declarations, false, c.gnu);
    Scan(c.text, c.context);
    // The whole list is compared, so a follow-up message fails the row just as a missing one does.
    EXPECT_EQ(Reported(), c.messages) << c.text;
  }
}

TEST_F(UnaryAndPostfix, AnUndeclaredCalleeIsDeclaredImplicitly) {
  Declare(declarations, true);
  operand call = Scan("h()");
  EXPECT_EQ(Reported(), Strings{"1: Warning[Pe223]"});
  ASSERT_EQ(TopOperator(call), eok_call);
  // An implicitly declared function returns int, which becomes the type of the call.
  EXPECT_EQ(call.type, cached_integer_type(ik_int));
  // The call names the routine declared for the name.
  expr_node* routine = first_operand(call.value.expr);
  // An assertion, because the next line follows the routine pointer, which is meaningful only for
  // this node kind.
  ASSERT_EQ(routine->kind, enk_routine);
  EXPECT_STREQ(routine->routine->header.name, "h");
}

TEST_F(UnaryAndPostfix, LabelAddressesAreGnuConstantsOfTheirFunction) {
  Declare(declarations, false, true);
  operand address = Scan("&&done", ectx_evaluated, true, true);
  ASSERT_EQ(address.kind, opk_constant);
  EXPECT_EQ(address.value.constant.kind, ck_address);
  EXPECT_TRUE(is_pointer_type(address.type));
  // The label is referenced and never defined in the function.
  EXPECT_EQ(Reported(), Strings{"1: Error[Pe114]"});
  // Reported as the extension it is when asked for.
  front_end_settings.report_gnu_extensions = 1;
  Scan("&&done", ectx_evaluated, true, true);
  // The setting is global, so it is put back before the next scan, which expects no Pe1103.
  front_end_settings.report_gnu_extensions = 0;
  EXPECT_EQ(Reported(), (Strings{"1: Warning[Pe1103]", "1: Error[Pe114]"}));
  // With the third argument false the operator is refused outright: Pe1226 stands alone, and no
  // complaint about the undefined label follows.
  Scan("&&done", ectx_evaluated, false);
  EXPECT_EQ(Reported(), Strings{"1: Error[Pe1226]"});
  Scan("&&3", ectx_evaluated);
  EXPECT_EQ(Reported(), Strings{"1: Error[Pe040]"});
  // Without GNU mode the extension message becomes an error, yet the label is still taken as
  // referenced, as the second message shows.
  Declare(declarations);
  Scan("&&done", ectx_evaluated);
  EXPECT_EQ(Reported(), (Strings{"1: Error[Pe1103]", "1: Error[Pe114]"}));
}

// Being a floating type is not the reason for the refusal, since "d++" on a plain double is
// accepted in OperationsBuildTheirNodes.
TEST_F(UnaryAndPostfix, ComplexOperandsAreNotIncremented) {
  Declare("_Complex double z;", true);
  Scan("z++");
  EXPECT_EQ(Reported(), Strings{"1: Error[Pe1044]"});
}

TEST_F(UnaryAndPostfix, SubscriptsBeyondTheArrayAreReported) {
  // The array a has 5 elements, so 0 to 4 are valid indexes. Index 6 is reported even for a plain
  // read, while 5 is reported or not depending on the operator around the subscript.
  Declare(declarations);
  Scan("a[6]");
  EXPECT_EQ(Reported(), Strings{"1: Warning[Pe175]"});
  // One past the end may be designated, not written.
  Scan("&a[5]");
  EXPECT_EQ(Reported(), Strings{});
  Scan("a[5] = 1");
  EXPECT_EQ(Reported(), Strings{"1: Warning[Pe175]"});
}

}  // namespace
