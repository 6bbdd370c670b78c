/* Expanding a macro invocation: the argument list (which may run over several lines), the
   arguments expanded on their own where the replacement needs them, the replacement built
   from the encoded sections with # and ## applied, and the result put in place of the
   invocation in the line buffer, so that rescanning is the scanner reading on. A name met
   again inside its own expansion is marked so that it is never expanded again. */
#include "compiler_core/parser/tqf/macro/macros.h"

#include "compiler_core/parser/tqf/error/console_hooks.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/host_envir/host_paths.h"
#include "compiler_core/parser/tqf/folding/fold_settings.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/line_substitutions.h"
#include "compiler_core/parser/tqf/lexical/pp_output.h"
#include "compiler_core/parser/tqf/lexical/pp_tokens.h"
#include "compiler_core/parser/tqf/lexical/source_input.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/macro/il_macro_entries.h"
#include "compiler_core/parser/tqf/macro/invocation_map.h"
#include "compiler_core/parser/tqf/macro/pp_state.h"
#include "compiler_core/parser/tqf/macro/predefined_macros.h"

#include <boost/container/small_vector.hpp>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int32_t misra_errno_rule = 95;
constexpr int32_t misra_offsetof_rule = 96;
constexpr int32_t misra_setjmp_rule = 98;
constexpr int32_t misra_empty_argument_rule = 76;
constexpr int32_t misra_defined_form_rule = 82;

uint64_t counter_value;

/* An invocation whose argument is being expanded on its own, and where that argument starts:
   invocations found there are its children. */
struct argument_owner {
  int32_t invocation;
  size_t argument_start;
};
std::vector<argument_owner> argument_owners;

/* A stretch of an argument's expanded text that came from an expansion of its own. */
struct invocation_run {
  size_t start;
  size_t end;
  int32_t invocation;
};

const char separator[2] = {'\0', char(le_no_op)};
const char no_expand_mark[2] = {'\0', char(le_no_expand)};

struct macro_argument {
  std::string raw;
  std::string expanded;
  std::vector<invocation_run> expanded_runs;
  size_t start; /* of its text in the line buffer while the invocation is read */
  size_t end;
  bool present; /* written (an empty F() for a one-parameter macro is not) */
  bool empty;
};

/* Most invocations have few arguments: they stay off the heap. */
using macro_arguments = boost::container::small_vector<macro_argument, 4>;

size_t offset_of(const char* place) { return size_t(place - line_buffer); }

bool at_escape(const char* p, uint8_t kind) { return p[0] == '\0' && static_cast<uint8_t>(p[1]) == kind; }

/* Whether anything but escapes (blanks, comments, a joined line end) lies between two places
   of the line buffer. */
bool white_space_between(size_t from, size_t to) {
  // An escape takes two bytes: the NUL and its kind.
  for (size_t at = from; at < to; at += 2)
    if (line_buffer[at] != '\0') return true;
  return false;
}

/* Appends the current token's spelling to `text`, behind a separator from the token before,
   a blank where white space preceded it, and its no-expansion mark. */
void append_token(std::string& text, bool white_space_before) {
  if (!text.empty()) text.append(separator, 2);
  if (white_space_before && !text.empty()) text += ' ';
  if (curr_token.after_no_expand_marker) text.append(no_expand_mark, 2);
  text.append(curr_token.text_start, curr_token.text_length);
}

/* The lexer state an expansion changes, restored when it is done. */
struct saved_scan_state {
  current_token_state token = curr_token;
  lexer_state_record lexer = lexer_state;

  void restore() {
    curr_token = token;
    lexer_state.macro_expansion_enabled = lexer.macro_expansion_enabled;
    lexer_state.diagnostics_suppressed = lexer.diagnostics_suppressed;
    lexer_state.holding_line = lexer.holding_line;
    lexer_state.string_joining_enabled = lexer.string_joining_enabled;
    lexer_state.reading_macro_arguments = lexer.reading_macro_arguments;
  }
};

/* Looks for the "(" of an invocation behind the name, reading further lines outside
   directives; leaves the scan pointer at it. */
bool find_argument_list() {
  bool saved = lexer_state.holding_line;
  lexer_state.holding_line = true;
  bool found = false;
  for (;;) {
    skip_white_space();
    if (*scan_pointer == '(') {
      found = true;
      break;
    }
    if (!at_escape(scan_pointer, le_end_of_line) || lexer_state.in_directive) break;
    // The line end becomes the blank in front of the appended line.
    if (next_line_is_directive() || !append_source_line()) break;
  }
  lexer_state.holding_line = saved;
  return found;
}

/* Appends the argument's text as a string literal. */
void append_stringized(std::string& text, const std::string& raw) {
  text += '"';
  bool at_token_start = true;
  bool in_literal = false;
  for (size_t i = 0; i < raw.size(); ++i) {
    char c = raw[i];
    if (c == '\0') {
      uint8_t kind = static_cast<uint8_t>(raw[++i]);
      if (kind == le_source_nul) {
        if (in_literal) text += "\\000";
        continue;
      }
      at_token_start = true;
      in_literal = false;
      continue;
    }
    if (at_token_start && (c == '"' || c == '\'' ||
                           ((c == 'L' || c == 'u' || c == 'U') && i + 1 < raw.size() && (raw[i + 1] == '"' || raw[i + 1] == '\''))))
      in_literal = true;
    if (c != ' ') at_token_start = false;
    if (in_literal && (c == '"' || c == '\\')) text += '\\';
    text += c;
  }
  text += '"';
}

/* Appends the argument's text as an operand of ##: no mark on the tokens that join. */
void append_raw_operand(std::string& out, const std::string& raw, bool after_paste) {
  size_t first = out.size();
  size_t skipped = after_paste && raw.size() >= 2 && at_escape(raw.data(), le_no_expand) ? 2 : 0;
  out.append(raw, skipped);
  std::string_view text = std::string_view(out).substr(first);
  size_t last_separator = text.rfind(std::string_view(separator, 2));
  size_t last_start = last_separator == std::string_view::npos ? 0 : last_separator + 2;
  if (last_start < text.size() && text[last_start] == ' ') ++last_start;
  if (last_start + 1 < text.size() && at_escape(text.data() + last_start, le_no_expand))
    out[first + last_start + 1] = char(le_no_op);
}

/* Where the last preprocessing token of out[from, end) starts (`end` when there is none). */
size_t last_token_start(const std::string& out, size_t from) {
  size_t last = out.size();
  for (size_t at = from; at < out.size();) {
    if (out[at] == '\0') {
      at += 2;
    } else if (out[at] == ' ') {
      ++at;
    } else {
      last = at;
      at += std::max<size_t>(pp_token_length(out.c_str() + at), 1);
    }
  }
  return last;
}

/* A "##" whose operands are being joined: the left operand's last token starts at `left`, the
   right operand's text at `right`. The two tokens must read as one. */
struct paste_join {
  size_t left;
  size_t right;
};

void check_paste_join(const std::string& out, const paste_join& join, const symbol_entry* symbol,
                      const source_position& position) {
  size_t right_token = pp_token_length(out.c_str() + join.right);
  // An empty operand (a placemarker) joins with anything.
  if (join.left == join.right || right_token == 0) return;
  if (join.left + pp_token_length(out.c_str() + join.left) == join.right + right_token) return;
  std::string joined = out.substr(join.left, join.right + right_token - join.left);
  diag_with_string_and_symbol_at(strict_severity_or(ds_warning), ec_concat_yields_invalid_token, &position,
                                 joined.c_str(), symbol);
}

uint32_t section_value(const std::string& encoded, size_t at) {
  return uint32_t(static_cast<uint8_t>(encoded[at + 1])) | uint32_t(static_cast<uint8_t>(encoded[at + 2])) << 8 |
         uint32_t(static_cast<uint8_t>(encoded[at + 3])) << 16;
}

/* The replacement with the arguments in place; `runs` gets the stretches of it that the
   arguments' own expansions supplied. A paste that makes no single token is reported at the
   invocation, at `position`. */
std::string build_expansion(const symbol_entry* symbol, const macro_arguments& arguments,
                            std::vector<invocation_run>* runs, const source_position& position) {
  const macro_record& macro = *macro_of(symbol);
  const std::string& encoded = macro.replacement;
  // Room for the usual expansion, each argument used once with its separators, at once.
  size_t expected = encoded.size() + 2;
  for (const macro_argument& argument : arguments) expected += argument.raw.size() + argument.expanded.size() + 4;
  std::string out;
  out.reserve(expected);
  out.append(separator, 2);
  bool after_paste = false;
  // Where the text of the operand being appended begins: a joined token is the next operand
  // of a chain of pastes.
  size_t operand_start = out.size();
  paste_join join = {};
  auto appended = [&](size_t section_start, bool gnu_comma_paste) {
    if (!after_paste) {
      operand_start = section_start;
      return;
    }
    if (!gnu_comma_paste) check_paste_join(out, join, symbol, position);
    operand_start = join.left;
  };
  for (size_t at = 0; at < encoded.size() && encoded[at] != char(msk_end);) {
    uint8_t kind = static_cast<uint8_t>(encoded[at]);
    uint32_t value = section_value(encoded, at);
    at += 4;
    size_t section_start = out.size();
    bool before_paste = at < encoded.size() && encoded[at] == char(msk_paste);
    if (kind == msk_text) {
      before_paste = at + value < encoded.size() && encoded[at + value] == char(msk_paste);
      std::string_view text = std::string_view(encoded).substr(at, value);
      at += value;
      if (after_paste) {
        if (text.size() >= 2 && at_escape(text.data(), le_no_op)) text.remove_prefix(2);
        if (!text.empty() && text[0] == ' ') text.remove_prefix(1);
      }
      // A call without variable arguments leaves no comma before a pasted empty __VA_ARGS__.
      if (before_paste && at + 4 < encoded.size() && encoded[at + 4] == char(msk_raw_parameter) &&
          (macro.flags & mf_variadic) && section_value(encoded, at + 4) == macro.parameter_count &&
          !arguments[macro.parameter_count - 1].present) {
        size_t end = text.find_last_not_of(' ');
        if (end != std::string_view::npos && text[end] == ',') text = text.substr(0, end);
      }
      out += text;
      appended(section_start, false);
      after_paste = false;
      continue;
    }
    if (kind == msk_paste) {
      after_paste = true;
      join = {last_token_start(out, operand_start), out.size()};
      continue;
    }
    const macro_argument& argument = arguments[value - 1];
    if (!after_paste) out.append(separator, 2);
    switch (kind) {
      case msk_raw_parameter: append_raw_operand(out, argument.raw, after_paste); break;
      case msk_stringize: append_stringized(out, argument.raw); break;
      case msk_expanded_parameter:
        for (const invocation_run& run : argument.expanded_runs)
          runs->push_back({out.size() + run.start, out.size() + run.end, run.invocation});
        out += argument.expanded;
        break;
      default: diag_internal_error("macro_invocation: bad text section kind in macro def");
    }
    // GNU's ", ## __VA_ARGS__" keeps or drops the comma rather than joining it.
    appended(section_start, kind == msk_raw_parameter && (macro.flags & mf_variadic) && value == macro.parameter_count);
    if (!before_paste) out.append(separator, 2);
    after_paste = false;
  }
  return out;
}

/* Extends the last run when the token continues it, else starts a new one. */
void add_to_runs(std::vector<invocation_run>& runs, size_t start, size_t end, int32_t invocation) {
  if (invocation < 0) return;
  if (!runs.empty() && runs.back().invocation == invocation && runs.back().end <= start) {
    runs.back().end = end;
    return;
  }
  runs.push_back({start, end, invocation});
}

/* Expands an argument on its own where it stands: the scanner reads it with macro expansion
   on up to a mark behind it, and each token read is copied, remembering which expansion
   inside the argument it came from. */
void expand_argument_in_place(macro_argument& argument, int32_t owner, size_t* invocation_end) {
  size_t length_before = line_end_offset;
  const char marker[2] = {'\0', char(le_end_of_argument)};
  replace_line_range(argument.end, argument.end, marker, 2);
  lexer_state.macro_expansion_enabled = true;
  lexer_state.holding_line = false;
  // Joining a literal with the tokens after it would read past the argument and lose its text.
  bool saved_joining = lexer_state.string_joining_enabled;
  lexer_state.string_joining_enabled = false;
  bool saved_reading = lexer_state.reading_macro_arguments;
  lexer_state.reading_macro_arguments = true;
  scan_pointer = line_buffer + argument.start;
  argument_owners.push_back({owner, argument.start});
  std::string& text = argument.expanded;
  size_t previous_end = argument.start;
  for (;;) {
    uint16_t code = get_token();
    if (code == tok_end_of_source || code == tok_newline) break;
    size_t token_start = offset_of(curr_token.text_start);
    size_t text_start = text.size();
    append_token(text, token_start >= previous_end && white_space_between(previous_end, token_start));
    add_to_runs(argument.expanded_runs, text_start, text.size(), innermost_invocation(token_start, argument.start));
    previous_end = offset_of(scan_pointer);
  }
  argument_owners.pop_back();
  lexer_state.string_joining_enabled = saved_joining;
  lexer_state.reading_macro_arguments = saved_reading;
  if (at_escape(scan_pointer, le_end_of_argument)) {
    size_t marker_at = offset_of(scan_pointer);
    replace_line_range(marker_at, marker_at + 2, nullptr, 0);
  }
  *invocation_end += line_end_offset - length_before;
}

/* Reads the arguments up to the closing ")"; false when the invocation is not terminated. */
bool collect_arguments(symbol_entry* symbol, macro_arguments* arguments, size_t* invocation_end) {
  const macro_record& macro = *macro_of(symbol);
  lexer_state.macro_expansion_enabled = false;
  lexer_state.diagnostics_suppressed = true;
  lexer_state.holding_line = !lexer_state.in_directive;
  // Arguments are token texts: a literal is never joined with the next one here.
  lexer_state.string_joining_enabled = false;
  lexer_state.reading_macro_arguments = true;
  get_token();  // the "("
  arguments->push_back({});
  arguments->back().start = offset_of(scan_pointer);
  size_t previous_end = offset_of(scan_pointer);
  int depth = 0;
  bool too_many_reported = false;
  for (;;) {
    uint16_t code = get_token();
    if (code == tok_newline && !lexer_state.in_directive) {
      if (append_source_line()) continue;
      code = tok_end_of_source;
    }
    if (code == tok_end_of_source || code == tok_newline) {
      if (code == tok_end_of_source) diag_at(ds_error, ec_exp_rparen, &curr_token.start);
      return false;
    }
    macro_argument& argument = arguments->back();
    size_t token_start = offset_of(curr_token.text_start);
    if (depth == 0 && (code == tok_rparen || code == tok_comma)) {
      bool variadic_rest = (macro.flags & mf_variadic) && arguments->size() == macro.parameter_count;
      if (code == tok_comma && variadic_rest) {
        append_token(argument.raw, white_space_between(previous_end, token_start));
        previous_end = offset_of(scan_pointer);
        continue;
      }
      argument.end = token_start;
      argument.empty = argument.raw.empty();
      argument.present = !(argument.empty && code == tok_rparen && arguments->size() == 1);
      if (code == tok_rparen) break;
      if (arguments->size() == macro.parameter_count && !too_many_reported) {
        too_many_reported = true;
        diag_with_symbol_at(lexical_settings.old_style_preprocessing ? ds_warning : ds_discretionary_error,
                            ec_too_many_macro_args, &curr_token.start, symbol);
      }
      arguments->push_back({});
      arguments->back().start = offset_of(scan_pointer);
      previous_end = offset_of(scan_pointer);
      continue;
    }
    if (code == tok_lparen) ++depth;
    if (code == tok_rparen) --depth;
    append_token(argument.raw, white_space_between(previous_end, token_start));
    previous_end = offset_of(scan_pointer);
  }
  *invocation_end = offset_of(scan_pointer);
  return true;
}

/* Argument counts: too few is reported and padded with empty arguments. */
void check_argument_count(symbol_entry* symbol, macro_arguments* arguments,
                          const source_position& position) {
  const macro_record& macro = *macro_of(symbol);
  if (macro.parameter_count == 0 && arguments->size() == 1 && !(*arguments)[0].present) {
    arguments->clear();
    return;
  }
  for (const macro_argument& argument : *arguments) {
    if (!argument.empty || !argument.present) continue;
    if (!diag_at_if_enabled(ds_discretionary_error, ec_misra_macro_params, misra_empty_argument_rule, &position) &&
        strict_mode && !c99_mode && !lexical_settings.cpp0x)
      diag_at(ds_warning, ec_empty_macro_argument, &position);
  }
  if (arguments->size() > macro.parameter_count) arguments->resize(macro.parameter_count);
  bool only_variadic_missing = (macro.flags & mf_variadic) && arguments->size() + 1 == macro.parameter_count;
  if (arguments->size() < macro.parameter_count && !only_variadic_missing)
    diag_with_symbol_at(lexical_settings.old_style_preprocessing ? ds_warning : ds_discretionary_error,
                        ec_too_few_macro_args, &position, symbol);
  while (arguments->size() < macro.parameter_count) {
    macro_argument missing = {};
    missing.empty = true;
    arguments->push_back(missing);
  }
}

std::string quoted_file_name(const char* name) {
  if (predefined_macro_settings.file_macros_without_path) name = file_name_part(name);
  return "\"" + escaped_file_name(name, true) + "\"";
}

std::string special_expansion(special_macro_kind kind, const source_position& position) {
  switch (kind) {
    case smk_line: {
      uint32_t line = 0;
      bool at_end;
      conv_seq_to_file_and_line(position.seq, &line, &at_end, slm_presumed);
      return std::to_string(line);
    }
    case smk_file: {
      uint32_t line;
      bool at_end;
      source_file_entry* file = conv_seq_to_file_and_line(position.seq, &line, &at_end, slm_presumed);
      return quoted_file_name(file ? file->file_name : "");
    }
    case smk_base_file: {
      source_file_entry* primary = primary_source_file();
      return quoted_file_name(primary ? primary->file_name : "");
    }
    case smk_extensions: return extension_mode ? "1" : "0";
    case smk_stdc: {
      bool system = !include_stack.empty() && (include_stack.back().flags & ief_system_header);
      return system ? "0" : "1";
    }
    case smk_counter: return std::to_string(counter_value++);
    case smk_timestamp: {
      uint32_t line;
      bool at_end;
      source_file_entry* file = conv_seq_to_file_and_line(position.seq, &line, &at_end, slm_physical);
      if (!file || file->modification_time <= 0) return "\"<unknown>\"";
      std::time_t when = std::time_t(file->modification_time);
      char text[64];
      std::strftime(text, sizeof text, "\"%a %b %d %H:%M:%S %Y\"", std::localtime(&when));
      return text;
    }
    default: diag_internal_error("macro_invocation: unknown special predefined macro");
  }
}

/* The defined operator of #if: its operand is looked up without expansion and the whole
   becomes 1L or 0L. */
uint16_t defined_operator(size_t name_start) {
  if (inside_any_expansion(name_start))
    diag_at_if_enabled(ds_discretionary_error, ec_misra_pp_defined_use, misra_defined_form_rule, &curr_token.start);
  if (!lexer_state.in_pp_if_expression) return tok_identifier;
  source_position position = curr_token.start;
  saved_scan_state saved;
  const char* after_name = scan_pointer;
  skip_white_space();
  char c = *scan_pointer;
  int length;
  bool starts_name = identifier_character_at(scan_pointer, &length, false) &&
                     !((c == 'L' || c == 'u' || c == 'U') && (scan_pointer[1] == '"' || scan_pointer[1] == '\''));
  if (c != '(' && !starts_name) {
    scan_pointer = const_cast<char*>(after_name);
    return tok_identifier;
  }
  lexer_state.macro_expansion_enabled = false;
  bool in_pp_if = lexer_state.in_pp_if_expression;
  lexer_state.in_pp_if_expression = false;
  uint16_t code = get_token();
  bool parenthesised = code == tok_lparen;
  if (parenthesised) code = get_token();
  bool found = false;
  bool ok = true;
  if (is_name_token(code)) {
    std::string name(curr_token.text_start, curr_token.text_length);
    if (lexical_settings.variadic_macros && name == "__VA_ARGS__")
      diag_at(ds_error, ec_VA_ARGS_not_allowed, &curr_token.start);
    found = is_macro_name(name.data(), name.size()) != nullptr;
    if (parenthesised && get_token() != tok_rparen) {
      diag_at(ds_error, ec_exp_rparen, &curr_token.start);
      ok = false;
    }
  } else {
    diag_at(ds_error, ec_exp_identifier, &curr_token.start);
    ok = false;
  }
  lexer_state.in_pp_if_expression = in_pp_if;
  size_t end = ok ? offset_of(scan_pointer) : offset_of(curr_token.text_start);
  saved.restore();
  if (!ok) directive_error_reported = true;
  substitute_line_text(name_start, end, found ? "1L" : "0L", 2, nullptr, position, -1);
  curr_token.after_no_expand_marker = curr_token.after_second_marker = false;
  return 0;
}

/* The name is not replaced: the scanner reads on behind it (the line may have moved). */
uint16_t deliver_name(size_t name_start, size_t name_end) {
  curr_token.text_start = line_buffer + name_start;
  scan_pointer = line_buffer + name_end;
  return tok_identifier;
}

/* The text of a string literal operand of _Pragma: the prefix and quotes removed, and the
   backslash dropped from \" and \\. */
std::string destringized(const char* literal, size_t length) {
  const char* p = literal;
  const char* end = literal + length - 1;
  while (*p != '"') ++p;
  std::string text;
  for (++p; p < end; ++p) {
    if (*p == '\\' && p + 1 < end && (p[1] == '"' || p[1] == '\\')) ++p;
    text += *p;
  }
  return text;
}

/* _Pragma ( string-literal ): the literal's text takes the place of the operator up to the
   ")", so that the pragma is read like the rest of a #pragma line. */
uint16_t pragma_operator(size_t name_start, size_t name_end, const source_position& position) {
  // Inside an argument expanded on its own it waits for the rescan of the whole replacement;
  // a preprocessing-only run keeps it for the compilation that reads the output.
  if (!argument_owners.empty() || scanning_pp_tokens()) return deliver_name(name_start, name_end);
  saved_scan_state saved;
  if (!find_argument_list()) {
    diag_at(ds_error, ec_exp_lparen, &position);
    saved.restore();
    return deliver_name(name_start, name_end);
  }
  lexer_state.macro_expansion_enabled = false;
  lexer_state.holding_line = !lexer_state.in_directive;
  get_token();  // the "("
  // The literal's own spelling is wanted, not one joined with what follows.
  lexer_state.string_joining_enabled = false;
  uint16_t operand = get_token();
  if (operand != tok_string_literal) {
    diag_at(ds_error, ec_exp_string_literal, &curr_token.start);
    saved.restore();
    return deliver_name(name_start, name_end);
  }
  std::string text = destringized(curr_token.text_start, curr_token.text_length);
  size_t literal_end = offset_of(scan_pointer);
  saved.restore();
  // Output written alongside the compilation shows the operator as it was written.
  std::string written = line_text_for_pp_output(name_start, literal_end);
  substitute_line_text(name_start, literal_end, text.data(), text.size(), nullptr, position, -1);
  replace_text_in_pp_output(name_start, name_start + text.size(), written);
  scan_pointer = line_buffer + name_start;
  lexer_state.macro_expansion_enabled = false;
  lexer_state.holding_line = !lexer_state.in_directive;
  if (!read_pragma_operator) diag_internal_error("pragma_operator: no pragma reader installed");
  read_pragma_operator(position);
  if (curr_token.code != tok_rparen) {
    diag_at(ds_error, ec_exp_rparen, &curr_token.start);
    // A token a look-ahead handed back through the token cache has no text in the line, and
    // the scan is already past it.
    if (curr_token.text_start) scan_pointer = line_buffer + offset_of(curr_token.text_start);
  }
  saved.restore();
  return 0;
}

}  // namespace

void (*read_pragma_operator)(const source_position& operator_position);

/* The invocation a name found here is part of: an expansion read inside the argument being
   expanded, else that argument's invocation, else the expansion being rescanned. */
int32_t enclosing_invocation(size_t name_start) {
  if (argument_owners.empty()) return innermost_invocation(name_start);
  const argument_owner& owner = argument_owners.back();
  int32_t inside = innermost_invocation(name_start, owner.argument_start);
  return inside >= 0 ? inside : owner.invocation;
}

void macro_init_for_translation_unit() {
  counter_value = 0;
  argument_owners.clear();
  invocation_map_init_for_translation_unit();
  il_macro_entries_init_for_translation_unit();
}

uint16_t macro_invocation(symbol_entry* symbol) {
  macro_record& macro = *macro_of(symbol);
  size_t name_start = offset_of(curr_token.text_start);
  size_t name_end = offset_of(scan_pointer);
  source_position position = curr_token.start;
  if (macro.special == smk_defined) return defined_operator(name_start);
  if (macro.special == smk_pragma_operator) return pragma_operator(name_start, name_end, position);
  if (inside_expansion_of(name_start, symbol)) {
    replace_line_range(name_start, name_start, no_expand_mark, 2);
    scan_pointer = line_buffer + name_start;
    return 0;
  }
  std::string_view name(symbol->identifier->spelling, symbol->identifier->length);
  if (macro.special != smk_none) {
    int32_t invocation = record_invocation(enclosing_invocation(name_start), position, symbol);
    std::string text = special_expansion(macro.special, position);
    substitute_line_text(name_start, name_end, text.data(), text.size(), symbol, position, invocation);
    return 0;
  }
  int32_t invocation = -1;
  macro_arguments arguments;
  size_t invocation_end = name_end;
  if (macro.flags & mf_object_like) {
    if (name == "errno")
      diag_at_if_enabled(ds_discretionary_error, ec_misra_errno, misra_errno_rule, &position);
  } else {
    saved_scan_state saved;
    if (!find_argument_list()) {
      saved.restore();
      return deliver_name(name_start, name_end);
    }
    if (name == "offsetof")
      diag_at_if_enabled(ds_discretionary_error, ec_misra_offsetof, misra_offsetof_rule, &position);
    if (name == "setjmp")
      diag_at_if_enabled(ds_discretionary_error, ec_misra_setjmp_longjmp, misra_setjmp_rule, &position);
    bool terminated = collect_arguments(symbol, &arguments, &invocation_end);
    saved.restore();
    if (!terminated) {
      diag_at(ds_error, ec_improperly_terminated_macro_call, &position);
      return deliver_name(name_start, name_end);
    }
    check_argument_count(symbol, &arguments, position);
    invocation = record_invocation(enclosing_invocation(name_start), position, symbol);
    size_t index = arguments.size();
    boost::container::small_vector<const macro_parameter*, 8> parameters;
    for (const macro_parameter* parameter = macro.parameters; parameter; parameter = parameter->next)
      parameters.push_back(parameter);
    // From the last argument back, so that the places of the earlier ones stay put.
    while (index-- > 0) {
      if (!parameters[index]->needs_expansion) continue;
      macro_argument& argument = arguments[index];
      if (!argument.present || argument.raw.empty()) continue;
      expand_argument_in_place(argument, invocation, &invocation_end);
    }
    saved.restore();
  }
  if (invocation < 0) invocation = record_invocation(enclosing_invocation(name_start), position, symbol);
  std::vector<invocation_run> runs;
  std::string text = build_expansion(symbol, arguments, &runs, position);
  substitute_line_text(name_start, invocation_end, text.data(), text.size(), symbol, position, invocation);
  for (const invocation_run& run : runs) mark_argument_text(name_start + run.start, name_start + run.end, run.invocation);
  curr_token.after_no_expand_marker = curr_token.after_second_marker = false;
  return 0;
}
