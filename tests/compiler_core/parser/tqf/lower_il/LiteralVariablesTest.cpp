// Constants that must be objects live in one unnamed static variable each, made on first use:
// a const static of the unit for a file-scope constant, a local static of the routine for a
// constant of a routine's memory. Other constants stay constants.
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/lower_il/literal_variables.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "tests/compiler_core/parser/tqf/lower_il/LoweringFixture.h"

#include <gtest/gtest.h>

namespace {

// The tests hand a constant to variable_for_literal and check whether it gets a variable, where
// that variable is listed and how it is initialized. The region in which the constant was
// allocated decides between a static of the unit and a local static of the routine, so the current
// region has to be chosen before the constant is made. constant_node_or_literal_variable builds on
// the same decision and yields either a variable reference or a plain constant node.
class LiteralVariables : public LoweringFixture {
protected:
  LiteralVariables() { push_lowering_context(&file_context, il_header.file_scope, nullptr); }

  static constant_entry* PairConstant() {
    constant_entry* pair = alloc_constant(ck_aggregate);
    // The type is filled in but no elements are, because the tests compare only the identity of
    // the constant.
    pair->type = array_of(Int(), 2);
    return pair;
  }
  static bool IsConst(const variable_entry* variable) {
    return cumulative_type_qualifiers(variable->type, false).qualifiers & tq_const;
  }

  lowering_context file_context{};
  lowering_context routine_context{};
};

TEST_F(LiteralVariables, AFileScopeAggregateLivesInOneConstStaticOfTheUnit) {
  constant_entry* pair = PairConstant();
  variable_entry* variable = nullptr;
  ASSERT_TRUE(variable_for_literal(pair, &variable));
  ASSERT_NE(variable, nullptr);
  EXPECT_EQ(variable->storage_kind, lsk_static);
  EXPECT_TRUE(IsConst(variable));
  EXPECT_EQ(variable->init_kind, 1);
  EXPECT_EQ(variable->initializer, pair);
  // The new variable is the head of the file scope's list, which was empty before.
  EXPECT_EQ(il_header.file_scope->variables, variable);

  variable_entry* again = nullptr;
  EXPECT_TRUE(variable_for_literal(pair, &again));
  // Asking again for the same constant must find the first variable; a second one would give one
  // object two addresses.
  EXPECT_EQ(again, variable);
  expr_node* reference = constant_node_or_literal_variable(pair);
  ASSERT_EQ(reference->kind, enk_variable);
  EXPECT_EQ(reference->variable, variable);
  EXPECT_TRUE(is_lvalue(reference));
}

TEST_F(LiteralVariables, AnAggregateOfARoutineLivesInALocalStaticWithALocalInitialization) {
  routine_entry* routine = alloc_routine();
  il_scope* body = alloc_il_scope(sk_function_body, 3, routine);
  lowering_routine_scope = body;
  push_lowering_context(&routine_context, body, nullptr);
  // From here on allocations belong to a new region, which is what makes the pair a constant of
  // the routine. It stays in force until the variable has been made and is then set back to the
  // file scope's region.
  set_current_il_region(new_region_number());
  constant_entry* pair = PairConstant();
  variable_entry* variable = nullptr;
  ASSERT_TRUE(variable_for_literal(pair, &variable));
  set_current_il_region(file_scope_region_number);
  EXPECT_EQ(variable->storage_kind, lsk_static);
  EXPECT_TRUE(IsConst(variable));
  EXPECT_EQ(variable->init_kind, 4);
  // For a local static the initializer is looked up in a record of the routine's scope, with
  // init_kind 4, whereas the file-scope variable holds its constant directly with init_kind 1.
  local_static_init_entry* init = find_local_static_variable_init(variable, body);
  ASSERT_NE(init, nullptr);
  EXPECT_EQ(init->initializer, pair);
}

TEST_F(LiteralVariables, OtherConstantsStayConstants) {
  constant_entry* number = alloc_constant(ck_integer);
  integer_constant_of_kind(number, 7, ik_int);
  // The pointer starts out non-null so that the check below proves that a refusal clears it.
  variable_entry* variable = Variable("unchanged");
  EXPECT_FALSE(variable_for_literal(number, &variable));
  EXPECT_EQ(variable, nullptr);
  expr_node* node = constant_node_or_literal_variable(number);
  ASSERT_EQ(node->kind, enk_constant);
  EXPECT_EQ(node->constant, number);
  // No variable was added to the unit on the way for the integer 7.
  EXPECT_EQ(il_header.file_scope->variables, nullptr);
}

}  // namespace
