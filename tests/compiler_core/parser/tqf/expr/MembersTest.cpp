// Member selection in C: "." and "->" on structs and unions, the value class and qualifiers of
// the selected field, and the one message each faulty selection gives.
#include "tests/compiler_core/parser/tqf/expr/ExpressionFixture.h"

#include "compiler_core/parser/tqf/il/cached_types.h"

namespace {

using Strings = std::vector<std::string>;

class Members : public ExpressionFixture {
protected:
  static constexpr const char* declarations =
      "struct S { int a; long b; } s, *p; const struct S cs; union U { char c; int i; } u;"
      "struct T *incomplete; int i; int *ip;";
};

TEST_F(Members, FieldsAreSelectedWithTheirTypes) {
  Declare(declarations);
  operand dot = Scan("s.b", ectx_evaluated, true, true);
  ASSERT_EQ(dot.kind, opk_expression);
  EXPECT_EQ(dot.value.expr->operation.op, eok_dot_field);
  EXPECT_EQ(dot.value_class, vc_lvalue);
  EXPECT_EQ(dot.type, cached_integer_type(ik_long));
  operand arrow = Scan("p->a", ectx_evaluated, true, true);
  ASSERT_EQ(arrow.kind, opk_expression);
  EXPECT_EQ(arrow.value.expr->operation.op, eok_arrow_field);
  EXPECT_EQ(arrow.value_class, vc_lvalue);
  operand member = Scan("u.c + (&s)->a", ectx_evaluated, true, true);
  EXPECT_EQ(member.kind, opk_expression);
  EXPECT_EQ(Reported(), Strings{});
}

TEST_F(Members, OneMessagePerFaultySelection) {
  struct Case {
    const char* text;
    uint8_t context;
    Strings messages;
  } cases[] = {
      {"s.c", ectx_evaluated, {"1: Error[Pe136]"}},
      {"i.a", ectx_evaluated, {"1: Error[Pe154]"}},
      {"ip->a", ectx_evaluated, {"1: Error[Pe132]"}},
      {"s->a", ectx_evaluated, {"1: Error[Pe044]"}},
      {"incomplete->a", ectx_evaluated, {"1: Error[Pe393]"}},
      {"cs.a = 1", ectx_evaluated, {"1: Error[Pe137]"}},
      {"s.a", ectx_integral_constant, {"1: Error[Pe060]"}},
      {"s.", ectx_evaluated, {"1: Error[Pe134]"}},
  };
  Declare(declarations);
  for (const Case& c : cases) {
    EXPECT_EQ(Scan(c.text, c.context).kind, opk_error) << c.text;
    EXPECT_EQ(Reported(), c.messages) << c.text;
  }
}

TEST_F(Members, KAndRCSelectsAFieldOfAnyStructureByName) {
  Mode(ld_old_c);
  decls_init_for_compilation();
  FileDeclarations("struct A { int a; int b; }; struct B { int b : 3; char *d; }; int i; long l; struct A s;");
  TakePrinted();
  const struct {
    const char* text;
    uint8_t op;
    Strings messages;
  } cases[] = {
      {"i->a", eok_arrow_field, {"1: Warning[Pe234]"}},
      {"l.a", eok_arrow_field, {"1: Warning[Pe233]"}},
      {"i->d", eok_arrow_field, {"1: Warning[Pe234]"}},
      {"s.a", eok_dot_field, {}},
      // "b" is a whole int in A and a bit-field in B.
      {"i->b", eok_error, {"1: Error[Pe1576]"}},
      {"i->z", eok_error, {"1: Error[Pe1577]"}},
  };
  for (const auto& c : cases) {
    operand selected = Scan(c.text, ectx_evaluated, true, true);
    uint8_t op = selected.kind == opk_expression ? selected.value.expr->operation.op : uint8_t(eok_error);
    EXPECT_EQ(op, c.op) << c.text;
    EXPECT_EQ(Reported(), c.messages) << c.text;
  }
}

}  // namespace
