/* A base's copy of a derived object reads the base subobject; the subobject of a derived
   rvalue needs the rvalue held in an object first. */
#include "compiler_core/parser/tqf/lower_il/class_slices.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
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
  if (value->kind == enk_dynamic_init && value->init) {
    value->flags |= enf_lvalue;
    return value;
  }
  if (class_has_destructor(value->type)) return nullptr;
  expr_node* temporary = make_wrapping_expr_node(base_temporary);
  temporary->type = value->type;
  temporary->init->expression = value;
  return temporary;
}

void bind_to_base_subobject(expr_node* node) {
  if (node->kind != enk_dynamic_init || !is_lvalue(node) || !node->init) return;
  const dynamic_init* record = node->init;
  if (record->kind != dik_expression || record->variable || record->routine || record->lifetime ||
      record->destructions_lifetime)
    return;
  expr_node* retype = record->expression;
  if (!retype || !is_operation(retype, eok_class_rvalue_retype) || class_copies_bitwise(node->type)) return;
  base_class_entry* base = sliced_base(retype);
  expr_node* value = first_operand(retype);
  value->next = nullptr;
  expr_node* temporary = temporary_holding(value, node);
  if (!temporary) return;
  copy_expr_node(node, make_lvalue_cast_if_needed(make_base_class_lvalue(temporary, base), node->type));
}

}  // namespace

void copy_from_base_subobjects(dynamic_init* construction) {
  if (construction->kind != dik_constructor) return;
  for (expr_node* argument = construction->constructor.arguments; argument; argument = argument->next)
    if (is_operation(argument, eok_reference_value)) bind_to_base_subobject(first_operand(argument));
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
