/* A base's copy of a derived object reads the base subobject; the subobject of a derived
   rvalue needs the rvalue held in an object first. */
#include "compiler_core/parser/tqf/lower_il/class_slices.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il_walk/expr_traversal.h"
#include "compiler_core/parser/tqf/lower_il/class_conversions.h"
#include "compiler_core/parser/tqf/lower_il/class_rvalues.h"
#include "compiler_core/parser/tqf/lower_il/lowering_builders.h"
#include "compiler_core/parser/tqf/symbol_tbl/special_members.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

namespace {

/* The base record of the retype's class in its operand's class. */
base_class_entry* sliced_base(const expr_node* retype) {
  base_class_entry* base =
      find_base_class(f_skip_typerefs(first_operand(retype)->type), f_skip_typerefs(retype->type));
  if (!base) assertion_failed("lower_class_rvalue_retype:", "not a base class");
  return base;
}

/* The object the derived value is held in: the temporary the front end made for it (one of a
   class with a destructor, ended with its full expression), else a new one, which nothing has
   to end; it takes the base temporary's record, now initialized with the derived value. */
expr_node* temporary_holding(expr_node* value, expr_node* base_temporary) {
  if (value->kind == enk_dynamic_init && value->init && !is_lvalue(value)) {
    value->flags |= enf_lvalue;
    return value;
  }
  if (class_has_destructor(value->type)) return nullptr;
  expr_node* temporary = make_wrapping_expr_node(base_temporary);
  temporary->type = value->type;
  temporary->init->expression = value;
  return temporary;
}

/* The base temporary as the base subobject (`as_base`) of the temporary holding the derived
   value; false where it is left as it is. */
bool bind_to_base_subobject(expr_node* node, expr_node* (*as_base)(expr_node* object, base_class_entry* base)) {
  if (node->kind != enk_dynamic_init || !is_lvalue(node) || !node->init) return false;
  const dynamic_init* record = node->init;
  if (record->kind != dik_expression || record->variable || record->routine || record->lifetime ||
      record->destructions_lifetime)
    return false;
  expr_node* retype = record->expression;
  if (!retype || !is_operation(retype, eok_class_rvalue_retype) || class_copies_bitwise(node->type)) return false;
  base_class_entry* base = sliced_base(retype);
  expr_node* value = first_operand(retype);
  value->next = nullptr;
  expr_node* temporary = temporary_holding(value, node);
  if (!temporary) return false;
  copy_expr_node(node, make_lvalue_cast_if_needed(as_base(temporary, base), node->type));
  return true;
}

/* Operator 14 on the derived temporary: what a reference bound to the result keeps alive is
   found through it. */
expr_node* base_conversion_node(expr_node* object, base_class_entry* base) {
  return make_lvalue_operator_node(eok_derived_to_base, base->base_class_type, object);
}

void bind_to_base_conversion(expr_node* node, traversal_block*) { bind_to_base_subobject(node, base_conversion_node); }

traversal_block* base_binding_walk(traversal_block* block) {
  clear_walk_callbacks(block);
  block->expr_pre = bind_to_base_conversion;
  return block;
}

}  // namespace

void copy_from_base_subobjects(dynamic_init* construction) {
  if (construction->kind != dik_constructor) return;
  for (expr_node* argument = construction->constructor.arguments; argument; argument = argument->next)
    if (is_operation(argument, eok_reference_value))
      bind_to_base_subobject(first_operand(argument), make_base_class_lvalue);
}

void bind_base_temporaries(statement_entry* statement) {
  traversal_block block;
  traverse_statement(statement, base_binding_walk(&block));
}

void bind_initializer_base_temporaries(dynamic_init* record) {
  traversal_block block;
  traverse_dynamic_init(record, base_binding_walk(&block));
}

void lower_derived_to_base(expr_node* node) {
  expr_node* object = first_operand(node);
  object->next = nullptr;
  base_class_entry* base = find_base_class(f_skip_typerefs(object->type), f_skip_typerefs(node->type));
  if (!base) assertion_failed("lower_derived_to_base:", "not a base class");
  copy_expr_node(node, make_lvalue_cast_if_needed(make_base_class_lvalue(object, base), node->type));
}

void lower_class_rvalue_retype(expr_node* node) {
  base_class_entry* base = sliced_base(node);
  expr_node* value = first_operand(node);
  value->next = nullptr;
  expr_node* object;
  if (value->kind == enk_variable) {
    object = make_variable_lvalue_node(value->variable);
  } else {
    materialize_class_rvalue(value, make_pointer_type(value->type, true, false));
    object = indirection_of_pointer_expr(value);
  }
  expr_node* slice = rvalue_of(make_base_class_lvalue(object, base));
  slice->type = node->type;
  copy_expr_node(node, slice);
}
