/* Linkage specifications. A braced list parses its declarations as the enclosing scope does;
   a single declaration is handed the positions so that it pops the linkage when it ends. */
#include "compiler_core/parser/tqf/decls/linkage_specification.h"

#include "compiler_core/parser/tqf/decls/translation_unit.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/il/constant_sharing.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/pragma/pragma.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"

namespace {

uint8_t current_scope_linkage() {
  uint8_t bits = (scope_stack[scope_depth].flags[4] & sf4_language_linkage) >> 4;
  // A scope that records no linkage counts as C++, the language's default.
  return bits ? bits : linkage_cplusplus;
}

void braced_declarations(const decl_parse_state* state, parameter_decl_record* kr_identifier_list) {
  reject_pending_pragmas();
  get_token();
  stop_token_set& stops = curr_stop_tokens();
  // Counting the brace as a stop token lets error recovery in a declaration halt at the closing
  // brace of the list. The count must be taken back below.
  ++stops.counts[tok_rbrace];
  bool namespace_scope = state->context_flags_3 & dc3_namespace_scope;
  bool kr_parameters = state->context_flags_3 & dc3_kr_parameters;
  // End of source also ends the loop, so a missing brace cannot hang it. The null positions leave
  // popping the linkage to this function.
  while (curr_token.code != tok_rbrace && curr_token.code != tok_end_of_source)
    parse_declaration(namespace_scope, kr_parameters, false, false, kr_identifier_list, nullptr);
  // The linkage is popped before the brace is consumed, so the token after it is read under the
  // enclosing linkage.
  pop_linkage();
  --stops.counts[tok_rbrace];
  if (!consume_token_if(tok_rbrace)) diag_error(67);
}

}  // namespace

// Leaves *kind untouched when neither name matches.
bool linkage_kind_of_string(uint8_t* kind) {
  constant_entry* string = curr_token.constant;
  if (string && equal_constants(string, linkage_name_cplusplus)) {
    *kind = linkage_cplusplus;
    return true;
  }
  if (string && equal_constants(string, linkage_name_c)) {
    *kind = linkage_c;
    return true;
  }
  return false;
}

void linkage_specification(decl_parse_state* state, parameter_decl_record* kr_identifier_list) {
  bool allowed = decl_scope_depth == 0 || decl_scope_depth == namespace_scope_depth;
  if (!allowed) diag_error(ec_linkage_specifier_not_allowed);
  linkage_spec_positions positions;
  positions.start = curr_token.start;
  get_token();
  if (curr_token.code != tok_string_literal) assertion_failed("linkage_specification:", "no string literal");
  positions.string_end = curr_token.end;
  uint8_t kind = current_scope_linkage();
  // Where the specification is not allowed, the string is not examined, so one error is reported
  // rather than two, and the surrounding linkage stays in force.
  if (allowed && !linkage_kind_of_string(&kind)) {
    diag_error(ec_bad_linkage_specifier);
    kind = current_scope_linkage();
  }
  // Pushed even after an error, so each path below must see to one pop: the braced list, the
  // end-of-source branch, or the single declaration through its positions.
  push_linkage(kind);
  get_token();
  if (curr_token.code == tok_lbrace) return braced_declarations(state, kr_identifier_list);
  if (curr_token.code == tok_end_of_source) {
    diag_error(169);
    pop_linkage();
    return;
  }
  bool namespace_scope = state->context_flags_3 & dc3_namespace_scope;
  bool kr_parameters = state->context_flags_3 & dc3_kr_parameters;
  bool header_stop_allowed = state->context_flags_3 & dc3_header_stop_allowed;
  parse_declaration(namespace_scope, kr_parameters, header_stop_allowed, false, kr_identifier_list, &positions);
}
