/* The echo of a message's source line with a caret under its column. A line the lexer still
   holds is rebuilt from its buffer; any other is read again from its file, which stays open
   for the next echo, with an index of the line starts read so far. */
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/error/error.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

/* Source files with this attribute were not read from a file that can be read again. */
constexpr uint8_t sfa_not_rereadable = 0x20;

/* The last file read for an echo and the offsets of its line starts found so far. */
struct echo_file {
  std::string path;
  std::FILE* stream = nullptr;
  std::vector<long> line_starts; /* line_starts[n - 1]: where line n starts */
};

echo_file last_echo_file;

bool open_echo_file(const char* path) {
  if (last_echo_file.stream && last_echo_file.path == path) return true;
  if (last_echo_file.stream) std::fclose(last_echo_file.stream);
  last_echo_file = echo_file{};
  last_echo_file.stream = std::fopen(path, "rb");
  if (!last_echo_file.stream) return false;
  last_echo_file.path = path;
  last_echo_file.line_starts.push_back(0);
  return true;
}

/* The index reaches line `line` when the file has that many lines. */
void update_file_index(uint32_t line) {
  std::vector<long>& starts = last_echo_file.line_starts;
  if (starts.empty()) assertion_failed("update_file_index:", "missing file index entry");
  if (std::fseek(last_echo_file.stream, starts.back(), SEEK_SET) != 0) return;
  long offset = starts.back();
  for (int c; starts.size() < line && (c = std::fgetc(last_echo_file.stream)) != EOF;) {
    ++offset;
    if (c == '\n') starts.push_back(offset);
  }
}

/* The line of the file, without its end; false when the file ends before it. */
bool read_file_line(uint32_t line, std::string& text) {
  update_file_index(line);
  const std::vector<long>& starts = last_echo_file.line_starts;
  if (starts.size() < line) return false;
  if (line == 0) assertion_failed("optimum_file_start_position:", "missing file index entry");
  if (std::fseek(last_echo_file.stream, starts[line - 1], SEEK_SET) != 0) return false;
  int c = std::fgetc(last_echo_file.stream);
  if (c == EOF) return false;
  for (; c != EOF && c != '\n'; c = std::fgetc(last_echo_file.stream)) text += c == '\0' ? ' ' : char(c);
  return true;
}

bool source_line_from_file(uint32_t seq, std::string& text) {
  uint32_t line;
  bool at_end;
  source_file_entry* file = seq_to_physical_file_and_line(seq, &line, &at_end);
  if (!file || at_end || !file->full_name) return false;
  if (std::strcmp(file->file_name, "-") == 0 || (file->attributes & sfa_not_rereadable)) return false;
  return open_echo_file(file->full_name) && read_file_line(line, text);
}

}  // namespace

bool source_line_text(const source_position* position, std::string& text) {
  if (!has_position(position)) return false;
  bool held = diag_context_hooks.lexer_source_line && diag_context_hooks.lexer_source_line(position->seq, text);
  return held || source_line_from_file(position->seq, text);
}

void write_source_line_echo(const source_position* position, write_bytes_routine write_bytes) {
  std::string text;
  if (!source_line_text(position, text)) return;
  std::string echo = "  ";
  for (char c : text) echo += c == '\r' ? ' ' : c;
  echo += "\n  ";
  for (size_t i = 0; i + 1 < position->column; ++i) echo += i < text.size() && text[i] == '\t' ? '\t' : ' ';
  echo += "^\n";
  write_bytes(echo.data(), echo.size());
}
