/* Throw expressions, try blocks and handlers. A throw allocates the exception object through
   the run-time library, builds it there and hands it to "__cxa_throw" with its type
   information and destructor; a rethrow is "__cxa_rethrow"(). A handler is entered by
   building its caught object from the exception and crr_name(crr_begin_catch), and left, normally,
   by a return or by an exception, through "__cxa_end_catch". */
#include "compiler_core/parser/tqf/lower_il/try_lowering.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il_walk/expr_traversal.h"
#include "compiler_core/parser/tqf/lower_il/c99_lowering.h"
#include "compiler_core/parser/tqf/lower_il/cplusplus_runtime_names.h"
#include "compiler_core/parser/tqf/lower_il/ctor_dtor_variants.h"
#include "compiler_core/parser/tqf/lower_il/dynamic_init_lowering.h"
#include "compiler_core/parser/tqf/lower_il/exception_lowering.h"
#include "compiler_core/parser/tqf/lower_il/init_targets.h"
#include "compiler_core/parser/tqf/lower_il/insert_location.h"
#include "compiler_core/parser/tqf/lower_il/lowering_builders.h"
#include "compiler_core/parser/tqf/lower_il/lowering_marks.h"
#include "compiler_core/parser/tqf/lower_il/runtime_routines.h"
#include "compiler_core/parser/tqf/lower_il/temporaries.h"
#include "compiler_core/parser/tqf/lower_il/type_info_objects.h"
#include "compiler_core/parser/tqf/lower_name/external_names.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"


namespace {

void mark_noreturn(routine_entry* routine) {
  installed_hook(fe_adapter_hooks.mark_routine_noreturn, "pa_mark_routine_noreturn")(routine);
}

/* The type information variable of a caught type: the parse marked it as needed. */
variable_entry* caught_type_information(type_entry* type) {
  type_entry* caught = f_skip_typerefs(type);
  if (is_reference_type(caught)) caught = f_skip_typerefs(caught->pointer.pointed_to_type);
  if (!(caught->type_flags & tf_rtti_needed)) assertion_failed("lower_try_block:", "catch type without its type information");
  return find_typeinfo_variable(caught);
}

/* The type of the parameter a copy constructor takes its source by (a reference). */
type_entry* copied_parameter_type(dynamic_init* init) {
  type_entry* routine_type = f_skip_typerefs(init->constructor.constructor->type);
  param_type_entry* parameter = routine_type->routine.supplement->param_types;
  while (parameter && (parameter->flags_a & ptf_hidden)) parameter = parameter->next;
  if (!parameter) assertion_failed("lower_handler:", "copy constructor without its source parameter");
  return parameter->type;
}

/* The handler is entered once its caught object is built from the exception, and left through
   "__cxa_end_catch" wherever control leaves its body; an exception leaving it runs its end
   block. */
void lower_handler(handler_entry* handler) {
  statement_entry* body = handler->statement;
  insert_location location;
  set_block_start_insert_location(body, &location);
  location.start_position = handler->position;
  location.end_position = handler->rparen_position;
  variable_entry* variable = handler->variable;
  if (variable) {
    handler->typeinfo_variable = caught_type_information(variable->type);
    if (is_reference_type(variable->type)) {
      type_entry* referenced = f_skip_typerefs(variable->type)->pointer.pointed_to_type;
      expr_node* pointer = make_generated_cast(current_exception_pointer(true), make_pointer_type(referenced, true, false));
      insert_variable_assignment(variable, pointer, &location);
    } else {
      init_target target;
      init_target_for_variable(&target, variable);
      dynamic_init* init = handler->init;
      if (init->kind == dik_constructor) {
        // The copy constructor's source is the exception object, looked at before the catch,
        // bound to the constructor's reference parameter.
        expr_node* source = make_generated_cast(current_exception_pointer(false), copied_parameter_type(init));
        source->next = init->constructor.arguments;
        init->constructor.arguments = source;
        lower_dynamic_init(init, &target, nullptr, nullptr, ldi_declaration, false, &location, nullptr, nullptr);
      } else {
        copy_source_descr exception{nullptr, nullptr, true};
        lower_dynamic_init(init, &target, &exception, nullptr, ldi_declaration, false, &location, nullptr, nullptr);
      }
      insert_expr_statement(cast_to_void(current_exception_pointer(true)), &location);
    }
  } else {
    insert_expr_statement(cast_to_void(current_exception_pointer(true)), &location);
  }
  insert_statement_full(eh_construct_statement(lek_handler_entered, nullptr, null_source_position), &location, false);
  if (handler->end_block) assertion_failed("lower_handler:", "end-of-handler block already made");
  handler->end_block = alloc_statement(stmk_block);
  first_in_block(handler->end_block) = end_catch_statement();

  statement_entry** link = &first_in_block(body);
  while (*link) link = &(*link)->next;
  *link = end_catch_statement();
}

void lower_try_block(statement_entry* statement) {
  auto record = static_cast<try_record*>(statement->part_a);
  for (handler_entry* handler = record->handlers; handler; handler = handler->next) lower_handler(handler);
  // The returns and jumps that leave the try block or a handler left it already, where the
  // local destructions placed the marks. Behind a constructor's function try block no exit is
  // marked: only its returns leave it (its handlers end by rethrowing).
  auto routine = lowering_routine_scope ? static_cast<routine_entry*>(lowering_routine_scope->assoc) : nullptr;
  if (record->flags == trk_function_try_block && routine && routine->special_kind == rsk_constructor) return;
  statement_entry* exit = eh_construct_statement(lek_try_region_exit, record, null_source_position);
  exit->next = statement->next;
  statement->next = exit;
}

void lower_throw(expr_node* node) {
  source_range range = node->range;
  source_position position = node->position;
  throw_record* record = node->throw_part;
  if (!record) {
    expr_node* call = make_runtime_routine_call(crr_name(crr_rethrow), &runtime_routines.rethrow_routine,
                                                cached_void_type(), nullptr);
    mark_noreturn(runtime_routines.rethrow_routine);
    copy_expr_node(node, call);
    node->range = range;
    node->position = position;
    return;
  }
  type_entry* type = f_skip_typerefs(record->type);
  if (record->init && record->init->routine)
    assertion_failed("lower_throw:", "exception object initialization names a cleanup");
  init_target target;
  init_target_for_exception_object(&target, type);
  insert_location location;
  set_empty_expr_insert_location(&location);
  lower_dynamic_init(record->init, &target, nullptr, nullptr, 0, false, &location, nullptr, nullptr);
  if (!target.exception_object_variable) assertion_failed("lower_throw:", "no exception object");
  auto initialization = static_cast<expr_node*>(location.target);
  expr_node* object = make_variable_node(target.exception_object_variable);
  record->typeinfo_variable = find_typeinfo_variable(type);
  expr_node* type_information = address_of_variable_expr(record->typeinfo_variable);
  object->next = make_generated_cast(type_information, void_pointer_type());
  object->next->next =
      record->destructor
          ? make_generated_cast(make_address_taken_routine_node(
                                    get_ctor_dtor_variant(record->destructor, rvk_complete_object, false)),
                                object_routine_pointer_type())
          : make_routine_pointer_constant(nullptr, object_routine_pointer_type());
  expr_node* call =
      make_runtime_routine_call(crr_name(crr_throw), &runtime_routines.throw_routine, cached_void_type(), object);
  mark_noreturn(runtime_routines.throw_routine);
  call->range = range;
  call->position = position;
  record->expression = call;
  record->init = nullptr;
  expr_node* thrown = make_wrapping_expr_node(node);
  initialization->next = thrown;
  reinit_as_operation(node, eok_comma, cached_void_type(), false, initialization);
  node->range = range;
  node->position = position;
}

void lower_throw_node(expr_node* node, traversal_block*) {
  if (node->kind == enk_throw && (!node->throw_part || node->throw_part->init)) lower_throw(node);
}

void lower_try_statement(statement_entry* statement, traversal_block*) {
  if (statement->kind == stmk_try) lower_try_block(statement);
}

}  // namespace

/* "__cxa_end_catch"(), which cannot throw, as a statement. */
statement_entry* end_catch_statement() {
  source_position saved = curr_source_position;
  curr_source_position = null_source_position;
  expr_node* call = make_nothrow_runtime_routine_call(crr_name(crr_end_catch), &runtime_routines.end_catch_routine,
                                                      cached_void_type(), nullptr);
  curr_source_position = saved;
  call->operation.flags_a |= eofa_compiler_generated;
  return make_expr_statement(call);
}

void lower_exception_constructs(statement_entry* statement) {
  traversal_block walk;
  clear_walk_callbacks(&walk);
  walk.expr_post = lower_throw_node;
  // Inner try blocks first: a return in nested handlers ends the innermost catch first.
  walk.statement_post = lower_try_statement;
  traverse_statement(statement, &walk);
}

void lower_c99_try_statement(statement_entry* statement) {
  auto record = static_cast<try_record*>(statement->part_a);
  lower_c99_statement(record->statement);
  for (handler_entry* handler = record->handlers; handler; handler = handler->next) {
    lower_c99_statement(handler->statement);
    lower_c99_statement(handler->end_block);
  }
}
