// Expression trees folded to address constants: addresses of static objects, elements and
// fields, pointer arithmetic on decayed arrays, routines and string literals; what is not
// known at translation time stays unfolded; converted constants keep their expression under a
// conversion node.
#include "compiler_core/diag/MsConsoleException.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "tests/compiler_core/parser/tqf/folding/FoldingFixture.h"

#include <gtest/gtest.h>

namespace {

class ExpressionFolding : public FoldingFixture {
protected:
  static expr_node* Decayed(variable_entry* array) {
    type_entry* element = array_element_type(array->type);
    return make_operator_node(eok_array_to_pointer, pointer_type_to(element), make_variable_lvalue_node(array));
  }
  static expr_node* IntNode(int64_t value) { return make_unshared_constant_node(Int(value)); }
  static expr_node* Element(variable_entry* array, int64_t index, bool index_first = false) {
    expr_node* pointer = Decayed(array);
    expr_node* subscript = IntNode(index);
    expr_node* first = index_first ? subscript : pointer;
    first->next = index_first ? pointer : subscript;
    expr_node* node = make_lvalue_operator_node(eok_subscript, array_element_type(array->type), first);
    if (index_first) node->operation.flag_word |= eow_index_first;
    return node;
  }
  static uint64_t Offset(constant_entry* constant) { return constant->address.offset; }
};

TEST_F(ExpressionFolding, AddressesOfStaticObjectsAndTheirElements) {
  variable_entry* a = Variable(ArrayOf(IntType(), 10));
  constant_entry* result = alloc_constant(ck_error);
  ASSERT_TRUE(fold_expr_to_constant(address_of_lvalue_expr(make_variable_lvalue_node(a)), result, true, nullptr));
  EXPECT_EQ(result->kind, ck_address);
  EXPECT_EQ(result->address.entity, a);
  EXPECT_TRUE(a->flags[0] & 0x80);

  struct Case {
    int64_t index;
    bool index_first;
    uint64_t offset;
  } cases[] = {{3, false, 6}, {3, true, 6}, {10, false, 20}};
  for (const Case& c : cases) {
    constant_entry* element = alloc_constant(ck_error);
    ASSERT_TRUE(fold_lvalue_to_address_constant(Element(a, c.index, c.index_first), element, false, nullptr));
    EXPECT_EQ(Offset(element), c.offset) << c.index;
    EXPECT_EQ(f_skip_typerefs(type_pointed_to(element->type)), IntType());
  }
  EXPECT_TRUE(Messages().empty());

  // a + 11 points beyond the array and the element after it: a warning, still folded.
  expr_node* pointer = Decayed(a);
  pointer->next = IntNode(11);
  expr_node* beyond = make_operator_node(eok_pointer_add, pointer->type, pointer);
  ASSERT_TRUE(fold_expr_to_constant(beyond, result, false, nullptr));
  EXPECT_EQ(Offset(result), 22u);
}

TEST_F(ExpressionFolding, FieldsAddTheirOffset) {
  field_entry* field = alloc_field();
  field->type = IntType();
  field->offset = 4;
  type_entry* record = alloc_type(tk_struct);
  record->class_type.fields = field;
  variable_entry* object = Variable(record);
  expr_node* selection = make_field_selection_expr(make_variable_lvalue_node(object), field);
  constant_entry* result = alloc_constant(ck_error);
  ASSERT_TRUE(fold_lvalue_to_address_constant(selection, result, false, nullptr));
  EXPECT_EQ(result->address.entity, object);
  EXPECT_EQ(Offset(result), 4u);
  field->bit_size = 3;
  EXPECT_FALSE(fold_lvalue_to_address_constant(selection, result, false, nullptr));
}

TEST_F(ExpressionFolding, RoutinesAndStringLiteralsHaveAddresses) {
  routine_entry* routine = alloc_routine();
  routine->type = alloc_type(tk_routine);
  constant_entry* result = alloc_constant(ck_error);
  ASSERT_TRUE(fold_expr_to_constant(make_routine_address_node(routine), result, false, nullptr));
  EXPECT_EQ(result->address.address_kind, ak_routine);
  EXPECT_EQ(result->address.entity, routine);

  constant_entry* text = alloc_constant(ck_string);
  text->type = ArrayOf(IntType(ik_char), 3);
  expr_node* literal = make_unshared_constant_node(text);
  literal->flags |= enf_lvalue;
  ASSERT_TRUE(fold_lvalue_to_address_constant(literal, result, false, nullptr));
  EXPECT_EQ(result->address.address_kind, ak_constant);
  EXPECT_EQ(result->address.entity, text);
}

TEST_F(ExpressionFolding, WhatIsKnownOnlyAtRunTimeIsNotFolded) {
  variable_entry* automatic = Variable(ArrayOf(IntType(), 4), 2);
  constant_entry* result = alloc_constant(ck_error);
  EXPECT_FALSE(fold_lvalue_to_address_constant(make_variable_lvalue_node(automatic), result, false, nullptr));
  variable_entry* a = Variable(ArrayOf(IntType(), 4));
  expr_node* pointer = Decayed(a);
  pointer->next = make_variable_node(Variable(IntType()));
  expr_node* sum = make_operator_node(eok_pointer_add, pointer->type, pointer);
  EXPECT_FALSE(fold_expr_to_constant(sum, result, false, nullptr));
  // An lvalue is not a pointer value: a failed consistency check.
  EXPECT_THROW(fold_expr_to_constant(make_variable_lvalue_node(a), result, false, nullptr), MsConsoleException);
}

TEST_F(ExpressionFolding, AConvertedConstantKeepsItsExpressionUnderAConversion) {
  constant_entry* constant = Int(7);
  expr_node* origin = IntNode(7);
  constant->expr = origin;
  set_constant_type(constant, IntType(ik_long));
  ASSERT_NE(constant->expr, origin);
  EXPECT_TRUE(is_operation(constant->expr, eok_cast));
  EXPECT_EQ(first_operand(constant->expr), origin);
  EXPECT_TRUE(constant->expr->operation.flags_a & eofa_compiler_generated);
}

TEST_F(ExpressionFolding, OperandsArePromotedAndMeetInACommonTypeBeforeFolding) {
  // Negating an unsigned char folds in int, through a cast of the expression or a converted copy.
  folding_operand constant = {nullptr, Int(200, ik_unsigned_char)};
  constant_entry* original = constant.constant;
  ASSERT_TRUE(convert_operands_for_operation(eok_negate, &constant, nullptr));
  EXPECT_NE(constant.constant, original);
  EXPECT_EQ(constant.constant->type, IntType());
  EXPECT_EQ(original->type, IntType(ik_unsigned_char));
  expr_node* narrow = make_unshared_constant_node(Int(200, ik_unsigned_char));
  folding_operand expression = {narrow, nullptr};
  ASSERT_TRUE(convert_operands_for_operation(eok_negate, &expression, nullptr));
  ASSERT_TRUE(is_operation(expression.expr, eok_cast));
  EXPECT_EQ(expression.expr->type, IntType());

  struct Case {
    uint8_t op;
    uint8_t left, right;
    uint8_t left_after, right_after;
  } cases[] = {
      {eok_add, ik_int, ik_unsigned_int, ik_unsigned_int, ik_unsigned_int},
      {eok_lt, ik_long, ik_unsigned_int, ik_long, ik_long},  // long holds every unsigned int of 16 bits
      {eok_multiply, ik_unsigned_char, ik_short, ik_int, ik_int},
      {eok_shift_left, ik_unsigned_char, ik_long, ik_int, ik_long},
      {eok_comma, ik_unsigned_char, ik_short, ik_unsigned_char, ik_short},
  };
  for (const Case& c : cases) {
    folding_operand left = {nullptr, Int(1, c.left)};
    folding_operand right = {nullptr, Int(2, c.right)};
    ASSERT_TRUE(convert_operands_for_operation(c.op, &left, &right));
    EXPECT_EQ(left.constant->type, IntType(c.left_after)) << int(c.op);
    EXPECT_EQ(right.constant->type, IntType(c.right_after)) << int(c.op);
  }

  variable_entry* a = Variable(ArrayOf(IntType(), 4));
  folding_operand pointer = {Decayed(a), nullptr};
  folding_operand one = {nullptr, Int(1)};
  EXPECT_FALSE(convert_operands_for_operation(eok_add, &pointer, &one));
  EXPECT_TRUE(convert_operands_for_operation(eok_cast, &pointer, nullptr));
  EXPECT_THROW(convert_operands_for_operation(eok_imaginary_multiply, &one, &one), MsConsoleException);
}

}  // namespace
