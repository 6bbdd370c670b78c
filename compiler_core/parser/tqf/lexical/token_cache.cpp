/* Cached tokens with their free lists, and the input list that `get_token` reads first. */
#include "compiler_core/parser/tqf/lexical/token_cache.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/token_replay.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"

#include <cstring>

// Saves the scanner's current token in caches and gives cached tokens back as input. A cache is
// filled token by token, then spliced in front of this list, and the reader takes records off its
// head, restores each as the current token and recycles it. Once the list is empty, reading goes
// on with the reusable caches. The kind of a record decides which payload member is valid, and so
// both how it is restored and how it is released.
token_cache input_list;

namespace {

// Both free lists are linked through `next`, so a released record must no longer be on any other
// list.
cached_token* free_tokens;
constant_entry* free_constants;

uint8_t kind_of_code(uint16_t code) {
  switch (code) {
    case tok_identifier:
    case tok_ptr_to_member:
    case tok_zrn_type_qualifier:
    case tok_zrn_memory_attribute:
    case tok_zrn_object_attribute: return ctk_identifier;
    case tok_float_constant:
    case tok_int_constant:
    case tok_char_constant:
    case tok_string_literal:
    case tok_kw_false:
    case tok_kw_true: return ctk_literal;
    case tok_asm_string: return ctk_asm_string;
    default: return ctk_plain;
  }
}

char* copy_text(const char* text, size_t length) {
  // One extra byte for the terminator, as the source text is given by its length and need not end
  // in a null character.
  char* copy = new char[length + 1];
  std::memcpy(copy, text, length);
  copy[length] = '\0';
  return copy;
}

/* A record of `kind` with the current token's positions, code, modes and sequence numbers. */
cached_token* record_of_curr_token(uint8_t kind) {
  cached_token* token = alloc_cached_token(kind);
  token->start = curr_token.start;
  token->end = curr_token.end;
  token->code = curr_token.code;
  // The modes are kept with the token because they may have changed by the time it is read back.
  token->mode_flags = uint8_t((extension_mode ? ctm_extended_language : 0) | (strict_mode ? ctm_strict : 0));
  token->tsn = curr_token.tsn;
  token->origin_tsn = curr_token.origin_tsn;
  token->replay_source = curr_token.replay_source;
  return token;
}

}  // namespace

cached_token* alloc_cached_token(uint8_t kind) {
  cached_token* token = free_tokens;
  if (token) {
    free_tokens = token->next;
  } else {
    token = new cached_token;
  }
  // Clears recycled records too, so a payload that is never filled is null when the record is
  // released.
  std::memset(static_cast<void*>(token), 0, sizeof *token);
  token->kind = kind;
  return token;
}

// Releases what the payload holds, then recycles the record. This overwrites `next`, so a caller
// walking a list must read it first.
void free_cached_token(cached_token* token) {
  switch (token->kind) {
    case ctk_literal: free_constant_copy(token->payload.constant); break;
    case ctk_pp_text:
    case ctk_asm_string: delete[] token->payload.text.text; break;
    case ctk_pragmas:
      if (token->payload.pragmas) release_cached_pragmas(token->payload.pragmas);
      break;
    default: break;
  }
  token->next = free_tokens;
  free_tokens = token;
}

void append_to_token_cache(token_cache* cache, cached_token* token) {
  // A token taken from another list would otherwise bring its old successors along.
  token->next = nullptr;
  if (cache->last) {
    cache->last->next = token;
  } else {
    cache->first = token;
  }
  cache->last = token;
}

void append_end_of_source(token_cache* cache, const source_position& at) {
  cached_token* end = alloc_cached_token(ctk_plain);
  end->code = tok_end_of_source;
  end->start = end->end = at;
  append_to_token_cache(cache, end);
}

// Reuses a released copy if there is one. A new record is made in the file-scope region whatever
// region is current, because a cache may outlive the function being parsed; the caller's region is
// then restored. The kind given at allocation is only a placeholder that the copy overwrites.
constant_entry* copy_constant_for_cache(constant_entry* constant) {
  constant_entry* copy = free_constants;
  if (copy) {
    free_constants = copy->next;
  } else {
    int32_t saved;
    switch_to_file_scope_region(&saved);
    copy = alloc_constant(ck_error);
    restore_il_region(saved);
  }
  return copy_constant_record(constant, copy);
}

void free_constant_copy(constant_entry* constant) {
  if (!constant) return;
  constant->next = free_constants;
  free_constants = constant;
}

cached_token* cache_curr_token(token_cache* cache) {
  if (!scanning_pp_tokens() && !lexer_state.in_directive) {
    if (pending_pragma* pragmas = take_pending_pragmas(cache->reusable)) {
      cached_token* record = record_of_curr_token(ctk_pragmas);
      // In a reusable cache the record names itself as its replay source, in place of the one
      // taken from the current token.
      if (cache->reusable) record->replay_source = record;
      record->payload.pragmas = pragmas;
      append_to_token_cache(cache, record);
    }
  }
  return cache_curr_token_without_pragmas(cache);
}

cached_token* cache_curr_token_without_pragmas(token_cache* cache) {
  // A preprocessing token without text falls back to the kind of its code.
  uint8_t kind = scanning_pp_tokens() && curr_token.text_start ? uint8_t(ctk_pp_text) : kind_of_code(curr_token.code);
  cached_token* token = record_of_curr_token(kind);
  switch (kind) {
    case ctk_identifier: token->payload.locator = curr_token.locator; break;
    case ctk_literal: token->payload.constant = copy_constant_for_cache(curr_token.constant); break;
    case ctk_pp_text:
      token->payload.text.text = copy_text(curr_token.text_start, curr_token.text_length);
      // Points at the last character, not behind it: for "abc" it is the text plus 2, and
      // restoring adds 1 to get the length 3.
      token->payload.text.last = token->payload.text.text + curr_token.text_length - 1;
      break;
    case ctk_asm_string:
      token->payload.text.text = copy_text(curr_token.asm_text, std::strlen(curr_token.asm_text));
      break;
    default: break;
  }
  append_to_token_cache(cache, token);
  return token;
}

// Makes the cached token current, along with the language modes it was read in. The record itself
// is not changed, so one token can be restored repeatedly.
void restore_token_from_cache(const cached_token* token) {
  extension_mode = (token->mode_flags & ctm_extended_language) ? 1 : 0;
  strict_mode = (token->mode_flags & ctm_strict) != 0;
  curr_token.code = token->code;
  curr_token.start = token->start;
  curr_token.diagnostic = token->start;
  curr_token.end = token->end;
  curr_token.tsn = token->tsn;
  curr_token.origin_tsn = token->origin_tsn;
  curr_token.replay_source = token->replay_source;
  // Cleared first so that nothing of the previous token shows through; only the preprocessing text
  // case sets the text fields again.
  curr_token.text_start = nullptr;
  curr_token.text_end = nullptr;
  curr_token.text_length = 0;
  curr_token.after_no_expand_marker = false;
  curr_token.after_second_marker = false;
  curr_token.unclosed_literal = false;
  switch (token->kind) {
    case ctk_identifier: curr_token.locator = token->payload.locator; break;
    case ctk_literal:
      // Copied into the current token's own record, so releasing the cached constant does not
      // affect it.
      curr_token.constant = copy_constant_record(token->payload.constant, current_constant_record());
      break;
    case ctk_pp_text:
      curr_token.text_start = token->payload.text.text;
      curr_token.text_end = token->payload.text.last;
      curr_token.text_length = uint32_t(token->payload.text.last - token->payload.text.text + 1);
      break;
    case ctk_asm_string: curr_token.asm_text = token->payload.text.text; break;
    default: break;
  }
}

void free_token_cache(token_cache* cache) {
  for (cached_token* token = cache->first; token;) {
    cached_token* next = token->next;
    free_cached_token(token);
    token = next;
  }
  cache->first = cache->last = nullptr;
}

// Splices the whole cache in without copying: with A B in the cache and C D waiting, the input
// becomes A B C D. Of two caches inserted in turn, the later is read first. The cache is left
// empty, so freeing it afterwards does not touch tokens now owned by the input.
void insert_tokens_in_front_of_input(token_cache* cache) {
  if (!cache->first) return;
  cache->last->next = input_list.first;
  // The end of the list moves only if the list was empty; otherwise its last token is still last.
  if (!input_list.first) input_list.last = cache->last;
  input_list.first = cache->first;
  cache->first = cache->last = nullptr;
}

bool saved_tokens_pending() { return input_list.first != nullptr || replay_pending(); }

void (*take_cached_pragmas)(pending_pragma* pragmas, bool copy) = [](pending_pragma*, bool) {
  hook_not_installed("take_cached_pragmas");
};
void (*release_cached_pragmas)(pending_pragma* pragmas) = [](pending_pragma*) {
  hook_not_installed("release_cached_pragmas");
};
pending_pragma* (*take_pending_pragmas)(bool for_reusable_cache) = [](bool) -> pending_pragma* { return nullptr; };

bool get_token_from_saved_input() {
  cached_token* token = input_list.first;
  while (token && token->kind == ctk_pragmas) {
    if (scanning_pp_tokens() || lexer_state.in_directive)
      diag_internal_error("get_token_from...: pragma found in suppress_pragma mode");
    input_list.first = token->next;
    take_cached_pragmas(token->payload.pragmas, false);
    token->payload.pragmas = nullptr;
    free_cached_token(token);
    token = input_list.first;
  }
  if (!token) {
    // The loop may have consumed the last record, and `last` would still point at it.
    input_list.last = nullptr;
    return get_token_from_reusable_cache_stack();
  }
  input_list.first = token->next;
  if (!input_list.first) input_list.last = nullptr;
  // The marker is used up and reading stops there, without turning to the reusable caches or to
  // tokens behind it.
  if (token->kind == ctk_end_of_segment) {
    free_cached_token(token);
    return false;
  }
  restore_token_from_cache(token);
  free_cached_token(token);
  return true;
}

// Takes nothing over from an earlier compilation: the constant copies lie in file-scope region
// memory, and the free list must not outlast it.
void token_cache_init_for_compilation() {
  input_list = {};
  free_tokens = nullptr;
  free_constants = nullptr;
}
