/*
 * Walks the scope stack outward from the innermost template header or instantiation, looking for a
 * parameter with the declared name. The first match is reported and ends the walk, so one
 * declaration gets at most one message.
 */
#include "compiler_core/parser/tqf/symbol_tbl/template_param_hiding.h"

#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/scope_stk/reactivation.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"

namespace {

bool is_template_entry(const scope_stack_entry& entry) {
  return entry.kind == sk_template_declaration || entry.kind == sk_template_instantiation;
}

bool entry_has_param_named(const scope_stack_entry& entry, const identifier_entry* identifier) {
  // An entry without an instantiation record has no parameters to hide and simply gives false.
  auto record = static_cast<const instantiation_record*>(entry.instantiation_info);
  for (const instantiation_param* param = record ? record->params : nullptr; param; param = param->next)
    if (param->parameter->identifier == identifier) return true;
  return false;
}

}  // namespace

bool declaration_hides_template_param(const symbol_entry* symbol) {
  // Outside the innermost template only a warning is due.
  constexpr diag_severity outer_severity = ds_warning;
  // Decided once, before the walk. If an instantiation is the inner of the two and the current
  // scope lacks the flag, even a match in the nearest template gives only a warning.
  bool innermost_is_error = (scope_stack[scope_depth].flags[1] & sf1_template_param_hiding_is_error) ||
                            template_decl_scope_depth > instantiation_scope_depth;
  diag_severity severity = innermost_is_error ? ds_error : outer_severity;
  int32_t start = template_decl_scope_depth > instantiation_scope_depth ? template_decl_scope_depth
                                                                        : instantiation_scope_depth;
  for (int32_t depth = start; depth >= 0; --depth) {
    const scope_stack_entry& entry = scope_stack[depth];
    // An instantiation made while another is under way sees none of the other's parameters.
    if (entry.kind == sk_instantiation_boundary) break;
    if (!is_template_entry(entry)) continue;
    if (entry_has_param_named(entry, symbol->identifier)) {
      int32_t message = severity == ds_error ? ec_redeclaration_of_template_param_name : ec_decl_hides_template_parameter;
      diag_with_string_at(severity, message, &symbol->position, symbol->identifier->spelling);
      return severity == ds_error;
    }
    // Reached after a template without a match, so whatever is found further out is a warning.
    // With T in the inner header and U in the outer one, redeclaring T can return true, but U
    // returns false.
    severity = outer_severity;
  }
  return false;
}
