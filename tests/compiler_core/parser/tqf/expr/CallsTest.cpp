// Calls in C with their arguments: conversion to the parameter types, the default promotions
// at an ellipsis or without a prototype, and one message for too many, too few or an
// incompatible argument.
#include "tests/compiler_core/parser/tqf/expr/ExpressionFixture.h"

#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"

namespace {

using Strings = std::vector<std::string>;

class Calls : public ExpressionFixture {
protected:
  static constexpr const char* declarations =
      "int two(int, long); int variadic(int, ...); int old(); int *p; int i; float f;";

  // The argument nodes of a call operand.
  static std::vector<expr_node*> Arguments(const operand& call) {
    std::vector<expr_node*> nodes;
    if (call.kind != opk_expression || call.value.expr->kind != enk_operation) return nodes;
    for (expr_node* node = first_operand(call.value.expr)->next; node; node = node->next) nodes.push_back(node);
    return nodes;
  }
};

TEST_F(Calls, ArgumentsTakeTheParameterTypesOrThePromotions) {
  Declare(declarations);
  std::vector<expr_node*> two = Arguments(Scan("two(i, i)", ectx_evaluated, true, true));
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[0]->type, cached_integer_type(ik_int));
  EXPECT_EQ(two[1]->type, cached_integer_type(ik_long));
  std::vector<expr_node*> variadic = Arguments(Scan("variadic(1, f, 'c')", ectx_evaluated, true, true));
  ASSERT_EQ(variadic.size(), 3u);
  EXPECT_EQ(variadic[1]->type, cached_float_type(1));
  EXPECT_EQ(variadic[2]->type, cached_integer_type(ik_int));
  std::vector<expr_node*> old = Arguments(Scan("old(f)", ectx_evaluated, true, true));
  ASSERT_EQ(old.size(), 1u);
  EXPECT_EQ(old[0]->type, cached_float_type(1));
  EXPECT_EQ(Reported(), Strings{});
}

TEST_F(Calls, OneMessagePerFaultyArgumentList) {
  struct Case {
    const char* text;
    Strings messages;
  } cases[] = {
      {"two(1, 2, 3, 4)", {"1: Error[Pe140]"}},
      {"two(1)", {"1: Error[Pe165]"}},
      {"two(p, 1)", {"1: Error[Pe167]"}},
      {"two(1, 2", {"1: Error[Pe018]"}},
      {"undeclared(1, 2)", {"1: Warning[Pe223]"}},
  };
  Declare(declarations);
  for (const Case& c : cases) {
    Scan(c.text);
    EXPECT_EQ(Reported(), c.messages) << c.text;
  }
}

TEST_F(Calls, GnuCTransparentUnionParametersTakeWhatAMemberTakes) {
  Declare("union U { int *i; long l; } u; void g(union U); int *p;", false, true);
  f_skip_typerefs(VariableOf("u")->type)->class_type.class_flags[3] |= cf4_transparent_union;
  fe_adapter_hooks.memory_attributes_compatible = [](type_entry*, type_entry*) { return true; };
  for (const char* text : {"g(p)", "g(1L)", "g(0)", "g(u)"}) {
    std::vector<expr_node*> arguments = Arguments(Scan(text, ectx_evaluated, true, true));
    ASSERT_EQ(arguments.size(), 1u) << text;
    EXPECT_EQ(arguments[0]->type, VariableOf("u")->type) << text;
  }
  EXPECT_EQ(Reported(), Strings{});
  Scan("g(1.5)");
  EXPECT_EQ(Reported(), Strings{"1: Error[Pe167]"});
}

// A pointer object is called through the value it holds: the call reads it (the callee was
// left an lvalue, so the call went to the object's own address and the object seemed unread).
TEST_F(Calls, APointerObjectIsCalledThroughItsValue) {
  Declare("int (*fp)(int); struct S { int (*run)(int); } s;");
  for (const char* text : {"fp(1)", "s.run(1)", "(*fp)(1)"}) {
    references().clear();
    operand call = Scan(text, ectx_evaluated, true, true);
    ASSERT_EQ(call.kind, opk_expression) << text;
    expr_node* callee = first_operand(call.value.expr);
    EXPECT_FALSE(callee->flags & enf_lvalue) << text;
    EXPECT_TRUE(is_pointer_type(callee->type)) << text;
    ASSERT_FALSE(references().empty()) << text;
    EXPECT_EQ(references().back(), std::string(text[0] == 's' ? "s:c" : "fp:c")) << text;
  }
  EXPECT_EQ(Reported(), Strings{});
}

// With prototypes required, a call without one is an error once per routine type: 2147 names
// the function, 2148 stands for a call through a pointer.
class RequiredPrototypes : public Calls {
protected:
  RequiredPrototypes() { front_end_settings.require_prototypes = 1; }
  ~RequiredPrototypes() override { front_end_settings.require_prototypes = 0; }
};

TEST_F(RequiredPrototypes, EachUnprototypedTypeIsReportedOnce) {
  const struct {
    const char* text;
    Strings messages;
  } cases[] = {
      {"old(1) + old(2)", {"1: Error[Pa045]"}},
      {"old(3)", {}},
      {"other()", {"1: Error[Pa045]"}},
      {"pointer()", {"1: Error[Pa046]"}},
      {"two(1, 2) + prototyped(1) + variadic(1, 2)", {}},
      {"undeclared(1)", {"1: Warning[Pe223]", "1: Error[Pa045]"}},
  };
  Declare(std::string(declarations) + "int other(); int (*pointer)(); int (*prototyped)(int);");
  for (const auto& c : cases) {
    Scan(c.text);
    EXPECT_EQ(Reported(), c.messages) << c.text;
  }
  front_end_settings.require_prototypes = 0;
  Scan("other() + pointer()");
  EXPECT_EQ(Reported(), Strings{});
}

}  // namespace
