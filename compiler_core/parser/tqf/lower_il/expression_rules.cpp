/* Expression rules shared by the C pass and the full lowering. Only the C forms exist so far:
   where an operand must be lowered, the C pass lowers it; the full lowering stops loudly. */
#include "compiler_core/parser/tqf/lower_il/expression_rules.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/exprutil/node_values.h"
#include "compiler_core/parser/tqf/folding/const_conversions.h"
#include "compiler_core/parser/tqf/folding/fold_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il/il_copy.h"
#include "compiler_core/parser/tqf/il/side_effects.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il/unit_services.h"
#include "compiler_core/parser/tqf/lower_il/c99_lowering.h"
#include "compiler_core/parser/tqf/lower_il/complex_lowering.h"
#include "compiler_core/parser/tqf/lower_il/exception_lowering.h"
#include "compiler_core/parser/tqf/lower_il/insert_location.h"
#include "compiler_core/parser/tqf/lower_il/lowering_builders.h"
#include "compiler_core/parser/tqf/lower_il/temporaries.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_promotions.h"
#include "compiler_core/parser/tqf/types/type_queries.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

void lower_operand(expr_node* operand) {
  lower_c99_expr(operand, nullptr);
}

void lower_operand_as_condition(expr_node* operand) {
  lower_c99_condition_or_expr(operand, false);
}

/* The node takes the replacement's place, keeping its own type through a cast when the
   replacement's differs. */
void replace_keeping_type(expr_node* node, expr_node* replacement) {
  type_entry* type = node->type;
  copy_expr_node(node, replacement);
  // With equal types the copy alone is enough; otherwise the copied contents move to a new node,
  // so that `node` itself can become the cast and links to it stay valid.
  if (identical_types(node->type, type)) return;
  expr_node* moved = make_wrapping_expr_node(node);
  // The cast works on a value, so an operand that names an object is turned into a read of it: no
  // lvalue flag and no qualifiers on its type.
  if (is_lvalue(moved)) {
    moved->flags &= uint8_t(~enf_lvalue);
    moved->type = unqualified_type(moved->type);
  }
  turn_into_cast(node, moved, type);
}

expr_node* int_constant_node(uint64_t value) {
  constant_entry* constant = alloc_constant(ck_integer);
  integer_constant_of_kind(constant, value, ik_int);
  return make_unshared_constant_node(constant);
}

expr_node* zero_node_of_type(type_entry* type) {
  constant_entry* zero = alloc_constant(ck_integer);
  set_zero_constant_of_type(type, zero, &curr_source_position);
  return make_unshared_constant_node(zero);
}

/* The operand, detached, compared unequal to the zero of its promoted type; an int result. */
expr_node* compared_unequal_to_zero(expr_node* operand) {
  // The operand may still be linked to its former siblings; the link is cut because the zero
  // becomes its second operand.
  operand->next = nullptr;
  type_entry* type = operand->type;
  if (type_is_integral(type)) {
    // A `char` operand is first cast to `int`, so both sides of the comparison have the same
    // promoted type. Floating, pointer and complex operands keep their type.
    type_entry* promoted = type_after_integral_promotion(type);
    if (!identical_types(promoted, type)) operand = make_generated_cast(operand, promoted);
  }
  operand->next = zero_node_of_type(operand->type);
  expr_node* test = make_operator_node(eok_ne, cached_integer_type(ik_int), operand);
  // A comparison of complex operands needs a lowering of its own, chosen by the type the operand
  // had on entry.
  if (type_is_complex(type)) lower_c99_ne_operand(test);
  return test;
}

/* Weak by a GNU attribute or #pragma weak, or by the target's own attribute. */
bool is_weak(void* entity, bool is_routine) {
  return fold_entity_is_weak(entity, is_routine) || pa_has_weak_attribute(entity, is_routine);
}

/* An lvalue naming an object whose address is certainly not null: a variable that is not weak,
   or a field of one. */
bool designates_known_object(const expr_node* lvalue) {
  // A weak symbol may stay undefined and then has address zero, so its address proves nothing.
  if (lvalue->kind == enk_variable) return !is_weak(lvalue->variable, false);
  if (lvalue->kind == enk_routine) return !is_weak(lvalue->routine, true);
  // A field selected with a dot is known when the object holding it is, so `s.a.b` is decided by
  // `s`. An indirection is not followed: `p->a` stays unknown.
  if (is_operation(lvalue, eok_dot_field)) return designates_known_object(first_operand(lvalue));
  return false;
}

/* A pointer expression certainly not null. */
bool address_is_known(const expr_node* expression) {
  if (expression->kind == enk_constant) {
    const constant_entry* constant = expression->constant;
    // Constants of other kinds, such as an integer cast to a pointer, do not count as known here,
    // even when they are nonzero.
    if (constant->kind != ck_address) return false;
    switch (constant->address.address_kind) {
      case ak_variable: return !is_weak(constant->address.entity, false);
      case ak_routine: return !is_weak(constant->address.entity, true);
      case ak_constant:
      case ak_label: return true;
      default: return false;
    }
  }
  if (expression->kind == enk_routine) return !is_weak(expression->routine, true);
  if (expression->kind != enk_operation) return false;
  const expr_node* first = first_operand(expression);
  switch (expression->operation.op) {
    case eok_address_of:
    case eok_array_to_pointer: return designates_known_object(first);
    case eok_pointer_add: return address_is_known(first);
    // Subtraction keeps the knowledge just for a constant offset of zero: `&x - 0` is known, `&x -
    // 1` and `&x - n` are not.
    case eok_pointer_subtract: {
      const expr_node* offset = first->next;
      return offset->kind == enk_constant && offset->constant->kind == ck_integer &&
             offset->constant->integer.value == 0 && address_is_known(first);
    }
    // The source of the cast must itself be a pointer; a cast from an integer or a reference says
    // nothing about null.
    case eok_cast: return type_is_pointer_not_reference(first->type) && address_is_known(first);
    default: return false;
  }
}

/* The lvalue in a form that may be named again: itself when naming it twice is harmless,
   else `*t` with `t = &lvalue` put into `setup`, so the address is computed once. */
expr_node* stable_lvalue(expr_node* lvalue, expr_node** setup) {
  *setup = nullptr;
  // This cuts the link to the next operand, so a caller that still needs the right-hand side must
  // fetch it before calling.
  lvalue->next = nullptr;
  // For `a[i]` the lvalue itself comes back with a null `setup`; for `a[f()]` the address goes to
  // a temporary, and `f` runs once even though the result is named twice.
  if (expr_is_side_effect_free(lvalue, true, false)) return lvalue;
  expr_node* address = address_of_lvalue_expr(lvalue);
  variable_entry* pointer = get_temp(address->type);
  *setup = make_variable_assignment(pointer, address);
  return indirection_of_pointer_expr(make_variable_node(pointer));
}

/* The value of a copy of an lvalue. */
expr_node* value_of(expr_node* lvalue) { return rvalue_of(copy_expr_tree(lvalue, 0)); }

// A null `setup` means there is nothing to run first, and the body is returned without a comma.
expr_node* with_setup(expr_node* setup, expr_node* body) {
  return setup ? make_comma_operation_node(setup, body) : body;
}

/* The value a bool takes when decremented: its negation. */
expr_node* negated_bool(expr_node* value, type_entry* bool_type) {
  // Comparing with zero gives the negation: 0 becomes 1 and 1 becomes 0. This matches decrementing
  // a bool, where 0 - 1 is nonzero and so converts to true.
  value->next = zero_node_of_type(value->type);
  expr_node* test = make_operator_node(eok_eq, cached_integer_type(ik_int), value);
  return make_generated_cast(test, bool_type);
}

// Incrementing a bool gives true whatever it held before, so the new value is this constant and
// the old one need not be read.
expr_node* bool_one(type_entry* bool_type) {
  constant_entry* one = alloc_constant(ck_integer);
  integer_constant_of_kind(one, 1, ik_int);
  type_change_constant(one, bool_type, true, false, nullptr, &curr_source_position);
  return make_unshared_constant_node(one);
}

}  // namespace

// `value` means something just when `known` comes back true; an undecided condition leaves both
// false. An integer or floating constant decides either way, while a known address can decide for
// true alone.
void value_of_condition(expr_node* expression, bool* known, bool* value) {
  *known = false;
  *value = false;
  if (expression->kind == enk_constant) {
    const constant_entry* constant = expression->constant;
    switch (constant->kind) {
      case ck_integer:
        *known = true;
        *value = constant->integer.value != 0;
        return;
      case ck_float:
        *known = true;
        *value = !is_zero_constant(expression->constant);
        return;
      default: break;
    }
  }
  if (type_is_pointer_not_reference(expression->type) && address_is_known(expression)) *known = *value = true;
}

// A branch containing a statement expression is kept even if the condition already rules it out.
bool branch_is_removable(expr_node* expression) { return !expr_contains_statement_expression(expression); }

void to_truth_value(expr_node* expression) {
  if (expression->kind == enk_constant) {
    bool known, value;
    value_of_condition(expression, &known, &value);
    // A constant 5 becomes 1 here. An undecided constant, such as the address of a weak variable,
    // goes on to the comparison below.
    if (known) {
      copy_expr_node(expression, int_constant_node(value ? 1 : 0));
      return;
    }
  }
  if (expression->kind == enk_operation && is_truth_valued_operator(expression->operation.op)) return;
  // The old contents move to a new node first, since `expression` is overwritten with a tree that
  // contains them.
  copy_expr_node(expression, compared_unequal_to_zero(make_wrapping_expr_node(expression)));
}

// The comparison looks at the whole value, where a plain narrowing would lose bits: 256 cut to
// eight bits is 0, but 256 != 0 is 1, and 0.5 likewise gives true.
expr_node* lower_conversion_to_bool(expr_node* expression, type_entry* bool_type) {
  expr_node* test = compared_unequal_to_zero(expression);
  return identical_types(test->type, bool_type) ? test : make_generated_cast(test, bool_type);
}

void lower_bool_conversion_node(expr_node* node) {
  if (!is_operation(node, eok_bool_cast)) assertion_failed("lower_bool_conversion_node:", "not a conversion to bool");
  copy_expr_node(node, lower_conversion_to_bool(first_operand(node), node->type));
}

void lower_logical_operator(expr_node* node) {
  uint8_t op = node->operation.op;
  if (op != eok_land && op != eok_lor) assertion_failed("lower_logical_operator:", "bad operator");
  expr_node* first = first_operand(node);
  expr_node* second = first->next;
  // The first operand is lowered before its value is asked, so whatever the lowering settles can
  // already decide the operator.
  lower_operand_as_condition(first);
  bool known, value;
  value_of_condition(first, &known, &value);
  // A first operand with side effects stays, whatever its value.
  if (known && branch_is_removable(second) && !expr_may_have_side_effects(first, nullptr)) {
    // `0 && x` and `1 || x` are settled by the first operand and drop `x` without lowering it; `1
    // && x` and `0 || x` leave just the second operand as the result.
    bool decided_by_first = op == eok_land ? !value : value;
    if (decided_by_first) {
      replace_keeping_type(node, first);
    } else {
      lower_operand_as_condition(second);
      replace_keeping_type(node, second);
    }
    return;
  }
  lower_operand_as_condition(second);
}

void lower_conditional_operator(expr_node* node) {
  if (!is_operation(node, eok_question)) assertion_failed("lower_conditional_operator:", "bad operator");
  expr_node* condition = first_operand(node);
  expr_node* when_true = condition->next;
  expr_node* when_false = when_true->next;
  lower_operand_as_condition(condition);
  bool known, value;
  value_of_condition(condition, &known, &value);
  // With an unknown condition `value` is false and these two names carry no meaning; the test
  // below uses them just when `known` is set.
  expr_node* taken = value ? when_true : when_false;
  expr_node* dropped = value ? when_false : when_true;
  if (known && branch_is_removable(dropped) && !expr_may_have_side_effects(condition, nullptr)) {
    lower_operand(taken);
    replace_keeping_type(node, taken);
    return;
  }
  lower_operand(when_true);
  lower_operand(when_false);
  // This looks for cleanup marks that lowering has put into the branches, so it has to follow both
  // calls above.
  if (type_language.exceptions_enabled) keep_cleanup_state_after_conditional(when_true, when_false);
}

void lower_bool_increment(expr_node* node) {
  uint8_t op = node->operation.op;
  // The range test relies on the four increment and decrement operators being consecutive, from
  // post-increment to pre-decrement.
  if (op < eok_post_increment || op > eok_pre_decrement) assertion_failed("lower_bool_increment:", "bad operator");
  bool increment = op == eok_post_increment || op == eok_pre_increment;
  bool prefix = op == eok_pre_increment || op == eok_pre_decrement;
  bool value_used = !(node->flags & enf_result_not_used);
  type_entry* bool_type = unqualified_type(node->type);
  expr_node* setup;
  expr_node* target = stable_lvalue(first_operand(node), &setup);
  expr_node* body;
  // A postfix form whose result nobody reads needs no saved value, so `b++;` becomes the same
  // single assignment as `++b;`.
  if (prefix || !value_used) {
    expr_node* new_value = increment ? bool_one(bool_type) : negated_bool(value_of(target), bool_type);
    body = build_assignment_node(target, eok_assign, new_value);
  } else {
    // The old value is kept in a temporary, which is also the result.
    variable_entry* old = get_temp(bool_type);
    expr_node* save = make_variable_assignment(old, value_of(target));
    expr_node* new_value = increment ? bool_one(bool_type) : negated_bool(make_variable_node(old), bool_type);
    expr_node* store = build_assignment_node(target, eok_assign, new_value);
    // For `b--` with `b` false: the temporary takes 0, `b` becomes 0 == 0, which is true, and the
    // whole expression yields the saved false.
    body = make_comma_operation_node(make_comma_operation_node(save, store), make_variable_node(old));
  }
  copy_expr_node(node, with_setup(setup, body));
}

namespace {

/* The conditional choosing between two operands by comparing them (less for the minimum,
   greater for the maximum); both are evaluated once, the first first. With `through` the
   operands are addresses and their objects are compared. */
expr_node* chosen_operand(uint8_t op, expr_node* a, expr_node* b, bool through) {
  // A side effect of either operand may change what the other's copy would read again.
  bool b_changes = !expr_is_side_effect_free(b, false, true);
  bool a_changes = !expr_is_side_effect_free(a, false, true);
  bool copied = false;
  // Each operand is saved if evaluating the other may change it: in `x <? x++` the value compared
  // and the value chosen must be the same.
  expr_node* a_again = make_reusable_copy(a, b_changes, &copied);
  expr_node* b_again = make_reusable_copy(b, a_changes, &copied);
  // Just the comparison reads through the addresses. The copies stay addresses, so the conditional
  // yields the address of the chosen object.
  if (through) {
    a = rvalue_of(indirection_of_pointer_expr(a));
    b = rvalue_of(indirection_of_pointer_expr(b));
  }
  a->next = b;
  b->next = nullptr;
  // Both comparisons are strict, so equal operands choose the second: for 3 and 3, `3 < 3` is
  // false and `b` is taken.
  expr_node* comparison = make_operator_node(op == eok_min ? eok_lt : eok_gt, cached_integer_type(ik_int), a);
  comparison->next = a_again;
  a_again->next = b_again;
  b_again->next = nullptr;
  return make_operator_node(eok_question, a_again->type, comparison);
}

}  // namespace

void lower_gnu_min_max(expr_node* node) {
  uint8_t op = node->operation.op;
  if (op != eok_min && op != eok_max) assertion_failed("lower_gnu_min_max:", "bad operator");
  expr_node* a = first_operand(node);
  expr_node* b = a->next;
  a->next = nullptr;
  b->next = nullptr;
  // When the result is a plain value, the conditional over the two operands replaces the node
  // directly and no address is needed.
  if (!is_lvalue(node)) {
    copy_expr_node(node, chosen_operand(op, a, b, false));
    return;
  }
  // The smaller object itself: the one whose address the conditional chooses.
  mark_lvalue_address_taken(a);
  mark_lvalue_address_taken(b);
  expr_node* chosen = chosen_operand(op, address_of_lvalue_expr(a), address_of_lvalue_expr(b), true);
  // The node becomes `*(*pa < *pb ? pa : pb)` for the minimum, still an lvalue, so it can be
  // assigned to.
  reinit_as_operation(node, eok_indirect, node->type, true, chosen);
}

uint8_t corresponding_operator_for_compound_assignment(uint8_t op) {
  static constexpr uint8_t binary[] = {eok_add,    eok_subtract,    eok_multiply, eok_divide,
                                       eok_remainder, eok_shift_left, eok_shift_right, eok_and,
                                       eok_or,     eok_xor,         eok_pointer_add, eok_pointer_subtract};
  if (op < eok_add_assign || op > eok_pointer_subtract_assign)
    assertion_failed("corresponding_operator_for_compound_assignment:", "bad operator");
  // The table must list the operators in the order of the assignment enumerators: `eok_add_assign`
  // gives index 0 and `eok_add`, `eok_pointer_subtract_assign` gives index 11 and the last entry.
  // A new enumerator inside that range needs an entry at its place.
  return binary[op - eok_add_assign];
}

void lower_compound_assignment(expr_node* node) {
  uint8_t op = node->operation.op;
  uint8_t binary = corresponding_operator_for_compound_assignment(op);
  type_entry* operation_type = compound_assignment_operation_type(node);
  // The right operand is fetched before `stable_lvalue` runs, which cuts the first operand's link
  // to it.
  expr_node* right = second_operand(node);
  // Remembered now because overwriting the node below also replaces its flags.
  bool lvalue_result = is_lvalue(node);
  expr_node* setup;
  expr_node* target = stable_lvalue(first_operand(node), &setup);
  type_entry* target_type = unqualified_type(target->type);
  right->next = nullptr;
  // The arithmetic runs in the operation type and the result is converted back: for a `char c`, `c
  // += 1` adds as `int` and then narrows to `char`.
  expr_node* left_value = convert_to_type(value_of(target), operation_type);
  left_value->next = convert_to_type(right, operation_type);
  expr_node* operation = make_operator_node(binary, operation_type, left_value);
  // The binary operation is newly made, so nothing has lowered it yet; in C, and for complex types
  // in either language, it goes through the C pass here.
  if (!cplusplus_mode() || type_is_complex(operation_type)) lower_c99_operation(operation);
  expr_node* assignment = build_assignment_node(target, eok_assign, convert_to_type(operation, target_type));
  copy_expr_node(node, with_setup(setup, assignment));
  if (lvalue_result) node->flags |= enf_lvalue;
}

void lower_comma_fixup(expr_node* node) {
  if (!is_operation(node, eok_comma)) assertion_failed("lower_comma_fixup:", "not a comma");
  expr_node* first = first_operand(node);
  // The left side's value is never used: a cast to void there only says so.
  if (is_operation(first, eok_cast) && type_is_void(first->type) && (first->flags & enf_result_not_used)) {
    copy_expr_node(first, first_operand(first));
    // The copy brought the inner expression's own flags, so the unused-result mark of the removed
    // cast has to be set again.
    mark_result_not_used(first);
  }
}

void fixup_walk(expr_node* expression) {
  if (!expression) return;
  if (expression->kind == enk_object_lifetime) {
    fixup_walk(expression->lifetime.expression);
    return;
  }
  if (expression->kind != enk_operation) return;
  // Operands come first, so pairs cancel from the inside out: in `&*&x` the inner `*&x` becomes
  // `x`, and the outer node is then plain `&x`.
  for (expr_node* operand = expression->operation.operands; operand; operand = operand->next) fixup_walk(operand);
  fold_field_selection(expression);
  expr_node* first = first_operand(expression);
  bool address_of_indirection = is_operation(expression, eok_address_of) && is_operation(first, eok_indirect);
  bool indirection_of_address = is_operation(expression, eok_indirect) && is_operation(first, eok_address_of);
  if (address_of_indirection || indirection_of_address) {
    // The pair cancels; what the outer node was (its type, lvalue or not) stays. An object read
    // for its value is read all through: a comma that ends in the object (a temporary built in
    // front of it) yields the object's value, not its place.
    type_entry* type = expression->type;
    // Saved before the copy, which replaces the node's flags and type with those of the inner
    // expression.
    bool lvalue = is_lvalue(expression);
    copy_expr_node(expression, first_operand(first));
    if (!lvalue && is_lvalue(expression)) conv_lvalue_expr_to_rvalue(expression, nullptr, nullptr, nullptr);
    expression->type = type;
    expression->flags = uint8_t((expression->flags & ~enf_lvalue) | (lvalue ? enf_lvalue : 0));
    return;
  }
  // A complex value is handled as a structure from here on, so the operation's type kind must say
  // so.
  if (expression->operation.type_kind == tk_complex) expression->operation.type_kind = tk_struct;
  if (expression->operation.type_kind == tk_ptr_to_member) {
    type_entry* member = pm_member_type(member_pointer_form(first->type));
    // A pointer to member function is handled as a structure, a pointer to data member as an
    // integer; the first operand's type tells which.
    expression->operation.type_kind = member && type_is_routine(member) ? tk_struct : tk_integer;
  }
}

void lower_replaced_entity_ref(expr_node* node) {
  variable_entry* replacement = node->init ? node->init->variable : nullptr;
  if (!replacement) assertion_failed("lower_replaced_entity_ref:", "entity has no replacement variable");
  // Whether the reference named the object or read its value must survive the replacement, so it
  // picks the matching kind of variable node.
  bool lvalue = is_lvalue(node);
  copy_expr_node(node, lvalue ? make_variable_lvalue_node(replacement) : make_variable_node(replacement));
}

void lower_gnu_address_reinterpretation(expr_node* node) {
  if (!gnu_mode()) assertion_failed("lower_gnu_address_reinterpretation:", "not in GNU mode");
  expr_node* operand = node->builtin.operands;
  if (!operand || !is_lvalue(operand))
    assertion_failed("lower_gnu_address_reinterpretation:", "operand is not an lvalue");
  lower_operand(operand);
  operand->next = nullptr;
  type_entry* type = node->type;
  // The operand's storage is reached through its address: the node becomes that address cast to
  // the node's own type.
  copy_expr_node(node, make_generated_cast(address_of_lvalue_expr(operand), type));
}

// A statement expression takes its value from a final expression statement. When its last
// statement is a block, `({ a; { b; v; } })` is turned into `({ a; ({ b; v; }); })`, so the value
// of `v` comes through; any other ending is left alone.
void make_statement_expression_value(statement_entry* block) {
  statement_entry* last = last_statement_in_block(block);
  if (!last || last->kind != stmk_block) return;
  statement_entry* inner_last = last_statement_in_block(last);
  expr_node* value = inner_last && inner_last->kind == stmk_expression ? inner_last->expr : nullptr;
  // An inner block that is empty or does not end in an expression gives no value, and the result
  // is void.
  type_entry* type = value ? value->type : cached_void_type();
  if (type_language.vla_enabled && type_contains_vla(type))
    assertion_failed("make_statement_expression_value:", "variable-length array result");
  // The last expression was an ordinary statement whose result went unused; now it supplies the
  // value, so the mark must go.
  if (value) value->flags &= uint8_t(~enf_result_not_used);
  statement_entry* moved = alloc_statement(stmk_block);
  // The contents move to a new block while `last` keeps its place in the outer list, so the
  // statement before it still links correctly. The moved block must not keep a successor.
  copy_statement_contents(last, moved);
  moved->next = nullptr;
  set_statement_kind(last, stmk_expression);
  expr_node* result = alloc_expr_node(enk_statement);
  result->statement = moved;
  result->type = type;
  last->expr = result;
}
