/* Class parameters passed by the address of the caller's temporary. The parse gives every such
   argument a temporary of the call's full expression (the copy constructor's, or the one a
   call or constructor builds in place of the copy), which the caller destroys; the routine
   works on that very object. */
#include "compiler_core/parser/tqf/lower_il/class_parameters.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/expr/cast_checks.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il/unit_services.h"
#include "compiler_core/parser/tqf/il_walk/expr_traversal.h"
#include "compiler_core/parser/tqf/lower_il/class_rvalues.h"
#include "compiler_core/parser/tqf/lower_il/lowering_marks.h"
#include "compiler_core/parser/tqf/lower_il/member_routines.h"
#include "compiler_core/parser/tqf/lower_il/temporaries.h"
#include "compiler_core/parser/tqf/lower_il/type_lowering.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

#include <unordered_set>

namespace {
using parameter_set = std::unordered_set<const variable_entry*>;

bool is_addressed_parameter(const expr_node* node, const traversal_block* block) {
  return node->kind == enk_variable &&
         reinterpret_cast<const parameter_set*>(block->caller_word)->count(node->variable);
}

/* A use of such a parameter reads the object through the pointer it now is. Its address is
   that pointer, converted to the type the address had: that type names the memory the
   parameter was declared in, whose pointers need not be as wide as the one passed (the
   caller's copy is an automatic, so it is in that memory too). Left to the folding of `&*`,
   the pointer would only be relabelled, not converted. */
void use_object_through_parameter(expr_node* node, traversal_block* block) {
  if (is_operation(node, eok_address_of) && is_operation(first_operand(node), eok_indirect)) {
    expr_node* pointer = first_operand(first_operand(node));
    if (!is_addressed_parameter(pointer, block)) return;
    expr_node* next = node->next;
    copy_expr_node(node, make_cast_if_needed(make_variable_node(pointer->variable), node->type));
    node->next = next;
    return;
  }
  if (!is_addressed_parameter(node, block)) return;
  bool lvalue = is_lvalue(node);
  type_entry* type = node->type;
  expr_node* next = node->next;
  copy_expr_node(node, indirection_of_pointer_expr(make_variable_node(node->variable)));
  node->type = type;
  if (!lvalue) node->flags &= uint8_t(~enf_lvalue);
  node->next = next;
}

/* The class object an argument's value is: the argument without the casts that only restate
   its class. */
expr_node* argument_object(expr_node* argument) {
  while (is_operation(argument, eok_cast) && type_is_class(first_operand(argument)->type) &&
         identical_types(unqualified_type(first_operand(argument)->type), unqualified_type(argument->type)))
    argument = first_operand(argument);
  return argument;
}

/* The argument becomes the address of the object that holds its value. */
void pass_object_address(expr_node* argument, type_entry* pointer_type) {
  expr_node* next = argument->next;
  expr_node* object = argument_object(argument);
  if (object != argument) copy_expr_node(argument, object);
  argument->next = nullptr;
  if (is_lvalue(argument)) {
    // Only the temporary itself may be passed: a named object would be shared, not copied.
    if (argument->kind != enk_variable || !is_unnamed_temporary(argument->variable))
      not_built_yet("pass_class_arguments_by_address: class lvalues");
    mark_lvalue_address_taken(argument);
    copy_expr_node(argument, make_cast_if_needed(address_of_lvalue_expr(make_wrapping_expr_node(argument)), pointer_type));
  } else {
    materialize_class_rvalue(argument, pointer_type);
  }
  argument->next = next;
}

}  // namespace

void address_class_parameters(il_scope* body_scope) {
  parameter_set parameters;
  for (variable_entry* parameter = body_scope->parameters; parameter; parameter = parameter->next) {
    // The pointer the routine's type takes, to the class in its default memory: the parameter's
    // own type also names where the parameter lives, which it still does.
    type_entry* pointer = by_address_parameter_type(unqualified_type(parameter->type));
    if (!pointer) continue;
    qualifier_set held = cumulative_type_qualifiers(parameter->type, false);
    if (held.qualifiers & tq_memory) pointer = type_in_memory(pointer, memory_attribute_of(held));
    parameter->type = pointer;
    parameters.insert(parameter);
  }
  if (parameters.empty()) return;
  traversal_block block;
  clear_walk_callbacks(&block);
  block.expr_post = use_object_through_parameter;
  block.caller_word = reinterpret_cast<intptr_t>(&parameters);
  if (body_scope->statement) traverse_statement(body_scope->statement, &block);
  for (auto* initializer = static_cast<ctor_init*>(body_scope->ctor_inits); initializer; initializer = initializer->next)
    if (initializer->init) traverse_dynamic_init(initializer->init, &block);
}

void pass_class_arguments_by_address(expr_node* call) {
  if (!cplusplus_mode()) return;
  while (is_operation(call, eok_comma)) call = second_operand(call);
  type_entry* routine_type = f_skip_typerefs(called_routine_type(call));
  lower_type(routine_type);
  expr_node* argument = first_operand(call)->next;
  for (uint32_t passed = hidden_arguments_passed(routine_type); passed && argument; --passed) argument = argument->next;
  for (param_type_entry* parameter = parameters_of(routine_type); parameter && argument;
       parameter = parameter->next, argument = argument->next)
    if ((parameter->flags_a & ptf_class_by_address) && type_is_class(argument->type))
      pass_object_address(argument, parameter->type);
}
