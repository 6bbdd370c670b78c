// Copies of expression trees and constants: operands copied node by node with entities shared,
// the comma's left operand marked unused, constant operands shared or copied by where they
// live, a reference to a copied initialization redirected through the map, the lifetime
// wrapper dropped under an expression temporary, aggregates copied element by element, a
// run-time sizeof moved into file-scope memory sized by its type, and the internal error for
// a kind that cannot be copied.
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il/il_copy.h"
#include "compiler_core/parser/tqf/il/object_lifetimes.h"
#include "tests/compiler_core/parser/tqf/types/TypeSystemFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::HasSubstr;

// These tests copy small hand-made trees and constants, then check which parts of the result are
// new and which still belong to the original. Two pieces of global state steer the outcome: the
// current IL region, which decides whether a constant is shared and whether a run-time sizeof
// keeps its operand, and curr_object_lifetime, which is needed to copy a lifetime node. What a
// test allocates before EnterFunctionRegion lies in file-scope memory, and what it allocates
// afterwards lies in the new function's region. The order of allocations and region switches is
// therefore part of each case.
class IlCopy : public TypeSystemFixture {
protected:
  IlCopy() : saved_hooks(fe_unit_hooks) {
    // Starts with no current lifetime, so that only the lifetimes a test pushes itself can
    // influence its copies.
    curr_object_lifetime = nullptr;
    reset_constant_copy_assoc_free_list();
    // Copies of constants join the constant list of the file scope.
    fe_unit_hooks.current_declaration_depth = [] { return 0; };
    fe_unit_hooks.ensure_il_scope_at_depth = [](int32_t) { return il_header.file_scope; };
    fe_unit_hooks.scope_tails_at_depth = [](int32_t) { return &TestFileTails(); };
  }
  ~IlCopy() override {
    // Cleared on the way out too, so that a lifetime pushed by a test does not stay current for
    // tests of other fixtures.
    curr_object_lifetime = nullptr;
    fe_unit_hooks = saved_hooks;
  }

  fe_unit_hook_table saved_hooks;

  static expr_node* VariableNode() {
    variable_entry* variable = alloc_variable(2);
    variable->type = cached_integer_type(ik_int);
    return make_variable_lvalue_node(variable);
  }
  static constant_entry* IntConstant(uint64_t value) {
    constant_entry* constant = alloc_constant(ck_integer);
    integer_constant_of_kind(constant, value, ik_int);
    return constant;
  }
  // Makes a new function region current.
  static void EnterFunctionRegion() { set_current_il_region(new_region_number()); }
};

TEST_F(IlCopy, OperandsAreCopiedAndEntitiesShared) {
  expr_node* left = VariableNode();
  // The right operand hangs on the left one's next, so the left node alone stands for the whole
  // operand list.
  left->next = VariableNode();
  expr_node* comma = make_operator_node(eok_comma, cached_integer_type(ik_int), left);
  expr_node* copy = copy_expr_tree(comma, 0);
  ASSERT_NE(copy, comma);
  expr_node* copied_left = copy->operation.operands;
  ASSERT_NE(copied_left, left);
  ASSERT_NE(copied_left->next, left->next);
  // The nodes are new but still point at the original variable entries, so the copy refers to the
  // same declared variables.
  EXPECT_EQ(copied_left->variable, left->variable);
  EXPECT_EQ(copied_left->next->variable, left->next->variable);
  // The copied list ends after two operands and does not run on into nodes of the original.
  EXPECT_EQ(copied_left->next->next, nullptr);
  // A comma yields its right operand, so only the left one's result is discarded.
  EXPECT_TRUE(copied_left->flags & enf_result_not_used);
  EXPECT_FALSE(copied_left->next->flags & enf_result_not_used);
}

TEST_F(IlCopy, AFunctionsConstantIsCopiedOnlyIntoFileScopeMemory) {
  constant_entry* file_scope_constant = IntConstant(7);
  expr_node* shared_operand = make_unshared_constant_node(file_scope_constant);
  EnterFunctionRegion();
  constant_entry* local_constant = IntConstant(9);
  expr_node* local_operand = make_unshared_constant_node(local_constant);
  // With the function's region current, a copy may point both at file-scope memory and at the
  // function's own, so neither constant is duplicated.
  EXPECT_EQ(copy_expr_tree(shared_operand, 0)->constant, file_scope_constant);
  EXPECT_EQ(copy_expr_tree(local_operand, 0)->constant, local_constant);

  // Switching the region is the only change: the operand that was shared above now gets a new
  // constant. File-scope memory outlives a function's region, so a pointer from it to
  // local_constant would dangle once that region is released.
  set_current_il_region(file_scope_region_number);
  constant_entry* moved = copy_expr_tree(local_operand, 0)->constant;
  EXPECT_NE(moved, local_constant);
  EXPECT_TRUE(in_file_scope_memory(moved));
  EXPECT_EQ(moved->integer.value, 9u);
}

TEST_F(IlCopy, AReferenceToACopiedInitializationFollowsTheCopy) {
  dynamic_init* init = alloc_dynamic_init(dik_expression);
  init->expression = VariableNode();
  expr_node* with_init = alloc_expr_node(enk_dynamic_init);
  with_init->init = init;
  expr_node* reference = alloc_expr_node(enk_copy_mapped_entity);
  // The reference names the original record. It follows with_init in the operand list, so that
  // record already has a copy when the reference is reached.
  reference->init = init;
  with_init->next = reference;
  expr_node* comma = make_operator_node(eok_comma, cached_integer_type(ik_int), with_init);
  expr_node* copy = copy_expr_tree(comma, 0);
  dynamic_init* copied_init = copy->operation.operands->init;
  EXPECT_NE(copied_init, init);
  // The copy goes below the record: its expression is a new node as well.
  EXPECT_NE(copied_init->expression, init->expression);
  EXPECT_EQ(copy->operation.operands->next->init, copied_init);

  // The call above did copy this same init, yet the lookup fails here, because a mapping serves
  // only the copy_expr_tree call that made it. A reference must be copied together with the
  // initialization it names.
  expr_node* dangling = alloc_expr_node(enk_copy_mapped_entity);
  dangling->init = init;
  EXPECT_THAT(StopReport([&] { copy_expr_tree(dangling, 0); }),
              HasSubstr("i_copy_expr_tree: entity to be mapped has no copy"));
}

// The records that map originals to copies lie in region 0, which goes with its unit: the next
// unit makes its own instead of taking those the earlier one freed.
TEST_F(IlCopy, AUnitStartsWithoutTheCopyRecordsAnEarlierUnitFreed) {
  // Only the identity of the record matters here, so both sides of the pair are null.
  constant_copy_assoc* freed = alloc_constant_copy_assoc(nullptr, nullptr);
  free_constant_copy_assocs(freed);
  EXPECT_EQ(alloc_constant_copy_assoc(nullptr, nullptr), freed) << "a unit uses its freed records again";
  free_constant_copy_assocs(freed);
  reset_constant_copy_assoc_free_list();
  // After the reset the freed record is on no list, so the request has to be met with another one.
  EXPECT_NE(alloc_constant_copy_assoc(nullptr, nullptr), freed);
}

TEST_F(IlCopy, UnderAnExpressionTemporaryTheLifetimeWrapperIsDropped) {
  push_object_lifetime(iek_scope, il_header.file_scope, olk_global_static);
  // The second push makes the expression temporary the current lifetime, with the static one
  // around it.
  object_lifetime* temporaries = push_object_lifetime(0, nullptr, olk_expr_temporary);
  expr_node* inner = VariableNode();
  expr_node* wrapped = make_lifetime_node(inner, temporaries);
  expr_node* copy = copy_expr_tree(wrapped, 0);
  // The result is a copy of the inner variable node, with no enk_object_lifetime node above it.
  EXPECT_EQ(copy->kind, enk_variable);
  EXPECT_EQ(copy->variable, inner->variable);

  // The same tree now fails: the current lifetime decides what becomes of the wrapper, so it must
  // be set before such a tree is copied.
  curr_object_lifetime = nullptr;
  EXPECT_THAT(StopReport([&] { copy_expr_tree(wrapped, 0); }),
              HasSubstr("i_copy_expr_tree: curr_object_lifetime is NULL"));
}

TEST_F(IlCopy, AggregatesAreCopiedElementByElement) {
  constant_entry* aggregate = alloc_constant(ck_aggregate);
  aggregate->aggregate.first = IntConstant(1);
  aggregate->aggregate.first->next = IntConstant(2);
  // The chain is built by hand, so last has to be set to the final element explicitly.
  aggregate->aggregate.last = aggregate->aggregate.first->next;
  // The destination starts as another kind of constant and is overwritten in place; copy_constant
  // then returns that same entry.
  constant_entry* destination = alloc_constant(ck_error);
  constant_entry* copy = copy_constant(aggregate, destination, cpo_not_in_constant_lists);
  ASSERT_EQ(copy, destination);
  constant_entry* first = copy->aggregate.first;
  ASSERT_NE(first, aggregate->aggregate.first);
  EXPECT_EQ(first->integer.value, 1u);
  EXPECT_EQ(first->next->integer.value, 2u);
  // Had last been carried over as a plain pointer, it would still name the original's element 2.
  EXPECT_EQ(copy->aggregate.last, first->next);
}

TEST_F(IlCopy, AStatementExpressionIsNotCopied) {
  expr_node* node = alloc_expr_node(enk_statement);
  EXPECT_THAT(StopReport([&] { copy_expr_tree(node, 0); }), HasSubstr("i_copy_expr_tree: bad expr kind"));
}

}  // namespace

// This test stands after the unnamed namespace is closed, but names from that namespace stay
// visible in the rest of the file, so it can still use the fixture.
TEST_F(IlCopy, ARunTimeSizeofMovedIntoFileScopeMemoryTakesItsSizeFromTheType) {
  EnterFunctionRegion();
  expr_node* sizeof_node = alloc_expr_node(enk_run_time_sizeof);
  sizeof_node->type = cached_integer_type(ik_unsigned_int);
  // In order: form 0, second form 0, the type, and an operand that lies in the function's region.
  sizeof_node->size_of = {0, 0, cached_integer_type(ik_int), VariableNode()};
  // While the function's region is current, the form stays 0 and the operand is copied like any
  // other subtree.
  expr_node* in_function = copy_expr_tree(sizeof_node, 0);
  EXPECT_EQ(in_function->size_of.form, 0);
  ASSERT_NE(in_function->size_of.operand, nullptr);
  EXPECT_NE(in_function->size_of.operand, sizeof_node->size_of.operand);

  set_current_il_region(file_scope_region_number);
  expr_node* at_file_scope = copy_expr_tree(sizeof_node, 0);
  // The form goes from 0 to 1 and the operand is dropped, so the file-scope node holds nothing of
  // the function; the type entry itself is shared, not copied.
  EXPECT_EQ(at_file_scope->size_of.form, 1);
  EXPECT_EQ(at_file_scope->size_of.operand, nullptr);
  EXPECT_EQ(at_file_scope->size_of.type, sizeof_node->size_of.type);
}
