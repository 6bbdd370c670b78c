/* `get_token`: saved tokens first, then the line buffer, with punctuators (alternative
   spellings included), identifiers with their keyword and macro symbols, the "#" of a
   directive, and the finishing of every token. */
#include "compiler_core/parser/tqf/lexical/lexer.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/folding/fold_settings.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"
#include "compiler_core/parser/tqf/lexical/keywords.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/line_substitutions.h"
#include "compiler_core/parser/tqf/lexical/literal_scan.h"
#include "compiler_core/parser/tqf/lexical/pp_output.h"
#include "compiler_core/parser/tqf/lexical/pp_tokens.h"
#include "compiler_core/parser/tqf/lexical/scan_positions.h"
#include "compiler_core/parser/tqf/lexical/source_input.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/token_cache.h"
#include "compiler_core/parser/tqf/lexical/token_replay.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/scope_stk/reactivation.h"
#include "compiler_core/parser/tqf/scope_stk/string_literal_numbers.h"
#include "compiler_core/parser/tqf/symbol_tbl/access.h"
#include "compiler_core/parser/tqf/symbol_tbl/identifier_table.h"
#include "compiler_core/parser/tqf/types/type_settings.h"
#include "compiler_core/parser/tqf/literals/literals.h"

#include <cstring>
#include <string>

// Turns the characters at scan_pointer into the one shared record curr_token. get_token repeats
// scan_token until a pass yields a token rather than scan_again, then finish_token fills in its
// extent, marks the line as having a token and records it. The scanning steps work on a local
// pointer p, so p is stored in scan_pointer before a hook or white-space skipper runs, and read
// back from scan_pointer after a hook or literal scanner has moved it. The translation unit's
// initialization must run before the first token, because it fills the character tables and
// allocates the constant that tokens share.
lexer_state_record lexer_state;
// Null until lexical_init_for_translation_unit makes it, and remade for the next translation unit,
// so a pointer to it should not be kept across units.
constant_entry* linkage_name_cplusplus;
constant_entry* linkage_name_c;

namespace {

// Goes up by 2 for each pass of get_token's loop, not for each token, so the numbers rise but
// leave gaps: if the first pass gets 2 and answers scan_again, the token found by the next pass
// gets 4. It restarts per compilation, not per translation unit.
uint32_t last_tsn;
// One record lent to every token scanned from the line buffer. A later literal may overwrite it,
// so a value needed beyond the current token has to be copied out.
constant_entry* current_constant;

/* What the scanning steps answer when no token is made yet (code 0 is the error token). */
constexpr uint16_t scan_again = 0xFFFF;

/* Until the preprocessor exists: a directive is reported and its line skipped. */
void unrecognized_directive() {
  diag_at(ds_error, ec_bad_pp_directive_keyword, &curr_token.start);
  // The line buffer marks special places with two bytes, a null and a kind, so a null alone does
  // not end the line. Other pairs are stepped over whole, lest the kind byte be read as text: for
  // 'a', null, le_no_op, 'b', null, le_end_of_line the pointer moves by 1, 2 and 1 and stops. It
  // stays on the line end, which the next pass of scan_token handles.
  while (!(scan_pointer[0] == '\0' && scan_pointer[1] == char(le_end_of_line))) {
    if (scan_pointer[0] == '\0') {
      scan_pointer += 2;
      continue;
    }
    ++scan_pointer;
  }
}

// Answering tok_identifier tells identifier() that nothing was expanded, so its search goes on to
// the name's remaining symbols, where a keyword may still be found.
uint16_t no_macro_expansion(symbol_entry*) { return tok_identifier; }

void no_lint_comment_hook(uint8_t, const source_position&, int32_t) { hook_not_installed("lint_comment"); }

// The second byte is read only after a null was found in the first, and compared unsigned because
// plain char may be signed.
bool at_escape(const char* p, uint8_t kind) { return p[0] == '\0' && static_cast<uint8_t>(p[1]) == kind; }

/* A punctuator, with the warning for "<::", which most likely opens a template argument list
   rather than standing for "[" ":". */
uint16_t punctuator(char*& p, const source_position&) {
  const char* start = p;
  const char* cursor = p;
  uint16_t code = match_punctuator(cursor);
  // p is advanced by the matched length because the matcher works on a pointer to const, which
  // cannot be assigned back to p. The digraph test that follows looks at what comes after the
  // match: "<::a" is warned about, while "<::>", which reads as "[" "]", and "<:::" are not. The
  // token stays tok_lbracket in either case.
  p += cursor - start;
  if (code == tok_lbracket && start[0] == '<' && cplusplus_mode() && p[0] == ':' && p[1] != ':' && p[1] != '>')
    diag_at_line_loc(ds_warning, ec_probable_inadvertent_lbracket_digraph, start);
  return code;
}

/* A "#" or "%:" token, or scan_again after a directive was processed. */
uint16_t sharp(char*& p) {
  bool paste;
  int length = sharp_length(p, &paste);
  // "%:" followed by a single ":" is most likely meant as "%" "::".
  if (p[0] == '%' && !paste && cplusplus_mode() && p[2] == ':' && p[3] != ':')
    diag_at_line_loc(ds_warning, ec_probable_inadvertent_sharp_digraph, p);
  // The length of a lone "#" or "%:"; the length from sharp_length is used where the doubled form
  // was found.
  int single = p[0] == '#' ? 1 : 2;
  // Within a directive "#" and "##" are ordinary tokens, as a macro's replacement text needs them,
  // and no new directive can begin.
  if (lexer_state.in_directive) {
    p += paste ? length : single;
    return paste ? tok_sharp_sharp : tok_sharp;
  }
  // A "#" that a macro expansion produced never begins a directive.
  if (lexer_state.token_seen_on_line || lexer_state.tokenising_text || inside_any_expansion(size_t(p - line_buffer))) {
    if (!scanning_pp_tokens() && !lexer_state.diagnostics_suppressed) diag_at_line_loc(ds_error, ec_bad_use_of_sharp, p);
    // "##" stays one token, so that text made by pasting "#" to "#" reads as it was made.
    p += paste ? length : single;
    return tok_error;
  }
  p += single;
  // While a false conditional group is skipped, the directive hook is not run from here; the code
  // that skips the group gets the "#" and decides.
  if (lexer_state.skipping_false_group) return tok_sharp;
  // A directive is read from the line buffer and must leave the saved tokens alone. The head of
  // their list is compared before and after, so a hook that disturbs it is reported at once.
  cached_token* input_before = input_list.first;
  suppress_pp_output_for_curr_line();
  // The hook reads the directive through scan_pointer and may move far beyond this line, so the
  // old p is stale until it is reloaded below.
  scan_pointer = p;
  lexer_hooks.pp_directive();
  if (input_list.first != input_before) assertion_failed("get_token: token cache", "affected by preprocessing directive");
  p = scan_pointer;
  return scan_again;
}

/* The spelling under which an identifier with universal or multibyte characters is entered. */
std::string normalized_spelling(const char* start, const char* end) {
  std::string spelling;
  for (const char* p = start; p < end;) {
    if (p[0] == '\\' && (p[1] == 'u' || p[1] == 'U')) {
      const char* cursor = p;
      uint32_t value = scan_universal_character(&cursor, true, p == start, false);
      // The longest text is a backslash, "U" and eight digits, 11 bytes with the terminating null.
      char text[12];
      if (value < 0x10000) {
        std::snprintf(text, sizeof text, "\\u%04x", value);
      } else {
        std::snprintf(text, sizeof text, "\\U%08x", value);
      }
      spelling += text;
      p = cursor;
      continue;
    }
    spelling += *p++;
  }
  return spelling;
}

// Reached when no macro or keyword claimed the name, since an identifier left over in #if counts
// as 0. The flag lets the expression's reader tell this zero from a written one; get_token clears
// it at its next call.
uint16_t pp_if_identifier_as_zero() {
  constant_entry* constant = current_constant_record();
  set_integer_constant_of_kind(constant, 0, c99_mode ? ik_long_long : ik_long);
  curr_token.constant = constant;
  curr_token.zero_from_undefined_identifier = true;
  return tok_int_constant;
}

/* An identifier, or scan_again after a macro expansion was spliced in. */
uint16_t identifier(char*& p) {
  const char* start = p;
  bool universal = false;
  // The scanner calls this at a character that may begin an identifier, so only a universal
  // character name can break the run of identifier characters.
  for (;;) {
    while (is_identifier_char(*p)) ++p;
    // A backslash ends the identifier unless it begins a universal character name and these are
    // enabled. After such a name the loop resumes, so ordinary characters and universal names may
    // alternate.
    if (!(p[0] == '\\' && (p[1] == 'u' || p[1] == 'U') && universal_character_names_enabled())) break;
    const char* cursor = p;
    // Only the advance of the cursor matters here. The values are read again by
    // normalized_spelling once the end of the identifier is known.
    scan_universal_character(&cursor, true, p == start, true);
    p = const_cast<char*>(cursor);
    universal = true;
  }
  curr_token.locator = locator_template;
  curr_token.locator.position = curr_token.start;
  bool pp_output = scanning_pp_tokens();
  // False where names are merely collected: for preprocessing tokens, and in a directive with
  // macro expansion off. There __VA_ARGS__ passes without the message below.
  bool expanding_scan = !pp_output && !(lexer_state.in_directive && !lexer_state.macro_expansion_enabled);
  // Declared outside the branch that fills it because spelling points into it until the identifier
  // has been entered.
  std::string normalized;
  const char* spelling = start;
  size_t length = size_t(p - start);
  if (universal) {
    normalized = normalized_spelling(start, p);
    spelling = normalized.c_str();
    length = normalized.size();
  }
  if (expanding_scan && lexical_settings.variadic_macros && length == 11 && std::memcmp(spelling, "__VA_ARGS__", 11) == 0)
    diag_at(ds_error, ec_VA_ARGS_not_allowed, &curr_token.start);
  identifier_entry* entry;
  find_or_enter_identifier(spelling, length, &entry);
  curr_token.locator.identifier = entry;
  // The last member is false because the loop below already passes over keywords when
  // preprocessing tokens are scanned.
  keyword_context context = {lexer_state.in_directive, lexer_state.directive_wants_keywords,
                             lexer_state.in_pp_if_expression, false};
  symbol_entry* symbols = symbol_table_closed ? entry->inactive : entry->active;
  for (symbol_entry* symbol = symbols; symbol; symbol = symbol->next) {
    if (symbol->kind == sk_macro) {
      // A macro that may not be expanded is passed over, not taken as the answer, so a keyword
      // symbol of the same spelling can still apply.
      if (!lexer_state.macro_expansion_enabled || curr_token.after_no_expand_marker) continue;
      scan_pointer = p;
      uint16_t code = lexer_hooks.macro_invocation(symbol);
      p = scan_pointer;
      // The hook has three kinds of answer: 0 when the expansion now stands in the input and must
      // be scanned, tok_identifier when the name was not expanded, and any other code for a
      // finished token.
      if (code == 0) return scan_again;
      if (code != tok_identifier) return code;
      continue;
    }
    // Preprocessed output shows keywords as the identifiers they are spelled as.
    if (symbol->kind != sk_keyword || pp_output) continue;
    // Code 0 means that the spelling is no keyword in this mode or place, and the search
    // continues.
    if (uint16_t code = keyword_token_code(symbol, context, &curr_token.start)) return code;
  }
  if (lexer_state.in_pp_if_expression) return pp_if_identifier_as_zero();
  return tok_identifier;
}

/* A multibyte character outside everything that knows it: one error token. */
int multibyte_length(const char* p) {
  uint8_t lead = static_cast<uint8_t>(*p);
  // ASCII characters and stray continuation bytes, all below 0xC0, count as one byte.
  if (!lexical_settings.multibyte_chars || lead < 0xC0) return 1;
  // The lead byte gives the UTF-8 length: 0xC3 announces 2 bytes, 0xE2 announces 3. The loop below
  // cuts this short at the first byte that is no continuation, so 0xE2 followed by 'a' has length
  // 1 and the 'a' is scanned as its own token. A null that begins an escape is never swallowed
  // either.
  int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  for (int i = 1; i < length; ++i)
    if ((static_cast<uint8_t>(p[i]) & 0xC0) != 0x80) return i;
  return length;
}

/* Scans one token from the line buffer, or answers scan_again when scanning must go on
   (white space skipped, a directive processed, a macro expansion spliced in). */
uint16_t scan_token() {
  char* p = scan_pointer;
  while (*p == ' ' || *p == '\t') ++p;
  // Kept for the case where no token matches, when p is set again from here.
  char* token_start = p;
  curr_token.text_start = p;
  curr_token.unclosed_literal = false;
  line_loc_to_source_pos(p, &curr_token.start);
  char c = *p;
  uint16_t code;
  switch (c) {
    case '\0': {
      uint8_t kind = static_cast<uint8_t>(p[1]);
      // Stored before the kind is examined, so that returning tok_newline or tok_end_of_source
      // leaves the pointer on the escape. The token then has length 0, and the end is met again
      // until someone moves past it.
      scan_pointer = p;
      switch (kind) {
        case le_end_of_buffer:
        case le_end_of_substitution:
          skip_white_space();
          // Skipping white space may have brought in more input. Only if it still stands at the
          // end of the buffer is the source exhausted, and the token's start is then taken from
          // the new place.
          if (at_escape(scan_pointer, le_end_of_buffer)) {
            curr_token.text_start = scan_pointer;
            line_loc_to_source_pos(scan_pointer, &curr_token.start);
            return tok_end_of_source;
          }
          return scan_again;
        case le_end_of_line:
          // A line end is a token just for those who need it; elsewhere it is white space like a
          // blank.
          if (lexer_state.in_directive || lexer_state.line_ends_requested || lexer_state.holding_line) return tok_newline;
          skip_white_space();
          return scan_again;
        case le_no_op: scan_pointer = p + 2; return scan_again;
        // The second marker implies the first, hence the fall through. Both flags outlive
        // scan_again, since get_token clears them before its loop and not within it, and so they
        // reach the token behind the marker.
        case le_no_expand_second: curr_token.after_second_marker = true; [[fallthrough]];
        case le_no_expand:
          curr_token.after_no_expand_marker = true;
          scan_pointer = p + 2;
          return scan_again;
        case le_source_nul:
          diag_at_line_loc(ds_warning, ec_null_char_ignored, p);
          scan_pointer = p + 2;
          return scan_again;
        case le_expander_mark:
          lexer_state.expander_mark_seen = true;
          scan_pointer = p + 2;
          return scan_again;
        // The pointer is not moved, so a reader of a macro argument cannot run past the argument's
        // end.
        case le_end_of_argument: return tok_end_of_source;
        default: diag_internal_error("get_token: bad lexical escape");
      }
    }
    case '/':
      if (p[1] == '*' || (p[1] == '/' && line_comments_enabled())) {
        scan_pointer = p;
        skip_white_space();
        return scan_again;
      }
      code = punctuator(p, curr_token.start);
      break;
    case '#':
      code = sharp(p);
      if (code == scan_again) {
        scan_pointer = p;
        return scan_again;
      }
      break;
    case '%':
      if (p[1] == ':' && lexical_settings.alternative_tokens) {
        code = sharp(p);
        if (code == scan_again) {
          scan_pointer = p;
          return scan_again;
        }
        break;
      }
      code = punctuator(p, curr_token.start);
      break;
    case '\'':
      // The literal scanners leave their end in scan_pointer. It is copied to p because the common
      // exit below writes p back.
      code = scan_char_literal(p, 0);
      p = scan_pointer;
      break;
    case '"':
      // Where a directive expects a header name, the quotes or angle brackets delimit a file name
      // instead of a string literal or an operator.
      if (lexer_state.directive_wants_header_name) {
        code = scan_header_name(p);
      } else {
        code = scan_string_literal(p, 0);
      }
      p = scan_pointer;
      break;
    case '<':
      if (lexer_state.directive_wants_header_name) {
        code = scan_header_name(p);
        p = scan_pointer;
        break;
      }
      code = punctuator(p, curr_token.start);
      break;
    case '.':
      if (p[1] >= '0' && p[1] <= '9') {
        code = scan_number(p);
        p = scan_pointer;
        break;
      }
      code = punctuator(p, curr_token.start);
      break;
    default: {
      int prefix;
      int length;
      // The order of these tests matters: a prefixed literal such as L'a' also begins with an
      // identifier character, so the prefix is tried before identifier(). The character behind the
      // prefix then tells a character literal from a string.
      if (c >= '0' && c <= '9') {
        code = scan_number(p);
        p = scan_pointer;
      } else if (starts_literal_prefix(p, &prefix)) {
        code = p[prefix] == '\'' ? scan_char_literal(p, prefix) : scan_string_literal(p, prefix);
        p = scan_pointer;
      } else if (identifier_character_at(p, &length, false) ||
                 (p[0] == '\\' && (p[1] == 'u' || p[1] == 'U') && universal_character_names_enabled())) {
        code = identifier(p);
        // scan_pointer already stands where the macro hook left it, and storing p is not needed.
        if (code == scan_again) return scan_again;
      } else {
        code = punctuator(p, curr_token.start);
        if (code == tok_error) {
          // The whole multibyte character is stepped over, so that it gives one error token and
          // not one for each byte.
          p = token_start + multibyte_length(token_start);
          if (!scanning_pp_tokens() && !lexer_state.diagnostics_suppressed) diag_at(ds_error, ec_bad_token, &curr_token.start);
        }
      }
    }
  }
  scan_pointer = p;
  return code;
}

// text_end is the last character of the token, not the one after it: for "abc" scanned from offset
// 100, scan_pointer is 103, text_end 102 and text_length 3. A token that consumed nothing, such as
// tok_newline, keeps length 0 and ends where it starts.
void finish_token(uint16_t code) {
  curr_token.code = code;
  curr_token.diagnostic = curr_token.start;
  curr_token.text_end = curr_token.text_start;
  curr_token.text_length = 0;
  curr_token.end = curr_token.start;
  if (curr_token.text_start && scan_pointer > curr_token.text_start) {
    curr_token.text_end = scan_pointer - 1;
    curr_token.text_length = uint32_t(scan_pointer - curr_token.text_start);
    // A one-character token ends where it starts.
    if (curr_token.text_length > 1) line_loc_to_source_pos(curr_token.text_end, &curr_token.end);
  }
  // Tokens of a directive are not counted, as this flag is what stops a later "#" on the line from
  // beginning a directive.
  if (!lexer_state.in_directive) {
    token_seen_outside_directive = true;
    lexer_state.token_seen_on_line = true;
  }
  record_token_if_recording();
}

}  // namespace

/* A string literal's constant made from its source text, as the scanner would. */
constant_entry* string_constant_of(const char* quoted) {
  // Overwrites the scanner's current literal, so it must not be called while a literal is being
  // scanned. The text includes its quotes, and the constant is a fresh one in the current IL
  // region, independent of the record that tokens share.
  curr_literal = {};
  curr_literal.text = quoted;
  curr_literal.end = quoted + std::strlen(quoted);
  curr_literal.position = null_source_position;
  curr_literal.constant = alloc_constant(ck_error);
  literal_error error;
  conv_string_literal(-1, &error);
  return curr_literal.constant;
}

lexer_hook_table lexer_hooks = {unrecognized_directive, no_macro_expansion, no_lint_comment_hook};

constant_entry* current_constant_record() { return current_constant; }

// True when tokens are wanted as spelled: keywords then stay identifiers, stray characters bring
// no message and adjacent strings are not joined.
bool scanning_pp_tokens() { return lexical_settings.preprocess_output || lexer_state.reading_macro_arguments; }

bool curr_token_is_word(const char* spelling) {
  if (curr_token.code != tok_identifier) return false;
  const identifier_entry* identifier = curr_token.locator.identifier;
  return identifier && std::strcmp(identifier->spelling, spelling) == 0;
}

bool identifier_character_at(const char* p, int* length, bool not_first) {
  *length = 1;
  char c = *p;
  if (!is_identifier_char(c)) return false;
  // A digit is accepted only past the first place. The answer depends on the character tables,
  // which are filled per translation unit.
  return not_first || c < '0' || c > '9';
}

namespace {

/* A joined literal inside a body whose IL goes to the back end gets its number there. */
void concat_and_number_string_literals() {
  concat_adjacent_string_literals(false);
  // The code is tested again because joining works on curr_token, and the depth is tested against
  // -1 (no function) before it is used as an index.
  if (curr_token.code == tok_string_literal && function_scope_depth != -1 &&
      (scope_stack[function_scope_depth].flags[5] & sf5_lower_when_popped))
    number_string_literal(curr_token.constant);
}

}  // namespace

uint16_t get_token() {
  curr_token.zero_from_undefined_identifier = false;
  // If the saved input gives no token after all, scanning goes on in the line buffer.
  if (saved_tokens_pending() && get_token_from_saved_input()) {
    // Saved tokens do not pass through finish_token, so recording has to be done here.
    record_token_if_recording();
    if (curr_token.code == tok_string_literal && lexer_state.string_joining_enabled && !scanning_pp_tokens() &&
        !lexer_state.in_directive)
      concat_and_number_string_literals();
    return curr_token.code;
  }
  uint16_t code;
  curr_token.after_no_expand_marker = curr_token.after_second_marker = false;
  do {
    last_tsn += 2;
    curr_token.tsn = curr_token.origin_tsn = last_tsn;
    curr_token.replay_source = nullptr;
    // Set again on each pass, because the previous token may have carried a constant of its own.
    curr_token.constant = current_constant;
    code = scan_token();
  } while (code == scan_again);
  finish_token(code);
  if (code == tok_string_literal && lexer_state.string_joining_enabled && !scanning_pp_tokens() &&
      !lexer_state.in_directive)
    concat_and_number_string_literals();
  // Read from curr_token and not from the local code, since joining strings may have changed the
  // record.
  return curr_token.code;
}

void lexical_one_time_init() {
  // The name at tok_last must be "last". A token code added without its name shifts the table and
  // is caught here.
  if (std::strcmp(token_names[tok_last], "last") != 0)
    diag_internal_error("lexical_one_time_init: initialization of token_names is not correct");
  ensure_line_buffer_room(0, 0);
}

void lexical_init_for_compilation() {
  diag_context_hooks.current_token_position = []() -> const source_position* { return &curr_token.diagnostic; };
  // An access check deferred over a declaration records the token it was met at; the checks met
  // within a stretch of tokens can then be dropped when that stretch is read again.
  access_hooks.current_token_sequence = [] { return int32_t(curr_token.tsn); };
  access_hooks.next_token_sequence = [] {
    uint32_t tsn = 0;
    peek_token_kind(&tsn);
    return int32_t(tsn);
  };
  token_cache_init_for_compilation();
  token_replay_init_for_compilation();
  stop_tokens_init_for_compilation();
  operator_names_init_for_compilation();
  save_lexical_state = push_lexical_state;
  restore_lexical_state = [] { pop_lexical_state_stack(false); };
  at_end_of_source_file = nullptr;
  at_start_of_source_file = nullptr;
  last_tsn = 0;
  // Drops hooks left from an earlier compilation; a module must install its own after this call.
  lexer_hooks = {unrecognized_directive, no_macro_expansion, no_lint_comment_hook};
  take_setup_include_directories();
}

void lexical_init_for_translation_unit() {
  fill_character_tables(lexical_settings.dollar_in_identifiers, cplusplus_mode());
  lexer_state = {};
  // The reset above leaves all flags false, so the two that are normally on must be set after it.
  lexer_state.macro_expansion_enabled = true;
  lexer_state.string_joining_enabled = true;
  curr_token = {};
  int32_t saved;
  // The shared constant and the linkage names are used throughout the translation unit, so they
  // are allocated in the file scope region. The region in effect before is restored afterwards.
  switch_to_file_scope_region(&saved);
  current_constant = alloc_constant(ck_error);
  linkage_name_cplusplus = string_constant_of("\"C++\"");
  linkage_name_c = string_constant_of("\"C\"");
  restore_il_region(saved);
  source_input_init_for_translation_unit();
  pp_output_init_for_translation_unit();
}
