#include "compiler_core/parser/tqf/templates/token_hash.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/constant_sharing.h"
#include "compiler_core/parser/tqf/symbol_tbl/identifier_table.h"

namespace {

uint32_t token_value(const cached_token* token) {
  switch (token->kind) {
    case ctk_identifier: return token->payload.locator.identifier ? string_hash(token->payload.locator.identifier->spelling) : 0;
    case ctk_literal: return hash_constant(token->payload.constant);
    case ctk_asm_string: return string_hash(token->payload.text.text);
    default: return token->code;
  }
}

}  // namespace

uint32_t template_tokens_hash(const cached_token* first) {
  uint32_t hash = 0;
  for (const cached_token* token = first; token; token = token->next)
    if (token->kind != ctk_pragmas) hash = token_value(token) + hash * 73;
  return hash;
}

void compute_template_tokens_hash(template_symbol_supplement* supplement, const cached_token* first) {
  template_entry* entry = supplement->il_template;
  if (!entry || !entry->definition) diag_internal_error("compute_template_tokens_hash: no definition entry");
  entry->definition->token_hash = template_tokens_hash(first);
}
