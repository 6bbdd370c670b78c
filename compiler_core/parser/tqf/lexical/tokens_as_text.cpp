/* Cached tokens as source text: separators from the tokens' positions, literals formatted as
   constants, pragmas met among the tokens written as directives again. */
#include "compiler_core/parser/tqf/lexical/tokens_as_text.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/il_to_str/il_to_str.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

/* A literal as it could be written again: the whole string, no placeholders. */
void append_constant_text(const constant_entry* constant, std::string* text) {
  output_control_block control;
  init_output_control_block(&control);
  // The lambda captures nothing, so the target string reaches it through the block's user_data,
  // set just below.
  control.put_text = [](const char* part, output_control_block* block) {
    static_cast<std::string*>(block->user_data)->append(part);
  };
  control.user_data = text;
  control.compilable = true;
  control.no_string_split = true;
  form_constant(constant, false, &control);
}

void append_separator(const cached_token* previous, const cached_token* token, bool keep_layout, std::string* text) {
  if (!previous) return;
  if (token->start.seq > previous->start.seq && keep_layout) {
    text->append(token->start.seq - previous->start.seq, '\n');
    text->append(token->start.column > 1 ? token->start.column - 1 : 0, ' ');
    return;
  }
  // On the same line a comma or semicolon attaches to the token before it, so "a , b" comes out as
  // "a, b".
  if (token->start.seq > previous->start.seq || (token->code != tok_comma && token->code != tok_semicolon)) *text += ' ';
}

// The kind says which payload member is valid. Kinds that carry their own text return from the
// switch; the rest are spelled from token_names by code.
void append_token_text(const cached_token* token, std::string* text) {
  uint16_t code = token->code;
  switch (token->kind) {
    case ctk_pp_text:
      // `last` points at the final character, not behind it, hence the + 1.
      text->append(token->payload.text.text, size_t(token->payload.text.last - token->payload.text.text + 1));
      return;
    case ctk_identifier: *text += token->payload.locator.identifier->spelling; return;
    case ctk_literal:
      // true and false are cached as literals but must appear as keywords, so they leave the
      // switch for the name table.
      if (code == tok_kw_true || code == tok_kw_false) break;
      append_constant_text(token->payload.constant, text);
      return;
    default: break;
  }
  if (code == tok_kw_restrict || code == tok_kw_gnu_restrict) return;
  *text += code == tok_kw_asm && (type_language.gnu_c_mode || type_language.gnu_cplusplus_mode) ? "__asm__" : token_names[code];
  if (token->kind == ctk_asm_string) {
    *text += ' ';
    *text += token->payload.text.text;
  }
}

}  // namespace

void (*append_pragma_list_text)(const pending_pragma* pragmas, std::string* text) =
    [](const pending_pragma*, std::string*) { hook_not_installed("append_pragma_list_text"); };

void append_cached_tokens_text(const token_cache* cache, uint32_t first_tsn, uint32_t last_tsn, bool keep_layout,
                               std::string* text) {
  const cached_token* previous = nullptr;
  for (const cached_token* token = cache->first; token; token = token->next) {
    if (token->kind != ctk_pragmas && token->tsn < first_tsn) continue;
    // A last_tsn of 0 means no upper limit.
    if (token->code == tok_end_of_source || (last_tsn && token->tsn > last_tsn)) break;
    // Member markers exist only in the kept definitions of class templates, which are read
    // again, never written as text.
    if (token->kind == ctk_marker) diag_internal_error("add_token_to_string: a member marker");
    // The test compares code numbers, so it depends on the order of the entries in tokens.def.
    if (token->kind != ctk_pragmas && token->code >= tok_header_name && token->code <= tok_ptr_to_member)
      diag_internal_error("add_token_to_string: unexpected token");
    append_separator(previous, token, keep_layout, text);
    previous = token;
    if (token->kind == ctk_pragmas) {
      append_pragma_list_text(token->payload.pragmas, text);
      continue;
    }
    if (token->code != tok_newline) append_token_text(token, text);
  }
}

const char* cached_tokens_as_text(const token_cache* cache, uint32_t first_tsn, uint32_t last_tsn, bool keep_layout) {
  std::string text;
  append_cached_tokens_text(cache, first_tsn, last_tsn, keep_layout, &text);
  return alloc_il_string(curr_il_region, text.c_str());
}

const char* curr_token_as_text() {
  uint16_t code = curr_token.code;
  if (code == tok_error || code == tok_removed_default_arg || code == tok_removed_template_body)
    return "<placeholder error token>";
  if (code == tok_identifier) return curr_token.locator.identifier->spelling;
  // Other tokens go through a cache of one, so they are spelled by the same rules as a sequence.
  // Both limits are 0 to take whatever tsn the token has.
  token_cache single = {};
  cache_curr_token_without_pragmas(&single);
  const char* text = cached_tokens_as_text(&single, 0, 0, false);
  // The text lies in the IL region, not in the cache, so it outlives this release.
  free_token_cache(&single);
  return text;
}
