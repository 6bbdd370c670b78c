/* Static data members declared in their class. The declaration makes a variable of static
   storage that the class scope lists; it is defined, if at all, outside the class. A const
   integral member may carry its value in the class. Local classes and unions have none. */
#include "compiler_core/parser/tqf/class_decl/static_data_members.h"

#include "compiler_core/parser/tqf/class_decl/abstract_classes.h"
#include "compiler_core/parser/tqf/decls/linkage.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/scan_expr.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/folding/const_conversions.h"
#include "compiler_core/parser/tqf/folding/fold_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/pragma/pragma.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/scope_stk/scope_wrapup.h"
#include "compiler_core/parser/tqf/symbol_refs/symbol_refs.h"
#include "compiler_core/parser/tqf/symbol_tbl/declare.h"
#include "compiler_core/parser/tqf/symbol_tbl/membership.h"
#include "compiler_core/parser/tqf/symbol_tbl/pending_work.h"
#include "compiler_core/parser/tqf/templates/member_function_instances.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

namespace {

/* The member's type, or the error type where the class or the type cannot have one. */
type_entry* static_member_type(class_def_state* class_state, decl_parse_state* state, const source_position& name) {
  type_entry* type = state->declared_type;
  if (type_is_void(type)) {
    diag_at(ds_error, ec_incomplete_type_not_allowed, &curr_token.start);
    return cached_error_type();
  }
  if (type_is_abstract_class(type))
    report_abstract_class_error(ec_abstract_class_object_not_allowed, ds_error, &name, type);
  bool local = class_state->second_flags & cdf2_local_class;
  if (local || class_state->class_type->kind == tk_union) {
    diag_at(ds_error, ec_static_data_member_not_allowed, &state->start_position);
    return cached_error_type();
  }
  return type;
}

/* "= value" after the declaration: a const integral member keeps the constant (converted to
   its type) as its in-class initializer; any other member may have none (1591 for a const one,
   1592 otherwise), and the value is read past. */
void read_in_class_initializer(variable_entry* variable) {
  source_position position = curr_token.start;
  type_entry* type = variable->type;
  bool is_const = cumulative_type_qualifiers(type, false).qualifiers & tq_const;
  if (type_is_error(type) || !is_const || !type_is_integral(type)) {
    if (type_is_error(type)) {
      // Reported where the type failed.
    } else if (prototype_instantiation_in_progress() && type_is_template_param(type)) {
      // Each instance reads the initializer again with the parameter's argument as the type.
    } else if (is_const) {
      diag_with_type_at(ds_error, ec_invalid_member_constant_type, &position, type);
    } else {
      diag_at(ds_error, ec_member_constant_not_const, &position);
    }
    get_token();
    constant_entry dropped{};
    scan_constant_expression(&dropped);
    return;
  }
  get_token();
  constant_entry* constant = alloc_constant(ck_integer);
  scan_integral_constant_expression(constant);
  type_change_constant(constant, type, true, false, nullptr, &position);
  int32_t saved = 0;
  switch_to_file_scope_region(&saved);
  variable->initializer = duplicate_constant(constant);
  restore_il_region(saved);
  variable->init_kind = vik_constant;
}

}  // namespace

void declare_static_data_member(id_locator* locator, class_def_state* class_state, decl_parse_state* state) {
  type_entry* class_type = class_state->class_type;
  variable_entry* variable = alloc_variable(stk_declared_only);
  variable->type = static_member_type(class_state, state, locator->position);
  variable->header.position = locator->position;
  add_to_variables_list(variable, scope_depth);
  symbol_entry* symbol = declare_symbol_from_locator(sk_static_data_member, locator, scope_depth, false);
  symbol->value.variable = variable;
  set_entry_source_corresp(&variable->header, symbol);
  set_class_membership(symbol, &variable->header, class_type);
  set_member_access(variable->header, class_state->access);
  set_entity_language_linkage(&variable->header, llc_cplusplus);
  state->entity = symbol;
  tie_instance_static_member(class_type, symbol);
  if (curr_token.code == tok_assign) read_in_class_initializer(variable);
  process_bound_pragmas(symbol, nullptr);
  // The target gives the member its memory now: uses inside the class take its address.
  pa_check_variable_declaration(variable, false);
}

void declare_member_constant(id_locator* locator, class_def_state* class_state, decl_parse_state* state) {
  diag_at(warning_or_strict_severity(), ec_nonstd_const_member, &curr_token.start);
  source_position position = curr_token.start;
  get_token();
  type_entry* type = state->declared_type;
  constant_entry* value = alloc_constant(ck_integer);
  scan_constant_expression(value);
  type_change_constant(value, type, true, false, nullptr, &position);
  int32_t saved = 0;
  switch_to_file_scope_region(&saved);
  constant_entry* constant = duplicate_constant(value);
  restore_il_region(saved);
  constant->type = type;
  symbol_entry* symbol = declare_symbol_from_locator(sk_constant, locator, scope_depth, false);
  symbol->value.constant = constant;
  set_entry_source_corresp(&constant->header, symbol);
  set_class_membership(symbol, &constant->header, class_state->class_type);
  set_member_access(constant->header, class_state->access);
  record_symbol_declaration(srk_declaration | srk_definition, symbol, locator->position, state->variable_word, true);
  state->entity = symbol;
  process_bound_pragmas(symbol, nullptr);
  add_to_constants_list(constant, true);
}
