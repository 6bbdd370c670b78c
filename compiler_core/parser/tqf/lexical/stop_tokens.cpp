/* The stop-token stack, the skipping routines and the expect-a-token operations. */
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/error/pending_services.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/token_cache.h"
#include "compiler_core/parser/tqf/lexical/token_replay.h"

#include <cstring>

namespace {

// Recovers from syntax errors by skipping tokens until one has a nonzero count in the set on top
// of the stack. Open constructs raise counts in that set, and the expect routines add the token
// they want for the length of one skip. A skip passes a bracketed group by calling the flush
// routine, which leaves the closer as the current token for the skip to step over. The stack must
// hold a record before a mismatch is handled, since the recovery reads the top set.
stop_token_record* stack_top;
// Popped records wait here for the next push, linked through the same `next` as the stack, so a
// record is on one list at a time.
stop_token_record* free_records;

/* Lines a flushed group may run before the flush gives up. */
constexpr uint32_t bracket_flush_lines = 2;
constexpr uint32_t brace_flush_lines = 20;
/* Lines a skip must cross before the parse says where it restarts. */
constexpr uint32_t restart_warning_lines = 3;

// Stands in until the name lookup installs its answer: in C no name is a class template, while in
// C++ the call is reported.
bool no_lookup_yet(const id_locator*) {
  if (cplusplus_mode()) not_built_yet("names_class_template");
  return false;
}

/* Whether a "<" after the identifier opens a template argument list. Preprocessed output has
   no names to look up. */
bool opens_class_template_arguments(const id_locator& locator) {
  // The identifier is tested before the hook is called because a skip starts with an empty
  // locator.
  return cplusplus_mode() && !scanning_pp_tokens() && locator.identifier && names_class_template(&locator);
}

// A newline ends the input only inside a directive; elsewhere it is passed like other tokens.
bool is_end(uint16_t code) { return code == tok_end_of_source || (code == tok_newline && lexer_state.in_directive); }

// Stays at zero on an unmatched closer. After "(" a stray "]" leaves the bracket depth at 0, so
// the next ")" still matches; at -1 it would not.
void lower(int32_t& depth) {
  if (depth > 0) --depth;
}

}  // namespace

bool (*names_class_template)(const id_locator* locator) = no_lookup_yet;

// The reference stays with the record that was on top at the call, so fetch it again after a push
// or pop.
stop_token_set& curr_stop_tokens() {
  if (!stack_top) diag_internal_error("curr_stop_tokens: empty stop token stack");
  return stack_top->set;
}

void push_stop_token_stack() {
  stop_token_record* record = free_records;
  if (record) {
    free_records = record->next;
  } else {
    record = new stop_token_record;
  }
  // A reused record still has the counts of its last use, and a new one is not initialized, so
  // both are cleared here.
  std::memset(&record->set, 0, sizeof record->set);
  record->next = stack_top;
  stack_top = record;
}

bool stop_token_stack_empty() { return stack_top == nullptr; }

void pop_stop_token_stack(bool expect_empty) {
  stop_token_record* record = stack_top;
  if (!record) diag_internal_error("pop_stop_token_stack: wrong number of pops");
  stack_top = record->next;
  record->next = free_records;
  free_records = record;
  // Catches a mismatch both ways: a record left when the stack should be empty, and an empty stack
  // when one should remain.
  if ((stack_top == nullptr) != expect_empty) diag_internal_error("pop_stop_token_stack: wrong number of pops");
}

void pop_stop_token_stack() { pop_stop_token_stack(false); }

void check_all_stop_token_entries_are_reset(const stop_token_set& set) {
  for (int code = 0; code < tok_last; ++code)
    if (set.counts[code]) assertion_failed("check_all_stop_token_entries_are_reset:", "stop token array not all zero");
}

// The set is tested before the brackets, so a "(" with a nonzero count stops the skip instead of
// being flushed. The stop token is left unconsumed. An end token stops the skip even when its
// count is zero, so the caller must check where it landed.
void skip_tokens_until_in_set(const stop_token_set& set, bool quiet) {
  uint32_t start_line = curr_token.start.seq;
  uint16_t previous = tok_error;
  id_locator previous_locator = {};
  while (!set.counts[curr_token.code]) {
    uint16_t code = curr_token.code;
    // Without this test the "<" of a comparison such as "a < b;" would be flushed as a group,
    // running past the ";" where the parse could resume.
    bool opens_arguments = code == tok_less && cplusplus_mode() &&
                           (previous == tok_kw_template ||
                            (previous == tok_identifier && opens_class_template_arguments(previous_locator)));
    if (code == tok_lbracket || code == tok_lparen || code == tok_lbrace || opens_arguments) {
      flush_until_matching_token();
      if (is_end(curr_token.code)) break;
    } else if (is_end(code)) {
      break;
    }
    // Taken after the flush, so behind a group the previous token is its closer, not its opener.
    previous = curr_token.code;
    previous_locator = curr_token.locator;
    get_token();
  }
  curr_token.diagnostic = curr_token.start;
  if (!quiet && curr_token.start.seq >= start_line + restart_warning_lines)
    diag_at(ds_warning, ec_end_of_flush, &curr_token.start);
}

void skip_to_current_stop_tokens() { skip_tokens_until_in_set(curr_stop_tokens(), false); }

void skip_to_current_stop_tokens_quietly() { skip_tokens_until_in_set(curr_stop_tokens(), true); }

void skip_to_current_stop_tokens_except_comma() {
  stop_token_set& set = curr_stop_tokens();
  // The count is saved and put back rather than set to 1, because several open constructs may each
  // have raised it.
  uint8_t comma = set.counts[tok_comma];
  set.counts[tok_comma] = 0;
  skip_tokens_until_in_set(set, false);
  curr_stop_tokens().counts[tok_comma] = comma;
}

void skip_to_closing_token() {
  // A set of its own, so the counts raised by open constructs do not stop this skip.
  stop_token_set set = {};
  for (uint16_t code : {tok_end_of_source, tok_newline, tok_rparen, tok_rbrace}) set.counts[code] = 1;
  skip_tokens_until_in_set(set, false);
}

void flush_until_matching_token() {
  uint16_t opener = curr_token.code;
  uint16_t closer = closing_token_of(opener, "flush_until_matching_token: bad opening token");
  uint32_t limit = curr_token.start.seq + (opener == tok_lbrace ? brace_flush_lines : bracket_flush_lines);
  int32_t parens = 0;
  int32_t brackets = 0;
  int32_t braces = 0;
  uint16_t previous = opener;
  id_locator previous_locator = {};
  for (;;) {
    get_token();
    uint16_t code = curr_token.code;
    if (curr_token.start.seq > limit || is_end(code)) return;
    bool at_depth_zero = parens == 0 && brackets == 0 && braces == 0;
    // Depths count only groups inside the opener. In "( [ ) ] )" the first ")" comes at bracket
    // depth 1 and is passed; the last one matches.
    if (code == closer && at_depth_zero) return;
    if (opener == tok_less && at_depth_zero) {
      // Here ">>" closes two lists: this group ends at the split token, and an enclosing flush
      // reads on from there. Inside parentheses it remains a shift.
      if (code == tok_rshift && lexical_settings.right_angle_brackets) {
        split_right_shift_token();
        return;
      }
      if (code == tok_less && previous == tok_identifier && opens_class_template_arguments(previous_locator)) {
        // The nested list has its own line limit, counted from its own "<"; this loop then reads
        // on behind its closer.
        flush_until_matching_token();
        if (is_end(curr_token.code)) return;
      }
    }
    switch (code) {
      case tok_lparen: ++parens; break;
      case tok_rparen: lower(parens); break;
      case tok_lbracket: ++brackets; break;
      case tok_rbracket: lower(brackets); break;
      case tok_lbrace: ++braces; break;
      case tok_rbrace: lower(braces); break;
      default: break;
    }
    previous = code;
    previous_locator = curr_token.locator;
  }
}

void stop_tokens_init_for_compilation() {
  stack_top = nullptr;
  free_records = nullptr;
  // Lets the error services start the same skip through their hook.
  skip_to_stop_tokens_after_error = skip_to_current_stop_tokens;
}

bool expect_token_with_recovery(uint16_t code, int32_t message) {
  if (curr_token.code == code) return true;
  // Raised, not set, so that lowering it afterwards keeps what enclosing constructs added. For a
  // missing operator in "(a b)" with ")" expected, the error is given at "b", the skip stops at
  // ")" and the result is true.
  ++curr_stop_tokens().counts[code];
  curr_token.diagnostic = curr_token.start;
  diag_at(ds_error, message, &curr_token.diagnostic);
  skip_to_current_stop_tokens();
  --curr_stop_tokens().counts[code];
  return curr_token.code == code;
}

bool expect_token_or_diag(uint16_t code, int32_t message) {
  // On failure the token at which the skip stopped stays current for the caller.
  if (!expect_token_with_recovery(code, message)) return false;
  get_token();
  return true;
}

bool consume_token_if(uint16_t code) {
  if (curr_token.code != code) {
    // No message is given here, but one the caller issues next will point at the token found
    // instead.
    curr_token.diagnostic = curr_token.start;
    return false;
  }
  get_token();
  return true;
}
