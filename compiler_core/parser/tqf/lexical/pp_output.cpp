/* The writer of preprocessed output, driven by the source input as lines are read and files
   are entered and left. */
#include "compiler_core/parser/tqf/lexical/pp_output.h"

#include "compiler_core/parser/tqf/error/file_errors.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/folding/fold_settings.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/source_input.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

std::FILE* pp_output_stream;

namespace {

constexpr int32_t pp_output_kind_message = 1513;
/* More blank lines than this are a line directive. */
constexpr uint32_t max_blank_lines_written = 5;

struct comment_span {
  size_t start;
  size_t end;
  bool with_blank;
};

struct pp_output_state {
  bool line_pending;
  bool suppressed;
  size_t length;
  uint32_t line;      /* the file's line number of the current line */
  uint32_t next_line; /* the line number the output has reached */
  std::vector<comment_span> comments;
  std::string text;
};

pp_output_state output;

bool producing() { return lexical_settings.preprocess_output && pp_output_stream; }

void write(const char* bytes, size_t count) {
  if (count && std::fwrite(bytes, 1, count, pp_output_stream) != count)
    report_file_write_error(pp_output_kind_message, errno);
}

void write_escaped_name(const std::string& name) {
  bool escape_quotes = !lexical_settings.old_style_preprocessing;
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
  write(text.data(), text.size());
}

void write_directive_for(uint32_t line) {
  output.next_line = line;
  if (lexical_settings.no_line_commands || include_stack.empty()) return;
  bool short_form = language_dialect == ld_old_c || gnu_mode() || lexical_settings.old_style_preprocessing;
  std::string head = (short_form ? "# " : "#line ") + std::to_string(line) + " \"";
  write(head.data(), head.size());
  write_escaped_name(include_stack.back().name);
  write("\"\n", 2);
}

bool all_blank(const std::string& text) { return text.find_first_not_of(" \t\v\f") == std::string::npos; }

}  // namespace

void pp_output_init_for_translation_unit() { output = {}; }

void begin_pp_output_line(size_t length) {
  if (!producing()) return;
  output.line_pending = true;
  output.suppressed = false;
  output.length = length;
  output.comments.clear();
  uint32_t splices = 0;
  for (const orig_line_modif& modif : orig_line_modifs) splices += modif.kind == olm_splice;
  output.line = include_stack.empty() ? 0 : include_stack.back().line - splices;
}

void suppress_pp_output_for_curr_line() { output.suppressed = true; }

void replace_comment_in_pp_output(size_t start, size_t end, bool with_blank) {
  if (producing()) output.comments.push_back({start, end, with_blank});
}

void gen_pp_output_for_curr_line() {
  if (!producing() || !output.line_pending) return;
  output.line_pending = false;
  if (output.suppressed) return;
  std::string& text = output.text;
  text.clear();
  size_t next_comment = 0;
  for (size_t i = 0; i < output.length;) {
    if (next_comment < output.comments.size() && output.comments[next_comment].start == i) {
      const comment_span& comment = output.comments[next_comment++];
      if (comment.with_blank) text += ' ';
      i = comment.end;
      continue;
    }
    if (line_buffer[i] == '\0') {
      // A source NUL stays a NUL byte; other escapes are not text.
      if (static_cast<uint8_t>(line_buffer[i + 1]) == le_source_nul) text += '\0';
      i += 2;
      continue;
    }
    size_t limit = next_comment < output.comments.size() ? output.comments[next_comment].start : output.length;
    const void* escape = std::memchr(line_buffer + i, '\0', limit - i);
    size_t stop = escape ? size_t(static_cast<const char*>(escape) - line_buffer) : limit;
    text.append(line_buffer + i, stop - i);
    i = stop;
  }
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
  if (!producing() || include_stack.empty()) return;
  write_directive_for(returning ? include_stack.back().line + 1 : 1);
}

void finish_pp_output() {
  if (!pp_output_stream) return;
  gen_pp_output_for_curr_line();
  if (std::fflush(pp_output_stream) != 0 || std::ferror(pp_output_stream))
    report_file_write_error(pp_output_kind_message, errno);
}
