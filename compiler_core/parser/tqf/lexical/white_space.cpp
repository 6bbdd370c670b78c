/* Skipping white space and comments, reading further lines as the scan crosses line ends, and
   replacing comments in preprocessed output. */
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/line_substitutions.h"
#include "compiler_core/parser/tqf/lexical/pp_output.h"
#include "compiler_core/parser/tqf/lexical/scan_positions.h"
#include "compiler_core/parser/tqf/lexical/source_input.h"
#include "compiler_core/parser/tqf/pragma/pragma.h"

#include "compiler_core/parser/tqf/error/console_hooks.h"

#include <cctype>
#include <cstring>

namespace {

constexpr int32_t misra_multibyte_rule = 4;
constexpr int32_t misra_nested_comment_rule = 5;
constexpr int32_t misra_commented_out_code_rule = 6;
constexpr int32_t misra_line_comment_rule = 109;

// Text in a group that conditional compilation skips gets none of these reports.
bool misra_checks_apply() { return !lexer_state.skipping_false_group; }

/* Past the last line of input the buffer holds only the end-of-buffer escape. */
void mark_end_of_input() {
  // An escape is two bytes, a NUL and a code. With the scan pointer on it, a later scan meets the
  // end of the buffer again instead of stale text from the last line.
  reset_line_substitutions();
  line_buffer[0] = '\0';
  line_buffer[1] = char(le_end_of_buffer);
  line_end_offset = 0;
  scan_pointer = line_buffer;
}

/* Reads the next line; false at the end of all input. */
bool next_line() {
  // read_source_line returns true when there is no more input, the reverse of this function's
  // result.
  if (read_source_line(true)) {
    mark_end_of_input();
    return false;
  }
  lexer_state.token_seen_on_line = false;
  return true;
}

bool comments_replaced() { return writing_pp_output() && !lexical_settings.keep_comments; }

bool blank_for_comment() { return language_dialect != ld_old_c && !lexical_settings.old_style_preprocessing; }

void line_comment(char* start) {
  if (misra_checks_apply())
    diag_at_line_loc_if_enabled(ds_discretionary_error, ec_misra_cpp_comment, misra_line_comment_rule, start);
  // The scan stops on the end-of-line or end-of-buffer escape and leaves it for the caller. Other
  // escapes are stepped over as a pair, so that a code byte is never examined as if it were text.
  char* p = start + 2;
  while (!(p[0] == '\0' && (p[1] == char(le_end_of_line) || p[1] == char(le_end_of_buffer)))) p += p[0] == '\0' ? 2 : 1;
  if (comments_replaced()) replace_comment_in_pp_output(size_t(start - line_buffer), size_t(p - line_buffer), blank_for_comment());
  // Inside a macro invocation the next line is joined to this one, behind the comment; a later
  // scan of the joined text (an argument expanded where it stands) must not take it for comment.
  if (lexer_state.holding_line && !lexer_state.in_directive) {
    // Overwriting in place keeps each offset in the line valid. Escapes keep both bytes, since a
    // blank in place of a code byte would make an escape that the scanners reject.
    for (char* blank = start; blank < p; ++blank) {
      if (*blank == '\0') ++blank;  // an escape's code byte
      else *blank = ' ';
    }
  }
  scan_pointer = p;
}

/* "ARGSUSED", "NOTREACHED" or "VARARGS" (with an optional count) right after the opening of a
   comment make a lint pragma. */
void check_lint_comment(const char* p, const source_position& position) {
  static const struct {
    const char* word;
    uint8_t pragma_kind;
  } words[] = {{"ARGSUSED", pragma_argsused}, {"VARARGS", pragma_varargs}, {"NOTREACHED", pragma_notreached}};
  while (*p == ' ' || *p == '\t') ++p;
  // A letter right after the word rules it out: "VARARGS2" matches with count 2, "VARARGSX" does
  // not match.
  for (const auto& entry : words) {
    size_t length = std::strlen(entry.word);
    if (std::strncmp(p, entry.word, length) != 0 || std::isalpha(static_cast<unsigned char>(p[length]))) continue;
    int32_t count = 0;
    if (entry.pragma_kind == pragma_varargs) {
      const char* digits = p + length;
      while (*digits == ' ' || *digits == '\t') ++digits;
      int64_t value = 0;
      // Stopping as soon as the value passes 32767 keeps long digit runs from overflowing. 40000
      // leaves the loop at 40000 and counts as 0, the same as no digits.
      for (; std::isdigit(static_cast<unsigned char>(*digits)) && value <= 32767; ++digits) value = value * 10 + (*digits - '0');
      count = value > 32767 ? 0 : int32_t(value);
    }
    lexer_hooks.lint_comment(entry.pragma_kind, position, count);
    return;
  }
}

/* A comment from "/" "*" at `start`; leaves the scan pointer behind it. */
void block_comment(char* start) {
  source_position comment_start;
  // Taken before more lines are read, because the report of an unclosed comment needs the opening
  // position after the buffer has been refilled.
  line_loc_to_source_pos(start, &comment_start);
  if (!lexer_state.in_directive && !scanning_pp_tokens()) check_lint_comment(start + 2, comment_start);
  char* p = start + 2;
  // Where the comment begins in the current buffer. A comment over several lines is replaced in
  // the output line by line, and this moves to the buffer start with each new line.
  char* part_start = start;
  bool first_part = true;
  bool multibyte_reported = false;
  // The last two characters that are not blanks, kept for the commented-out-code check after the
  // loop. The closing star is never among them, because the loop ends before recording it.
  char last_non_blank = 0;
  char before_last = 0;
  for (;;) {
    char c = *p;
    if (c == '*' && p[1] == '/') {
      p += 2;
      break;
    }
    if (c == '\0') {
      switch (static_cast<uint8_t>(p[1])) {
        case le_end_of_line:
        case le_source_nul: p += 2; continue;
        case le_end_of_buffer:
          if (lexer_state.holding_line && !lexer_state.in_directive) {
            // The comment lies inside a macro invocation: the next line joins this one.
            size_t line_end = size_t(p - line_buffer) - 2;
            // Positions are held as offsets across append_source_line and turned back into
            // pointers from line_buffer afterwards.
            size_t part_offset = size_t(part_start - line_buffer);
            if (!append_source_line()) {
              diag_at(ds_error, ec_comment_unclosed_at_eof, &comment_start);
              scan_pointer = line_buffer + line_end;
              return;
            }
            p = line_buffer + line_end + 1;
            part_start = line_buffer + part_offset;
            continue;
          }
          // Must happen before next_line replaces the buffer contents. Only the first part may ask
          // for a blank, so a comment over three lines yields at most one.
          if (comments_replaced())
            replace_comment_in_pp_output(size_t(part_start - line_buffer), size_t(p - line_buffer),
                                         first_part && blank_for_comment());
          first_part = false;
          if (!next_line()) {
            // No scan pointer is set here, since next_line has already put it on the end-of-buffer
            // escape.
            diag_at(ds_error, ec_comment_unclosed_at_eof, &comment_start);
            return;
          }
          // A comment that runs on from a directive keeps the rest of its text out of the output.
          if (lexer_state.in_directive) suppress_pp_output_for_curr_line();
          p = part_start = line_buffer;
          continue;
        default: diag_internal_error("skip_white_space: bad lexical escape in comment");
      }
    }
    // Only a report: the scan then moves on by one character, and the first closing mark still
    // ends the whole comment.
    if (c == '/' && p[1] == '*' && misra_checks_apply()) {
      if (rule_is_active(misra_nested_comment_rule)) {
        diag_at_line_loc_if_enabled(ds_discretionary_error, ec_misra_nested_comment, misra_nested_comment_rule, p);
      } else {
        diag_at_line_loc(ds_warning, ec_nested_comment, p);
      }
    }
    if ((static_cast<uint8_t>(c) & 0x80) && !multibyte_reported && lexical_settings.multibyte_chars &&
        misra_checks_apply()) {
      // Limits the report to one per comment.
      multibyte_reported = true;
      diag_at_line_loc_if_enabled(ds_discretionary_error, ec_misra_no_multibyte_chars, misra_multibyte_rule, p);
    }
    if (c != ' ' && c != '\t' && c != '\v' && c != '\f') {
      before_last = last_non_blank;
      last_non_blank = c;
    }
    ++p;
  }
  if (misra_checks_apply() && (last_non_blank == ';' || (last_non_blank == '}' && before_last != '@')))
    diag_at_line_loc_if_enabled(ds_discretionary_error, ec_misra_no_comment_out, misra_commented_out_code_rule, p - 2);
  if (comments_replaced())
    replace_comment_in_pp_output(size_t(part_start - line_buffer), size_t(p - line_buffer),
                                 first_part && blank_for_comment());
  scan_pointer = p;
}

}  // namespace

void skip_white_space() {
  // Bit 1 records a comment and bit 2 a blank, so blanks followed by a comment give 3. Crossing a
  // line end sets neither.
  lexer_state.skipped = 0;
  char* p = scan_pointer;
  // In this loop `continue` means something was skipped, while a `break` out of the switch reaches
  // the `break` below it and ends the scan at p.
  for (;;) {
    switch (*p) {
      case ' ':
      case '\t':
      case '\v':
      case '\f':
        lexer_state.skipped |= 2;
        ++p;
        continue;
      case '\r':
        diag_at_line_loc(strict_severity_or(ds_remark), ec_stray_carriage_return, p);
        lexer_state.skipped |= 2;
        ++p;
        continue;
      case '/':
        if (p[1] == '*') {
          block_comment(p);
        } else if (p[1] == '/' && line_comments_enabled()) {
          line_comment(p);
        } else {
          break;
        }
        lexer_state.skipped |= 1;
        // The comment may have run over several lines and refilled the buffer, so the old p is no
        // longer usable.
        p = scan_pointer;
        continue;
      case '\0':
        switch (static_cast<uint8_t>(p[1])) {
          case le_end_of_buffer:
            scan_pointer = p;
            // At the end of input the scan pointer is already on the end-of-buffer escape;
            // returning here avoids storing the outdated p over it.
            if (!next_line()) return;
            p = scan_pointer;
            continue;
          case le_end_of_line:
            // In these states the line end matters to the caller, so the scan stops on it.
            // Otherwise it is passed like a blank.
            if (lexer_state.in_directive || lexer_state.line_ends_requested || lexer_state.holding_line) break;
            p += 2;
            continue;
          case le_no_op:
          case le_end_of_substitution: p += 2; continue;
          case le_source_nul:
            diag_at_line_loc(ds_warning, ec_null_char_ignored, p);
            p += 2;
            continue;
          case le_expander_mark:
            lexer_state.expander_mark_seen = true;
            p += 2;
            continue;
          // These escapes carry meaning for whoever reads the next token, so they are left in
          // place.
          case le_no_expand:
          case le_no_expand_second:
          case le_end_of_argument: break;
          default: diag_internal_error("skip_white_space: bad lexical escape");
        }
        break;
      default: break;
    }
    break;
  }
  scan_pointer = p;
}
