/* The writer of preprocessed output, driven by the source input as lines are read and files
   are entered and left. */
#include "compiler_core/parser/tqf/lexical/pp_output.h"

#include "compiler_core/parser/tqf/error/file_errors.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/folding/fold_settings.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/line_substitutions.h"
#include "compiler_core/parser/tqf/lexical/source_input.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

std::FILE* pp_output_stream;

namespace {

constexpr int32_t pp_output_kind_message = 1513;
/* More blank lines than this are a line directive. */
constexpr uint32_t max_blank_lines_written = 5;

/* Bytes of the line written as other text: a comment as a blank or nothing, a pragma
   operator as it was written. */
struct replaced_span {
  size_t start;
  size_t end;
  std::string text;
};

struct pp_output_state {
  bool line_pending;
  bool suppressed;
  size_t length;
  uint32_t line;      /* the file's line number of the current line */
  uint32_t next_line; /* the line number the output has reached */
  std::vector<replaced_span> spans; /* in line order */
  std::string text;
};

pp_output_state output;


/* A stream that is not fully buffered (standard output on a device) takes the bytes and fails
   only in the flush behind them: its error flag tells. */
void write(const char* bytes, size_t count) {
  if (count && (std::fwrite(bytes, 1, count, pp_output_stream) != count || std::ferror(pp_output_stream)))
    report_file_write_error(pp_output_kind_message, errno);
}

void write_escaped_name(const std::string& name) {
  std::string text = escaped_file_name(name, !lexical_settings.old_style_preprocessing);
  write(text.data(), text.size());
}

void write_directive_for(uint32_t line) {
  output.next_line = line;
  if (lexical_settings.no_line_commands || include_stack.empty()) return;
  bool short_form = language_dialect == ld_old_c || gnu_mode() || lexical_settings.old_style_preprocessing;
  std::string head = (short_form ? "# " : "#line ") + std::to_string(line) + " \"";
  write(head.data(), head.size());
  write_escaped_name(include_stack.back().presumed_name);
  write("\"\n", 2);
}

/* Whether two characters on either side of a substitution's edge would read as one token. */
bool tokens_would_merge(char before, char after) {
  uint8_t a = token_separator_class[static_cast<uint8_t>(before)];
  uint8_t b = token_separator_class[static_cast<uint8_t>(after)];
  if (a == b && a != 1) return true;
  if ((before == 'e' || before == 'E' || before == 'p' || before == 'P') && (after == '+' || after == '-')) return true;
  return before == 'L' && (after == '"' || after == '\'');
}

bool all_blank(const std::string& text) { return text.find_first_not_of(" \t\v\f") == std::string::npos; }

}  // namespace

std::string escaped_file_name(const std::string& name, bool escape_quotes) {
  std::string text;
  for (unsigned char c : name) {
    if ((c == '"' || c == '\\') && escape_quotes) {
      text += '\\';
      text += char(c);
    } else if (c == '\n') {
      text += "\\n";
    } else if (c < 32 || c == 127) {
      char octal[5];
      std::snprintf(octal, sizeof octal, "\\%03o", c);
      text += octal;
    } else {
      text += char(c);
    }
  }
  return text;
}

void pp_output_init_for_translation_unit() { output = {}; }

bool pp_output_requested() {
  return lexical_settings.preprocess_output || lexical_settings.pp_output_alongside_compilation;
}

bool writing_pp_output() { return pp_output_stream && pp_output_requested(); }

void begin_pp_output_line(size_t length) {
  if (!writing_pp_output()) return;
  output.line_pending = true;
  // Lines of a group skipped by conditional compilation are not output, nor the lines of the
  // adapter's internal sources, which are no part of the user's text.
  output.suppressed = lexer_state.skipping_false_group || reading_internal_source();
  output.length = length;
  output.spans.clear();
  uint32_t splices = 0;
  for (const orig_line_modif& modif : orig_line_modifs) splices += modif.kind == olm_splice;
  output.line = include_stack.empty() ? 0 : uint32_t(int64_t(include_stack.back().line - splices) + include_stack.back().line_offset);
}

void suppress_pp_output_for_curr_line() { output.suppressed = true; }

void echo_pp_output_for_curr_line() { output.suppressed = reading_internal_source(); }

void replace_comment_in_pp_output(size_t start, size_t end, bool with_blank) {
  replace_text_in_pp_output(start, end, with_blank ? " " : "");
}

std::string line_text_for_pp_output(size_t start, size_t end) {
  std::string text;
  for (size_t i = start; i < end; ++i) {
    if (line_buffer[i] != '\0') {
      text += line_buffer[i];
    } else if (static_cast<uint8_t>(line_buffer[++i]) == le_source_nul) {
      text += '\0';
    }
  }
  return text;
}

void replace_text_in_pp_output(size_t start, size_t end, const std::string& text) {
  if (!writing_pp_output()) return;
  auto after = std::find_if(output.spans.begin(), output.spans.end(),
                            [start](const replaced_span& span) { return span.start > start; });
  output.spans.insert(after, {start, end, text});
}

void shift_pp_output_spans(size_t start, size_t end, ptrdiff_t delta) {
  if (!writing_pp_output()) return;
  std::vector<replaced_span> kept;
  for (replaced_span& span : output.spans) {
    if (span.start >= end) {
      span.start = size_t(ptrdiff_t(span.start) + delta);
      span.end = size_t(ptrdiff_t(span.end) + delta);
    } else if (span.end > start) {
      continue;
    }
    kept.push_back(std::move(span));
  }
  output.spans.swap(kept);
}

namespace {

/* The current line's bytes as text: escapes dropped (a source NUL kept), the spans written as
   their text, and a blank where the tokens on either side of a substitution's edge would merge
   when the text is read again. */
std::string line_text_with_spans(const std::vector<replaced_span>& spans) {
  std::string text;
  size_t next_span = 0;
  size_t length = line_end_offset;
  bool at_edge = false;
  for (size_t i = 0; i < length;) {
    if (next_span < spans.size() && spans[next_span].start == i) {
      const replaced_span& span = spans[next_span++];
      text += span.text;
      i = span.end;
      continue;
    }
    if (line_buffer[i] == '\0') {
      uint8_t kind = static_cast<uint8_t>(line_buffer[i + 1]);
      if (kind == le_source_nul) {
        text += '\0';
      } else if (kind != le_end_of_line && kind != le_end_of_buffer) {
        at_edge = true;
      }
      i += 2;
      continue;
    }
    size_t limit = next_span < spans.size() ? spans[next_span].start : length;
    const void* escape = std::memchr(line_buffer + i, '\0', limit - i);
    size_t stop = escape ? size_t(static_cast<const char*>(escape) - line_buffer) : limit;
    if (at_edge && stop > i && !text.empty() && tokens_would_merge(text.back(), line_buffer[i])) text += ' ';
    at_edge = false;
    text.append(line_buffer + i, stop - i);
    i = stop;
  }
  return text;
}

}  // namespace

std::string expanded_text_of_curr_line() { return line_text_with_spans({}); }

void gen_pp_output_for_curr_line() {
  if (!writing_pp_output() || !output.line_pending) return;
  output.line_pending = false;
  if (output.suppressed) return;
  output.length = line_end_offset;
  std::string& text = output.text;
  text = line_text_with_spans(output.spans);
  if (all_blank(text)) return;
  uint32_t behind = output.line > output.next_line ? output.line - output.next_line : 0;
  if (behind > max_blank_lines_written) {
    write_directive_for(output.line);
  } else {
    for (uint32_t i = 0; i < behind; ++i) write("\n", 1);
  }
  text += '\n';
  write(text.data(), text.size());
  output.next_line = output.line + 1;
}

void write_line_directive(bool returning) {
  if (!writing_pp_output() || include_stack.empty()) return;
  const include_stack_entry& top = include_stack.back();
  write_directive_for(returning ? uint32_t(int64_t(top.line) + 1 + top.line_offset) : 1);
}

void finish_pp_output() {
  if (!pp_output_stream) return;
  gen_pp_output_for_curr_line();
  if (std::fflush(pp_output_stream) != 0 || std::ferror(pp_output_stream))
    report_file_write_error(pp_output_kind_message, errno);
}
