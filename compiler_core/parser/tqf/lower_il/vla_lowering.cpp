/* Variable-length arrays lowered to fixed-size code. A dimension temporary holds, once its
   declaration ran, the number of innermost elements one whole array of its level spans, so
   every size and stride is one temporary times a constant factor. */
#include "compiler_core/parser/tqf/lower_il/vla_lowering.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/exprutil/node_values.h"
#include "compiler_core/parser/tqf/il_alloc/il_header.h"
#include "compiler_core/parser/tqf/lower_il/dynamic_init_lowering.h"
#include "compiler_core/parser/tqf/lower_il/init_lowering_marks.h"
#include "compiler_core/parser/tqf/lower_il/c99_lowering.h"
#include "compiler_core/parser/tqf/lower_il/insert_location.h"
#include "compiler_core/parser/tqf/lower_il/lowering_builders.h"
#include "compiler_core/parser/tqf/lower_il/lowering_context.h"
#include "compiler_core/parser/tqf/lower_il/runtime_routines.h"
#include "compiler_core/parser/tqf/lower_il/temporaries.h"
#include "compiler_core/parser/tqf/target/target.h"
#include "compiler_core/parser/tqf/trans_unit/trans_unit.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_queries.h"
#include "compiler_core/parser/tqf/types/type_traversal.h"

namespace {

/* The dimension temporary of one dimension record. */
struct dimension_temp_node {
  dimension_temp_node* next;
  vla_dimension_entry* dimension;
  variable_entry* temporary;
};

/* What each unit keeps: the types to rewrite at its end, the dimension temporaries made. */
struct vla_unit_state {
  il_list_node* types;
  dimension_temp_node* temporaries;
};
vla_unit_state vla_state = {};
il_list_node* free_type_nodes = nullptr;

type_entry* size_type() { return cached_integer_type(target_config.size_t_int_kind); }

bool is_vla_level(type_entry* type) { return type->kind == tk_array && (type->array.array_flags & af_variable_length); }

/* The declaration that owns the type computes the dimensions of this level and the inner
   ones: the level whose dimension it recorded. */
bool evaluated_here(type_entry* type) {
  if (!is_vla_level(type)) return false;
  if (type->array.array_flags & af_vla_dimension_recorded) return true;
  // A requalified copy of the array shares the dimension of the array it came from.
  type_entry* original = type->array.copied_from_array;
  return original && (original->array.array_flags & af_vla_dimension_recorded);
}

variable_entry** temporary_slot(vla_dimension_entry* dimension) {
  for (dimension_temp_node* node = vla_state.temporaries; node; node = node->next)
    if (node->dimension == dimension) return &node->temporary;
  auto node = static_cast<dimension_temp_node*>(alloc_lowered_il(sizeof(dimension_temp_node)));
  *node = {vla_state.temporaries, dimension, nullptr};
  vla_state.temporaries = node;
  return &node->temporary;
}

void push_on_type_list(type_entry* type) {
  il_list_node* node = free_type_nodes;
  if (node) free_type_nodes = node->next;
  else node = static_cast<il_list_node*>(alloc_lowered_il(sizeof(il_list_node)));
  node->entry = type;
  node->next = vla_state.types;
  vla_state.types = node;
}

int register_visited(type_entry* type, bool* stop) {
  if (type->later_flags & tlf_vla_visited) {
    *stop = true;
    return 0;
  }
  type->later_flags |= tlf_vla_visited;
  if (is_vla_level(type)) push_on_type_list(type);
  return 0;
}

expr_node* size_constant(uint64_t value) {
  constant_entry* constant = alloc_constant(ck_integer);
  integer_constant_of_kind(constant, value, target_config.size_t_int_kind);
  return make_unshared_constant_node(constant);
}

expr_node* binary(uint8_t op, type_entry* type, expr_node* left, expr_node* right) {
  left->next = right;
  return make_operator_node(op, type, left);
}

expr_node* then_comma(expr_node* first, expr_node* second) {
  if (!first) return second;
  if (!second) return first;
  return make_comma_operation_node(first, second);
}

/* `temporary op= value` in the size type. */
expr_node* update_temporary(variable_entry* temporary, uint8_t op, expr_node* value) {
  expr_node* target = make_variable_lvalue_node(temporary);
  target->next = value;
  return make_operator_node(op, size_type(), target);
}

variable_entry* dimension_temporary(type_entry* array, expr_node** chain, bool* is_new) {
  vla_dimension_entry* dimension = find_vla_dimension(array);
  variable_entry** slot = temporary_slot(dimension);
  *is_new = !*slot;
  if (*slot) return *slot;
  expr_node* bound = lower_vla_bound(dimension);
  variable_entry* temporary = make_local_temp(size_type());
  *slot = temporary;
  *chain = then_comma(*chain, update_temporary(temporary, eok_assign, convert_to_type(bound, size_type())));
  return temporary;
}

variable_entry* existing_temporary(type_entry* array) {
  variable_entry** slot = temporary_slot(find_vla_dimension(array));
  if (!*slot) assertion_failed("vla_size_expression:", "missing dimension temporary");
  return *slot;
}

/* The innermost element type as the declaration wrote it, with the qualifiers and memory
   attribute that typerefs around it carry. */
type_entry* innermost_element_as_written(type_entry* array) {
  type_entry* element = array;
  for (type_entry* level = f_skip_typerefs(array); level->kind == tk_array; level = f_skip_typerefs(element))
    element = level->array.element_type;
  return element;
}

type_entry* innermost_element(type_entry* array) {
  type_entry* type = f_skip_typerefs(array);
  while (type->kind == tk_array) type = f_skip_typerefs(type->array.element_type);
  return type;
}

/* The chain of compound multiplications that turns each level's bound into its element count:
   each multiplication goes in front, so the innermost runs first. */
type_entry* multiply_levels(variable_entry* outer, type_entry* level, expr_node** assignments, expr_node** products) {
  for (;;) {
    uint64_t factor = 1;
    while (level->kind == tk_array && !is_vla_level(level)) {
      factor *= level->array.element_count;
      level = skip_typedefs(level->array.element_type);
    }
    if (level->kind != tk_array) {
      if (factor != 1) *products = then_comma(update_temporary(outer, eok_multiply_assign, size_constant(factor)), *products);
      return level;
    }
    bool is_new;
    variable_entry* inner = dimension_temporary(level, assignments, &is_new);
    expr_node* value = make_variable_node(inner);
    if (factor != 1) value = binary(eok_multiply, size_type(), value, size_constant(factor));
    *products = then_comma(update_temporary(outer, eok_multiply_assign, value), *products);
    outer = inner;
    level = skip_typedefs(level->array.element_type);
  }
}

/* The pointed-to row type of a pointer expression, which must be a variable-length array. */
type_entry* row_type_of(expr_node* node) {
  type_entry* type = node->operation.op == eok_subscript ? node->type : f_skip_typerefs(node->type)->pointer.pointed_to_type;
  type_entry* array = skip_typedefs(type);
  if (array->kind != tk_array) assertion_failed("lower_vla_pointer_arithmetic:", "not a pointer to an array");
  return array;
}

expr_node* scaled(expr_node* stride, expr_node* count) {
  return binary(eok_multiply, size_type(), stride, convert_to_type(count, size_type()));
}

void statement_becomes_expression(statement_entry* statement, expr_node* expression) {
  set_statement_kind(statement, stmk_expression);
  statement->expr = expression;
  mark_result_not_used(expression);
  statement->flags |= stmf_generated;
}

}  // namespace

void register_vla_types(type_entry* type) {
  if (type) traverse_type_tree(type, register_visited, ttf_return_type | ttf_param_types);
}

void register_vla_typedef(type_entry* typedef_type) {
  if (!typedef_type->header.name) assertion_failed("register_vla_typedef:", "unnamed typedef");
  register_vla_types(typedef_type->typeref.referenced_type);
  if (typedef_type->typeref.typeref_flags & trf_vla) push_on_type_list(typedef_type);
}

void rewrite_vla_types() {
  while (il_list_node* node = vla_state.types) {
    vla_state.types = node->next;
    auto type = static_cast<type_entry*>(node->entry);
    if (type->kind == tk_typeref) {
      if (!type->header.name) assertion_failed("rewrite_vla_types:", "unnamed typedef");
      type->typeref.typeref_flags &= uint8_t(~trf_vla);
    } else {
      type_entry* element = innermost_element_as_written(type);
      set_type_kind(type, tk_typeref);
      type->typeref.referenced_type = element;
      type->size = element->size;
      type->alignment = element->alignment;
    }
    node->next = free_type_nodes;
    free_type_nodes = node;
  }
}

void lower_routine_vla_variables(il_scope* scope) {
  if (scope->kind != sk_function_body && scope->kind != sk_block)
    assertion_failed("lower_routine_vla_variables:", "bad scope kind");
  auto lower_list = [](variable_entry* variables) {
    for (variable_entry* variable = variables; variable; variable = variable->next) {
      if (!is_vla_type(variable->type)) continue;
      variable->type = make_pointer_type(variable->type, true, false);
      pa_check_variable_declaration(variable, false);
    }
  };
  if (scope->kind == sk_function_body) lower_list(scope->parameters);
  lower_list(scope->variables);
  lower_list(scope->auto_variables);
  for (il_scope* nested = scope->nested_scopes; nested; nested = nested->next)
    if (nested->kind == sk_block) lower_routine_vla_variables(nested);
}

expr_node* lower_vla_bound(vla_dimension_entry* dimension) {
  bool file_scope_bound = dimension->word != 0;
  if (file_scope_bound && cplusplus_mode()) assertion_failed("lower_vla_bound:", "file-scope bound in C++");
  il_scope* saved_routine = lowering_routine_scope;
  if (file_scope_bound) lowering_routine_scope = nullptr;
  lowering_context context;
  lowering_context* saved;
  il_scope* scope = curr_context ? curr_context->scope : il_header.file_scope;
  push_detached_lowering_context(&context, scope, nullptr, &saved);
  expr_node* bound = dimension->size;
  lower_c99_full_expr(bound);
  pop_detached_lowering_context(saved);
  lowering_routine_scope = saved_routine;
  return bound;
}

expr_node* lower_vla_dimensions_expr(type_entry* type) {
  if (!type_contains_vla(type)) return nullptr;
  expr_node* assignments = nullptr;
  expr_node* products = nullptr;
  type_entry* level = type;
  while (level && type_contains_vla(level)) {
    switch (level->kind) {
      case tk_pointer: level = level->pointer.pointed_to_type; continue;
      case tk_routine: level = level->routine.return_type; continue;
      case tk_typeref:
        if (level->header.name) return then_comma(assignments, products);
        level = level->typeref.referenced_type;
        continue;
      case tk_array: break;
      default: assertion_failed("lower_vla_dimensions:", "unexpected type kind");
    }
    if (!evaluated_here(level)) {
      level = level->array.element_type;
      continue;
    }
    bool is_new;
    variable_entry* temporary = dimension_temporary(level, &assignments, &is_new);
    if (!is_new) break;
    level = multiply_levels(temporary, skip_typedefs(level->array.element_type), &assignments, &products);
  }
  return then_comma(assignments, products);
}

expr_node* vla_size_expression(type_entry* array_type, bool in_bytes) {
  type_entry* level = skip_typedefs(array_type);
  if (level->kind != tk_array) assertion_failed("vla_size_expression:", "not an array type");
  uint64_t factor = 1;
  while (level->kind == tk_array && !is_vla_level(level)) {
    factor *= level->array.element_count;
    level = skip_typedefs(level->array.element_type);
  }
  if (level->kind != tk_array) assertion_failed("vla_size_expression:", "no variable-length level");
  if (in_bytes) factor *= innermost_element(level)->size;
  expr_node* size = make_variable_node(existing_temporary(level));
  return factor == 1 ? size : binary(eok_multiply, size_type(), size, size_constant(factor));
}

void lower_vla_allocation_statement(statement_entry* statement) {
  auto variable = statement->flags ? nullptr : static_cast<variable_entry*>(statement->part_a);
  if (!variable || !(variable->flags[3] & vf3_runtime_storage)) {
    statement_becomes_expression(statement, size_constant(0));
    return;
  }
  if (cplusplus_mode()) unsupported_mode("lower_vla_allocation_statement", "C++ with variable-length arrays");
  expr_node* size = convert_to_type(vla_size_expression(variable->type, true), size_type());
  make_runtime_routine_with_params("__zrn_vla_alloc2", &runtime_routines.vla_alloc_routine, void_pointer_type(), size_type());
  expr_node* call =
      make_runtime_routine_call("__zrn_vla_alloc2", &runtime_routines.vla_alloc_routine, void_pointer_type(), size);
  type_entry* pointer = make_pointer_type(variable->type, true, false);
  expr_node* target = make_variable_lvalue_node(variable);
  target->type = pointer;
  expr_node* assignment = build_init_assignment(target, eok_assign, make_generated_cast(call, pointer), true);
  statement_becomes_expression(statement, assignment);
}

void lower_vla_dimension_statement(statement_entry* statement) {
  auto dimension = static_cast<vla_dimension_entry*>(statement->part_a);
  if (!dimension || dimension->redirect) {
    set_statement_kind(statement, stmk_block);
    return;
  }
  expr_node* computation = lower_vla_dimensions_expr(dimension->array_type);
  if (!computation) computation = size_constant(0);
  statement_becomes_expression(statement, computation);
}

void lower_vla_deallocation(expr_node* expression) {
  auto variable = static_cast<variable_entry*>(expression->entity);
  expr_node* value = make_variable_node(variable);
  value->type = make_pointer_type(variable->type, true, false);
  expr_node* argument = make_generated_cast(value, void_pointer_type());
  make_runtime_routine_with_params("__zrn_vla_dealloc2", &runtime_routines.vla_dealloc_routine, cached_void_type(),
                                   void_pointer_type());
  expr_node* call =
      make_runtime_routine_call("__zrn_vla_dealloc2", &runtime_routines.vla_dealloc_routine, cached_void_type(), argument);
  call->flags |= expression->flags & enf_result_not_used;
  copy_expr_node(expression, call);
}

void lower_vla_sizeof(expr_node* expression) {
  expr_node* dimensions;
  type_entry* type;
  if (expression->size_of.form) {
    type = expression->size_of.type;
    if (!type_contains_vla(type)) return;
    dimensions = lower_vla_dimensions_expr(type);
  } else {
    expr_node* operand = expression->size_of.operand;
    type = operand->type;
    dimensions = is_lvalue(operand) ? address_of_lvalue_expr(operand) : operand;
    lower_c99_expr(dimensions, nullptr);
    if (!is_vla_type(type)) return;
  }
  expr_node* size = convert_to_type(vla_size_expression(type, true), expression->type);
  copy_expr_node(expression, dimensions ? make_comma_operation_node(cast_to_void(dimensions), size) : size);
}

void lower_vla_variable_reference(expr_node* expression) {
  if (expression->kind != enk_variable || !is_lvalue(expression))
    assertion_failed("lower_vla_variable_reference:", "not an lvalue variable reference");
  type_entry* type = expression->type;
  type_entry* pointer = make_pointer_type(type, true, false);
  expr_node* value = make_variable_node(expression->variable);
  value->type = pointer;
  reinit_as_operation(expression, eok_indirect, type, true, make_generated_cast(value, pointer));
  register_vla_types(type);
}

void lower_vla_array_to_pointer(expr_node* expression) {
  expr_node* operand = first_operand(expression);
  if (!is_vla_type(operand->type) || !is_lvalue(operand) || is_lvalue(expression))
    assertion_failed("lower_vla_array_to_pointer:", "bad operand");
  type_entry* pointer = make_pointer_type(operand->type, true, false);
  expr_node* address;
  if (operand->kind == enk_variable) {
    address = make_variable_node(operand->variable);
    address->type = pointer;
  } else {
    address = address_of_lvalue_expr(operand);
  }
  turn_into_cast(expression, address, expression->type);
}

void lower_vla_pointer_arithmetic(expr_node* expression) {
  type_entry* row = row_type_of(expression);
  expr_node* stride = vla_size_expression(row, false);
  expr_node* first = first_operand(expression);
  uint8_t op = expression->operation.op;
  switch (op) {
    case eok_post_increment:
    case eok_post_decrement: {
      // (t = P, P op= S, t): the value is the pointer before the step.
      bool copied;
      expr_node* again = make_lvalue_copy(first, false, &copied);
      variable_entry* old_value = get_temp(unqualified_type(first->type));
      expr_node* value = conv_lvalue_expr_to_rvalue(first, nullptr, nullptr, nullptr);
      value->next = nullptr;
      expr_node* save = build_init_assignment(make_variable_lvalue_node(old_value), eok_assign, value, true);
      again->next = stride;
      uint8_t step_op = op == eok_post_increment ? eok_pointer_add_assign : eok_pointer_subtract_assign;
      expr_node* step = make_operator_node(step_op, unqualified_type(again->type), again);
      copy_expr_node(expression, make_comma_operation_node(save, make_comma_operation_node(step, make_variable_node(old_value))));
      return;
    }
    case eok_pre_increment:
    case eok_pre_decrement:
      expression->operation.op = op == eok_pre_increment ? eok_pointer_add_assign : eok_pointer_subtract_assign;
      first->next = stride;
      return;
    case eok_pointer_add:
    case eok_subscript: {
      expr_node* second = first->next;
      bool integer_first = type_is_integral(first->type);
      expr_node* integer = integer_first ? first : second;
      expr_node* product = scaled(stride, integer);
      if (integer_first) {
        product->next = second;
        expression->operation.operands = product;
      } else {
        first->next = product;
      }
      return;
    }
    case eok_pointer_subtract:
    case eok_pointer_add_assign:
    case eok_pointer_subtract_assign: first->next = scaled(stride, first->next); return;
    default: assertion_failed("lower_vla_pointer_arithmetic:", "bad operator");
  }
}

void lower_vla_pointer_difference(expr_node* expression) {
  type_entry* row = skip_typedefs(f_skip_typerefs(first_operand(expression)->type)->pointer.pointed_to_type);
  expr_node* stride = vla_size_expression(row, false);
  expr_node* difference = make_wrapping_expr_node(expression);
  expr_node* divisor = convert_to_type(stride, difference->type);
  difference->next = divisor;
  reinit_as_operation(expression, eok_divide, difference->type, false, difference);
}

void prefix_vla_dimensions(expr_node* cast) {
  type_entry* target = cast->type;
  expr_node* dimensions = lower_vla_dimensions_expr(target);
  if (dimensions) {
    expr_node* operand = first_operand(cast);
    expr_node* next = operand->next;
    expr_node* comma = make_comma_operation_node(cast_to_void(dimensions), operand);
    comma->next = next;
    cast->operation.operands = comma;
  }
  register_vla_types(target);
}

void vla_lowering_register_unit_variables() { f_register_trans_unit_variable(&vla_state, sizeof vla_state, 0); }

void vla_lowering_reset_unit() {
  vla_state = {};
  free_type_nodes = nullptr;
}

void process_vla_variable(variable_entry*) { unsupported_mode("process_vla_variable", "C++ with variable-length arrays"); }
void finish_routine_vlas(il_scope*) { unsupported_mode("finish_routine_vlas", "C++ with variable-length arrays"); }
void finish_unit_vlas() { unsupported_mode("finish_unit_vlas", "C++ with variable-length arrays"); }
