// Temporaries and lowered variables: reuse across full expressions, placement in the scope of
// the context or of a nested block, storage, linkage and the expression builders of lowering.
#include "compiler_core/parser/tqf/lower_il/temporaries.h"
#include "compiler_core/parser/tqf/lower_il/lowering_builders.h"
#include "compiler_core/parser/tqf/lower_il/lowering_marks.h"
#include "tests/compiler_core/parser/tqf/lower_il/LoweringFixture.h"

#include <gtest/gtest.h>

namespace {

class Temporaries : public LoweringFixture {
protected:
  // A routine body being lowered, with its own context.
  il_scope* EnterRoutine() {
    routine_entry* routine = alloc_routine();
    il_scope* body = alloc_il_scope(sk_function_body, 3, routine);
    lowering_routine_scope = body;
    push_lowering_context(&routine_context, body, nullptr);
    return body;
  }
  lowering_context file_context{};
  lowering_context routine_context{};

  Temporaries() { push_lowering_context(&file_context, il_header.file_scope, nullptr); }
};

TEST_F(Temporaries, FullExpressionsShareATemporaryButLiveOnesAreDistinct) {
  il_scope* body = EnterRoutine();
  variable_entry* first = get_temp(Int());
  variable_entry* second = get_temp(Int());  // the first is still live
  EXPECT_NE(first, second);
  release_context_temporaries();  // end of the full expression
  variable_entry* reused_a = get_temp(Int());
  variable_entry* reused_b = get_temp(Int());
  EXPECT_TRUE((reused_a == first && reused_b == second) || (reused_a == second && reused_b == first));
  EXPECT_NE(get_temp(Long()), first);  // only the very same type is reused
  EXPECT_EQ(first->storage_kind, lsk_automatic);
  EXPECT_TRUE(first->header.flags_a & scfa_local);
  EXPECT_TRUE(first->flags[3] & vf3_compiler_generated);
  EXPECT_EQ(body->auto_variables, first);
}

TEST_F(Temporaries, AtFileScopeTemporariesAreStaticAndKeepTheirMemory) {
  type_entry* near_int = SettleNear(Int());
  variable_entry* file_temporary = get_temp(near_int);
  EXPECT_EQ(file_temporary->storage_kind, lsk_static);
  EXPECT_EQ(file_temporary->type, near_int);
  EXPECT_EQ(il_header.file_scope->variables, file_temporary);
  release_context_temporaries();
  EXPECT_EQ(get_temp(near_int), file_temporary);

  EnterRoutine();
  variable_entry* automatic = get_temp(near_int);
  EXPECT_FALSE(cumulative_type_qualifiers(automatic->type, false).qualifiers & tq_memory);
  release_context_temporaries();
  EXPECT_EQ(get_temp(near_int), automatic);  // reused although its type lost the memory
}

TEST_F(Temporaries, ATemporaryOfANestedBlockGivesTheBlockAScope) {
  il_scope* body = EnterRoutine();
  statement_entry* block = Block(ExprStatement("s"));
  push_block_temporaries(block);
  variable_entry* temporary = get_temp(Int());
  il_scope* block_scope = static_cast<block_record*>(block->part_b)->scope;
  ASSERT_NE(block_scope, nullptr);
  EXPECT_EQ(block_scope->kind, sk_block);
  EXPECT_EQ(block_scope->statement, block);
  EXPECT_EQ(block_scope->parent, body);
  EXPECT_EQ(body->nested_scopes, block_scope);
  EXPECT_EQ(block_scope->auto_variables, temporary);

  // A second block may not become a further child: its temporary stays in the routine's scope.
  statement_entry* other = Block(ExprStatement("t"));
  push_block_temporaries(other);
  variable_entry* outer = get_temp(Long());
  EXPECT_EQ(static_cast<block_record*>(other->part_b)->scope, nullptr);
  EXPECT_EQ(body->auto_variables, outer);
}

TEST_F(Temporaries, AnExpressionAssignedToATemporaryIsRewrittenInPlace) {
  expr_node* left = Value("x");
  left->next = Value("y");
  expr_node* sum = make_operator_node(eok_add, Int(), left);
  variable_entry* temporary = assign_expr_to_temp(sum);
  EXPECT_EQ(Text(sum), "t = x + y");
  EXPECT_EQ(assigned_temp_node(sum)->variable, temporary);
  EXPECT_NE(StopReport([] { assign_expr_to_temp(make_variable_lvalue_node(Variable("v"))); })
                .find("assign_expr_to_temp: expression is an lvalue"),
            std::string::npos);
}

TEST_F(Temporaries, LoweredVariablesTakeTheLinkageOfTheirStorage) {
  struct Case {
    uint8_t storage;
    const char* name;
    uint8_t linkage;
  };
  for (const Case& test : {Case{lsk_external_declaration, "e", 0x30}, Case{lsk_external_definition, "d", 0x30},
                           Case{lsk_static, "s", 0x10}, Case{lsk_static, nullptr, 0x00}}) {
    variable_entry* variable = make_lowered_variable(test.name, false, Int(), test.storage);
    EXPECT_EQ(variable->header.flags_a & 0x30, test.linkage) << int(test.storage);
    if (!test.name) continue;
    EXPECT_STREQ(variable->header.name, test.name);
    EXPECT_NE(static_cast<const void*>(variable->header.name), static_cast<const void*>(test.name));  // copied
  }
  EXPECT_NE(StopReport([] { make_lowered_variable("a", false, Int(), lsk_automatic); })
                .find("make_lowered_variable: bad storage class for file scope var"),
            std::string::npos);
  EXPECT_NE(StopReport([] {
              curr_context = nullptr;
              make_unnamed_local_static_variable(Int(), false);
            }).find("make_unnamed_local_static_variable: curr_context is NULL"),
            std::string::npos);
}

TEST_F(Temporaries, ATruthValueIsTestedOnlyWhenTheExpressionIsNotOneAlready) {
  expr_node* left = Value("x");
  left->next = Value("y");
  expr_node* comparison = make_operator_node(eok_ne, Int(), left);
  EXPECT_EQ(make_boolean_test(comparison), comparison);
  expr_node* test = make_boolean_test(Value("z"));
  EXPECT_EQ(Text(test), "z != k");
  EXPECT_EQ(test->type, Int());
}

TEST_F(Temporaries, FieldSelectionsThroughAnIndirectionOrAnAddressAreFolded) {
  auto selection = [](uint8_t outer, uint8_t inner) {
    expr_node* object = make_operator_node(inner, Int(), Value("p"));
    object->next = Value("f");
    return make_operator_node(outer, Int(), object);
  };
  struct Case {
    uint8_t outer, inner;
    const char* folded;
  };
  for (const Case& test : {Case{eok_dot_field, eok_indirect, "op78"}, Case{eok_arrow_field, eok_address_of, "op77"},
                           Case{eok_dot_field, eok_address_of, "op77"}}) {
    expr_node* node = selection(test.outer, test.inner);
    fold_field_selection(node);
    EXPECT_EQ(Text(node), test.folded);
    bool folded = test.outer != eok_dot_field || test.inner != eok_address_of;
    EXPECT_EQ(Text(first_operand(node)), folded ? "p" : "&p");
    EXPECT_EQ(Text(first_operand(node)->next), "f");
  }
}

}  // namespace
