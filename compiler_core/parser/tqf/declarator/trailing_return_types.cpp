/* Trailing return types: the type after "->" replaces the "auto" the declaration starts with,
   so a return type may name the parameters (`auto add(int a, long b) -> decltype(a + b)`). */
#include "compiler_core/parser/tqf/declarator/trailing_return_types.h"

#include "compiler_core/parser/tqf/decls/decl_parse_state.h"
#include "compiler_core/parser/tqf/decls/type_names.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

void scan_trailing_return_type(decl_parse_state* state) {
  int32_t refused = 0;
  source_position at = curr_token.start;
  if (!(state->context_flags_3 & dc3_auto_type_used)) {
    refused = ec_trailing_return_type_requires_auto;
  } else if (state->context_flags_1 & dc1_nested_declarator) {
    refused = ec_trailing_return_type_in_nested_declarator;
  } else if (state->specifier_type != state->auto_placeholder) {
    refused = ec_trailing_return_type_function_without_simple_auto;
    at = state->declarator_start_position;
  }
  if (refused) diag_at(ds_error, refused, &at);
  get_token();
  state->trailing_return_position = curr_token.start;
  // The prototype scope is still open: the parameters are visible to the type.
  type_entry* type = scan_type_name();
  if (refused || type_is_error(type)) {
    make_state_types_errors(state);
    return;
  }
  state->context_flags_2 |= dc2_trailing_return;
  state->specifier_type = state->declarator_type = state->declared_type = type;
}

type_entry* trailing_return_closed_type(decl_parse_state* state, type_entry* closed, type_entry* base) {
  if (!(state->context_flags_2 & dc2_trailing_return)) return closed;
  if (closed == base) return state->specifier_type;
  // `auto* f() -> int`: the pointer would wrap the placeholder, not the routine's result.
  diag_at(ds_error, ec_trailing_return_type_function_without_simple_auto, &state->declarator_start_position);
  return cached_error_type();
}
