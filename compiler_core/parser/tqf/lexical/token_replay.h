/* Replaying and recording token sequences: reusable caches replayed as the input (and again,
   for pack expansions), the lexical state stack whose entries record every token read, a look
   at the next token without consuming it, the split of ">>" into two ">" tokens, and caching
   tokens up to a stop token or through a matching closer for a later parse. */
#pragma once

#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/token_cache.h"

#include <cstdint>

/* Makes a reusable cache the input: its tokens are read, then the current token again and
   what followed it. An empty cache changes nothing. With `ends_at_final_token`, the replay
   ends at the cache's final end-of-source token. */
void insert_token_cache_into_input(token_cache* cache, bool ends_at_final_token);
void rescan_saved_tokens(token_cache* cache);
/* Whether a replay of the cache is in progress (a release then waits for its end). */
bool cache_being_replayed(const token_cache* cache);
/* Releases a cache; during its own replay the tokens stay until the replay ends. */
void release_token_cache(token_cache* cache);
/* Raised and lowered around a pack expansion that restarts the replay. */
void enter_pack_expansion();
void leave_pack_expansion();

/* The code (and tsn) of the token after the current one, which stays current. */
uint16_t peek_token_kind(uint32_t* tsn);

/* The lexical state stack: each entry saves the diagnostic position, has its own stop-token
   record, and records the tokens read while recording is on. */
void push_lexical_state();
void pop_lexical_state_stack(bool expect_empty);
void start_recording(bool with_current_token);
void stop_recording();
/* Called for every token `get_token` hands over. */
void record_token_if_recording();
void set_last_recorded_token_code(uint16_t code);
/* Copies the recorded tokens with a tsn from `first_tsn` to `last_tsn` into `cache`. */
void copy_recorded_tokens(token_cache* cache, uint32_t first_tsn, uint32_t last_tsn);

/* The current ">>" becomes ">" and a second ">" (tsn one above) is read next. */
void split_right_shift_token();

/* Caches tokens into `cache` until the current token is a stop token. */
void cache_tokens_until_stop(token_cache* cache, const stop_token_set& stop, bool template_aware);
/* From "[", "(", "<" or "{", caches through the matching closer; false when a "}" closed an
   outer brace first or the source ended. */
bool cache_token_stream_until_matching_token(token_cache* cache);

/* Splits a reusable cache at the token with `tsn` (or the one before it): the tokens from
   there move to `second`, and `cache` ends with a new end of source. With `retarget_replay`
   a replay of `cache` continues in `second`. */
void split_token_cache(token_cache* cache, token_cache* second, uint32_t tsn, bool one_earlier, bool allow_missing,
                       bool retarget_replay);
/* `cache` becomes the chain from `first` to its end, and a new end of source. */
void move_cached_tokens(cached_token* first, token_cache* cache);
void remove_last_token(token_cache* cache);
/* Replays `cache` to its final end of source while the tokens read are collected; they then
   stand in front of the input as a consumable list followed by the token that was current. */
void replay_into_input(token_cache* cache);
/* Drops the input list and continues the current replay at `start` (a pack expansion's
   pattern again). */
void restart_replay(cached_token* start);
/* The next token's code; when it is `code`, `*second` gets the code after it (else 0). */
uint16_t peek_two(uint16_t code, uint16_t* second);

/* Caches a function body for a later parse: at "{", "try", ":" (with `constructor_initializer`)
   or "=" followed by "delete" or "default". Answers whether the body ended with its "}" (or
   ";"); the cache ends with an end of source. */
bool cache_function_body(token_cache* cache, bool constructor_initializer, source_position* start,
                         source_position* end);

/* Reads the next token of the top replay into the current token; false when nothing remains
   to replay. */
bool get_token_from_reusable_cache_stack();
bool replay_pending();

void token_replay_init_for_compilation();
