/* A C++ condition that declares its variable: specifiers and one declarator in a state of
   their own, the variable declared and initialized as any block-scope definition (its
   initialization stands in the condition, not among the block's statements), and the
   variable's value tested. */
#include "compiler_core/parser/tqf/decls/condition_declarations.h"

#include "compiler_core/parser/tqf/decl_specifiers/decl_specifiers.h"
#include "compiler_core/parser/tqf/declarator/declarator.h"
#include "compiler_core/parser/tqf/declarator/declarator_id.h"
#include "compiler_core/parser/tqf/decls/decl_seams.h"
#include "compiler_core/parser/tqf/decls/decl_start.h"
#include "compiler_core/parser/tqf/decls/entity_declarators.h"
#include "compiler_core/parser/tqf/decls/type_names.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/full_expression_entries.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_checks.h"
#include "compiler_core/parser/tqf/exprutil/operand_conversions.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/exprutil/operands.h"
#include "compiler_core/parser/tqf/exprutil/operation_operands.h"
#include "compiler_core/parser/tqf/exprutil/pending_refs.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/symbol_tbl/particular_symbols.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/symbol_refs/symbol_refs.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

constexpr uint32_t condition_specifier_options = 0x8003;

// Judges by the current token alone whether a declarator can follow the specifiers. An identifier
// already marked erroneous counts as no declarator, and "&&" starts one only where rvalue
// references are enabled.
bool starts_declarator() {
  switch (curr_token.code) {
    case tok_identifier: return !(curr_token.locator.state_flags & lsf_erroneous);
    case tok_lparen:
    case tok_star:
    case tok_amp:
    case tok_kw_operator: return true;
    case tok_amp_amp: return type_language.rvalue_references_enabled;
    default: return false;
  }
}

/* The declared variable, or null when the declaration declared none. */
variable_entry* declare_condition_variable(const source_position& start) {
  decl_parse_state state;
  init_decl_parse_state(&state, start);
  decl_positions positions;
  clear_decl_positions(&positions);
  decl_specifiers(with_attribute_syntaxes(condition_specifier_options), &state, &positions);
  check_type_definition_not_allowed(&state);
  // The checks below read `declared_type` even when no declarator is read, as in `if (int)`, so it
  // falls back to the specifier type.
  if (!state.declared_type) state.declared_type = state.specifier_type;
  id_locator locator = locator_template;
  bool has_declarator = starts_declarator();
  if (has_declarator) {
    func_info info;
    init_func_info(&info);
    // Recovery from a bad declarator can then stop at "=", which keeps the initializer readable.
    // The count is lowered straight afterwards so that it does not affect the initializer itself.
    ++curr_stop_tokens().counts[tok_assign];
    declarator(dof_id_allowed, &state, nullptr, &locator, &info, &positions);
    --curr_stop_tokens().counts[tok_assign];
    // No function body can follow in a condition, so the parameter list nodes are given back at
    // once.
    free_decl_list_nodes(info.parameters);
  } else {
    // Gives the locator a position even without a name, because the type errors below are reported
    // at `locator.position`.
    set_error_locator(&locator, curr_token.start);
  }
  f_check_use_of_auto_type(&state);
  report_meaningless_qualifiers(&state);
  // For `if (int f() = 0)` or an array, the types become errors but the declaration goes on, so
  // the name is still declared and later uses of it have something to find.
  if (type_is_routine(state.declared_type)) {
    diag_at(ds_error, ec_function_type_not_allowed, &locator.position);
    make_state_types_errors(&state);
  } else if (type_is_array(state.declared_type)) {
    diag_at(ds_error, ec_array_type_not_allowed, &locator.position);
    make_state_types_errors(&state);
  }
  // Placed after the type checks so that bad specifiers are reported even when the declarator is
  // missing.
  if (!has_declarator) {
    diag_error_then_recover(ec_exp_declarator_in_condition_decl);
    return nullptr;
  }
  // A missing "=" is reported without returning: the variable is still declared, and the condition
  // can still be built from it.
  if (curr_token.code != tok_assign) diag_at(ds_error, ec_exp_assign, &curr_token.start);
  entity_declarators::process_object_declarator(&state, &locator, &positions);
  symbol_entry* symbol = state.entity;
  // The declaration may have produced no entity or one that is not a variable; both come back as
  // null.
  return symbol && symbol->kind == sk_variable ? symbol->value.variable : nullptr;
}

/* The variable's value as a condition or a switch's selector, a full expression of its own. */
expr_node* tested_value(variable_entry* variable, const source_position& position, bool switch_selector) {
  // Lives until the function returns, so the operand's conversions and the final node are all made
  // inside this one full expression.
  own_full_expression expression;
  operand value;
  make_variable_operand(variable, position, position, &value, nullptr);
  if (switch_selector) {
    convert_switch_condition_operand(&value);
  } else {
    prepare_condition_operand(&value);
    // A value that cannot become a condition turns into an error operand, so the caller still
    // receives a node rather than null.
    if (!convert_operand_to_condition(&value, false)) operand_to_error(&value);
  }
  return make_expr_node_from_operand(&value);
}

}  // namespace

expr_node* condition_declaration(bool switch_selector) {
  source_position start = curr_token.start;
  variable_entry* variable = declare_condition_variable(start);
  // Made first and given the error type, so a failed declaration returns a usable node and callers
  // need no null test.
  expr_node* node = alloc_expr_node(enk_condition);
  node->type = cached_error_type();
  if (!variable || type_is_error(variable->type)) return node;
  // Testing the variable reads it, although no expression in the source names it a second time.
  record_symbol_reference(prk_read, variable->header.symbol, variable->header.position, true);
  // The cast is valid only for `vik_dynamic`; for the other kinds the condition carries no
  // initialization of its own.
  node->condition->init = variable->init_kind == vik_dynamic ? static_cast<dynamic_init*>(variable->initializer) : nullptr;
  node->condition->expression = tested_value(variable, variable->header.position, switch_selector);
  // Taken from the converted expression, not from the variable: the conversion for a condition or
  // a switch may have changed the type.
  node->type = node->condition->expression->type;
  return node;
}
