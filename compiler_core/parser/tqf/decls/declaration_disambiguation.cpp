/* The declaration-or-expression question. Most starts are decided by their first two tokens; a
   type followed by "(" (`T(x);`, `int (*fp)(int) = g;`) is read ahead tentatively and the token
   after the recognized declaration decides. */
#include "compiler_core/parser/tqf/decls/declaration_disambiguation.h"

#include "compiler_core/parser/tqf/decls/decl_start.h"
#include "compiler_core/parser/tqf/decls/tentative_declarations.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/lexical/expression_start_tokens.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"

namespace {

/* What must follow a declaration for the caller to take it as one. */
bool ends_where_caller_wants(uint32_t options) {
  uint16_t code = curr_token.code;
  if (options & bdo_statement) {
    bool in_parens = (options & bdo_type_id) || ((options & bdo_condition) && !(options & bdo_for_condition));
    return code == (in_parens ? tok_rparen : tok_semicolon);
  }
  if (options & bdo_template_argument) return code == tok_comma || code == tok_greater;
  if (code != tok_rparen) return false;
  if (!(options & bdo_cast_check)) return true;
  // A cast has its operand after the ")"; `(T()).f()` is a value of T.
  uint16_t after = peek_next_token_code();
  return token_starts_expression(after) || (front_end_settings.compound_literals && after == tok_lbrace);
}

bool disambiguate_declaration(uint32_t options) {
  if (curr_token.code == tok_kw_extension) return test_after_current_token(begins_declaration, options);
  if (curr_token.code == tok_kw_auto) return true;
  if (curr_token.code != tok_kw_typename && (peek_next_token_code() != tok_lparen || !starts_type_specifier(true)))
    return true;
  if (options & bdo_template_tokens) not_built_yet("disambiguate_declaration: template tokens");
  tentative_parse_state state;
  begin_tentative_parse(&state);
  scan_declaration_tentatively(&state, options, true);
  if (state.is_declaration && !state.decided) state.is_declaration = ends_where_caller_wants(options);
  end_tentative_parse(&state);
  return state.is_declaration;
}

}  // namespace

bool begins_declaration(uint32_t options) {
  bool starts = starts_declaration((options & bdo_statement) ? sdo_strict | sdo_identifier_declarator : sdo_strict);
  if (!cplusplus_mode()) return starts;
  if (!starts) return curr_token.code == tok_kw_overload;
  return disambiguate_declaration(options);
}
