/* The C pass over expressions: operands first, then the operation's own rewrite by operator:
   complex arithmetic and conversions, bool increments and compound assignments, truth values
   of conditions, calls through routine expressions typed differently from the routine, and the
   nodes only C has (compound literals, statement expressions). */
#include "compiler_core/parser/tqf/lower_il/c99_lowering.h"
#include "compiler_core/parser/tqf/lower_il/new_delete_lowering.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il/unit_services.h"
#include "compiler_core/parser/tqf/lower_il/aggregate_inits.h"
#include "compiler_core/parser/tqf/lower_il/class_parameters.h"
#include "compiler_core/parser/tqf/lower_il/class_conversions.h"
#include "compiler_core/parser/tqf/lower_il/class_slices.h"
#include "compiler_core/parser/tqf/lower_il/class_results.h"
#include "compiler_core/parser/tqf/lower_il/complex_lowering.h"
#include "compiler_core/parser/tqf/lower_il/constructor_calls.h"
#include "compiler_core/parser/tqf/lower_il/dynamic_casts.h"
#include "compiler_core/parser/tqf/lower_il/expression_rules.h"
#include "compiler_core/parser/tqf/lower_il/dynamic_init_lowering.h"
#include "compiler_core/parser/tqf/lower_il/exception_lowering.h"
#include "compiler_core/parser/tqf/lower_il/insert_location.h"
#include "compiler_core/parser/tqf/lower_il/lowering_builders.h"
#include "compiler_core/parser/tqf/lower_il/lowering_context.h"
#include "compiler_core/parser/tqf/lower_il/lowering_marks.h"
#include "compiler_core/parser/tqf/lower_il/member_pointer_lowering.h"
#include "compiler_core/parser/tqf/lower_il/member_routines.h"
#include "compiler_core/parser/tqf/lower_il/reference_lowering.h"
#include "compiler_core/parser/tqf/lower_il/runtime_routines.h"
#include "compiler_core/parser/tqf/lower_il/static_init_routines.h"
#include "compiler_core/parser/tqf/lower_il/temporaries.h"
#include "compiler_core/parser/tqf/lower_il/typeid_lowering.h"
#include "compiler_core/parser/tqf/lower_il/vla_lowering.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_queries.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

bool vla_enabled() { return type_language.vla_enabled; }

bool has_vla_type(type_entry* type) { return vla_enabled() && type && type_contains_vla(type); }

/* An array of a variable length itself, whose storage the run-time library gives; a pointer to
   such an array, or an array of such pointers, is stored like any object of its kind. */
bool is_vla_object_type(type_entry* type) { return vla_enabled() && type && is_vla_type(type); }

/* The type a pointer operand points to has a variable length (a pointer to a pointer to such an
   array steps over pointers). */
bool points_to_vla(expr_node* operand) {
  if (!vla_enabled()) return false;
  type_entry* type = f_skip_typerefs(operand->type);
  return type->kind == tk_pointer && is_vla_type(type->pointer.pointed_to_type);
}

uint8_t type_kind_of_operation(const expr_node* node) { return node->operation.type_kind; }

bool is_bool_result(const expr_node* node) { return type_is_bool(node->type); }

void lower_complex_arithmetic(expr_node* node, uint8_t op) {
  switch (op) {
    case eok_add: lower_complex_add(node); return;
    case eok_subtract: lower_complex_subtract(node); return;
    case eok_multiply: lower_complex_multiply(node); return;
    default: lower_complex_divide(node); return;
  }
}

/* The operand a condition of this operator is: the first of `!`, both of `&&` and `||`. */
bool is_condition_operand(uint8_t op, bool first) { return op == eok_not && first; }

void make_condition_operand(expr_node* operand) {
  if (is_operation(operand, eok_cast) && type_is_bool(operand->type)) {
    expr_node* inner = first_operand(operand);
    if (inner->next) assertion_failed("lower_c99_expr:", "cast to bool with a further operand");
    copy_expr_node(operand, inner);
    return;
  }
  to_truth_value(operand);
}

/* The routine a call's routine expression names, directly or through its address. */
routine_entry* called_routine(expr_node* callee) {
  if (callee->kind == enk_routine) return callee->routine;
  if (is_operation(callee, eok_address_of) && first_operand(callee)->kind == enk_routine)
    return first_operand(callee)->routine;
  return nullptr;
}

bool is_prototyped(type_entry* routine_type) {
  routine_type = f_skip_typerefs(routine_type);
  return routine_type->routine.supplement && (routine_type->routine.supplement->routine_flags & rf_prototyped);
}

bool has_ellipsis(type_entry* routine_type) {
  return f_skip_typerefs(routine_type)->routine.supplement->routine_flags & rf_ellipsis;
}

/* The routine expression takes the routine's own type; `undo` puts the old type back. */
void retype_callee(expr_node* callee, type_entry* routine_type) {
  if (callee->kind == enk_routine) {
    callee->type = type_is_routine(callee->type) ? routine_type : pointer_type_to(routine_type);
    return;
  }
  if (!is_operation(callee, eok_address_of) || first_operand(callee)->kind != enk_routine)
    assertion_failed("adjust_call_arguments:", "bad routine expression");
  first_operand(callee)->type = routine_type;
  callee->type = pointer_type_to(routine_type);
}

/* A call through a routine expression whose function type is not the routine's own: the
   arguments are converted to the routine's parameter types. */
void adjust_call_arguments(expr_node* call) {
  expr_node* callee = first_operand(call);
  type_entry* pointee = f_skip_typerefs(callee->type);
  if (pointee->kind == tk_pointer) pointee = f_skip_typerefs(pointee->pointer.pointed_to_type);
  if (pointee->kind != tk_routine) assertion_failed("adjust_call_arguments:", "called expression is not a routine");
  routine_entry* routine = called_routine(callee);
  if (!routine || identical_types(routine->type, pointee)) return;
  if (!is_prototyped(routine->type) || !is_prototyped(pointee)) return;
  type_entry* callee_type = callee->type;
  type_entry* inner_type = callee->kind == enk_routine ? nullptr : first_operand(callee)->type;
  retype_callee(callee, routine->type);
  expr_node** link = &callee->next;
  // The call already passes the hidden arguments other than the result pointer (`this`, a VTT
  // pointer): they stay as they are.
  for (uint32_t passed = hidden_arguments_passed(routine->type); passed && *link; --passed) link = &(*link)->next;
  param_type_entry* parameter = parameters_of(routine->type);
  for (; parameter && *link; parameter = parameter->next) {
    expr_node* argument = *link;
    expr_node* next = argument->next;
    argument->next = nullptr;
    expr_node* converted = convert_to_type(argument, parameter->type);
    if (vla_enabled()) register_vla_types(converted->type);
    converted->next = next;
    *link = converted;
    link = &converted->next;
  }
  bool more_arguments = *link != nullptr;
  if (parameter || (more_arguments && !has_ellipsis(routine->type))) {
    callee->type = callee_type;
    if (inner_type) first_operand(callee)->type = inner_type;
  }
}

/* The temporary a compound literal becomes, initialized in front of the expression. */
void initialize_literal_temporary(expr_node* node) {
  dynamic_init* record = node->init;
  // The object receiving a statement expression's value is built in place of the temporary.
  if (expr_node* destination = take_destination_of(node)) {
    copy_expr_node(node, make_void_zero());
    insert_location location;
    set_before_expr_insert_location(node, &location);
    add_constructor_call(record, destination, nullptr, &location);
    return;
  }
  type_entry* type = node->type;
  bool lvalue = is_lvalue(node);
  // A temporary whose destruction was made explicit already has the variable it is destroyed in.
  if (!record->variable) record->variable = make_local_temp(lvalue ? unqualified_type(type) : type);
  variable_entry* temporary = record->variable;
  expr_node* reference = lvalue ? make_variable_lvalue_node(temporary) : make_variable_node(temporary);
  reference->type = type;
  copy_expr_node(node, reference);
  insert_location location;
  set_before_expr_insert_location(node, &location);
  normalize_dynamic_init_constant(record);
  bool constructed = lower_dynamic_init_for_variable(record, temporary, &location, false);
  // From here an exception destroys the temporary too.
  if (record->exception_record) insert_expr_statement(cleanup_state_expression(record), &location);
  if (!constructed) return;
  // The part kept as a constant is stored first, and on every evaluation of the literal (one in
  // a loop's condition is evaluated on every round): in front of what was inserted above.
  insert_location first;
  set_before_expr_insert_location(node, &first);
  add_init_assignment(record, make_variable_lvalue_node(temporary), nullptr, false, &first, false);
  set_dynamic_init_kind(record, dik_none);
}

/* A literal whose type points to rows of a variable length computes the rows' dimensions before
   its value. */
void lower_compound_literal(expr_node* node) {
  type_entry* type = node->type;
  expr_node* dimensions = has_vla_type(type) ? lower_vla_dimensions_expr(type) : nullptr;
  if (has_vla_type(type)) register_vla_types(type);
  initialize_literal_temporary(node);
  if (!dimensions) return;
  expr_node* literal = make_wrapping_expr_node(node);
  copy_expr_node(node, make_comma_operation_node(cast_to_void(dimensions), literal));
}

/* The block of a statement expression is lowered apart from the statement around it. */
void lower_statement_expression(expr_node* node) {
  statement_entry* block = node->statement;
  if (!block || block->kind != stmk_block) assertion_failed("lower_c99_expr:", "statement expression without block");
  statement_entry* last = last_statement_in_block(block);
  bool ends_in_expression = last && last->kind == stmk_expression;
  lowering_context context;
  lowering_context* saved;
  push_detached_lowering_context(&context, nullptr, nullptr, &saved);
  lower_c99_statement(block);
  pop_detached_lowering_context(saved);
  if (ends_in_expression && last->kind == stmk_block) make_statement_expression_value(block);
}

void lower_operation_node(expr_node* node, statement_entry* statement) {
  uint8_t op = node->operation.op;
  expr_node* first = first_operand(node);
  if (first && is_vla_object_type(first->type) && op == eok_array_to_pointer) {
    // A row reached through a pointer (`p[i]` of `int (*p)[n]`) is stepped by its own stride;
    // an array variable is addressed directly.
    if (first->kind != enk_variable) lower_c99_expr(first, statement);
    lower_vla_array_to_pointer(node);
    return;
  }
  if (op == eok_question) {
    lower_conditional_operator(node);
    return;
  }
  if (op == eok_land || op == eok_lor) {
    lower_logical_operator(node);
    return;
  }
  bool first_operand_seen = false;
  for (expr_node* operand = node->operation.operands; operand; operand = operand->next) {
    // A call names its routine without taking the address: expanding every call may drop it.
    bool named_callee = !first_operand_seen && is_call_operation(node) && operand->kind == enk_routine;
    if (!named_callee) lower_c99_expr(operand, statement);
    if (is_condition_operand(op, !first_operand_seen)) make_condition_operand(operand);
    first_operand_seen = true;
  }
  lower_c99_operation(node);
}

}  // namespace

void lower_c99_expr(expr_node* expression, statement_entry* statement) {
  switch (expression->kind) {
    case enk_operation: lower_operation_node(expression, statement); break;
    case enk_constant:
      if (expression->constant->kind == ck_ptr_to_member) lower_member_pointer_constant(expression->constant);
      lower_c99_constant_expression(expression);
      break;
    case enk_variable:
      if (is_lvalue(expression) && is_vla_object_type(expression->variable->type))
        lower_vla_variable_reference(expression);
      break;
    case enk_routine:
      // A routine's value anywhere but as a callee is its address (a function designator
      // converted to a pointer without "&"): a pointer may call it after its direct calls are
      // expanded, so it must stay as its "&" would keep it.
      if (!is_lvalue(expression)) expression->routine->flags[2] |= rf2_address_taken;
      break;
    case enk_field:
    case enk_leaf:
    case enk_leaf_b:
    case enk_param_ref:
    case enk_lowered_eh_construct: break;
    case enk_dynamic_init: lower_compound_literal(expression); break;
    case enk_new_delete: lower_new_or_delete(expression, statement); break;
    case enk_run_time_sizeof: lower_vla_sizeof(expression); break;
    case enk_typeid: lower_typeid(expression, statement); break;
    case enk_statement: lower_statement_expression(expression); break;
    case enk_copy_mapped_entity: lower_replaced_entity_ref(expression); break;
    case enk_entity: lower_vla_deallocation(expression); break;
    case enk_builtin_query: lower_gnu_address_reinterpretation(expression); break;
    case enk_throw:
      // A lowered C++ throw holds the run-time call that throws.
      if (cplusplus_mode()) {
        lower_c99_expr(expression->throw_part->expression, statement);
        break;
      }
      [[fallthrough]];
    default: assertion_failed("lower_c99_expr:", "Invalid C99 IL expression kind");
  }
  if (has_vla_type(expression->type)) register_vla_types(expression->type);
}

void lower_c99_operation(expr_node* node) {
  if (node->kind != enk_operation) assertion_failed("lower_c99_operation:", "not an operation");
  uint8_t op = node->operation.op;
  uint8_t kind = type_kind_of_operation(node);
  expr_node* first = first_operand(node);
  switch (op) {
    case eok_address_of:
    case eok_array_to_pointer:
      if (is_lvalue(first)) mark_lvalue_address_taken(first);
      return;
    case eok_cast:
    case eok_bool_cast:
      if (op == eok_bool_cast && is_member_pointer_value(first)) lower_member_pointer_truth(node);
      else if (is_member_pointer_value(first) && is_member_pointer_value(node)) lower_member_pointer_cast(node);
      else lower_c99_cast(node);
      return;
    case eok_source_lvalue_cast:
      // GNU C's cast of an lvalue: the front end keeps one only between types of one layout, so
      // the object is stored and read as the other type in place, as a reference cast does.
      node->operation.op = eok_lvalue_cast;
      if (is_lvalue(first)) mark_lvalue_address_taken(first);
      return;
    case eok_negate:
      if (kind == tk_complex) lower_complex_negate(node);
      return;
    case eok_unary_plus: {
      type_entry* type = node->type;
      first->next = nullptr;
      if (identical_types(first->type, type))
        copy_expr_node(node, first);
      else
        turn_into_cast(node, first, type);
      return;
    }
    case eok_post_increment:
    case eok_post_decrement:
    case eok_pre_increment:
    case eok_pre_decrement:
      if (kind == tk_integer && is_bool_result(node))
        lower_bool_increment(node);
      else if (kind == tk_pointer && points_to_vla(first))
        lower_vla_pointer_arithmetic(node);
      return;
    case eok_add:
    case eok_subtract:
    case eok_multiply:
    case eok_divide:
      if (kind == tk_complex) lower_complex_arithmetic(node, op);
      return;
    case eok_imaginary_multiply:
    case eok_real_by_imaginary_divide: lower_sign_changing_operation(node); return;
    case eok_real_plus_imaginary:
    case eok_imaginary_plus_real:
    case eok_real_minus_imaginary:
    case eok_imaginary_minus_real: lower_real_imag_add_subtract(node); return;
    case eok_pointer_add:
    case eok_pointer_subtract:
    case eok_pointer_add_assign:
    case eok_pointer_subtract_assign:
      if (points_to_vla(first)) lower_vla_pointer_arithmetic(node);
      return;
    case eok_pointer_difference:
      if (points_to_vla(first)) lower_vla_pointer_difference(node);
      return;
    case eok_eq:
    case eok_ne:
      if (is_member_pointer_value(first)) lower_member_pointer_comparison(node);
      else if (type_is_complex(first->type)) (op == eok_eq ? lower_complex_eq : lower_complex_ne)(node);
      return;
    case eok_subscript:
      if (is_vla_object_type(node->type)) lower_vla_pointer_arithmetic(node);
      return;
    case eok_comma: lower_comma_fixup(node); return;
    case eok_min:
    case eok_max: lower_gnu_min_max(node); return;
    case eok_call:
      promote_ellipsis_member_pointer_arguments(node);
      pass_class_arguments_by_address(node);
      adjust_call_arguments(node);
      pass_hidden_result(node);
      return;
    case eok_dot_call:
    case eok_arrow_call:
      promote_ellipsis_member_pointer_arguments(node);
      lower_member_function_call(node);
      pass_class_arguments_by_address(node);
      pass_hidden_result(node);
      return;
    case eok_dot_member_pointer:
    case eok_arrow_member_pointer: lower_member_pointer_access(node); return;
    case eok_dot_member_pointer_call:
    case eok_arrow_member_pointer_call:
      promote_ellipsis_member_pointer_arguments(node);
      lower_member_function_pointer_call(node);
      pass_class_arguments_by_address(node);
      pass_hidden_result_of_lowered_call(node);
      return;
    case eok_reference_value: lower_reference_value(node); return;
    case eok_base_pointer_step: lower_base_pointer_step(node); return;
    case eok_class_rvalue_retype: lower_class_rvalue_retype(node); return;
    case eok_derived_to_base: lower_derived_to_base(node); return;
    case eok_base_to_derived: lower_derived_pointer_step(node); return;
    case eok_dynamic_cast:
    case eok_dynamic_cast_reference: lower_dynamic_cast(node); return;
    case eok_assign:
      // A class copied short of its size (tail padding a derived class may reuse) or an empty
      // one stores less than the whole object.
      if (cplusplus_mode() && type_is_class(node->type)) {
        expr_node* lowered = lower_class_assignment(node);
        if (lowered != node) copy_expr_node(node, lowered);
      }
      return;
    case eok_reference_indirect: lower_reference_indirect(node); return;
    // A destructor call that destroys nothing only evaluates its object, which it never reads.
    case eok_pseudo_destructor_dot:
    case eok_pseudo_destructor_arrow:
      turn_into_cast(node, is_lvalue(first) ? address_of_lvalue_expr(first) : first, node->type);
      return;
    default:
      if (op >= eok_add_assign && op <= eok_xor_assign) {
        bool bool_target = (kind == tk_integer || kind == tk_float) && type_is_bool(first->type);
        if (bool_target || kind == tk_imaginary || kind == tk_complex) lower_compound_assignment(node);
      }
      return;
  }
}
