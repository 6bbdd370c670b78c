/* GNU local labels: the "__label__" declarations that may open a block name labels that belong
   to that block alone, so that a macro's block can use a label name without clashing with
   another expansion of the macro in the same function. */
#include "compiler_core/parser/tqf/decls/typedef_decls.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/statements/statement_parts.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

bool starts_local_label_declaration() { return any_gnu_mode() && curr_token_is_word("__label__"); }

void local_label_declaration() {
  stop_token_set& stops = curr_stop_tokens();
  ++stops.counts[tok_semicolon];
  get_token();
  do {
    label_symbol_for(false, true);
  } while (consume_token_if(tok_comma));
  expect_token_or_diag(tok_semicolon, ec_exp_semicolon);
  --stops.counts[tok_semicolon];
}
