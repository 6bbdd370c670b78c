/* The replay stack of reusable caches, the lexical state stack with its recordings, peeking,
   splitting ">>", and caching token streams for later parses. */
#include "compiler_core/parser/tqf/lexical/token_replay.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"

namespace {

// One replay in progress. Entries form a stack through `next`, innermost on top, and the same link
// chains finished entries on `free_replays` for reuse.
struct replay_entry {
  replay_entry* next;
  /* The input list to resume when the replay ends. */
  token_cache saved_input;
  // Points into the chain of the cache being replayed and does not own it, so those tokens must
  // stay allocated until the entry is popped.
  cached_token* next_token;
  token_cache* cache;
  /* The cache's tokens when it was released during its own replay. */
  token_cache released;
  // Pack expansions open on this replay. While it is above zero the entry stays on the stack even
  // after its last token, so that `restart_replay` still finds it.
  int32_t nesting;
  bool ends_at_final_token;
  bool released_during_replay;
};

struct lexical_state {
  lexical_state* next;
  // A count of `start_recording` calls not yet matched by `stop_recording`, so recordings can
  // nest.
  int32_t recording;
  // The highest tsn recorded so far. Tokens at or below it are skipped, which keeps a token that
  // is read twice from being recorded twice.
  uint32_t last_recorded_tsn;
  source_position saved_diagnostic;
  token_cache recorded;
};

replay_entry* replays;
replay_entry* free_replays;
lexical_state* states;
lexical_state* free_states;

// Looks one token ahead: true when just the closing end of source is left, so that the replay can
// end without handing that marker out after the real tokens.
bool only_final_token_left(const replay_entry* entry) {
  const cached_token* token = entry->next_token;
  return entry->ends_at_final_token && token && !token->next && token->code == tok_end_of_source;
}

// Runs as soon as a last token has been handed out, not at the next read. With A, B in a cache and
// X current before the replay, reading B already pops the entry and restores the input list, which
// now starts with X. It loops because the entry uncovered may be finished too.
void pop_finished_replays() {
  while (replays && replays->nesting == 0 && (!replays->next_token || only_final_token_left(replays))) {
    replay_entry* entry = replays;
    replays = entry->next;
    // Tokens may still be queued here; overwriting the list without releasing them would lose
    // them.
    free_token_cache(&input_list);
    input_list = entry->saved_input;
    if (entry->released_during_replay) free_token_cache(&entry->released);
    entry->next = free_replays;
    free_replays = entry;
  }
}

bool is_cast_keyword(uint16_t code) {
  return code == tok_kw_const_cast || code == tok_kw_dynamic_cast || code == tok_kw_reinterpret_cast ||
         code == tok_kw_static_cast;
}

}  // namespace

bool replay_pending() { return replays != nullptr; }

// An entry whose cache was released no longer counts: it holds the tokens itself, and the cache is
// empty by then.
bool cache_being_replayed(const token_cache* cache) {
  for (const replay_entry* entry = replays; entry; entry = entry->next)
    if (entry->cache == cache && !entry->released_during_replay) return true;
  return false;
}

// The cache keeps its tokens and can be replayed again, which is why it must be marked reusable.
// An empty one returns before anything is read, leaving the current token as it was.
void insert_token_cache_into_input(token_cache* cache, bool ends_at_final_token) {
  if (!cache->reusable) diag_internal_error("insert_token_cache_into_input: cache not reusable");
  if (!cache->first) return;
  replay_entry* entry = free_replays;
  if (entry) {
    free_replays = entry->next;
  } else {
    entry = new replay_entry;
  }
  *entry = {};
  // After the replay the current token comes again, then what was waiting behind it.
  token_cache resume = {};
  cache_curr_token(&resume);
  insert_tokens_in_front_of_input(&resume);
  entry->saved_input = input_list;
  // Saved tokens in the input list are read before those of a replay, so the list must be empty
  // for the replay to start.
  input_list = {};
  entry->next_token = cache->first;
  entry->cache = cache;
  entry->ends_at_final_token = ends_at_final_token;
  entry->next = replays;
  replays = entry;
  // Makes the cache's first token current. If that was the only token, the replay has already been
  // popped on return.
  get_token();
}

void rescan_saved_tokens(token_cache* cache) { insert_token_cache_into_input(cache, false); }

// During a replay the chain moves to the entry and is freed when the entry is popped. The
// `token_cache` object itself must still outlive the replay, because reading a token looks at its
// `reusable` flag.
void release_token_cache(token_cache* cache) {
  for (replay_entry* entry = replays; entry; entry = entry->next) {
    if (entry->cache != cache || entry->released_during_replay) continue;
    entry->released_during_replay = true;
    entry->released = *cache;
    cache->first = cache->last = nullptr;
    return;
  }
  free_token_cache(cache);
}

void enter_pack_expansion() {
  if (!replays) diag_internal_error("enter_pack_expansion: no replay");
  ++replays->nesting;
}

// The last token may have been reached while the count was raised, so the pop held back until now
// is made here.
void leave_pack_expansion() {
  if (!replays || replays->nesting == 0) diag_internal_error("leave_pack_expansion: no pack expansion");
  --replays->nesting;
  pop_finished_replays();
}

bool get_token_from_reusable_cache_stack() {
  if (!replays) return false;
  replay_entry* entry = replays;
  cached_token* token = entry->next_token;
  while (token && token->kind == ctk_pragmas) {
    if (scanning_pp_tokens() || lexer_state.in_directive)
      diag_internal_error("get_token_from_reusable_cache_stack: pragma found in suppress_pragma mode");
    // Passes a copy, since the record stays in the cache and may be replayed again.
    take_cached_pragmas(token->payload.pragmas, true);
    token = entry->next_token = token->next;
  }
  if (!token) {
    // Running out of tokens is legitimate just inside a pack expansion. The reader then gets an
    // end of source with tsn 0, which a recording skips because 0 is never above the last recorded
    // tsn.
    if (entry->nesting <= 0) diag_internal_error("get_token_from_reusable_cache_stack: nothing to replay");
    curr_token.code = tok_end_of_source;
    curr_token.tsn = curr_token.origin_tsn = 0;
    return true;
  }
  // Advances first, because the pop below judges by `next_token`. The token is also restored
  // before that pop, which may free the chain it belongs to.
  entry->next_token = token->next;
  restore_token_from_cache(token);
  curr_token.replay_source = entry->cache->reusable ? token : token->replay_source;
  pop_finished_replays();
  return true;
}

// Answers from tokens already saved where it can, and otherwise really reads one and puts it back.
// In a directive the newline is its own answer, so that peeking does not read beyond the
// directive.
uint16_t peek_token_kind(uint32_t* tsn) {
  if (lexer_state.in_directive && curr_token.code == tok_newline) {
    *tsn = curr_token.tsn;
    return tok_newline;
  }
  const cached_token* waiting = input_list.first;
  while (waiting && waiting->kind == ctk_pragmas) waiting = waiting->next;
  if (!waiting && replays) {
    waiting = replays->next_token;
    while (waiting && waiting->kind == ctk_pragmas) waiting = waiting->next;
  }
  // A saved end of source is not taken as the answer; the full read below finds out what comes
  // next.
  if (waiting && waiting->code != tok_end_of_source) {
    *tsn = waiting->tsn;
    return waiting->code;
  }
  source_position diagnostic = curr_token.diagnostic;
  token_cache both = {};
  cache_curr_token(&both);
  uint16_t code = get_token();
  *tsn = curr_token.tsn;
  cache_curr_token(&both);
  // With a current and b read, the list now starts a, b. The next read makes a current again and
  // leaves b waiting, so a second peek is answered without reading.
  insert_tokens_in_front_of_input(&both);
  get_token();
  curr_token.diagnostic = diagnostic;
  return code;
}

// Also pushes a stop-token record, so the two stacks move in step and each push needs its
// `pop_lexical_state_stack`.
void push_lexical_state() {
  lexical_state* state = free_states;
  if (state) {
    free_states = state->next;
  } else {
    state = new lexical_state;
  }
  *state = {};
  state->saved_diagnostic = curr_token.diagnostic;
  state->next = states;
  states = state;
  push_stop_token_stack();
}

// `expect_empty` says whether this pop should leave the stack empty. A mismatch in either
// direction means unbalanced pushes and is an internal error.
void pop_lexical_state_stack(bool expect_empty) {
  lexical_state* state = states;
  if (!state) diag_internal_error("pop_lexical_state_stack: wrong number of pops");
  states = state->next;
  curr_token.diagnostic = state->saved_diagnostic;
  free_token_cache(&state->recorded);
  state->next = free_states;
  free_states = state;
  if ((states == nullptr) != expect_empty) diag_internal_error("pop_lexical_state_stack: wrong number of pops");
  pop_stop_token_stack(expect_empty);
}

// Just the outermost call clears the previous recording. `with_current_token` is needed when the
// current token was handed over before recording began.
void start_recording(bool with_current_token) {
  if (!states) diag_internal_error("start_recording: no lexical state");
  if (states->recording == 0) {
    free_token_cache(&states->recorded);
    states->last_recorded_tsn = 0;
  }
  ++states->recording;
  if (with_current_token) record_token_if_recording();
}

// The recorded tokens are kept, and can be copied until the next outermost start or the pop of the
// state.
void stop_recording() {
  if (!states || states->recording == 0) diag_internal_error("stop_recording: not recording");
  --states->recording;
}

// Relies on tsns rising with each new token. If a peek recorded tokens 7 and 8 and both are then
// read again, neither is added a second time.
void record_token_if_recording() {
  if (!states || states->recording == 0 || curr_token.tsn <= states->last_recorded_tsn) return;
  cache_curr_token_without_pragmas(&states->recorded);
  states->last_recorded_tsn = curr_token.tsn;
}

// Carries a later change of the current token's code into the recording. The tsn test leaves the
// recording alone when its last entry is another token, as after a peek.
void set_last_recorded_token_code(uint16_t code) {
  if (states && states->recording && states->recorded.last && states->recorded.last->tsn == curr_token.tsn)
    states->recorded.last->code = code;
}

// Both bounds are inclusive. The recording may reach beyond the wanted range, for instance through
// a peek, so tokens are chosen by tsn and not by position.
void copy_recorded_tokens(token_cache* cache, uint32_t first_tsn, uint32_t last_tsn) {
  if (!states) diag_internal_error("copy_recorded_tokens: no lexical state");
  const uint16_t saved_code = curr_token.code;
  for (const cached_token* token = states->recorded.first; token; token = token->next) {
    if (token->tsn < first_tsn || token->tsn > last_tsn) continue;
    cached_token* copy = alloc_cached_token(token->kind);
    *copy = *token;
    // Each cached literal releases its own constant, so sharing the pointer would free it twice.
    if (token->kind == ctk_literal) copy->payload.constant = copy_constant_for_cache(token->payload.constant);
    if (token->kind == ctk_pp_text || token->kind == ctk_asm_string) {
      // The text belongs to the recording; the copy keeps the token as a plain one.
      copy->kind = ctk_plain;
    }
    append_to_token_cache(cache, copy);
  }
  curr_token.code = saved_code;
}

// A ">>" at column 10 with tsn 42 becomes a ">" at column 10 with tsn 42, followed by a queued ">"
// at column 11 with tsn 43.
void split_right_shift_token() {
  if (curr_token.code != tok_rshift) diag_internal_error("split_right_shift_token: not \">>\"");
  set_curr_token_code(tok_greater);
  cached_token* second = alloc_cached_token(ctk_plain);
  second->code = tok_greater;
  second->start = curr_token.start;
  second->start.column = uint16_t(second->start.column + 1);
  second->end = curr_token.end;
  second->tsn = curr_token.tsn + 1;
  second->origin_tsn = curr_token.origin_tsn + 1;
  second->mode_flags = uint8_t((extension_mode ? ctm_extended_language : 0) | (strict_mode ? ctm_strict : 0));
  // Must come after `second->end` has taken the old end position.
  curr_token.end = curr_token.start;
  token_cache single = {second, second, false};
  insert_tokens_in_front_of_input(&single);
}

// With a null `cache` the tokens are merely skipped. On success the closer is cached and the token
// after it is current; on failure the "}" or end of source is current and uncached.
bool cache_token_stream_until_matching_token(token_cache* cache) {
  uint16_t opener = curr_token.code;
  uint16_t closer = closing_token_of(opener, "cache_token_stream_until_matching_token: bad token");
  int32_t depth = 0;
  int32_t braces = 0;
  auto take_closer = [cache] {
    if (cache) cache_curr_token(cache);
    get_token();
    return true;
  };
  for (;;) {
    if (cache) cache_curr_token(cache);
    uint16_t code = get_token();
    if (code == tok_end_of_source) return false;
    if (code == tok_lbrace) {
      ++braces;
      continue;
    }
    if (code == tok_rbrace) {
      // Inside a brace group only braces count; elsewhere a "}" closing an outer brace ends
      // the stream unclosed.
      if (braces == 0) return opener == tok_lbrace ? take_closer() : false;
      --braces;
      continue;
    }
    if (opener == tok_lbrace || braces > 0) continue;
    if (depth == 0 && code == closer) return take_closer();
    // Just at depth 0: in "<(x >> 1)>" the shift sits at depth 1 and stays whole. After a split
    // the first ">" closes this list and the second becomes current for the enclosing one.
    if (depth == 0 && opener == tok_less && code == tok_rshift && lexical_settings.right_angle_brackets) {
      split_right_shift_token();
      return take_closer();
    }
    if (code == tok_lparen || code == tok_lbracket) ++depth;
    // For "(a(b)c)" the inner "(" raises the depth to 1, the first ")" lowers it to 0, and the
    // last one matches as the closer. The guard keeps a stray closer from making the depth
    // negative.
    if ((code == tok_rparen || code == tok_rbracket) && depth > 0) --depth;
  }
}

// The stop token stays current and is not cached. Bracketed groups are taken whole, so with "," as
// a stop the comma in "f(a, b)" does not end the caching. The template-aware form needs a pushed
// lexical state to record in.
void cache_tokens_until_stop(token_cache* cache, const stop_token_set& stop, bool template_aware) {
  // Template-aware caching reads names through the generalized-identifier scanner, so that the
  // "<" of a template-id is known; the raw tokens are recorded and copied at the end.
  const uint32_t first_tsn = curr_token.tsn;
  if (template_aware) {
    start_recording(true);
    figis(0, nullptr);
  }
  token_cache* direct = template_aware ? nullptr : cache;
  bool after_template_keyword = false;
  while (!stop.counts[curr_token.code]) {
    uint16_t code = curr_token.code;
    bool opens_arguments = code == tok_less && after_template_keyword;
    after_template_keyword = code == tok_kw_template || (is_cast_keyword(code) && stop.counts[tok_less]);
    if (code == tok_end_of_source) break;
    if (code == tok_lbracket || code == tok_lparen || code == tok_lbrace || opens_arguments) {
      cache_token_stream_until_matching_token(direct);
    } else {
      if (direct) cache_curr_token(direct);
      get_token();
    }
    if (template_aware) figis(0, nullptr);
  }
  curr_token.diagnostic = curr_token.start;
  if (!template_aware) return;
  if (cache) {
    bool ends_source = curr_token.code == tok_end_of_source;
    // The stop token has been recorded as well, so the range ends one below it: stopping at tsn 30
    // copies up to 29. An end of source is included.
    copy_recorded_tokens(cache, first_tsn, ends_source ? curr_token.tsn : curr_token.tsn - 1);
  }
  stop_recording();
}

// `second` is overwritten without being released, so it should come in empty. Asking for the token
// before the first one counts as not found.
void split_token_cache(token_cache* cache, token_cache* second, uint32_t tsn, bool one_earlier, bool allow_missing,
                       bool retarget_replay) {
  if (!cache->reusable || !second->reusable) assertion_failed("split_token_cache:", "cache not reusable");
  cached_token* last_real = nullptr;  // the last token that is not a pragma list
  cached_token* found = nullptr;
  cached_token* found_before = nullptr;
  for (cached_token* token = cache->first; token; token = token->next) {
    if (token->kind == ctk_pragmas) continue;
    if (token->tsn == tsn) {
      found = one_earlier ? last_real : token;
      found_before = nullptr;
      for (cached_token* scan = cache->first; scan && scan != found; scan = scan->next) found_before = scan;
      break;
    }
    last_real = token;
  }
  if (!found) {
    if (!allow_missing) assertion_failed("split_token_cache:", "specified token not found");
    return;
  }
  second->first = found;
  second->last = cache->last;
  cached_token* end = alloc_cached_token(ctk_plain);
  end->code = tok_end_of_source;
  end->start = end->end = found->start;
  if (found_before) {
    found_before->next = end;
    cache->last = end;
  } else {
    cache->first = cache->last = end;
  }
  if (!retarget_replay) return;
  // `next_token` needs no change, because the moved tokens keep their addresses.
  for (replay_entry* entry = replays; entry; entry = entry->next) {
    if (entry->cache == cache) entry->cache = second;
  }
}

// Takes over the chain without copying it, and overwrites what `cache` held without releasing it.
// A null `first` gives a cache with just the end of source.
void move_cached_tokens(cached_token* first, token_cache* cache) {
  if (!cache->reusable) assertion_failed("move_cached_tokens:", "cache not reusable");
  cache->first = first;
  cached_token* last = first;
  while (last && last->next) last = last->next;
  cache->last = last;
  append_end_of_source(cache, last ? last->end : source_position{});
}

void remove_last_token(token_cache* cache) {
  cached_token* last = cache->last;
  if (!last) return;
  cached_token* before = nullptr;
  // The list is singly linked, so finding the new last token takes a walk from the front.
  for (cached_token* token = cache->first; token != last; token = token->next) before = token;
  if (before) {
    before->next = nullptr;
  } else {
    cache->first = nullptr;
  }
  cache->last = before;
  free_cached_token(last);
}

void replay_into_input(token_cache* cache) {
  token_cache collected = {};
  insert_token_cache_into_input(cache, true);
  // With A, B and an end of source cached and X current, the loop collects A. Reading B ends the
  // replay and puts X back in the input list, so B is collected after the loop. The input becomes
  // A, B, X, and the final read makes A current.
  while (replays && replays->cache == cache) {
    cache_curr_token(&collected);
    get_token();
  }
  // The token read now is the one that was current before the replay: it follows the list.
  cache_curr_token(&collected);
  insert_tokens_in_front_of_input(&collected);
  get_token();
}

// Tokens queued in the input list would be read before `start`, so they are dropped. `start` must
// belong to the chain under replay, whose entry a raised nesting count keeps on the stack.
void restart_replay(cached_token* start) {
  if (!replays) diag_internal_error("restart_replay: no replay");
  free_token_cache(&input_list);
  replays->next_token = start;
  get_token();
}

uint16_t peek_two(uint16_t code, uint16_t* second) {
  uint32_t tsn;
  uint16_t next = peek_token_kind(&tsn);
  *second = 0;
  if (next != code) return next;
  // For tokens a, b, c with b matching: a is saved, b becomes current, and c is peeked. Then a and
  // b go back in front of c.
  token_cache both = {};
  cache_curr_token(&both);
  get_token();
  *second = peek_token_kind(&tsn);
  cache_curr_token(&both);
  // Both tokens go back: the first becomes current again, the second follows it.
  insert_tokens_in_front_of_input(&both);
  get_token();
  return next;
}

// `*start` and `*end` are written just when the matching part of a body is found, so callers
// should rely on them only after a true answer. If no body form matches, the cache gets its end of
// source alone.
bool cache_function_body(token_cache* cache, bool constructor_initializer, source_position* start,
                         source_position* end) {
  bool complete = false;
  uint32_t tsn;
  if (curr_token.code == tok_assign) {
    uint16_t next = peek_token_kind(&tsn);
    if (next == tok_kw_delete || next == tok_kw_default) {
      *start = curr_token.start;
      // Takes "=" and the keyword; the body is complete if ";" follows, giving three tokens for "=
      // delete;".
      for (int i = 0; i < 2; ++i) {
        cache_curr_token(cache);
        get_token();
      }
      complete = curr_token.code == tok_semicolon;
      if (complete) {
        *end = curr_token.end;
        cache_curr_token(cache);
        get_token();
      }
    }
  } else {
    bool after_try = curr_token.code == tok_kw_try;
    if (after_try) {
      cache_curr_token(cache);
      get_token();
    }
    if (curr_token.code == tok_colon && constructor_initializer) {
      while (curr_token.code != tok_lbrace && curr_token.code != tok_semicolon && curr_token.code != tok_end_of_source) {
        // Groups are cached whole, so a "{" inside the parentheses of an initializer is not
        // mistaken for the start of the body.
        if (curr_token.code == tok_lparen || curr_token.code == tok_lbracket) {
          cache_token_stream_until_matching_token(cache);
          continue;
        }
        cache_curr_token(cache);
        get_token();
      }
    }
    if (curr_token.code == tok_lbrace) {
      *start = curr_token.start;
      source_position last = curr_token.end;
      complete = true;
      // Runs once for an ordinary body. After "try" it goes round again for each "catch", caching
      // the handler's parenthesized declaration and then its block; a handler without "{" makes
      // the body incomplete.
      do {
        if (!cache_token_stream_until_matching_token(cache)) {
          complete = false;
          break;
        }
        last = cache->last->end;
        if (!after_try || curr_token.code != tok_kw_catch) break;
        cache_curr_token(cache);
        get_token();
        if (curr_token.code == tok_lparen) cache_token_stream_until_matching_token(cache);
        complete = curr_token.code == tok_lbrace;
      } while (complete);
      *end = last;
    }
  }
  append_end_of_source(cache, curr_token.start);
  return complete;
}

// Resets the lists without freeing anything, so entries of an earlier compilation are not reused.
void token_replay_init_for_compilation() {
  replays = nullptr;
  free_replays = nullptr;
  states = nullptr;
  free_states = nullptr;
}
