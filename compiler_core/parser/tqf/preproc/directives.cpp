/* The directive dispatcher, conditional inclusion and the simple directives. A false group is
   skipped line by line without tokenising it: only comments and literals are followed, so
   that text which is not C in a skipped group never produces messages. */
#include "compiler_core/parser/tqf/preproc/directives.h"

#include "compiler_core/parser/tqf/error/console_hooks.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/folding/fold_settings.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/line_substitutions.h"
#include "compiler_core/parser/tqf/lexical/pp_output.h"
#include "compiler_core/parser/tqf/lexical/scan_positions.h"
#include "compiler_core/parser/tqf/lexical/source_input.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/macro/il_macro_entries.h"
#include "compiler_core/parser/tqf/macro/invocation_map.h"
#include "compiler_core/parser/tqf/macro/macros.h"
#include "compiler_core/parser/tqf/macro/pp_state.h"
#include "compiler_core/parser/tqf/symbol_tbl/identifier_table.h"
#include "compiler_core/parser/tqf/macro/standard_names.h"
#include "compiler_core/parser/tqf/preproc/include_directive.h"
#include "compiler_core/parser/tqf/preproc/pp_expression.h"
#include "compiler_core/parser/tqf/preproc/pragma_directive.h"
#include "compiler_core/parser/tqf_specific/support/PaIncludeAliases.h"

#include <cstring>
#include <vector>

// Carries out preprocessing directives. The lexer enters through pp_directive, which identifies
// the directive, runs its handler under adjusted lexer settings and finishes the line. Open
// conditionals sit on one stack shared by nested files, and state.file_base marks where the
// current file's own begin, so a file cannot close its includer's. When a condition fails,
// skip_conditional_group reads ahead until a group may be entered or the matching #endif is found.
// Alongside this, a guard state is kept for the file on top of the include stack, to recognise a
// header wholly wrapped in one conditional.
bool include_absorbed;

namespace {

constexpr int32_t misra_undef_rule = 75;
constexpr int32_t misra_macro_names_rule = 92;
constexpr int32_t misra_syntax_rule = 120;

// One open #if, #ifdef or #ifndef. The position is stored because a missing #endif is reported at
// the opening directive, long after state.directive_position has moved on.
struct conditional_entry {
  source_position position; /* of the opening directive's name */
  bool else_seen;
};

struct directive_state {
  std::vector<conditional_entry> conditionals;
  /* The number of conditionals open when the current file was entered, and those of the
     files that include it. */
  size_t file_base;
  // Used as a stack: start_of_file pushes the includer's base and end_of_file takes it back.
  std::vector<size_t> file_bases;
  // Set by directive_code_for_name for each directive, including those met while skipping.
  source_position directive_position;
};

directive_state state;
// The end-of-file hook that was installed before end_of_file, which calls it first; may be null.
void (*previous_end_of_file_check)();

bool at_line_end(uint16_t code) { return code == tok_newline || code == tok_end_of_source; }

// The length is compared first, so "if" does not match the start of "ifdef".
bool token_is(const char* word) {
  size_t length = std::strlen(word);
  return curr_token.text_length == length && std::memcmp(curr_token.text_start, word, length) == 0;
}

// Accepts plain decimal digits only, so integer constants such as 0x10 or 10L are turned down.
// Empty text is not a number.
bool all_digits() {
  if (curr_token.text_length == 0) return false;
  for (uint32_t i = 0; i < curr_token.text_length; ++i)
    if (curr_token.text_start[i] < '0' || curr_token.text_start[i] > '9') return false;
  return true;
}

// Reads the token after the "#" and classifies it. It also clears directive_error_reported, which
// therefore speaks only of the current directive, and records the position used by later messages.
pp_directive_code directive_code_for_name() {
  directive_error_reported = false;
  uint16_t code = get_token();
  state.directive_position = curr_token.start;
  if (code == tok_newline || code == tok_end_of_source) return pdc_null;
  // A number straight after the "#" is a line marker, as in: # 12 "name". The number stays the
  // current token for line_directive.
  if (code == tok_int_constant && all_digits()) return pdc_line_marker;
  if (!is_name_token(code)) return pdc_unknown;
  static const struct {
    const char* name;
    pp_directive_code code;
  } names[] = {{"if", pdc_if},         {"ifdef", pdc_ifdef},   {"ifndef", pdc_ifndef},   {"else", pdc_else},
               {"endif", pdc_endif},   {"elif", pdc_elif},     {"define", pdc_define},   {"include", pdc_include},
               {"undef", pdc_undef},   {"line", pdc_line},     {"pragma", pdc_pragma},   {"error", pdc_error},
               {"warning", pdc_warning}, {"include_next", pdc_include_next}};
  // Names are matched by spelling, so "if" and "else" are found whatever token code they have as C
  // keywords.
  for (const auto& entry : names) {
    if (!token_is(entry.name)) continue;
    // In strict mode #warning counts as unknown and takes the same path as a misspelt directive.
    if (entry.code == pdc_warning && strict_mode) return pdc_unknown;
    return entry.code;
  }
  return pdc_unknown;
}

size_t conditional_count() { return state.conditionals.size(); }

// Compares with the base and not with zero: in a header included inside two open conditionals the
// base is 2, and an #endif there is stray until the header opens a third.
bool conditional_open_in_file() { return conditional_count() > state.file_base; }

bool innermost_is_outermost_of_file() { return conditional_count() == state.file_base + 1; }

void push_conditional() { state.conditionals.push_back({state.directive_position, false}); }

// States 0 (nothing seen yet) and 1 (guard closed) become 2 (no guard), since the directive lies
// outside the wrapping conditional. State 3 stays, because a directive inside the guard does no
// harm to it.
void demote_guard_state() {
  if (top_guard_state() < 2) set_top_guard_state(2);
}

/* The guard form "#if !defined(NAME)" (or without "!"), judged on the raw text of the line. */
void check_if_defined_guard_form() {
  // The text is examined through a local pointer and scan_pointer is not moved, so
  // evaluate_if_expression still reads the whole condition afterwards.
  const char* p = scan_pointer;
  auto blanks = [&] {
    while (*p == ' ' || *p == '\t') ++p;
  };
  blanks();
  bool negated = *p == '!';
  if (negated) ++p;
  blanks();
  // Once ok turns false the later steps do nothing of consequence. The parentheses are required,
  // so "!defined NAME" is not taken as a guard.
  bool ok = std::strncmp(p, "defined", 7) == 0;
  if (ok) p += 7;
  blanks();
  ok = ok && *p == '(';
  if (ok) ++p;
  blanks();
  const char* name = p;
  while (ok && *p && *p != ' ' && *p != '\t' && *p != ')') ++p;
  std::string guard(name, size_t(p - name));
  blanks();
  ok = ok && *p == ')';
  if (ok) ++p;
  blanks();
  // A zero byte in the line buffer is followed by a byte saying what it marks. Only the
  // end-of-line mark will do, so anything left after the ")", even a comment, rules the guard out.
  ok = ok && p[0] == '\0' && static_cast<uint8_t>(p[1]) == le_end_of_line;
  ok = ok && !guard.empty();
  for (size_t i = 0; ok && i < guard.size(); ++i) {
    int width;
    ok = identifier_character_at(guard.data() + i, &width, i != 0);
  }
  // Without a header record there is nowhere to store the guard, so the file is treated as
  // unguarded.
  if (!ok || include_stack.empty() || !include_stack.back().header) {
    set_top_guard_state(2);
    return;
  }
  set_top_guard_state(3);
  header_record* header = include_stack.back().header;
  // For "!defined(FOO_H)" negated is true and guard is FOO_H, so the header is marked to be
  // skipped if FOO_H is defined. Without the "!" it is marked to be skipped unless it is defined.
  header->flags |= negated ? hrf_skip_if_defined : hrf_skip_unless_defined;
  header->guard_macro = guard;
}

void skip_conditional_group(bool may_enter);

// The guard form is judged before the evaluation, which moves the scan pointer. A second
// conditional after a closed guard turns state 1 into 2; one nested inside the guard leaves state
// 3 alone.
void if_directive() {
  uint8_t guard = top_guard_state();
  if (guard == 0) {
    check_if_defined_guard_form();
  } else if (guard == 1) {
    set_top_guard_state(2);
  }
  bool value = evaluate_if_expression();
  // Must come before the skip, whose #endif pops this very entry.
  push_conditional();
  if (!value) skip_conditional_group(true);
}

// Serves #ifdef (want_defined true) and #ifndef (false). The conditional is opened even when the
// name is missing, so that its #endif still has a partner; the condition is then false for both
// directives.
void ifdef_directive(bool want_defined) {
  uint16_t code = get_token();
  bool condition = false;
  if (is_name_token(code)) {
    std::string name(curr_token.text_start, curr_token.text_length);
    uint8_t guard = top_guard_state();
    // The first conditional of a header becomes its guard candidate, with the same flags as the
    // "#if defined" form. In a file without a header record the next branch gives state 2.
    if (guard == 0 && !include_stack.empty() && include_stack.back().header) {
      set_top_guard_state(3);
      header_record* header = include_stack.back().header;
      header->flags |= want_defined ? hrf_skip_unless_defined : hrf_skip_if_defined;
      header->guard_macro = name;
    } else if (guard <= 1) {
      set_top_guard_state(2);
    }
    if (lexical_settings.variadic_macros && name == "__VA_ARGS__")
      diag_at(ds_error, ec_VA_ARGS_not_allowed, &curr_token.start);
    // Looked up before get_token replaces the current token; the name was copied for the same
    // reason.
    bool found = is_macro_name(name.data(), name.size()) != nullptr;
    get_token();
    check_end_of_directive_lenient();
    // True for #ifdef with a macro found and for #ifndef with none found.
    condition = found == want_defined;
  } else if (curr_token.text_length && curr_token.text_start[0] >= '0' && curr_token.text_start[0] <= '9' &&
             !(strict_mode && fold_settings.strict_mode_severity == ds_error)) {
    diag_at(ds_warning, ec_exp_identifier, &curr_token.start);
    skip_rest_of_directive();
  } else {
    diag_at(ds_error, ec_exp_identifier, &curr_token.start);
    directive_error_reported = true;
    skip_rest_of_directive();
  }
  push_conditional();
  if (!condition) skip_conditional_group(true);
}

/* The checks #elif and #else share; false when the directive was rejected. */
bool accept_elif_or_else(bool is_else) {
  if (!conditional_open_in_file()) {
    diag_at(ds_error, ec_missing_pp_if, &state.directive_position);
    directive_error_reported = true;
    skip_rest_of_directive();
    return false;
  }
  if (state.conditionals.back().else_seen) {
    // #elif after #else is an error in every dialect, while a repeated #else is only a warning in
    // old C.
    diag_severity severity = !is_else ? ds_error : language_dialect == ld_old_c ? ds_warning : ds_discretionary_error;
    diag_at(severity, ec_pp_else_already_appeared, &state.directive_position);
    directive_error_reported = true;
    skip_rest_of_directive();
    return false;
  }
  // An alternative branch gives the header content even when its macro rules out the first branch,
  // so it cannot count as guarded.
  if (innermost_is_outermost_of_file()) {
    uint8_t guard = top_guard_state();
    if (guard != 2 && guard != 4) set_top_guard_state(2);
  }
  return true;
}

// With processing true an earlier group has just been compiled, so the expression is dropped
// unevaluated and the remaining groups are skipped. With false the call comes from
// skip_conditional_group, which evaluates the expression itself.
void elif_directive(bool processing) {
  if (!accept_elif_or_else(false)) return;
  if (processing) {
    skip_rest_of_directive();
    skip_conditional_group(false);
  }
}

void else_directive(bool processing) {
  if (!accept_elif_or_else(true)) return;
  // Set before skipping, so that an #elif or #else found during the skip is recognised as coming
  // too late.
  state.conditionals.back().else_seen = true;
  get_token();
  check_end_of_directive_lenient();
  if (processing) skip_conditional_group(false);
}

void endif_directive() {
  if (!conditional_open_in_file()) {
    diag_at(ds_error, ec_missing_pp_if, &state.directive_position);
    directive_error_reported = true;
    skip_rest_of_directive();
    return;
  }
  // Tested before the pop, as it depends on the number of open conditionals. Closing the guard
  // turns state 3 into 1; any text or directive that matters afterwards has to move it on to 2.
  if (innermost_is_outermost_of_file()) {
    uint8_t guard = top_guard_state();
    if (guard == 3) {
      set_top_guard_state(1);
    } else if (guard != 4) {
      set_top_guard_state(2);
    }
  }
  state.conditionals.pop_back();
  get_token();
  check_end_of_directive_lenient();
}

/* Moves to the next line that begins with "#" and leaves the scan pointer behind the "#";
   false at the end of all input. Comments and literals are followed so that a "#" inside them
   is not taken for a directive. */
bool skip_to_directive_line() {
  for (;;) {
    // True from read_source_line means that the input has ended.
    if (read_source_line(true)) return false;
    lexer_state.token_seen_on_line = false;
    lexer_state.in_directive = true;
    skip_white_space();
    char* p = scan_pointer;
    if (p[0] == '#' || (p[0] == '%' && p[1] == ':' && lexical_settings.alternative_tokens)) {
      scan_pointer = p + (p[0] == '#' ? 1 : 2);
      return true;
    }
    for (;;) {
      char c = *p;
      if (c == '\0') {
        // Marks other than the end of line or buffer are two bytes long and stand inside the line,
        // so both bytes are passed over.
        uint8_t kind = static_cast<uint8_t>(p[1]);
        if (kind == le_end_of_line || kind == le_end_of_buffer) break;
        p += 2;
        continue;
      }
      if (c == '/' && p[1] == '*') {
        // skip_white_space works on scan_pointer, so p is handed over and then fetched back behind
        // the comment.
        scan_pointer = p;
        skip_white_space();
        p = scan_pointer;
        continue;
      }
      if (c == '/' && p[1] == '/' && line_comments_enabled()) break;
      if (c == '"' || c == '\'') {
        // A backslash takes the next character with it, so an escaped quote does not end the
        // literal.
        char* q = p + 1;
        while (*q && *q != c) q += *q == '\\' && q[1] ? 2 : 1;
        // An unclosed quote, such as the apostrophe in "don't", gives up on the rest of the line.
        // A comment opening after it is not followed.
        if (*q != c) break;
        p = q + 1;
        continue;
      }
      ++p;
    }
    // Leaves the line as fully read, whichever way the inner loop ended, before the next one is
    // fetched.
    scan_pointer = line_buffer + line_end_offset;
    lexer_state.in_directive = false;
  }
}

// Skips from a conditional that is already on the stack. With may_enter it stops at the first
// #elif that holds or at #else, leaving the conditional open; otherwise it runs through the
// matching #endif, which pops it. At the end of input it returns with tok_end_of_source as the
// current token. The lexer settings of the caller are put back on each way out.
void skip_conditional_group(bool may_enter) {
  check_end_of_directive();
  bool saved_skipping = lexer_state.skipping_false_group;
  bool saved_expansion = lexer_state.macro_expansion_enabled;
  bool saved_suppressed = lexer_state.diagnostics_suppressed;
  auto restore = [&] {
    lexer_state.skipping_false_group = saved_skipping;
    lexer_state.macro_expansion_enabled = saved_expansion;
    lexer_state.diagnostics_suppressed = saved_suppressed;
    lexer_state.in_directive = true;
  };
  lexer_state.skipping_false_group = true;
  lexer_state.diagnostics_suppressed = true;
  lexer_state.macro_expansion_enabled = false;
  for (;;) {
    lexer_state.in_directive = false;
    if (!skip_to_directive_line()) {
      // Keeps the caller's end-of-line check quiet, and the token code set below tells the outer
      // levels of a nested skip to stop as well.
      directive_error_reported = true;
      restore();
      curr_token.code = tok_end_of_source;
      return;
    }
    lexer_state.in_directive = true;
    switch (directive_code_for_name()) {
      case pdc_if:
      case pdc_ifdef:
      case pdc_ifndef:
        skip_rest_of_directive();
        // A nested conditional is pushed and then skipped whole by recursion. With may_enter false
        // its #elif and #else cannot start a group of the outer one.
        push_conditional();
        skip_conditional_group(false);
        if (curr_token.code == tok_end_of_source) {
          restore();
          return;
        }
        continue;
      case pdc_elif:
        elif_directive(false);
        if (may_enter && !directive_error_reported) {
          // The condition is evaluated under the caller's settings, because this #elif decides
          // what is compiled. If it is false, the three skipping settings are switched on again.
          lexer_state.diagnostics_suppressed = saved_suppressed;
          lexer_state.skipping_false_group = saved_skipping;
          if (evaluate_if_expression()) {
            restore();
            return;
          }
          lexer_state.skipping_false_group = true;
          lexer_state.diagnostics_suppressed = true;
          lexer_state.macro_expansion_enabled = false;
          check_end_of_directive();
        }
        skip_rest_of_directive();
        continue;
      case pdc_else:
        lexer_state.diagnostics_suppressed = saved_suppressed;
        else_directive(false);
        lexer_state.diagnostics_suppressed = true;
        // A rejected #else, for instance a second one, does not open its group and the skip goes
        // on.
        if (may_enter && !directive_error_reported) {
          restore();
          return;
        }
        continue;
      case pdc_endif:
        lexer_state.diagnostics_suppressed = saved_suppressed;
        // Nested conditionals were consumed by the recursion, so this #endif belongs to the
        // conditional being skipped.
        endif_directive();
        restore();
        return;
      case pdc_unknown:
        if (!diag_at_if_enabled(ds_discretionary_error, ec_misra_preproc_syntax_error, misra_syntax_rule,
                                &state.directive_position) &&
            strict_mode) {
          diag_at(ds_warning, ec_bad_pp_directive_keyword, &state.directive_position);
          directive_error_reported = true;
        }
        skip_rest_of_directive();
        continue;
      // Other directives in a false group, #define and #include among them, have no effect and are
      // not checked.
      default: skip_rest_of_directive(); continue;
    }
  }
}

// Removing a name that is not a macro is accepted. A predefined macro is kept and reported outside
// GNU mode, while in GNU mode it is removed like the others.
void undef_directive() {
  diag_at_if_enabled(ds_discretionary_error, ec_misra_pp_undef, misra_undef_rule, &curr_token.start);
  if (!read_directive_macro_name()) {
    skip_rest_of_directive();
    return;
  }
  std::string name(curr_token.text_start, curr_token.text_length);
  if (lexical_settings.variadic_macros && name == "__VA_ARGS__")
    diag_at(ds_error, ec_VA_ARGS_not_allowed, &curr_token.start);
  identifier_entry* identifier;
  symbol_entry* symbol = find_macro_symbol(name.data(), name.size(), &identifier);
  if (!symbol) {
    check_misra_standard_name(name.c_str());
  } else if ((macro_of(symbol)->flags & mf_predefined) && !gnu_mode()) {
    if (!diag_at_if_enabled(ds_discretionary_error, ec_misra_macro_names, misra_macro_names_rule, &curr_token.start))
      diag_at(ds_discretionary_error, ec_cannot_undef_predef_macro, &curr_token.start);
  } else {
    check_misra_standard_name(name.c_str());
    // The entry is made from the symbol, so it has to precede remove_macro.
    add_il_undef_entry(curr_token.start, symbol);
    remove_macro(symbol);
  }
  get_token();
  check_end_of_directive_lenient();
}

/* "#line N ["name"]" and "# N ["name" [flags]]". */
void line_directive(bool marker) {
  // A marker arrives with its number as the current token. #line reads its number with expansion
  // switched on, so number and file name may come from macros; each way out restores the setting.
  bool saved_expansion = lexer_state.macro_expansion_enabled;
  if (!marker) {
    lexer_state.macro_expansion_enabled = true;
    get_token();
    if (curr_token.code != tok_int_constant || !all_digits()) {
      diag_at(ds_error, ec_exp_line_number, &curr_token.start);
      directive_error_reported = true;
      lexer_state.macro_expansion_enabled = saved_expansion;
      skip_rest_of_directive();
      return;
    }
  }
  uint64_t number = 0;
  bool valid = true;
  for (uint32_t i = 0; i < curr_token.text_length; ++i) {
    number = number * 10 + uint64_t(curr_token.text_start[i] - '0');
    // The flag is needed as well as the value: 4294967296 is refused here, and a still longer
    // number may wrap round in 64 bits but stays refused.
    if (number > 4294967295u) valid = false;
  }
  if (number == 0) {
    if (marker) {
      number = 1;
    } else {
      valid = false;
    }
  }
  if (!valid) diag_at(ds_error, ec_bad_line_number, &curr_token.start);
  uint16_t code = get_token();
  std::string name;
  bool named = false;
  // The text must begin with the quote itself, so a literal with a prefix is refused as a file
  // name.
  if (code == tok_string_literal && curr_token.text_start[0] == '"' && !curr_token.unclosed_literal) {
    name = file_name_from_literal(curr_token.text_start, curr_token.text_length,
                                  !lexical_settings.old_style_preprocessing);
    named = true;
    code = get_token();
  } else if (!at_line_end(code)) {
    diag_at(ds_error, ec_exp_file_name, &curr_token.start);
    directive_error_reported = true;
    lexer_state.macro_expansion_enabled = saved_expansion;
    skip_rest_of_directive();
    return;
  }
  bool system = false;
  if (marker) {
    // All the flags of a marker are read, but only 3 has an effect: it marks the text as coming
    // from a system file.
    while (code == tok_int_constant && all_digits()) {
      if (token_is("3")) system = true;
      code = get_token();
    }
  }
  lexer_state.macro_expansion_enabled = saved_expansion;
  // With a bad number nothing is renumbered, and the file name is ignored too.
  if (valid) renumber_current_file(uint32_t(number), named ? &name : nullptr, system);
}

/* The rest of the line as written, without surrounding blanks. */
std::string raw_rest_of_line() {
  const char* p = scan_pointer;
  while (*p == ' ' || *p == '\t') ++p;
  const char* end = line_buffer + line_end_offset;
  while (end > p && (end[-1] == ' ' || end[-1] == '\t')) --end;
  std::string text;
  for (const char* q = p; q < end; ++q) {
    // Drops a zero byte together with the byte after it, so the lexer's marks do not show up in
    // the message.
    if (*q == '\0') {
      ++q;
      continue;
    }
    text += *q;
  }
  return text;
}

void error_directive() {
  std::string text = raw_rest_of_line();
  diag_catastrophe_with_string_at(ec_error_directive, &curr_token.start, text.c_str());
}

void warning_directive() {
  std::string text = raw_rest_of_line();
  diag_warning_with_string_at(ec_warning_directive, &curr_token.start, text.c_str());
  // The text was already taken raw, so the scan jumps to the line's end; otherwise the
  // end-of-directive check would report the message as extra text.
  scan_pointer = line_buffer + line_end_offset;
  get_token();
}

void nonstandard_directive_check() {
  if (strict_mode) diag_at(fold_settings.strict_mode_severity, ec_nonstd_pp_directive, &state.directive_position);
}

void report_extra_text(diag_severity severity) {
  // The generic message is given only when the MISRA one was not, so the text is reported once.
  if (!diag_at_if_enabled(ds_discretionary_error, ec_misra_preproc_syntax_error, misra_syntax_rule,
                          &curr_token.start))
    diag_at(severity, ec_extra_text_in_pp_directive, &curr_token.start);
}

void start_of_file() {
  state.file_bases.push_back(state.file_base);
  // Conditionals open at this moment belong to the includer. With two open the base becomes 2, and
  // only entries above those can be closed by this file.
  state.file_base = conditional_count();
}

void end_of_file() {
  if (previous_end_of_file_check) previous_end_of_file_check();
  // Must run before the base is restored, since the base decides which conditionals were left open
  // by the file now ending.
  pop_unterminated_conditionals();
  if (!state.file_bases.empty()) {
    state.file_base = state.file_bases.back();
    state.file_bases.pop_back();
  }
}

bool guard_defined(const std::string& macro) { return is_macro_name(macro.data(), macro.size()) != nullptr; }

int digit_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// Takes the text with its opening delimiter, which also tells whether ">" or a quote closes it.
// With interpret_escapes false backslashes are kept, which suits path names: "C:\new" stays as
// written, while interpreting it would put a newline in place of "\n".
std::string file_name_from_literal(const char* text, size_t length, bool interpret_escapes) {
  std::string name;
  char close = text[0] == '<' ? '>' : '"';
  const char* end = text + length;
  for (const char* p = text + 1; p < end; ++p) {
    // A literal or header name left unclosed at the line's end keeps its last character.
    if (p + 1 == end && *p == close) break;
    if (*p == '\0') {
      // A zero byte that was really in the source is kept as one character; other marks vanish
      // from the name.
      if (static_cast<uint8_t>(p[1]) == le_source_nul) name += '\0';
      ++p;
      continue;
    }
    if (*p != '\\' || !interpret_escapes || p + 1 >= end) {
      name += *p;
      continue;
    }
    char c = *++p;
    switch (c) {
      case 'n': name += '\n'; break;
      case 't': name += '\t'; break;
      case 'r': name += '\r'; break;
      case 'a': name += '\a'; break;
      case 'b': name += '\b'; break;
      case 'f': name += '\f'; break;
      case 'v': name += '\v'; break;
      case 'x': {
        unsigned value = 0;
        while (p + 1 < end && digit_value(p[1]) >= 0) value = value * 16 + unsigned(digit_value(*++p));
        name += char(value & 0xFF);
        break;
      }
      default:
        if (c >= '0' && c <= '7') {
          // At most three octal digits: \101 gives 65, the letter A, and a further digit would be
          // an ordinary character.
          unsigned value = unsigned(c - '0');
          for (int i = 0; i < 2 && p + 1 < end && p[1] >= '0' && p[1] <= '7'; ++i) value = value * 8 + unsigned(*++p - '0');
          name += char(value & 0xFF);
        } else {
          // An escape not listed stands for its own character, which covers the backslash and the
          // quotes.
          name += c;
        }
    }
  }
  return name;
}

void check_end_of_directive() {
  // Quiet after an error in the same directive, where leftover text is to be expected. The lenient
  // form below does not look at that flag; it is quiet for old-style preprocessing instead.
  if (!at_line_end(curr_token.code) && !directive_error_reported) report_extra_text(ds_discretionary_error);
  skip_rest_of_directive();
}

void check_end_of_directive_lenient() {
  if (!at_line_end(curr_token.code) && !lexical_settings.old_style_preprocessing)
    report_extra_text(strict_severity_or(ds_warning));
  skip_rest_of_directive();
}

void pop_unterminated_conditionals() {
  // Reports and pops from the innermost outwards, stopping at the conditionals of the including
  // file.
  while (conditional_open_in_file()) {
    diag_at(ds_error, ec_missing_endif, &state.conditionals.back().position);
    state.conditionals.pop_back();
  }
}

void pp_directive() {
  // The scan pointer stands just past the "#" (or its digraph "%:").
  source_position sharp_position;
  // Steps back over one character for "#" or two for "%:", telling them apart by the ":" just
  // before the scan pointer.
  line_loc_to_source_pos(scan_pointer - (scan_pointer[-1] == ':' ? 2 : 1), &sharp_position);
  lexer_state_record saved = lexer_state;
  lexer_state.in_directive = true;
  lexer_state.diagnostics_suppressed = true;
  lexer_state.macro_expansion_enabled = false;
  // Adjacent string literals must not be joined here, or the lexer would look beyond the directive
  // for another one.
  lexer_state.string_joining_enabled = false;
  include_absorbed = false;
  pp_directive_code code = directive_code_for_name();
  switch (code) {
    case pdc_if: if_directive(); break;
    case pdc_ifdef: ifdef_directive(true); break;
    case pdc_ifndef: ifdef_directive(false); break;
    case pdc_elif: elif_directive(true); break;
    case pdc_else: else_directive(true); break;
    case pdc_endif: endif_directive(); break;
    case pdc_include: include_directive(false); break;
    case pdc_define: define_directive(do_directive); break;
    case pdc_undef: undef_directive(); break;
    case pdc_line: line_directive(false); break;
    case pdc_error: error_directive(); break;
    case pdc_pragma: pragma_directive(sharp_position, saved.diagnostics_suppressed); break;
    case pdc_null: break;
    case pdc_line_marker:
      nonstandard_directive_check();
      line_directive(true);
      break;
    case pdc_include_next:
      nonstandard_directive_check();
      include_directive(true);
      break;
    case pdc_warning: warning_directive(); break;
    case pdc_unknown:
      diag_at(ds_discretionary_error, ec_bad_pp_directive_keyword, &state.directive_position);
      directive_error_reported = true;
      break;
    // A new directive needs a case here besides its entry in the names table, and a place in the
    // switch below if it spoils a header guard.
    default: diag_internal_error("pp_directive: bad pp directive code");
  }
  // Of these directives, the ones outside a guard end the header's chance of having one. The
  // conditional directives are left out because their handlers move the guard state themselves.
  switch (code) {
    case pdc_elif:
    case pdc_define:
    case pdc_undef:
    case pdc_line:
    case pdc_error:
    case pdc_pragma:
    case pdc_null:
    case pdc_line_marker:
    case pdc_warning:
    case pdc_unknown: demote_guard_state(); break;
    default: break;
  }
  check_end_of_directive();
  // Only these settings return to their saved values. Other parts of lexer_state keep what the
  // directive made of them.
  lexer_state.in_directive = false;
  lexer_state.macro_expansion_enabled = saved.macro_expansion_enabled;
  lexer_state.string_joining_enabled = saved.string_joining_enabled;
  lexer_state.diagnostics_suppressed = saved.diagnostics_suppressed;
  lexer_state.skipping_false_group = saved.skipping_false_group;
  if (curr_token.code == tok_newline) scan_pointer = line_buffer + line_end_offset;
}

void preproc_init_for_compilation() {
  pragma_directive_init_for_compilation();
  lexer_hooks.pp_directive = pp_directive;
  lexer_hooks.macro_invocation = macro_invocation;
  invocation_map_init_for_compilation();
  // The earlier hook is kept and called from end_of_file. It must not be end_of_file itself at
  // this point, or that function would call itself without end.
  previous_end_of_file_check = at_end_of_source_file;
  at_end_of_source_file = end_of_file;
  at_start_of_source_file = start_of_file;
  guard_macro_defined = guard_defined;
}

// Clears what belongs to one translation unit: conditionals, file bases, include aliases and
// macros. The hooks installed for the compilation remain.
void preproc_init_for_translation_unit() {
  state = {};
  include_absorbed = false;
  directive_error_reported = false;
  pa_reset_include_aliases();
  macro_init_for_translation_unit();
}
