// Expression nodes as allocation leaves them: the kind parts that builders rely on, the
// per-kind records, the operation's extra record and the lowered exception-handling nodes.
#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "tests/compiler_core/parser/tqf/types/TypeSystemFixture.h"

#include <gtest/gtest.h>

namespace {

using ExprNodes = TypeSystemFixture;

// Each test allocates nodes by kind and reads the fields straight back, with no builder in
// between. The kind passed to the allocator decides which part of the node is meaningful, so a
// test reads only the part that goes with the kind it asked for. StopReport runs a call that must
// end in an internal error and returns the report text, which is then searched for the expected
// message.
TEST_F(ExprNodes, FreshNodesHoldTheInitialKindParts) {
  expr_node* operation = alloc_expr_node(enk_operation);
  EXPECT_EQ(operation->operation.op, eok_none);
  EXPECT_EQ(operation->operation.type_kind, 16);
  EXPECT_EQ(operation->operation.operands, nullptr);
  EXPECT_EQ(operation->operation.aux, nullptr);
  // A node that was merely zero-filled would fail here, because both positions start at -1.
  EXPECT_EQ(operation->position.macro_map_value, -1);
  EXPECT_EQ(operation->range.end.macro_map_value, -1);

  expr_node* condition = alloc_expr_node(enk_condition);
  // The condition part is a separate record behind a pointer, so it is asserted before being read
  // through; the lifetime part below lies in the node itself.
  ASSERT_NE(condition->condition, nullptr);
  EXPECT_EQ(condition->condition->flags, 0u);
  EXPECT_EQ(condition->condition->init, nullptr);
  EXPECT_EQ(condition->condition->expression, nullptr);
  expr_node* lifetime = alloc_expr_node(enk_object_lifetime);
  EXPECT_EQ(lifetime->lifetime.expression, nullptr);
  EXPECT_EQ(lifetime->lifetime.lifetime, nullptr);

  expr_node* new_expr = alloc_expr_node(enk_new_delete);
  EXPECT_EQ(new_expr->new_delete->flags, ndf_new);
  EXPECT_EQ(new_expr->new_delete->position.macro_map_value, -1);
  EXPECT_EQ(alloc_expr_node(enk_run_time_sizeof)->size_of.form, 1);
  expr_node* unevaluated = alloc_expr_node(enk_unevaluated_sizeof);
  EXPECT_EQ(unevaluated->size_of.form, 1);
  EXPECT_EQ(unevaluated->size_of.second_form, 0);
  EXPECT_EQ(alloc_expr_node(enk_builtin_query)->builtin.code, bqc_unset);

  // Each node owns its record: records are never shared between fresh nodes.
  EXPECT_NE(alloc_expr_node(enk_throw)->throw_part, alloc_expr_node(enk_throw)->throw_part);
  // The kind 24 is refused with a report, not turned into a node with no part set.
  EXPECT_NE(StopReport([] { alloc_expr_node(24); }).find("set_expr_node_kind: bad kind"), std::string::npos);
}

TEST_F(ExprNodes, TheExtraRecordIsMadeOnceAndOnlyForOperations) {
  expr_node* operation = alloc_expr_node(enk_operation);
  operation_aux_record* aux = get_operation_aux_record(operation);
  // The OR of the four words is 0 only if each of them is 0.
  EXPECT_EQ(aux->words[0] | aux->words[1] | aux->words[2] | aux->words[3], 0u);
  aux->words[2] = 7;
  EXPECT_EQ(get_operation_aux_record(operation), aux);
  // The 7 survives the second request, so an existing record is returned without being cleared
  // again.
  EXPECT_EQ(get_operation_aux_record(operation)->words[2], 7u);
  expr_node* variable = alloc_expr_node(enk_variable);
  // A node of another kind stops the call instead of yielding null, so callers must check the kind
  // first.
  EXPECT_NE(StopReport([&] { get_operation_aux_record(variable); }).find("get_operation_aux_record"),
            std::string::npos);
}

TEST_F(ExprNodes, LoweredExceptionConstructsAreVoidAndSetTheirWords) {
  expr_node* counted = alloc_lowered_eh_construct_node(lek_region_start);
  EXPECT_EQ(counted->type, cached_void_type());
  EXPECT_EQ(counted->lowered_eh.construct_kind, lek_region_start);
  // The counter is a word reached through a pointer, hence the assertion before it is
  // dereferenced.
  ASSERT_NE(counted->lowered_eh.counter, nullptr);
  EXPECT_EQ(*counted->lowered_eh.counter, 0u);
  expr_node* pair = alloc_lowered_eh_construct_node(lek_expression_with_cleanup);
  EXPECT_EQ(pair->lowered_eh.operands[0], nullptr);
  EXPECT_EQ(pair->lowered_eh.operands[1], nullptr);
  EXPECT_NE(StopReport([] { alloc_lowered_eh_construct_node(12); }).find("bad lowered eh construct kind"),
            std::string::npos);
}

}  // namespace
