// The weak pragma: its name and alias read from the pragma's tokens.
#include "compiler_core/parser/tqf_specific/target_pragmas/PaWeakPragma.h"

#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/error/fe_messages.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/lookup/name_lookup.h"
#include "compiler_core/parser/tqf/pragma/pragma.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf_specific/hooks/PaWeakNames.h"

namespace {

// The identifier at the current token (taken up), else Pe040 and null.
identifier_entry* take_identifier() {
  if (curr_token.code != tok_identifier) {
    diag_error_at(ec_exp_identifier, &curr_token.start);
    return nullptr;
  }
  // Read before get_token, which replaces the current token and its locator.
  identifier_entry* identifier = curr_token.locator.identifier;
  get_token();
  return identifier;
}

bool weak_pragma(const pending_pragma& pragma) {
  identifier_entry* name = take_identifier();
  if (!name) return false;
  // Null stands for the form without an alias and is handed on as such.
  const char* alias = nullptr;
  if (curr_token.code == tok_assign) {
    get_token();
    identifier_entry* aliased = take_identifier();
    if (!aliased) return false;
    alias = alloc_il_string(0, aliased->spelling);
  }
  // The lookup needs a complete locator, so the template supplies the other fields and only the
  // identifier is set.
  id_locator locator = locator_template;
  locator.identifier = name;
  // A name already visible is made weak at once. Otherwise its spelling, alias and position are
  // kept, because there is no symbol to attach them to yet.
  if (symbol_entry* symbol = lookup_locator_in_scopes(&locator, 0))
    pa_make_weak(symbol, alias, pragma.position);
  else
    pa_remember_pending_weak(name->spelling, alias, pragma.position);
  return true;
}

}  // namespace

void PaWeakPragma(pending_pragma* pragma, void*, statement_entry*) {
  begin_rescan_of_pragma_tokens(pragma);
  end_rescan_of_pragma_tokens(!weak_pragma(*pragma));
}
