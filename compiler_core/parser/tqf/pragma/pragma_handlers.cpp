/* The handlers of the pragmas whose effect stays in the front end's pragma layer: language,
   bit-fields, message and error, the obsolete pragmas and the initialization-routine
   settings; the rescan of a pragma's tokens that the handlers read their arguments with. */
#include "compiler_core/parser/tqf/pragma/pragma.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/token_replay.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/literals/literals.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"

#include <cctype>
#include <string>

pragma_settings_record pragma_settings;

namespace {

/* The open "#pragma language=save". */
struct language_save {
  bool open;
  source_position position;
  int32_t extension_mode;
  bool strict_mode;
};

// A single slot, not a stack: a second save replaces the first after reporting it.
language_save saved_language;
// One value for the rescan in progress, so a rescan has to end before another begins.
bool saved_preprocessing_output;

/* The preprocessing text of a pragma, read as "=" and a word. */
struct text_cursor {
  const char* p;
  void skip_blanks() {
    while (p && (*p == ' ' || *p == '\t')) ++p;
  }
  // Consumes the character when it matches; otherwise just the blanks before it are gone.
  bool take(char c) {
    skip_blanks();
    if (!p || *p != c) return false;
    ++p;
    return true;
  }
  // Answers an empty string when no letter, digit or underscore follows, which matches none of the
  // known words.
  std::string word() {
    skip_blanks();
    std::string text;
    while (p && (std::isalnum(static_cast<unsigned char>(*p)) || *p == '_')) text += *p++;
    return text;
  }
  bool at_end() {
    skip_blanks();
    return !p || *p == '\0' || *p == '\n';
  }
};

/* A string literal of character type with at least one character: its text, or null. */
const char* string_argument() {
  if (curr_token.code != tok_string_literal) return nullptr;
  const constant_entry* constant = curr_token.constant;
  if (constant->kind != ck_string || (constant->flags_a & cfa_char_kind_mask) != clk_plain) return nullptr;
  // The length counts the terminating null, so an empty literal has length 1 and is refused.
  if (constant->string.length <= 1) return nullptr;
  return constant->string.bytes;
}

/* "(" string ")" of message and error: the string, or null after 2142 and recovery. */
const char* parenthesized_string() {
  // Each failure has been reported by the time null is returned, which is why callers pass text ==
  // nullptr as the quiet argument. A missing ")" also gives null, so the string is then not used.
  if (!expect_token_or_diag(tok_lparen, ec_exp_lparen)) return nullptr;
  const char* text = string_argument();
  if (!text) {
    diag_error_then_recover(ec_zrn_exp_string);
    return nullptr;
  }
  get_token();
  if (!expect_token_or_diag(tok_rparen, ec_exp_rparen)) return nullptr;
  return text;
}

/* Run-time type information is defined by the class declarations themselves, wherever the
   pragma stands. */
void misplaced_type_information_pragma(pending_pragma* pragma, void*, statement_entry*) {
  diag_at(ds_error, ec_pragma_may_not_be_used_here, &pragma->position);
}

}  // namespace

void begin_rescan_of_pragma_tokens(pending_pragma* pragma) {
  if (pragma->description->binding == pb_preprocessor_immediate)
    assertion_failed("begin_rescan_of_pragma_tokens:", "cannot be used for preproc_immediate pragmas");
  // The state of the interrupted parse is saved before the input is redirected;
  // end_rescan_of_pragma_tokens brings it back.
  push_lexical_state();
  saved_preprocessing_output = lexical_settings.preprocess_output;
  // Chooses for this rescan whether the lexer delivers preprocessing tokens, according to the
  // kind's pf_fetch_pp_tokens.
  lexical_settings.preprocess_output = (pragma->description->flags & pf_fetch_pp_tokens) != 0;
  push_scope_of_kind(sk_pragma_rescan, -1, nullptr, nullptr);
  // The pragma's tokens end with an end of source, which stops the handler's reading.
  if (!pragma->tokens.last || pragma->tokens.last->code != tok_end_of_source)
    append_end_of_source(&pragma->tokens, pragma->end_position);
  insert_token_cache_into_input(&pragma->tokens, false);
}

void end_rescan_of_pragma_tokens(bool quiet) {
  if (curr_token.code != tok_end_of_source) {
    if (!quiet) diag_at(ds_error, ec_extra_text_in_pp_directive, &curr_token.start);
    while (curr_token.code != tok_end_of_source) get_token();
  }
  // Steps past the end-of-source token itself before the saved lexical state returns.
  get_token();
  lexical_settings.preprocess_output = saved_preprocessing_output;
  pop_lexical_state_stack(false);
  pop_scope();
}

// Accepts "=" and one word. The text is read directly, so no rescan is needed and the current
// token is untouched.
void language_pragma(pending_pragma* pragma, void*, statement_entry*) {
  text_cursor cursor{pragma->text};
  if (!cursor.take('=')) {
    diag_at(ds_error, ec_exp_assign, &pragma->position);
    return;
  }
  std::string word = cursor.word();
  if (!cursor.at_end()) word.clear();
  if (word == "extended") {
    extension_mode = 1;
    strict_mode = false;
  } else if (word == "default") {
    extension_mode = pragma_settings.command_line_extension_mode;
    strict_mode = pragma_settings.command_line_strict_mode;
    pragma_settings.migration_preprocessor_extensions = pragma_settings.command_line_migration_extensions;
  } else if (word == "save") {
    // Reports an earlier save that is still open before its slot is overwritten.
    check_open_language_save();
    saved_language = {true, pragma->position, extension_mode, strict_mode};
  } else if (word == "restore") {
    if (!saved_language.open) {
      diag_at(ds_error, ec_zrn_no_matching_pragma_language_save, &pragma->position);
      return;
    }
    extension_mode = saved_language.extension_mode;
    strict_mode = saved_language.strict_mode;
    // Closes the save, so a second restore without a new save is an error.
    saved_language.open = false;
  } else if (word == "migration_preprocessor_extensions") {
    pragma_settings.migration_preprocessor_extensions = true;
  } else {
    // "only_C_mode" is refused here too, as an ordinary error rather than a stop.
    diag_at(word == "only_C_mode" ? ds_error : ds_warning, ec_zrn_unrecognized_syntax_in_pragma, &pragma->position);
  }
}

// Called at a new save and at the end of a file. Clearing open makes sure that the same save is
// reported once.
void check_open_language_save() {
  if (!saved_language.open) return;
  diag_with_position_at(ds_error, ec_zrn_pragma_language_save_still_open, &saved_language.position,
                        &saved_language.position);
  saved_language.open = false;
}

void obsolete_pragma(pending_pragma* pragma, void*, statement_entry*) {
  diag_at(ds_warning, ec_zrn_old_pragma, &pragma->position);
}

void zrn_set_bitfield_layout_style(int32_t style) {
  switch (style) {
    case 0:
      pragma_settings.bitfield_disjoint_types = true;
      pragma_settings.bitfield_reversed_order = false;
      return;
    case 1:
      pragma_settings.bitfield_disjoint_types = true;
      pragma_settings.bitfield_reversed_order = true;
      return;
    case 2:
      pragma_settings.bitfield_disjoint_types = false;
      pragma_settings.bitfield_reversed_order = !pragma_settings.target_default_reversed_order;
      return;
    default: diag_internal_error("zrn_set_bitfield_layout_style: unexpected style");
  }
}

// Handles "=" and a style word. The setting changes as soon as the word is recognized, so in
// "=reversed x" the style still takes effect and the extra text is then reported.
void bitfields_pragma(pending_pragma* pragma, void*, statement_entry*) {
  begin_rescan_of_pragma_tokens(pragma);
  bool done = false;
  if (expect_token_or_diag(tok_assign, ec_exp_assign)) {
    // Stays -1 for an unknown word, and for "joined_types" on a target that does not allow it;
    // both get the same warning.
    int32_t style = -1;
    // "default" is a keyword and arrives with its own token code, so it is not compared as a word.
    if (curr_token.code == tok_kw_default) {
      style = pragma_settings.target_default_bitfield_style;
    } else if (curr_token_is_word("disjoint_types")) {
      style = 0;
    } else if (curr_token_is_word("reversed") || curr_token_is_word("reversed_disjoint_types")) {
      style = 1;
    } else if (curr_token_is_word("joined_types") && pragma_settings.target_allows_joined_types) {
      style = 2;
    }
    if (style < 0) {
      diag_at(ds_warning, ec_zrn_unrecognized_syntax_in_pragma, &pragma->position);
    } else {
      zrn_set_bitfield_layout_style(style);
      get_token();
      done = true;
    }
  }
  end_rescan_of_pragma_tokens(!done);
}

void message_pragma(pending_pragma* pragma, void*, statement_entry*) {
  begin_rescan_of_pragma_tokens(pragma);
  const char* text = parenthesized_string();
  if (text) {
    // A missing printer is treated as a setup error, but is noticed only when there is a message
    // to show.
    if (!pragma_handlers.print_message) hook_not_installed("print_message");
    pragma_handlers.print_message(text);
  }
  end_rescan_of_pragma_tokens(text == nullptr);
}

void error_pragma(pending_pragma* pragma, void*, statement_entry*) {
  begin_rescan_of_pragma_tokens(pragma);
  const char* text = parenthesized_string();
  if (text) diag_with_string_at(ds_error, ec_zrn_error_pragma, &pragma->position, text);
  end_rescan_of_pragma_tokens(text == nullptr);
}

void init_routines_pragma(pending_pragma* pragma, void*, statement_entry*) {
  if (pragma->description->kind == 66) {
    pragma_settings.separate_init_routines = true;
  } else {
    pragma_settings.init_routines_only_for_needed_variables = true;
  }
}

void runtime_neutral_pragma(pending_pragma* pragma, void*, statement_entry*) {
  bool exception_neutral = pragma->description->kind == 63;
  bool (*allowed)() =
      exception_neutral ? pragma_handlers.exception_neutral_allowed : pragma_handlers.cplusplus_neutral_allowed;
  if (!allowed) not_built_yet(exception_neutral ? "exception_neutral_allowed" : "cplusplus_neutral_allowed");
  if (!allowed()) diag_at(ds_error, ec_pragma_may_not_be_used_here, diag_token_position());
  // The arguments mean nothing to the front end.
  begin_rescan_of_pragma_tokens(pragma);
  // Discards the arguments without a message, even after the error above.
  end_rescan_of_pragma_tokens(true);
}

// Clears the whole handler table, so other modules must install their handlers after this call or
// lose them. It also forgets an open language save without reporting it.
void pragma_handlers_init_for_compilation() {
  saved_language = {};
  pragma_handlers = {};
  pragma_handlers.type_information = misplaced_type_information_pragma;
  stdc_pragmas_init_for_compilation();
}
