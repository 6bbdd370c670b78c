// The current token of a pragma's rescan, read as a word, a keyword or a string.
#include "compiler_core/parser/tqf_specific/target_pragmas/PaPragmaTokens.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/error/fe_messages.h"
#include "compiler_core/parser/tqf/expr/scan_expr.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf_specific/keywords/PaAttributeRegistry.h"

#include <cstring>

const char* pa_pragma_word() {
  switch (curr_token.code) {
    case tok_identifier:
    case tok_zrn_type_qualifier:
    case tok_zrn_memory_attribute:
    case tok_zrn_object_attribute: return curr_token.locator.identifier->spelling;
    default: return nullptr;
  }
}

// Stricter than pa_pragma_word: an extended keyword token with the same spelling does not match.
bool pa_pragma_word_is(const char* spelling) {
  return curr_token.code == tok_identifier && std::strcmp(curr_token.locator.identifier->spelling, spelling) == 0;
}

bool pa_pragma_default() { return curr_token.code == tok_kw_default || pa_pragma_word_is("default"); }

const PaKeywordRecord* pa_pragma_keyword() {
  const char* spelling = pa_pragma_word();
  return spelling ? pa_find_keyword(spelling) : nullptr;
}

bool pa_pragma_integer(uint64_t* value) {
  constant_entry constant;
  std::memset(static_cast<void*>(&constant), 0, sizeof constant);
  scan_integral_constant_expression(&constant);
  // On failure *value is left untouched, so callers must check the result before using it.
  if (constant.kind != ck_integer) return false;
  *value = constant.integer.value;
  return true;
}

const char* pa_pragma_take_string() {
  const constant_entry* constant = curr_token.code == tok_string_literal ? curr_token.constant : nullptr;
  if (!constant || constant->kind != ck_string || !constant->string.bytes) {
    diag(ds_error, ec_exp_string_literal);
    return nullptr;
  }
  // The pointer has to be fetched before get_token replaces curr_token. On the failure path above
  // the offending token stays current.
  const char* text = constant->string.bytes;
  get_token();
  return text;
}
