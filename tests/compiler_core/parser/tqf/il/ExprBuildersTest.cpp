// Builders and utilities of expression nodes: operations with their operation type kind, the
// result-not-used mark, casts made only when needed, indirection and address-of pairs that
// cancel, operator tables and the side-effect tests.
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il/side_effects.h"
#include "compiler_core/parser/tqf/il_walk/lowering_types.h"
#include "compiler_core/parser/tqf/types/conversion_checks.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "tests/compiler_core/parser/tqf/types/ClassHierarchy.h"
#include "tests/compiler_core/parser/tqf/types/TypeSystemFixture.h"

#include <gtest/gtest.h>

namespace {

class ExprBuilders : public TypeSystemFixture {
protected:
  ExprBuilders() { install_type_identity_answers(); }
  // Lowering is a global switch that changes which address and indirection pairs cancel, so no
  // test may leave it on for the next.
  ~ExprBuilders() override { il_lowering_active = false; }

  // The cached type is one object per kind, so the tests can compare types by pointer.
  static type_entry* Int() { return cached_integer_type(ik_int); }
  static variable_entry* Variable(type_entry* type, const char* name = "v") {
    // The argument is the storage class. This one allows address constants; the value 2, used
    // further down, is refused there.
    variable_entry* variable = alloc_variable(1);
    variable->type = type;
    variable->header.name = name;
    return variable;
  }
  // An rvalue, the variable's value. Tests that need something to assign to or take the address of
  // use make_variable_lvalue_node instead.
  static expr_node* Value(const char* name = "v") { return make_variable_node(Variable(Int(), name)); }
  static expr_node* Binary(uint8_t op, type_entry* type, expr_node* left, expr_node* right) {
    // Operands are a list linked through next, and the builder gets only its first node, so the
    // link must be made before the call. For the same reason a node can be an operand in only one
    // place at a time.
    left->next = right;
    return make_operator_node(op, type, left);
  }
  static bool NotUsed(const expr_node* node) { return node->flags & enf_result_not_used; }
};

// The mark goes down to the operands that supply the dropped value: the right side of a comma and
// both branches of a void conditional. Operands whose value is still needed, such as a condition,
// stay unmarked.
TEST_F(ExprBuilders, TheResultNotUsedMarkFollowsOnlyTheOperandsWhoseValueIsDropped) {
  expr_node* left = Value("a");
  expr_node* right = Value("b");
  expr_node* comma = make_comma_operation_node(left, right);
  EXPECT_TRUE(NotUsed(left));  // the comma's own left operand is never used
  // The builder has already marked the left operand. Clearing the mark lets the check below show
  // that mark_result_not_used goes to the right operand alone.
  left->flags &= uint8_t(~enf_result_not_used);
  mark_result_not_used(comma);
  EXPECT_TRUE(NotUsed(comma));
  EXPECT_TRUE(NotUsed(right));
  EXPECT_FALSE(NotUsed(left));

  expr_node* condition = Value("c");
  expr_node* then_value = Value("t");
  expr_node* else_value = Value("e");
  // The three operands are condition, then and else, in this order; the builder gets the first and
  // finds the others through the links.
  condition->next = then_value;
  then_value->next = else_value;
  expr_node* conditional = make_operator_node(eok_question, cached_void_type(), condition);
  mark_result_not_used(conditional);
  EXPECT_TRUE(NotUsed(then_value));
  EXPECT_TRUE(NotUsed(else_value));
  EXPECT_FALSE(NotUsed(condition));

  // A value conditional's branches still deliver its value.
  expr_node* int_conditional = Binary(eok_question, Int(), Value(), Value());
  mark_result_not_used(int_conditional);
  // Only a conditional of void type hands the mark on. This one has type int, so its branch keeps
  // a value that the conditional itself delivers, though that is then dropped.
  EXPECT_FALSE(NotUsed(second_operand(int_conditional)));
}

TEST_F(ExprBuilders, ACommaTakesTheTypeAndLvalueOfItsRightOperand) {
  expr_node* lvalue = make_variable_lvalue_node(Variable(Int()));
  expr_node* comma = make_comma_operation_node(Value(), lvalue);
  EXPECT_EQ(comma->type, lvalue->type);
  EXPECT_TRUE(is_lvalue(comma));
  // Being an lvalue is recorded in the operation's flags as well as on the node, and a comma has
  // to carry both over from its right operand.
  EXPECT_TRUE(comma->operation.flags_a & eofa_lvalue_result);
  EXPECT_FALSE(is_lvalue(make_comma_operation_node(Value(), Value())));
}

TEST_F(ExprBuilders, CopyingANodeKeepsTheDestinationsLinkAndMark) {
  expr_node* node = Value();
  expr_node* next = Value("n");
  node->next = next;
  node->flags |= enf_result_not_used;
  // A node copied onto itself must come out unchanged, with its link and mark intact.
  copy_expr_node(node, node);
  EXPECT_EQ(node->next, next);
  EXPECT_TRUE(NotUsed(node));

  expr_node* source = make_variable_lvalue_node(Variable(Int(), "s"));
  // The link and the mark belong to the node's place in its parent, not to its contents. Keeping
  // them lets an expression be replaced in place without relinking the operand list around it.
  copy_expr_node(node, source);
  EXPECT_EQ(node->variable, source->variable);
  EXPECT_EQ(node->next, next);
  EXPECT_TRUE(NotUsed(node));
  EXPECT_FALSE(NotUsed(source));

  // A wrapping copy owns its records: changing it leaves the original alone.
  expr_node* condition = alloc_expr_node(enk_condition);
  expr_node* wrapped = make_wrapping_expr_node(condition);
  // The condition data lives in a record of its own behind the node. A copy of the node alone
  // would share that record, and this write would show through in the original.
  wrapped->condition->flags = 5;
  EXPECT_EQ(condition->condition->flags, 0u);
}

// The kind mostly follows the operands, not the result: comparing two pointers gives an int, yet
// the kind is pointer. Unions count as tk_struct. Multiplying imaginary values stays imaginary,
// while comparing them is done as float. A logical "and" is integer even with a pointer operand,
// and a call has no kind.
TEST_F(ExprBuilders, OperationTypeKindsByOperatorClass) {
  type_entry* union_type = alloc_type(tk_union);
  type_entry* pointer = pointer_type_to(Int());
  struct Case {
    uint8_t op;
    type_entry* result;
    type_entry* left;
    type_entry* right;
    uint8_t kind;
  } cases[] = {
      {eok_eq, Int(), union_type, union_type, tk_struct},
      {eok_add, Int(), Int(), Int(), tk_integer},
      {eok_add, cached_float_type(fk_float), cached_float_type(fk_float), cached_float_type(fk_float), tk_float},
      {eok_lt, Int(), pointer, pointer, tk_pointer},
      {eok_multiply, cached_imaginary_type(fk_float), cached_imaginary_type(fk_float), cached_imaginary_type(fk_float),
       tk_imaginary},
      {eok_eq, Int(), cached_imaginary_type(fk_float), cached_imaginary_type(fk_float), tk_float},
      {eok_pointer_add, pointer, pointer, Int(), tk_pointer},
      {eok_land, Int(), pointer, Int(), tk_integer},
      {eok_shift_left, Int(), cached_integer_type(ik_long), Int(), tk_integer},
      {eok_call, Int(), pointer, Int(), tk_unknown},
  };
  for (const Case& c : cases) {
    // Each row needs fresh operand nodes, because Binary links them into that row's operation.
    expr_node* left = make_variable_node(Variable(c.left));
    expr_node* right = make_variable_node(Variable(c.right));
    EXPECT_EQ(Binary(c.op, c.result, left, right)->operation.type_kind, c.kind) << int(c.op);
  }
  // A cast between different type kinds has no arithmetic kind; between integers it is integer.
  EXPECT_EQ(make_cast_operation_node(Value(), cached_float_type(fk_double))->operation.type_kind, tk_unknown);
  EXPECT_EQ(make_cast_operation_node(Value(), cached_integer_type(ik_long))->operation.type_kind, tk_integer);
  // An operator outside the known classes stops the run; it does not quietly get tk_unknown, which
  // is a real answer for calls and for casts across kinds.
  EXPECT_NE(StopReport([&] { make_operator_node(eok_none, Int(), Value()); }).find("unexpected operation"),
            std::string::npos);
}

TEST_F(ExprBuilders, CastsAreMadeOnlyWhenTheTypeDiffers) {
  expr_node* value = Value();
  // With nothing to convert, the same node comes back and not a copy, so callers must go on with
  // the returned node, whichever it is.
  EXPECT_EQ(make_cast_if_needed(value, Int()), value);
  // A typedef of int is still int, so the comparison looks through typedef names.
  EXPECT_EQ(make_cast_if_needed(value, typedef_of(Int(), "I")), value);
  expr_node* cast = make_cast_if_needed(value, cached_integer_type(ik_long));
  ASSERT_TRUE(is_operation(cast, eok_cast));
  // The mark tells such casts from those the user wrote; the builders of address and indirection
  // use the same mark to decide what may cancel.
  EXPECT_TRUE(cast->operation.flags_a & eofa_compiler_generated);
  EXPECT_NE(StopReport([&] { make_lvalue_cast_operation_node(Value(), cached_integer_type(ik_long)); })
                .find("not an lvalue"),
            std::string::npos);
}

TEST_F(ExprBuilders, AddressAndIndirectionMadeByTheCompilerCancel) {
  variable_entry* pointer_variable = Variable(pointer_type_to(Int()), "p");
  expr_node* pointer = make_variable_node(pointer_variable);
  // The indirection's type is what the pointer points to, and the result is an lvalue, which
  // address_of_lvalue_expr requires of its operand.
  expr_node* indirection = indirection_of_pointer_expr(pointer);
  ASSERT_TRUE(is_operation(indirection, eok_indirect));
  EXPECT_TRUE(is_lvalue(indirection));
  EXPECT_EQ(indirection->type, type_pointed_to(pointer->type));

  // The user's *p: its address stays as written, unless lowering is under way.
  expr_node* written = make_lvalue_operator_node(eok_indirect, Int(), make_variable_node(pointer_variable));
  expr_node* address = address_of_lvalue_expr(written);
  EXPECT_TRUE(is_operation(address, eok_address_of));
  EXPECT_EQ(first_operand(address), written);
  il_lowering_active = true;
  // During lowering the written form no longer matters, so &*p gives back p, the indirection's own
  // operand, with no new node.
  EXPECT_EQ(address_of_lvalue_expr(written), first_operand(written));
  il_lowering_active = false;

  // Marked as made by the compiler, the indirection now cancels outside lowering too, and the very
  // pointer node it was built from comes back.
  indirection->operation.flags_a |= eofa_compiler_generated;
  EXPECT_EQ(address_of_lvalue_expr(indirection), pointer);
  variable_entry* object = Variable(Int(), "x");
  expr_node* lvalue = make_variable_lvalue_node(object);
  expr_node* taken = address_of_variable_expr(object);
  // Building the address expression sets this bit on the variable as a side effect. The test of
  // address constants checks the same bit.
  EXPECT_TRUE(object->flags[0] & 0x80);
  taken->operation.flags_a |= eofa_compiler_generated;
  // The opposite pair, *&x, cancels in the same way to the operand of the address-of.
  EXPECT_EQ(indirection_of_pointer_expr(taken), first_operand(taken));
  // address_of_variable_expr makes its own lvalue node for the variable, so the operand is not the
  // node made above.
  EXPECT_NE(first_operand(taken), lvalue);

  // An error node passes through both builders unchanged, before any check of type or lvalue, so
  // one error does not lead to another report.
  expr_node* error = make_error_node();
  EXPECT_EQ(address_of_lvalue_expr(error), error);
  EXPECT_EQ(indirection_of_pointer_expr(error), error);
  EXPECT_NE(StopReport([&] { address_of_lvalue_expr(Value()); }).find("not an lvalue"), std::string::npos);
}

// A class with its class scope, and a field declared in it.
type_entry* ClassWithScope(const char* name) {
  type_entry* type = alloc_type(tk_struct);
  type->header.name = name;
  type->size = 2;
  type->class_type.supplement->members = type;  // it has a body
  // FieldOf takes the parent scope from the supplement, so the scope must exist before a field is
  // added.
  make_class_il_scope(type);
  return type;
}

// The field is not entered in a member list. Its parent scope is all that ties it to the class, so
// the selections below can learn the owner only from there.
field_entry* FieldOf(type_entry* class_type, type_entry* type, const char* name = nullptr) {
  field_entry* field = alloc_field();
  field->type = type;
  field->header.name = name;
  field->header.parent_scope = class_type->class_type.supplement->scope;
  return field;
}

// An anonymous struct or union inside `outer`, and the unnamed field that holds it.
type_entry* AnonymousMemberOf(type_entry* outer, uint8_t kind) {
  type_entry* anonymous = ClassWithScope(nullptr);
  // The type was made as a struct; for a union only the kind is changed, and the scope and
  // supplement stay as they are.
  anonymous->kind = kind;
  anonymous->class_type.supplement->anonymous_member_kind = amk_field;
  // The link from the anonymous type to the field that holds it leads outward. From "x" a
  // selection can thus climb from type to holding field until it reaches a named class.
  anonymous->class_type.supplement->anonymous_member_object = FieldOf(outer, anonymous);
  return anonymous;
}

// The conversion nests one operation per base on the path. For D to B to A the inner step yields a
// pointer to B and the outer one a pointer to A, and the const of the pointed-to D is carried
// through.
TEST_F(ExprBuilders, ABasePointerConversionTakesOneStepPerBaseKeepingQualifiers) {
  language_dialect = ld_cplusplus;
  type_entry* a = ClassWithScope("A");
  type_entry* b = ClassWithScope("B");
  type_entry* d = ClassWithScope("D");
  base_class_entry* b_in_d = AddBase(d, b, bcf_direct);
  AddBase(b, a, bcf_direct);
  // A is not a direct base of D, so its entry has no direct flag and names the way to it: through
  // the entry of B in D.
  base_class_entry* a_in_d = AddBase(d, a, 0, {b_in_d});

  type_entry* const_d = qualified_type(d, tq_const, 0);
  expr_node* pointer = make_variable_node(Variable(pointer_type_to(const_d), "p"));
  expr_node* converted = make_base_pointer_conversion(pointer, principal_derivation(a_in_d)->path);
  ASSERT_TRUE(is_operation(converted, eok_base_pointer_step));
  EXPECT_TRUE(converted->operation.flags_a & eofa_compiler_generated);
  type_entry* to_a = type_pointed_to(converted->type);
  // The pointed-to type carries qualifiers, so it has to be stripped before it can be compared
  // with the plain class.
  EXPECT_EQ(f_skip_typerefs(to_a), a);
  EXPECT_TRUE(cumulative_type_qualifiers(to_a, false).qualifiers & tq_const);
  expr_node* first_step = first_operand(converted);
  ASSERT_TRUE(is_operation(first_step, eok_base_pointer_step));
  EXPECT_EQ(f_skip_typerefs(type_pointed_to(first_step->type)), b);
  // The innermost operand is the pointer node itself, not a copy.
  EXPECT_EQ(first_operand(first_step), pointer);

  // An error operand comes back as it is, while an operand that is simply not a pointer, such as
  // an int value, stops the run.
  expr_node* error = make_error_node();
  EXPECT_EQ(make_base_pointer_conversion(error, principal_derivation(a_in_d)->path), error);
  EXPECT_NE(StopReport([&] { make_base_pointer_conversion(Value(), principal_derivation(a_in_d)->path); })
                .find("make_base_pointer_conversion: operand is not a pointer rvalue"),
            std::string::npos);
}

// The result reads as p->(union).(struct).x. The tree is built from the outside in, so the last
// selection, that of x, is the top node and the arrow on p is the innermost.
TEST_F(ExprBuilders, AFieldOfAnonymousMembersIsSelectedOuterMemberFirst) {
  // struct S { union { struct { int x; }; }; } reached through a pointer to const S.
  type_entry* s = ClassWithScope("S");
  type_entry* anonymous_union = AnonymousMemberOf(s, tk_union);
  type_entry* anonymous_struct = AnonymousMemberOf(anonymous_union, tk_struct);
  field_entry* x = FieldOf(anonymous_struct, Int(), "x");
  expr_node* pointer = make_variable_node(Variable(pointer_type_to(qualified_type(s, tq_const, 0)), "p"));

  expr_node* selection = make_inherited_field_selection(pointer, x);
  ASSERT_TRUE(is_operation(selection, eok_dot_field));
  EXPECT_EQ(second_operand(selection)->field, x);
  // The const sits on S, two levels above the field, so each selection has to pass the object's
  // qualifiers on to its own type.
  EXPECT_TRUE(cumulative_type_qualifiers(selection->type, false).qualifiers & tq_const);
  expr_node* middle = first_operand(selection);
  ASSERT_TRUE(is_operation(middle, eok_dot_field));
  EXPECT_EQ(f_skip_typerefs(middle->type), anonymous_struct);
  expr_node* outer = first_operand(middle);
  // Only the first selection starts from a pointer and uses the arrow; those after it start from
  // an object and use the dot.
  ASSERT_TRUE(is_operation(outer, eok_arrow_field));
  EXPECT_EQ(first_operand(outer), pointer);
  EXPECT_TRUE(is_lvalue(selection) && is_lvalue(middle) && is_lvalue(outer));

  // An erroneous object still gives a selection of the field, typed from the error.
  expr_node* from_error = make_inherited_field_selection(make_error_node(), x);
  EXPECT_EQ(second_operand(from_error)->field, x);
}

TEST_F(ExprBuilders, AFieldOfAPackedClassHasTheAdaptersPackedType) {
  // The adapter's packed type stands out as a volatile-qualified member type here.
  fe_adapter_hooks.packed_field_type = [](type_entry* member, type_entry*) {
    return qualified_type(member, tq_volatile, 0);
  };
  type_entry* packed = ClassWithScope("P");
  // This flag is what brings the hook into play. The class S below lacks it and its field keeps
  // the plain int type, although the hook is still installed.
  packed->class_type.supplement->layout_flags |= clf_packed;
  field_entry* m = FieldOf(packed, Int(), "m");
  expr_node* pointer = make_variable_node(Variable(pointer_type_to(qualified_type(packed, tq_const, 0)), "p"));
  qualifier_set selected = cumulative_type_qualifiers(make_field_selection_expr(pointer, m)->type, false);
  // The two qualifiers come from different sources: const from the object selected from, volatile
  // from the hook's type. Both have to be in the result.
  EXPECT_EQ(selected.qualifiers & (tq_const | tq_volatile), tq_const | tq_volatile);

  type_entry* plain = ClassWithScope("S");
  field_entry* n = FieldOf(plain, Int(), "n");
  // The object here is a class value and not a pointer; make_field_selection_expr takes either.
  EXPECT_EQ(make_field_selection_expr(make_variable_node(Variable(plain, "s")), n)->type, Int());
}

TEST_F(ExprBuilders, AnInheritedFieldIsSelectedFromTheBaseSubobject) {
  language_dialect = ld_cplusplus;
  type_entry* b = ClassWithScope("B");
  type_entry* d = ClassWithScope("D");
  AddBase(d, b, bcf_direct);
  field_entry* m = FieldOf(b, Int(), "m");

  // d.m: the address of d, converted to B*, dereferenced, then selected.
  expr_node* object = make_variable_lvalue_node(Variable(d, "d"));
  // Base conversions work on pointers, so an object has to go through its address: d.m becomes
  // (*(B*)&d).m. The checks below walk this tree from the outside in.
  expr_node* selection = make_inherited_field_selection(object, m);
  ASSERT_TRUE(is_operation(selection, eok_dot_field));
  expr_node* base_object = first_operand(selection);
  ASSERT_TRUE(is_operation(base_object, eok_indirect));
  EXPECT_EQ(f_skip_typerefs(base_object->type), b);
  expr_node* step = first_operand(base_object);
  ASSERT_TRUE(is_operation(step, eok_base_pointer_step));
  EXPECT_TRUE(is_operation(first_operand(step), eok_address_of));

  // p->m through a D*: the pointer itself is converted.
  expr_node* pointer = make_variable_node(Variable(pointer_type_to(d), "p"));
  // With a pointer there is no need for the address and the indirection: p->m becomes ((B*)p)->m.
  expr_node* arrow = make_inherited_field_selection(pointer, m);
  ASSERT_TRUE(is_operation(arrow, eok_arrow_field));
  EXPECT_TRUE(is_operation(first_operand(arrow), eok_base_pointer_step));

  // A field of the object's own class needs no conversion.
  field_entry* own = FieldOf(d, Int(), "own");
  // With no base in between, the pointer is the operand directly, with no step that does nothing.
  EXPECT_EQ(first_operand(make_inherited_field_selection(pointer, own)), pointer);
}

TEST_F(ExprBuilders, ATemplateArgumentConstantConvertsByStandardOrCastRules) {
  language_dialect = ld_cplusplus;
  // The hooks are shared by the whole program, so the table is copied before one entry is replaced
  // and is put back at the end.
  conversion_hook_table saved_hooks = conversion_hooks;
  conversion_hooks.is_null_pointer_constant = [](expr_node* operand) {
    return operand->kind == enk_constant && operand->constant->kind == ck_integer &&
           operand->constant->integer.value == 0;
  };
  constant_entry* five = alloc_constant(ck_integer);
  set_integer_constant_of_kind(five, 5, ik_int);
  struct Case {
    type_entry* target;
    bool with_detail;
    bool converts;
  };
  type_entry* pointer = pointer_type_to(Int());
  const Case cases[] = {
      {cached_integer_type(ik_long), false, true},
      {pointer, false, false},  // only a null pointer constant becomes a pointer implicitly
      {pointer, true, true},    // the cast notation reinterprets it
      {make_lvalue_reference_type(Int()), false, false},
      {make_lvalue_reference_type(Int()), true, false},
      {cached_void_type(), true, false},
  };
  // The flag with_detail switches from the implicit rules to those of a cast. That makes the
  // pointer target possible, but a reference to int stays out of reach for the constant, and so
  // does void.
  for (const Case& c : cases) {
    // Starts at a value that the checked function is not expected to give, so the check below can
    // tell whether it wrote a message at all.
    int32_t message = -1;
    EXPECT_EQ(constant_conversion_is_possible(five, c.target, c.with_detail, &message), c.converts)
        << "detail " << c.with_detail;
    EXPECT_NE(message, -1);  // cleared or set, never left alone
  }
  conversion_hooks = saved_hooks;
}

TEST_F(ExprBuilders, ThisNeedsAMemberFunctionBody) {
  // With no current function there is no "this" parameter to name. The request then stops the run
  // and does not return a null node.
  fe_unit_hooks.current_function_scope = [] { return static_cast<il_scope*>(nullptr); };
  EXPECT_NE(StopReport([] { this_param_value_expr(); }).find("this_param_value_expr: no this param"),
            std::string::npos);
}

TEST_F(ExprBuilders, AddressConstantsNameTheirEntityAndMarkIt) {
  variable_entry* variable = Variable(Int());
  constant_entry* constant = alloc_constant(ck_integer);
  // The constant was allocated as an integer and is rewritten in place: its kind, its type and its
  // entity all change.
  make_variable_address_constant(variable, constant, false);
  EXPECT_EQ(constant->kind, ck_address);
  EXPECT_EQ(constant->address.address_kind, ak_variable);
  EXPECT_EQ(f_skip_typerefs(type_pointed_to(constant->type)), Int());
  EXPECT_FALSE(variable->flags[0] & 0x80);
  // The last argument decides whether the variable is marked as having its address taken; the call
  // with false left the bit clear.
  make_variable_address_constant(variable, constant, true);
  EXPECT_TRUE(variable->flags[0] & 0x80);
  // A variable of this storage class has no address known at compile time, so no address constant
  // can be made from it.
  variable_entry* automatic = alloc_variable(2);
  EXPECT_NE(StopReport([&] { make_variable_address_constant(automatic, constant, false); }).find("bad storage class"),
            std::string::npos);

  constant_entry* value = alloc_constant(ck_integer);
  set_integer_constant_of_kind(value, 4, ik_int);
  // The next value is not computed to 5 but kept as the expression 4 + 1 in a template parameter
  // constant, written over the constant passed in.
  make_next_enumerator_value(value);
  ASSERT_EQ(value->kind, ck_template_param);
  // The expression is held in an untyped word of the constant, hence the cast.
  auto sum = static_cast<expr_node*>(value->template_param.w1);
  ASSERT_TRUE(is_operation(sum, eok_add));
  EXPECT_EQ(second_operand(sum)->constant->integer.value, 1u);
  // The constant itself now holds the sum, so the old value 4 must have been copied to a node of
  // its own before it was overwritten.
  EXPECT_EQ(first_operand(sum)->constant->integer.value, 4u);
}

TEST_F(ExprBuilders, TypeidAddressesPointToTheConstTypeInformationClass) {
  constant_entry* constant = alloc_constant(ck_integer);
  // An empty slot means that the class has not been declared, and asking for a typeid address then
  // stops the run.
  type_info_class_types[0] = nullptr;
  EXPECT_NE(StopReport([&] { make_typeid_address_constant(Int(), constant); }).find("type_info class not declared"),
            std::string::npos);
  type_entry* type_info = alloc_type(tk_class);
  type_info->header.name = "type_info";
  type_info_class_types[0] = type_info;
  make_typeid_address_constant(Int(), constant);
  // Cleared right after the call and ahead of the checks, so that the slot does not keep a type
  // that belongs to this test.
  type_info_class_types[0] = nullptr;
  EXPECT_EQ(constant->kind, ck_address);
  EXPECT_EQ(constant->address.address_kind, ak_typeid);
  // Two types are involved: the entity is the type asked about, here int, while the constant's own
  // type points to the const type information class.
  EXPECT_EQ(constant->address.entity, Int());
  type_entry* pointed_to = type_pointed_to(constant->type);
  EXPECT_EQ(f_skip_typerefs(pointed_to), type_info);
  EXPECT_TRUE(cumulative_type_qualifiers(pointed_to, false).qualifiers & tq_const);
}

TEST_F(ExprBuilders, SideEffectsAreFoundWhereStateMayChange) {
  variable_entry* x = Variable(Int(), "x");
  // Makes a new assignment for each use, since its nodes are linked into whatever operation takes
  // them.
  auto assign = [&] {
    expr_node* target = make_variable_lvalue_node(x);
    target->next = Value();
    return make_operator_node(eok_assign, Int(), target);
  };
  EXPECT_FALSE(expr_may_have_side_effects(Binary(eok_add, Int(), Value(), Value()), nullptr));
  // The assignment is the right operand of an addition that has no effect itself, so the search
  // must go down into all operands.
  EXPECT_TRUE(expr_may_have_side_effects(Binary(eok_add, Int(), Value(), assign()), nullptr));
  // An error node counts as having side effects, so an erroneous expression is not taken for one
  // that can be dropped.
  EXPECT_TRUE(expr_may_have_side_effects(make_error_node(), nullptr));

  // Reading a volatile object is a side effect; sizeof never evaluates its operand.
  variable_entry* device = Variable(qualified_type(Int(), tq_volatile, 0), "port");
  EXPECT_TRUE(expr_may_have_side_effects(make_variable_lvalue_node(device), nullptr));
  expr_node* size = alloc_expr_node(enk_unevaluated_sizeof);
  size->size_of.form = 0;
  // The operand is an assignment, which would count anywhere else.
  size->size_of.operand = assign();
  EXPECT_FALSE(expr_may_have_side_effects(size, nullptr));

  bool pseudo_destructor = false;
  expr_node* selection = make_operator_node(eok_pseudo_destructor_dot, cached_void_type(), Value());
  // The second argument is an output: a pseudo-destructor has no side effect, but it is reported
  // separately. A caller with no interest in it may pass null, as above.
  EXPECT_FALSE(expr_may_have_side_effects(selection, &pseudo_destructor));
  EXPECT_TRUE(pseudo_destructor);
}

TEST_F(ExprBuilders, AnInitializersSideEffectsAreChainedInElementOrder) {
  // Wraps an expression as a constant that is computed at run time, the form in which an
  // initializer list holds values that are not constant.
  auto dynamic = [&](expr_node* expression) {
    dynamic_init* init = alloc_dynamic_init(dik_expression);
    init->expression = expression;
    constant_entry* constant = alloc_constant(ck_dynamic_init);
    constant->init = init;
    return constant;
  };
  // A call counts as a side effect whatever its function does, so these stand for elements that
  // must still be run.
  auto call = [&](const char* name) {
    return make_operator_node(eok_call, Int(), make_variable_node(Variable(pointer_type_to(Int()), name)));
  };
  expr_node* first = call("f");
  expr_node* second = call("g");
  constant_entry* aggregate = alloc_constant(ck_aggregate);
  // Reading a plain variable has no side effect, so this element adds nothing to the chain
  // although it comes first.
  constant_entry* quiet = dynamic(Value());
  constant_entry* one = dynamic(first);
  constant_entry* two = dynamic(second);
  aggregate->aggregate.first = quiet;
  quiet->next = one;
  one->next = two;
  // The two calls are joined as f(), g(), in the order of the elements. The first and last checks
  // use the call nodes themselves: they are moved into the chain, not copied.
  expr_node* effects = side_effects_of_initializer(aggregate);
  ASSERT_TRUE(is_operation(effects, eok_comma));
  EXPECT_EQ(first_operand(effects), first);
  EXPECT_EQ(second_operand(effects), second);
  // Null stands for "nothing to run", so a caller must test for it before building on the result.
  EXPECT_EQ(side_effects_of_initializer(quiet), nullptr);

  expr_node* value = Value("result");
  // This form takes an expression and returns f(), result. The comma keeps the type and value of
  // its right side, so the value has to come last.
  expr_node* combined = prepend_initializer_side_effects(one, value);
  ASSERT_TRUE(is_operation(combined, eok_comma));
  EXPECT_EQ(second_operand(combined), value);
  // With nothing to put in front, the value comes back as the same node.
  EXPECT_EQ(prepend_initializer_side_effects(quiet, value), value);

  // A designator written twice: the replaced initializer's call still runs, in front of the
  // value that replaces it, whatever the replacing initializer was.
  constant_entry* replacing_aggregate = alloc_constant(ck_aggregate);
  replacing_aggregate->type = Int();
  replacing_aggregate->aggregate.first = alloc_constant(ck_integer);
  // Remembered because the call below moves the elements into another constant.
  constant_entry* old_elements = replacing_aggregate->aggregate.first;
  // This form takes a constant and changes it in place, so whoever points to the initializer sees
  // the new form. The aggregate becomes a run-time initializer with the expression f(), constant.
  prepend_initializer_side_effects(one, replacing_aggregate);
  ASSERT_EQ(replacing_aggregate->kind, ck_dynamic_init);
  ASSERT_EQ(replacing_aggregate->init->kind, dik_expression);
  expr_node* sequence = replacing_aggregate->init->expression;
  ASSERT_TRUE(is_operation(sequence, eok_comma));
  EXPECT_EQ(first_operand(sequence), first);
  ASSERT_EQ(second_operand(sequence)->kind, enk_constant);
  EXPECT_EQ(second_operand(sequence)->constant->kind, ck_aggregate);
  // The new inner constant holds the old element list itself, so the elements are neither lost nor
  // copied.
  EXPECT_EQ(second_operand(sequence)->constant->aggregate.first, old_elements);

  constant_entry* replacing_expression = dynamic(Value("y"));
  // Kept for the check below, as the initializer's expression is about to be replaced by a comma
  // that has this one on its right.
  expr_node* kept = replacing_expression->init->expression;
  prepend_initializer_side_effects(two, replacing_expression);
  ASSERT_TRUE(is_operation(replacing_expression->init->expression, eok_comma));
  EXPECT_EQ(first_operand(replacing_expression->init->expression), second);
  EXPECT_EQ(second_operand(replacing_expression->init->expression), kept);
  // The slot is the address of the field that holds the expression and not its value, so a caller
  // can replace the expression through it.
  EXPECT_EQ(constant_init_expr_slot(replacing_expression), &replacing_expression->init->expression);

  constant_entry* untouched = alloc_constant(ck_aggregate);
  prepend_initializer_side_effects(quiet, untouched);
  // An initializer without side effects changes nothing: the aggregate stays a plain constant and
  // does not become a run-time one.
  EXPECT_EQ(untouched->kind, ck_aggregate);
}

TEST_F(ExprBuilders, QuickSideEffectFreedomAllowsReevaluation) {
  variable_entry* named = Variable(Int(), "x");
  // A variable without a name is what sets a temporary apart here. Its value may be read again,
  // while the value of the named x may not.
  variable_entry* temporary = Variable(Int(), nullptr);
  expr_node* lvalue = make_variable_lvalue_node(named);
  EXPECT_TRUE(expr_is_side_effect_free(lvalue, true, false));
  EXPECT_FALSE(expr_is_side_effect_free(make_variable_node(named), true, true));
  EXPECT_TRUE(expr_is_side_effect_free(make_variable_node(temporary), true, true));
  // Taking the address of x does not read its value, so it passes with the same flags that refuse
  // the read.
  EXPECT_TRUE(expr_is_side_effect_free(address_of_lvalue_expr(make_variable_lvalue_node(named)), true, true));
}

// A compound assignment is also a modifying operator, but not the other way round: plain and array
// assignment and increment modify without being compound. Taking an address counts as modifying
// too, as the object may then be changed through the pointer.
TEST_F(ExprBuilders, OperatorTables) {
  struct Row {
    uint8_t op;
    bool truth, modifying, compound;
  } rows[] = {
      {eok_eq, true, false, false},        {eok_bool_cast, true, false, false},
      {eok_assign, false, true, false},    {eok_add_assign, false, true, true},
      {eok_pointer_subtract_assign, false, true, true}, {eok_array_assign, false, true, false},
      {eok_pre_increment, false, true, false}, {eok_va_start_2, false, true, false},
      {eok_add, false, false, false},      {eok_address_of, false, true, false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(is_truth_valued_operator(row.op), row.truth) << int(row.op);
    EXPECT_EQ(is_modifying_operator(row.op), row.modifying) << int(row.op);
    EXPECT_EQ(is_compound_assignment_operator(row.op), row.compound) << int(row.op);
  }
  EXPECT_TRUE(is_cast_operation(make_cast_operation_node(Value(), cached_integer_type(ik_long))));
  // A pointer operation that yields a pointer type is still no cast; the operator decides, not the
  // type.
  EXPECT_FALSE(is_cast_operation(make_operator_node(eok_parser_pointer_op_2, pointer_type_to(Int()), Value())));
}

// Both operations have the type unsigned char of their left side, so the type they are computed in
// cannot be read from the node and has to be worked out from the operands.
TEST_F(ExprBuilders, CompoundAssignmentsOperateInTheirLeftOrRightType) {
  type_entry* unsigned_char = cached_integer_type(ik_unsigned_char);
  auto compound = [&](uint8_t op, type_entry* right) {
    expr_node* left = make_variable_lvalue_node(Variable(unsigned_char));
    left->next = make_variable_node(Variable(right));
    return make_operator_node(op, unsigned_char, left);
  };
  // A shift uses only the promoted left operand: unsigned char becomes int, and the long on the
  // right has no say.
  EXPECT_EQ(compound_assignment_operation_type(compound(eok_shift_left_assign, cached_integer_type(ik_long))), Int());
  // For the other operators both sides count: unsigned char with long is added as long and only
  // then stored back.
  EXPECT_EQ(compound_assignment_operation_type(compound(eok_add_assign, cached_integer_type(ik_long))),
            cached_integer_type(ik_long));
}

TEST_F(ExprBuilders, StatementsWrapAndCopy) {
  statement_entry* statement = make_expr_statement(Value());
  // The value of an expression statement is dropped, so the builder sets the mark itself.
  EXPECT_TRUE(NotUsed(statement->expr));
  expr_node* expression = statement->expr;
  // The statement passed in turns into the block, and its old contents move to a new statement,
  // which is returned. Links that led to the statement thus now lead to the block without being
  // changed.
  statement_entry* inner = wrap_statement_in_block(statement);
  EXPECT_EQ(statement->kind, stmk_block);
  EXPECT_EQ(statement->part_a, inner);
  EXPECT_EQ(inner->kind, stmk_expression);
  EXPECT_EQ(inner->expr, expression);
  EXPECT_EQ(statement->start_position.macro_map_value, -1);
}

}  // namespace
