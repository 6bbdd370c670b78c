/* Catch handlers. The caught object is a variable of the handler's block scope, initialized
   from the exception object when the handler is entered: a class object by its copy
   constructor, anything else by a copy of the value. A handler is checked against the ones
   before it in the same try block: a catch-all or an earlier handler for the same type or a
   base class leaves it nothing to catch. */
#include "compiler_core/parser/tqf/decls/exception_handlers.h"

#include "compiler_core/parser/tqf/class_decl/abstract_classes.h"
#include "compiler_core/parser/tqf/decl_specifiers/decl_specifiers.h"
#include "compiler_core/parser/tqf/declarator/declarator.h"
#include "compiler_core/parser/tqf/decls/decl_seams.h"
#include "compiler_core/parser/tqf/decls/decl_start.h"
#include "compiler_core/parser/tqf/decls/declarator_checks.h"
#include "compiler_core/parser/tqf/decl_inits/dynamic_initialization.h"
#include "compiler_core/parser/tqf/decls/type_names.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/constructor_calls.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/exprutil/temporaries.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/object_lifetimes.h"
#include "compiler_core/parser/tqf/il/unit_services.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/scope_stk/scope_wrapup.h"
#include "compiler_core/parser/tqf/statements/statements.h"
#include "compiler_core/parser/tqf/symbol_refs/symbol_refs.h"
#include "compiler_core/parser/tqf/symbol_tbl/declare.h"
#include "compiler_core/parser/tqf/symbol_tbl/special_members.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/handler_types.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_queries.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

constexpr uint32_t exception_declaration_specifier_options = 0x12;

bool starts_handler_declarator() {
  switch (curr_token.code) {
    case tok_identifier:
    case tok_lparen:
    case tok_lbracket:
    case tok_star:
    case tok_amp: return true;
    case tok_amp_amp: return type_language.rvalue_references_enabled;
    default: return false;
  }
}

/* The caught object: a variable of the handler's scope, named or not. */
variable_entry* declare_caught_object(decl_parse_state* state, id_locator* locator) {
  variable_entry* variable = make_variable(state->declared_type, stk_automatic, scope_depth);
  variable->header.position = locator->position;
  // The target places it as any automatic variable.
  pa_check_variable_declaration(variable, false);
  if (!locator->identifier || (locator->state_flags & lsf_erroneous)) return variable;
  symbol_entry* symbol = declare_symbol_from_locator(sk_variable, locator, scope_depth, false);
  symbol->value.variable = variable;
  variable->header.symbol = symbol;
  variable->header.name = symbol->identifier->spelling;
  record_symbol_declaration(srk_declaration | srk_definition, symbol, locator->position, 0, true);
  record_symbol_reference(srk_reference, symbol, locator->position, false);
  return variable;
}

/* The constructor that copies an lvalue of the class into the caught object, chosen as for any
   copy initialization (144 when none takes it); null for a copy that needs no call. */
routine_entry* copy_constructor_for(variable_entry* variable, type_entry* class_type, const source_position& position) {
  own_full_expression expression;
  operand value;
  make_variable_operand(variable, position, position, &value, nullptr);
  dynamic_init* chosen = init_class_object_from_operand(&value, class_type, ec_bad_initializer_type, position);
  discard_expr_lifetime();
  return chosen && chosen->kind == dik_constructor ? chosen->constructor.constructor : nullptr;
}

/* How the caught object is initialized from the exception object: a class object by the copy
   constructor (its destructor bound to the handler's lifetime), anything else by a copy. */
dynamic_init* caught_object_init(variable_entry* variable, const source_position& position) {
  type_entry* type = f_skip_typerefs(variable->type);
  if (!type_is_class(type)) return alloc_dynamic_init(dik_bitwise_copy);
  routine_entry* copy = copy_constructor_for(variable, type, position);
  dynamic_init* record = copy ? make_constructor_dynamic_init(copy, true) : alloc_dynamic_init(dik_bitwise_copy);
  record->variable = variable;
  record->routine = destructor_for(type, &position, nullptr);
  if (record->routine) bind_lifetime_and_add_destruction(record, false, true);
  return record;
}

/* 532 when the last earlier handler is a catch-all; else 533 for the first earlier handler
   whose type catches this one's. */
void check_masking(try_record* record, type_entry* type, const source_position& position) {
  handler_entry* last = nullptr;
  for (handler_entry* earlier = record->handlers; earlier; earlier = earlier->next) last = earlier;
  if (last && !last->variable) {
    diag_at(ds_error, ec_masked_by_default_handler, &position);
    return;
  }
  if (!type) return;
  for (handler_entry* earlier = record->handlers; earlier; earlier = earlier->next) {
    if (!earlier->variable || type_is_error(earlier->variable->type)) continue;
    if (!handler_catches_type(earlier->variable->type, type)) continue;
    diag_with_type_at(ds_error, ec_masked_by_handler, &position, earlier->variable->type);
    return;
  }
}

/* The handler's type after its checks: the error type without exceptions or when a check
   refused it. */
type_entry* checked_handler_type(type_entry* type, const source_position& position) {
  if (!type_language.exceptions_enabled) return cached_error_type();
  adjust_parameter_type(&type);
  if (check_handler_type(type, position)) return cached_error_type();
  type_entry* caught = f_skip_typerefs(type);
  if (type_is_reference(caught)) caught = f_skip_typerefs(caught->pointer.pointed_to_type);
  caught->type_flags |= tf_rtti_needed;
  if (type_involves_local_type(type)) diag_remark_at(ec_local_type_used_in_exception, &position);
  return type;
}

}  // namespace

bool check_handler_type(type_entry* type, const source_position& position) {
  type_entry* skipped = f_skip_typerefs(type);
  if (type_language.vla_enabled && type_contains_vla(skipped)) {
    diag_at(ds_error, ec_vla_not_allowed, &position);
    return true;
  }
  if (type_is_incomplete(skipped)) {
    diag_at(ds_error, ec_incomplete_type_not_allowed, &position);
    return true;
  }
  if (type_is_rvalue_reference(skipped) && !type_is_template_param(skipped->pointer.pointed_to_type)) {
    diag_at(ds_error, ec_rvalue_reference_catch_type, &position);
    return true;
  }
  if (type_is_abstract_class(skipped)) {
    report_abstract_class_error(ec_abstract_class_catch_type, ds_error, &position, skipped);
    return true;
  }
  if (type_is_pointer_or_reference(skipped)) {
    type_entry* target = f_skip_typerefs(skipped->pointer.pointed_to_type);
    if (!type_is_void(target) && type_is_incomplete(target))
      diag_at(ds_discretionary_error, ec_ptr_or_ref_to_incomplete_type, &position);
  }
  return false;
}

handler_entry* exception_handler_declaration(try_record* record, const source_position& position,
                                             bool function_try_handler) {
  push_block_scope_with_lifetime(nullptr);
  if (function_try_handler) scope_stack[scope_depth].flags[3] |= sf3_function_try_handler;
  handler_entry* handler = alloc_handler_entry();
  handler->position = position;
  ensure_il_scope_at_depth(scope_depth)->assoc = handler;
  get_token();
  ++curr_stop_tokens().counts[tok_rparen];
  bool declared = false;
  type_entry* type = nullptr;
  source_position type_position = curr_token.start;
  if (!expect_token_or_diag(tok_lparen, ec_exp_lparen)) {
    // Recovery leaves the handler without a declaration.
  } else if (curr_token.code == tok_ellipsis) {
    get_token();
    declared = true;
    handler->catches_all = true;
  } else if (curr_token.code == tok_identifier || starts_declaration(0)) {
    declared = true;
    decl_parse_state state;
    init_decl_parse_state(&state, curr_token.start);
    decl_positions positions;
    clear_decl_positions(&positions);
    decl_specifiers(with_attribute_syntaxes(exception_declaration_specifier_options), &state, &positions);
    check_type_definition_not_allowed(&state);
    if (!state.declared_type) state.declared_type = state.specifier_type;
    if (!(state.specifier_flags & dsf_type_given)) {
      diag_at(ds_error, ec_missing_exception_declaration, &type_position);
      make_state_types_errors(&state);
    }
    id_locator locator = locator_template;
    locator.position = curr_token.start;
    if (starts_handler_declarator()) {
      uint32_t options = dof_id_allowed | dof_abstract_allowed;
      if (type_language.vla_enabled) options |= dof_vla_bound;
      declarator(options, &state, nullptr, &locator, nullptr, &positions);
    }
    f_check_use_of_auto_type(&state);
    report_meaningless_qualifiers(&state);
    state.declared_type = checked_handler_type(state.declared_type, type_position);
    type = state.declared_type;
    handler->variable = declare_caught_object(&state, &locator);
    handler->init = caught_object_init(handler->variable, type_position);
  }
  if (!declared) diag_error_then_recover(ec_missing_exception_declaration);
  if (declared && type_language.exceptions_enabled && !(type && type_is_error(type)))
    check_masking(record, type, type_position);
  handler_entry** tail = &record->handlers;
  while (*tail) tail = &(*tail)->next;
  *tail = handler;
  handler->rparen_position = curr_token.start;
  --curr_stop_tokens().counts[tok_rparen];
  expect_token_or_diag(tok_rparen, ec_exp_rparen);
  handler->statement = compound_statement(false, false, true, false);
  return handler;
}
