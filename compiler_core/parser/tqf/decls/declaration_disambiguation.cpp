/* The declaration-or-expression question. The tentative parse that settles `T(x)` is not built;
   every other start is decided by its first two tokens. */
#include "compiler_core/parser/tqf/decls/declaration_disambiguation.h"

#include "compiler_core/parser/tqf/decls/decl_start.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"

namespace {

bool disambiguate_declaration() {
  if (curr_token.code == tok_kw_extension) not_built_yet("disambiguate_declaration: __extension__");
  if (curr_token.code == tok_kw_auto) return true;
  if (curr_token.code != tok_kw_typename && (peek_next_token_code() != tok_lparen || !starts_type_specifier(true)))
    return true;
  not_built_yet("disambiguate_declaration: tentative parse");
}

}  // namespace

bool begins_declaration(uint32_t options) {
  bool starts = starts_declaration((options & bdo_statement) ? sdo_strict | sdo_identifier_declarator : sdo_strict);
  if (!cplusplus_mode()) return starts;
  if (!starts) return curr_token.code == tok_kw_overload;
  return disambiguate_declaration();
}
