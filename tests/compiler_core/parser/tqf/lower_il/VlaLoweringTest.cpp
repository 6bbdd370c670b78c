// Variable-length arrays rewritten with their dimension temporaries: `int a[n][m]` computes tn
// and tm once and multiplies tn by tm, so that its size is tn * sizeof(int) and a step over a row
// is tm elements; storage comes from and goes back to the run-time library.
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/lower_il/c99_lowering.h"
#include "compiler_core/parser/tqf/lower_il/complex_lowering.h"
#include "compiler_core/parser/tqf/lower_il/init_lowering_marks.h"
#include "compiler_core/parser/tqf/lower_il/lowering_builders.h"
#include "compiler_core/parser/tqf/lower_il/runtime_routines.h"
#include "compiler_core/parser/tqf/lower_il/vla_lowering.h"
#include "compiler_core/parser/tqf/target/target.h"
#include "compiler_core/parser/tqf/types/type_queries.h"
#include "tests/compiler_core/parser/tqf/lower_il/InitLoweringFixture.h"

#include <gtest/gtest.h>

namespace {

class VlaLowering : public InitLoweringFixture {
protected:
  VlaLowering() {
    type_language.vla_enabled = true;
    target_config.size_t_int_kind = ik_unsigned_int;
    routine_entry* routine = alloc_routine();
    body = alloc_il_scope(sk_function_body, 3, routine);
    lowering_routine_scope = body;
    push_lowering_context(&routine_context, body, nullptr);
    n = Variable("n");
    m = Variable("m");
    rows = Vla(Int(), m);    // int [m]
    matrix = Vla(rows, n);   // int [n][m]
  }
  ~VlaLowering() override { type_language.vla_enabled = false; }

  // An array type of `element` whose bound is the value of `bound`, recorded by its declaration.
  type_entry* Vla(type_entry* element, variable_entry* bound) {
    type_entry* array = alloc_type(tk_array);
    array->array.element_type = element;
    array->array.array_flags = af_variable_length | af_dependent_expression_bound | af_vla_dimension_recorded;
    array->array.bound_expression = make_variable_node(bound);
    array->array.vla_scope = body;
    vla_dimension_entry* dimension = alloc_vla_dimension();
    dimension->array_type = array;
    dimension->size = make_variable_node(bound);
    dimension->next = body->vla_dimensions;
    body->vla_dimensions = dimension;
    return array;
  }
  static variable_entry* AssignedVariable(const expr_node* assignment) {
    EXPECT_EQ(assignment->kind, enk_operation);
    return first_operand(assignment)->variable;
  }
  static uint64_t ConstantValue(const expr_node* node) {
    EXPECT_EQ(node->kind, enk_constant);
    return node->constant->integer.value;
  }
  // Computes the dimensions of int [n][m]; `tn` and `tm` receive the temporaries.
  expr_node* ComputeMatrix() {
    expr_node* computation = lower_vla_dimensions_expr(matrix);
    expr_node* assignments = first_operand(computation);
    tn = AssignedVariable(first_operand(assignments));
    tm = AssignedVariable(second_operand(assignments));
    return computation;
  }

  lowering_context routine_context{};
  il_scope* body = nullptr;
  variable_entry* n = nullptr;
  variable_entry* m = nullptr;
  variable_entry* tn = nullptr;
  variable_entry* tm = nullptr;
  type_entry* rows = nullptr;
  type_entry* matrix = nullptr;
};

TEST_F(VlaLowering, DimensionsAreAssignedOnceAndMultipliedInnermostFirst) {
  expr_node* computation = ComputeMatrix();
  // ((tn = n, tm = m), tn *= tm)
  EXPECT_EQ(Text(computation), "((t = (cast)n, t = (cast)m), op62)");
  EXPECT_NE(tn, tm);
  expr_node* product = second_operand(computation);
  EXPECT_EQ(AssignedVariable(product), tn);
  EXPECT_EQ(second_operand(product)->variable, tm);
  EXPECT_EQ(tn->storage_kind, 2);
  // A second declaration of the same type computes nothing again.
  EXPECT_EQ(lower_vla_dimensions_expr(matrix), nullptr);
}

TEST_F(VlaLowering, SizesAndStridesComeFromTheTemporaries) {
  ComputeMatrix();
  expr_node* bytes = vla_size_expression(matrix, true);  // sizeof a: tn * 2
  EXPECT_EQ(first_operand(bytes)->variable, tn);
  EXPECT_EQ(ConstantValue(second_operand(bytes)), 2u);
  expr_node* elements = vla_size_expression(matrix, false);  // tn alone
  EXPECT_EQ(elements->variable, tn);

  // int b[3][n]: a fixed outer level multiplies into the factor, tn * 3 * 2 bytes.
  type_entry* fixed_outer = array_of(Vla(Int(), n), 3);
  lower_vla_dimensions_expr(fixed_outer);
  expr_node* fixed_bytes = vla_size_expression(fixed_outer, true);
  EXPECT_EQ(ConstantValue(second_operand(fixed_bytes)), 6u);

  // int [n][4]: the fixed inner level multiplies the outer temporary.
  type_entry* fixed_inner = Vla(array_of(Int(), 4), n);
  expr_node* computation = lower_vla_dimensions_expr(fixed_inner);
  EXPECT_EQ(Text(computation), "(t = (cast)n, op62)");
  EXPECT_EQ(ConstantValue(second_operand(second_operand(computation))), 4u);
}

TEST_F(VlaLowering, PointerArithmeticOnRowsStepsOverWholeRows) {
  ComputeMatrix();
  type_entry* row_pointer = make_pointer_type(rows, true, false);
  variable_entry* p = Variable("p", row_pointer);

  expr_node* pointer = make_variable_node(p);
  pointer->next = make_sized_int_constant(1, ik_int);
  expr_node* plus_one = make_operator_node(eok_pointer_add, row_pointer, pointer);
  lower_vla_pointer_arithmetic(plus_one);  // p + tm * 1
  expr_node* stride = second_operand(plus_one);
  EXPECT_TRUE(is_operation(stride, eok_multiply));
  EXPECT_EQ(first_operand(stride)->variable, tm);

  expr_node* post = make_lvalue_operator_node(eok_post_increment, row_pointer, make_variable_lvalue_node(p));
  post->flags &= uint8_t(~enf_lvalue);
  lower_vla_pointer_arithmetic(post);  // (t = p, p += tm, t): the old value
  EXPECT_EQ(Text(post), "(t = p, (op70, t))");
  EXPECT_EQ(second_operand(first_operand(second_operand(post)))->variable, tm);

  expr_node* left = make_variable_node(p);
  left->next = make_variable_node(Variable("q", row_pointer));
  expr_node* difference = make_operator_node(eok_pointer_difference, Int(), left);
  lower_vla_pointer_difference(difference);  // (p - q) / tm
  EXPECT_TRUE(is_operation(difference, eok_divide));
  EXPECT_TRUE(is_operation(first_operand(difference), eok_pointer_difference));
}

TEST_F(VlaLowering, StorageComesFromTheRunTimeLibraryAndGoesBack) {
  ComputeMatrix();
  variable_entry* a = Variable("a", matrix);
  a->storage_kind = 2;
  a->flags[3] |= vf3_runtime_storage;
  statement_entry* allocation = alloc_statement(stmk_type_or_variable_declaration);
  allocation->part_a = a;
  lower_vla_allocation_statement(allocation);
  ASSERT_EQ(allocation->kind, stmk_expression);
  EXPECT_TRUE(allocation->flags & stmf_generated);
  EXPECT_EQ(Text(allocation->expr), "a = (cast)op85");
  routine_entry* alloc = runtime_routines.vla_alloc_routine;
  ASSERT_NE(alloc, nullptr);
  EXPECT_STREQ(alloc->header.name, "__zrn_vla_alloc2");
  EXPECT_EQ(f_skip_typerefs(alloc->type)->routine.supplement->param_types->type, cached_integer_type(ik_unsigned_int));

  // Without run-time storage the statement is a discarded zero.
  variable_entry* b = Variable("b", matrix);
  statement_entry* no_storage = alloc_statement(stmk_type_or_variable_declaration);
  no_storage->part_a = b;
  lower_vla_allocation_statement(no_storage);
  EXPECT_EQ(Text(no_storage->expr), "k");
  EXPECT_TRUE(no_storage->expr->flags & enf_result_not_used);

  expr_node* release = alloc_expr_node(enk_entity);
  release->entity = a;
  lower_vla_deallocation(release);
  EXPECT_TRUE(is_operation(release, eok_call));
  EXPECT_STREQ(runtime_routines.vla_dealloc_routine->header.name, "__zrn_vla_dealloc2");
}

TEST_F(VlaLowering, ACastToAPointerToRowsComputesTheRowSizeFirst) {
  // (int (*)[m])p: the cast's operand becomes (tm = m, p).
  type_entry* row_pointer = make_pointer_type(rows, true, false);
  ASSERT_TRUE(type_is_variably_modified(row_pointer));
  expr_node* cast = make_operator_node(eok_cast, row_pointer, Value("p"));
  lower_c99_cast(cast);
  expr_node* operand = first_operand(cast);
  ASSERT_TRUE(is_operation(operand, eok_comma));
  EXPECT_EQ(Text(second_operand(operand)), "p");
}

TEST_F(VlaLowering, ACompoundLiteralPointingToRowsComputesTheRowSizeBeforeItsValue) {
  // (int (*)[m]){p}: tm = m, then the literal's temporary takes p, then the temporary.
  expr_node* literal = alloc_expr_node(enk_dynamic_init);
  literal->type = make_pointer_type(rows, true, false);
  literal->init = alloc_dynamic_init(dik_expression);
  literal->init->expression = Value("p");
  body->statement = Block(make_expr_statement(literal));
  lower_c99_expr(literal, static_cast<statement_entry*>(body->statement->part_a));
  EXPECT_EQ(Text(literal), "((cast)t = (cast)m, (t = p, t))");
}

TEST_F(VlaLowering, AtTheEndOfTheUnitArrayTypesBecomeTheirElementType) {
  type_entry* pointer = make_pointer_type(matrix, false, false);
  register_vla_types(pointer);
  register_vla_types(pointer);  // a second registration adds nothing
  rewrite_vla_types();
  EXPECT_EQ(matrix->kind, tk_typeref);
  EXPECT_EQ(f_skip_typerefs(matrix), Int());
  EXPECT_EQ(rows->kind, tk_typeref);
  EXPECT_EQ(f_skip_typerefs(f_skip_typerefs(pointer)->pointer.pointed_to_type), Int());
}

TEST_F(VlaLowering, AVariableOfVariableLengthTypeIsReachedThroughItsPointer) {
  variable_entry* a = Variable("a", matrix);
  expr_node* reference = make_variable_lvalue_node(a);
  lower_vla_variable_reference(reference);
  EXPECT_EQ(Text(reference), "*(cast)a");
  EXPECT_TRUE(is_lvalue(reference));
  EXPECT_EQ(reference->type, matrix);

  a->storage_kind = 2;
  body->auto_variables = a;
  lower_routine_vla_variables(body);
  EXPECT_EQ(f_skip_typerefs(a->type)->kind, tk_pointer);
}

}  // namespace
