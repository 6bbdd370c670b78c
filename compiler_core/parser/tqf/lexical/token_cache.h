/* Saved token sequences: cached tokens keep a token as it was first scanned (positions,
   sequence numbers, the literal's value, the identifier's locator) so that `get_token` can
   replay it; the input list holds tokens to be read again before anything is scanned. */
#pragma once

#include "compiler_core/parser/tqf/il/source_position.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"

#include <cstdint>

enum cached_token_kind : uint8_t {
  ctk_plain = 0,
  ctk_identifier = 1,  /* codes 1, 13 and 127 to 129: a copy of the locator */
  ctk_literal = 2,     /* codes 2, 4, 5, 6, 179, 180: a private copy of the constant */
  ctk_pragmas = 3,     /* not a token: the pragmas pending in front of the next one */
  ctk_pp_text = 4,     /* the token's characters, kept while preprocessed output is made */
  ctk_marker = 5,      /* stands for a member body, nested class body or default argument cut out
                          of a class template's kept definition */
  ctk_asm_string = 6,  /* code 139: its text */
  ctk_end_of_segment = 7,
};

/* Mode flags of a cached token: the modes re-established when it is replayed. */
enum cached_token_mode : uint8_t {
  ctm_extended_language = 0x01,
  ctm_strict = 0x02,
};

struct pending_pragma;

struct cached_token {
  cached_token* next;
  source_position start;
  source_position end;
  uint16_t code;
  uint8_t mode_flags;
  uint8_t kind;
  uint32_t tsn;
  uint32_t origin_tsn;
  cached_token* replay_source;
  union {
    id_locator locator;
    constant_entry* constant;
    struct {
      char* text;
      char* last;
    } text;
    pending_pragma* pragmas;
    struct {
      symbol_entry* symbol;  /* the member whose range was cut out (none for a default argument) */
      cached_token* target;  /* a default argument's cut-out tokens, or a marked range's last token */
      uint8_t new_semicolon; /* the ";" was made for the marker, not taken from the source */
    } marker;
  } payload;
};

struct token_cache {
  cached_token* first;
  cached_token* last;
  bool reusable;
};

cached_token* alloc_cached_token(uint8_t kind);
/* Releases one token and what it owns (constant copy, text, pragmas). */
void free_cached_token(cached_token* token);
void append_to_token_cache(token_cache* cache, cached_token* token);
/* Ends the cache with an end of source at `at`, where a rescan of it stops. */
void append_end_of_source(token_cache* cache, const source_position& at);
/* Appends a record of the current token. The pragmas pending in front of it go first, in a
   pragma-list record, so that they are pending again when the token is read again (not while
   preprocessed output is made or a directive is read: there no pragma waits for a token). */
cached_token* cache_curr_token(token_cache* cache);
/* The record alone, for a copy that does not take the token's place (a recording, the token's
   text, a pragma's own tokens): the pending pragmas stay pending. */
cached_token* cache_curr_token_without_pragmas(token_cache* cache);
/* Makes a cached token the current token (a literal's constant is copied again). */
void restore_token_from_cache(const cached_token* token);
void free_token_cache(token_cache* cache);

/* A private copy of a constant, from a free list of copies. */
constant_entry* copy_constant_for_cache(constant_entry* constant);
void free_constant_copy(constant_entry* constant);

/* The input list: tokens `get_token` reads (and releases) before scanning. */
extern token_cache input_list;
/* Puts the tokens of `cache` (consumed) in front of the input list. */
void insert_tokens_in_front_of_input(token_cache* cache);
/* Makes the pragmas of a cached pragma-list record pending, and releases them with the record
   (the pragma module installs both). */
extern void (*take_cached_pragmas)(pending_pragma* pragmas, bool copy);
extern void (*release_cached_pragmas)(pending_pragma* pragmas);
/* Takes the pragmas pending in front of the current token off the pending list (installed by
   the pragma module; without it none are pending). Pragmas cached for a reusable cache are
   replayed, so they lose their mark of having run at their directive. */
extern pending_pragma* (*take_pending_pragmas)(bool for_reusable_cache);

/* Whether `get_token` has saved tokens to read first. */
bool saved_tokens_pending();
/* Reads the next saved token into the current token; false when the saved input yields none
   (an end-of-segment marker says: scan the source). */
bool get_token_from_saved_input();

/* The free lists and the input list of a fresh compilation. */
void token_cache_init_for_compilation();
