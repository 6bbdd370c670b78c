/* The name a declarator declares. In C it is a plain identifier; C++ adds qualified names,
   operator and conversion function names and destructor names, which reactivate the scope of
   their qualifier and decide whether a constructor or destructor is declared. */
#include "compiler_core/parser/tqf/declarator/declarator_id.h"

#include "compiler_core/parser/tqf/declarator/declarator.h"
#include "compiler_core/parser/tqf/decls/decl_seams.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/symbol_tbl/identifier_table.h"

void set_error_locator(id_locator* locator, const source_position& position) {
  *locator = locator_template;
  locator->position = position;
  // The error identifier stands in for the missing name, so what declares it needs no test.
  locator->identifier = error_identifier();
  locator->state_flags |= lsf_erroneous;
}

void scan_declarator_id(decl_parse_state* state, uint32_t options, uint32_t* result_flags, id_locator* locator,
                        type_entry** parent_class, bool* constructor_out, bool* destructor_out,
                        bool* static_member_out, decl_positions* positions) {
  (void)result_flags;
  (void)parent_class;
  *constructor_out = *destructor_out = *static_member_out = false;
  bool is_identifier = curr_token.code == tok_identifier &&
                       ((curr_token.locator.byte & gsf_resolved) || figis(fgf_being_declared, nullptr));
  if (!is_identifier) {
    if (curr_token.code == tok_tilde && cplusplus_mode()) not_built_yet("destructor declarator-ids");
    set_error_locator(locator, curr_token.diagnostic);
    diag(ds_error, 40);
    ++curr_stop_tokens().counts[tok_rparen];
    ++curr_stop_tokens().counts[tok_rbracket];
    skip_to_current_stop_tokens();
    --curr_stop_tokens().counts[tok_rparen];
    --curr_stop_tokens().counts[tok_rbracket];
    return;
  }
  const id_locator& scanned = curr_token.locator;
  if (cplusplus_mode()) {
    if (scanned.name_flags & (gnf_qualified | gnf_global_qualified)) not_built_yet("qualified declarator-ids");
    if (scanned.name_flags & (lnf_operator_function | lnf_conversion_function | lnf_destructor))
      not_built_yet("operator, conversion and destructor declarator-ids");
    if ((options & dof_no_type_specifier) && scope_stack[scope_depth].kind == sk_class)
      not_built_yet("is_constructor_declarator_start");
    if (scanned.byte & gsf_template_args) {
      if (!(options & (dof_template_declaration | dof_explicit_instantiation))) {
        diag(ds_error, 891);
        set_error_locator(locator, curr_token.start);
        get_token();
        return;
      }
      not_built_yet("template-id declarator-ids");
    }
  }
  *locator = scanned;
  locator->position = curr_token.start;
  if (positions) positions->second = curr_token.start;
  get_token();
  // Attributes after the declared name belong to the declared entity.
  if (attribute_list_starts()) append_attribute_list(&state->declarator_attributes, read_attribute_list(6));
}
