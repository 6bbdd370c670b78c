/* An alias declaration is a typedef written the other way round: the name first, then the
   type. It goes through the typedef declaration so that both forms meet the same redeclaration
   rules (`using I = int; typedef long I;` is the error `typedef int I; typedef long I;` is). */
#include "compiler_core/parser/tqf/decls/alias_declarations.h"

#include "compiler_core/parser/tqf/decls/decl_parse_state.h"
#include "compiler_core/parser/tqf/decls/type_names.h"
#include "compiler_core/parser/tqf/decls/typedef_decls.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"

void alias_declaration(type_entry* parent_class, const source_position& using_position) {
  if (curr_token.code != tok_identifier) diag_internal_error("alias_declaration: not at the alias name");
  stop_token_set& stops = curr_stop_tokens();
  ++stops.counts[tok_semicolon];
  id_locator locator = curr_token.locator;
  locator.position = curr_token.start;
  get_token();
  expect_token_or_diag(tok_assign, ec_exp_assign);
  decl_parse_state state;
  init_decl_parse_state(&state, using_position);
  scan_type_name_into(&state);
  source_range range = {using_position, curr_token.start};
  decl_typedef(&locator, &state, parent_class, &range);
  --stops.counts[tok_semicolon];
}
