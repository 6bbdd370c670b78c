// The GNU conditional without a middle operand takes the condition's value as its result: a
// condition free of side effects is read again, any other is evaluated once and its value
// (or, for an lvalue, its address) kept in a temporary the result reads; a volatile object is
// read once, its value kept.
#include "tests/compiler_core/parser/tqf/expr/ExpressionFixture.h"

#include "compiler_core/parser/tqf/exprutil/temporaries.h"
#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"

namespace {

using Strings = std::vector<std::string>;

class OmittedMiddleOperand : public ExpressionFixture {
protected:
  void SetUp() override {
    Declare("int g(void); int x; volatile int v; struct S { unsigned b : 3; int i; volatile int r; } *q(void), *s;",
            false, true);
    fe_adapter_hooks.memory_attributes_compatible = [](type_entry*, type_entry*) { return true; };
  }
  void TearDown() override { fe_adapter_hooks.memory_attributes_compatible = nullptr; }

  // The first node of `kind` in the tree, operands searched in order.
  static expr_node* Find(expr_node* node, uint8_t kind) {
    if (!node || node->kind == kind) return node;
    if (node->kind != enk_operation) return nullptr;
    for (expr_node* operand = first_operand(node); operand; operand = operand->next)
      if (expr_node* found = Find(operand, kind)) return found;
    return nullptr;
  }

  // The record that keeps the condition's value, which the middle operand must read instead
  // of evaluating the condition again; null (with a failure) when either is missing.
  static dynamic_init* KeptAndReread(expr_node* condition, expr_node* middle) {
    expr_node* saved = condition ? Find(condition, enk_dynamic_init) : nullptr;
    expr_node* reread = middle ? Find(middle, enk_copy_mapped_entity) : nullptr;
    EXPECT_NE(saved, nullptr);
    EXPECT_NE(reread, nullptr);
    if (!saved || !reread) return nullptr;
    EXPECT_EQ(reread->init, saved->init);
    EXPECT_EQ(saved->init->kind, dik_expression);
    EXPECT_TRUE(saved->init->flags[2] & dif2_reusable_saved_value);
    return saved->init;
  }

  // The condition and the middle operand of a conditional scanned from `text`.
  std::pair<expr_node*, expr_node*> Parts(const char* text) {
    operand result = Scan(text, ectx_evaluated, true, true);
    EXPECT_EQ(result.kind, opk_expression) << text;
    if (result.kind != opk_expression || !is_operation(result.value.expr, eok_question)) return {};
    expr_node* condition = first_operand(result.value.expr);
    return {condition, condition->next};
  }
};

TEST_F(OmittedMiddleOperand, AValueFreeOfSideEffectsIsReadAgain) {
  auto [condition, middle] = Parts("x ?: 5");
  ASSERT_NE(middle, nullptr);
  expr_node* read = Find(middle, enk_variable);
  ASSERT_NE(read, nullptr);
  EXPECT_NE(read, Find(condition, enk_variable));
  EXPECT_EQ(read->variable, VariableOf("x"));
  EXPECT_EQ(Find(condition, enk_dynamic_init), nullptr);
  EXPECT_EQ(Reported(), Strings{});
}

TEST_F(OmittedMiddleOperand, ACallIsEvaluatedOnceAndItsValueKept) {
  auto [condition, middle] = Parts("g() ?: 5");
  dynamic_init* record = KeptAndReread(condition, middle);
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(is_operation(record->expression, eok_call));
  // The middle operand calls nothing.
  EXPECT_EQ(Find(middle, enk_routine), nullptr);
  EXPECT_EQ(Reported(), Strings{});
}

TEST_F(OmittedMiddleOperand, ABitFieldIsSelectedAgainFromTheKeptObjectAddress) {
  auto [condition, middle] = Parts("q()->b ?: 1");
  dynamic_init* pointer = KeptAndReread(condition, middle);
  ASSERT_NE(pointer, nullptr);
  EXPECT_TRUE(is_operation(pointer->expression, eok_call));
  EXPECT_NE(Find(middle, enk_field), nullptr);
  // Without a bit field the whole lvalue is kept by its address.
  auto [object_condition, object_middle] = Parts("q()->i ?: 1");
  dynamic_init* address = KeptAndReread(object_condition, object_middle);
  ASSERT_NE(address, nullptr);
  EXPECT_TRUE(is_operation(address->expression, eok_address_of));
  EXPECT_EQ(Reported(), Strings{});
}

TEST_F(OmittedMiddleOperand, AVolatileObjectIsReadOnceAndItsValueKept) {
  for (const char* text : {"v ?: 5", "s->r ?: 5"}) {
    SCOPED_TRACE(text);
    auto [condition, middle] = Parts(text);
    dynamic_init* record = KeptAndReread(condition, middle);
    ASSERT_NE(record, nullptr);
    // The value is kept, not the object's address: the middle operand reads no object.
    EXPECT_FALSE(is_operation(record->expression, eok_address_of));
    EXPECT_EQ(Find(middle, enk_variable), nullptr);
    EXPECT_EQ(Find(middle, enk_field), nullptr);
  }
  EXPECT_EQ(Reported(), Strings{});
}

}  // namespace
