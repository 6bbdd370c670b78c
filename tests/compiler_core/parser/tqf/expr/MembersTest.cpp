// Member selection in C: "." and "->" on structs and unions, the value class and qualifiers of
// the selected field, and the one message each faulty selection gives.
#include "tests/compiler_core/parser/tqf/expr/ExpressionFixture.h"

#include "compiler_core/parser/tqf/class_decl/anonymous_members.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/target/target.h"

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

// Members of anonymous structs and unions (nested, of a named struct used without declarator,
// of an anonymous union outside structures) sit at the offset of every unnamed member around
// them: word-sized padding keeps the offsets the same at any alignment.
class AnonymousMembers : public ExpressionFixture {
protected:
  AnonymousMembers() {
    target_config.object_size_limit = 0xFFFF;
    class_decl_one_time_init();
  }

  static constexpr const char* declarations =
      "struct S { char a[4]; union { char x; int y; }; } s, *p; struct S f(void); const struct S cs;"
      "struct N { char k[4]; struct { char m[4]; union { char q; long r; }; }; } n;"
      "struct A { char u[4]; int v; }; struct B { char c[4]; struct A; } b;"
      "static union { int g; struct { char h, i; }; };";

  // The selection chain of an operand: names of variables and fields, "@offset" for an unnamed
  // field, "call" for a call.
  static std::string Chain(const expr_node* node) {
    if (node->kind == enk_variable) return node->variable->header.name ? node->variable->header.name : "?";
    if (node->kind == enk_field) {
      const field_entry* field = node->field;
      return field->header.name ? field->header.name : "@" + std::to_string(field->offset);
    }
    if (node->kind != enk_operation) return "?";
    const expr_node* first = first_operand(node);
    switch (node->operation.op) {
      case eok_dot_field: return Chain(first) + "." + Chain(first->next);
      case eok_arrow_field: return Chain(first) + "->" + Chain(first->next);
      case eok_call: return "call";
      default: return "op" + std::to_string(node->operation.op) + "(" + Chain(first) + ")";
    }
  }
};

TEST_F(AnonymousMembers, AddressConstantsCountEveryEnclosingMember) {
  const struct {
    const char* text;
    const char* object;
    uint64_t offset;
  } cases[] = {
      {"&s.y", "s", 4}, {"&s.x", "s", 4},   {"&n.r", "n", 8},  {"&n.q", "n", 8},
      {"&n.m[1]", "n", 5}, {"&b.v", "b", 8}, {"&i", "_A_g", 1}, {"&g", "_A_g", 0},
  };
  Declare(declarations, true, true);
  for (const auto& c : cases) {
    operand address = Scan(c.text, ectx_constant, false);
    ASSERT_EQ(address.kind, opk_constant) << c.text;
    ASSERT_EQ(address.value.constant.kind, ck_address) << c.text;
    EXPECT_STREQ(static_cast<source_corresp*>(address.value.constant.address.entity)->name, c.object) << c.text;
    EXPECT_EQ(address.value.constant.address.offset, c.offset) << c.text;
  }
  EXPECT_EQ(Reported(), Strings{});
}

TEST_F(AnonymousMembers, RunTimeSelectionsGoThroughTheUnnamedMembers) {
  const struct {
    const char* text;
    const char* chain;
    uint8_t value_class;
  } cases[] = {
      {"s.y", "s.@4.y", vc_lvalue},
      {"p->y", "p->@4.y", vc_lvalue},
      {"n.r", "n.@4.@4.r", vc_lvalue},
      {"b.v", "b.@4.v", vc_lvalue},
      {"i", "_A_g.@0.i", vc_lvalue},
      {"f().y", "call.@4.y", vc_rvalue},
  };
  Declare(declarations, true, true);
  for (const auto& c : cases) {
    operand selected = Scan(c.text, ectx_evaluated, true, true);
    ASSERT_EQ(selected.kind, opk_expression) << c.text;
    EXPECT_EQ(Chain(selected.value.expr), c.chain) << c.text;
    EXPECT_EQ(selected.value_class, c.value_class) << c.text;
  }
  EXPECT_EQ(Reported(), Strings{});
  // The object's qualifiers reach the member through the unnamed union.
  Scan("cs.y = 1");
  EXPECT_EQ(Reported(), Strings{"1: Error[Pe137]"});
  // A member name outside constant contexts only: the union's variable is no constant.
  Scan("i", ectx_integral_constant, false);
  EXPECT_EQ(Reported(), Strings{"1: Error[Pe028]"});
}

}  // namespace
