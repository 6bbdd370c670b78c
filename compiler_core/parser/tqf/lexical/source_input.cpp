/* Reading logical lines into the line buffer, and the include stack with its search, header
   records, include trace and dependency lines. */
#include "compiler_core/parser/tqf/lexical/source_input.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/error/file_errors.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/folding/fold_settings.h"
#include "compiler_core/parser/tqf/host_envir/include_dirs.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/line_substitutions.h"
#include "compiler_core/parser/tqf/lexical/pp_output.h"
#include "compiler_core/parser/tqf/lexical/raw_listing.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <deque>
#include <utility>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

char* line_buffer;
size_t line_buffer_size;
char* scan_pointer;
std::vector<orig_line_modif> orig_line_modifs;
std::vector<size_t> column_marks;
uint32_t curr_line_seq;
uint32_t last_line_seq;
std::vector<include_stack_entry> include_stack;
source_input_settings_record source_input_settings;
bool (*guard_macro_defined)(const std::string& macro);
void (*at_end_of_source_file)();
void (*at_start_of_source_file)();
precompiled_header_stop_record precompiled_header_stop;
void (*dump_precompiled_header)() = [] { unsupported_mode("dump_precompiled_header", "creating precompiled headers"); };

namespace {

constexpr size_t initial_line_buffer_size = 3000;
constexpr int32_t misra_trigraph_rule = 3;
constexpr int32_t misra_header_guard_rule = 119;
constexpr int32_t max_self_inclusions = 10;
constexpr int32_t source_file_kind_message = 1702;
constexpr uint32_t header_table_size = 1024;

struct input_state {
  /* The first trigraph of the unit is reported when trigraphs are off. */
  bool trigraph_ignored_reported;
  /* Remembered search results per (directory, name as written). */
  std::vector<std::pair<std::string, std::string>> found_paths;
  header_record* header_table[header_table_size];
  /* The next file of the preinclude list to open. */
  size_t next_preinclude;
};

input_state input;

/* File names that source file records point to: they live for the compilation. */
const char* intern_file_name(const std::string& name) {
  static std::deque<std::string> names;
  names.push_back(name);
  return names.back().c_str();
}

source_position physical_position(uint32_t seq, size_t column) { return {seq, uint16_t(column), 0, 0, -1}; }

uint32_t header_hash(const std::string& name) {
  uint32_t hash = 0;
  for (unsigned char c : name) hash = uint32_t(std::tolower(c)) + hash * 32;
  return hash;
}

bool same_file_name(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

/* The whole file in memory, mapped where it can be; false when it cannot be read, with errno
   telling why. */
bool read_whole_file(const std::string& path, source_bytes* data, size_t* size) {
  int descriptor = path == "-" ? 0 : ::open(path.c_str(), O_RDONLY);
  if (descriptor < 0) return false;
  struct stat status;
  if (descriptor != 0 && ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
    void* mapped = ::mmap(nullptr, size_t(status.st_size), PROT_READ, MAP_PRIVATE, descriptor, 0);
    if (mapped != MAP_FAILED) {
      ::close(descriptor);
      *size = size_t(status.st_size);
      *data = source_bytes(static_cast<char*>(mapped), source_bytes_release{*size});
      return true;
    }
  }
  std::string text;
  char chunk[65536];
  ssize_t count;
  while ((count = ::read(descriptor, chunk, sizeof chunk)) > 0) text.append(chunk, size_t(count));
  int error = errno;
  if (descriptor != 0) ::close(descriptor);
  if (count < 0) {
    errno = error;
    return false;
  }
  *size = text.size();
  *data = source_bytes(new char[text.size() + 1], source_bytes_release{0});
  std::memcpy(data->get(), text.data(), text.size());
  return true;
}

bool is_regular_or_stdin(const std::string& path) {
  std::error_code error;
  return path == "-" || std::filesystem::is_regular_file(path, error);
}

void write_dependency_and_trace(const include_stack_entry& entry) {
  const source_input_settings_record& s = source_input_settings;
  if (s.file_opened && entry.full_name != "-") s.file_opened(entry.full_name);
  if (s.dependencies && s.dependency_stream)
    std::fprintf(s.dependency_stream, "%s: %s\n", s.dependency_target ? s.dependency_target : "", entry.name.c_str());
  if (s.trace_includes && include_stack.size() > 1) {
    std::FILE* out = fe_output_stream ? fe_output_stream : stderr;
    std::fprintf(out, "%*s%s\n", int(include_stack.size() - 2), "", entry.name.c_str());
  }
}

void push_entry(include_stack_entry entry) {
  if (count_open_files_with_name(entry.full_name) >= max_self_inclusions)
    diag_catastrophe_with_string_at(ec_include_recursion, diag_token_position(), entry.name.c_str());
  gen_pp_output_for_curr_line();
  list_curr_raw_listing_line();
  if (count_open_files_with_name(entry.full_name) > 0) entry.flags |= ief_already_open;
  if (token_seen_outside_directive) entry.flags |= ief_includer_token_seen;
  token_seen_outside_directive = false;
  source_file_entry* parent = include_stack.empty() ? nullptr : include_stack.back().file_entry;
  entry.directory = std::filesystem::path(entry.full_name).parent_path().string();
  include_stack.push_back(std::move(entry));
  include_stack_entry& top = include_stack.back();
  // The records keep pointers to the names: the stack's strings move when it grows.
  const char* name = intern_file_name(top.name);
  const char* full_name = intern_file_name(top.full_name);
  make_source_file_entry(parent, last_line_seq + 1, 1, name, full_name, nullptr, &top.file_entry, false, false,
                         false, false, false, (top.flags & ief_system_header) != 0, false);
  top.own_entry = top.file_entry;
  top.presumed_name = top.name;
  if (at_start_of_source_file) at_start_of_source_file();
  if (top.from_memory) return;
  write_line_directive(false);
  write_dependency_and_trace(top);
}

void check_header_guard(const include_stack_entry& entry) {
  if (!(entry.flags & ief_guard_detection) || !entry.header) return;
  uint8_t state = entry.guard_state;
  if (token_seen_outside_directive && state == 4) state = 2;
  if (state == 0 || state == 1 || state == 4) entry.header->flags |= hrf_guarded;
  if (!(entry.header->flags & hrf_guarded)) {
    source_position first_line = physical_position(entry.file_entry->first_seq, 1);
    diag_at_if_enabled(ds_discretionary_error, ec_misra_header_guards, misra_header_guard_rule, &first_line);
  }
}

void pop_entry() {
  if (at_end_of_source_file) at_end_of_source_file();
  include_stack_entry& top = include_stack.back();
  check_header_guard(top);
  if (!precompiled_header_stop.header_stop_file.empty() &&
      same_file_name(top.full_name, precompiled_header_stop.header_stop_file))
    precompiled_header_stop.stop_reached = true;
  token_seen_outside_directive = (top.flags & ief_includer_token_seen) != 0;
  close_source_file(top.file_entry, last_line_seq);
  // After a line directive the file's lines went on in a record of their own: the file ends too.
  if (top.file_entry != top.own_entry) close_source_file(top.own_entry, last_line_seq);
  gen_pp_output_for_curr_line();
  list_curr_raw_listing_line();
  bool from_memory = top.from_memory;
  bool next_preinclude = (top.flags & ief_next_preinclude) != 0;
  if (top.at_memory_end) top.at_memory_end();
  include_stack.pop_back();
  if (include_stack.empty()) return;
  include_stack_entry& includer = include_stack.back();
  resume_source_file_lines(includer.file_entry, last_line_seq + 1, uint32_t(int64_t(includer.line) + 1 + includer.line_offset));
  if (!from_memory) write_line_directive(true);
  if (precompiled_header_stop.stop_reached && include_stack.size() == 1) {
    precompiled_header_stop = {};
    dump_precompiled_header();
  }
  if (next_preinclude) open_next_preinclude();
}

/* Tries one path: a skippable header counts as found without reading. */
enum class try_result { not_found, skipped, opened };

try_result try_path(const std::string& path, bool system, include_stack_entry* entry) {
  if (!is_regular_or_stdin(path)) return try_result::not_found;
  std::string full_name = path == "-" ? path : std::filesystem::absolute(path).lexically_normal().string();
  header_record* header = find_header_record(full_name, false);
  if (header && header_may_be_skipped(header)) return try_result::skipped;
  if (!read_whole_file(path, &entry->data, &entry->size)) {
    file_status status = {fsf_system_error, errno};
    diag_file_error(diag_token_position(), status, ds_catastrophe, source_file_kind_message, path.c_str());
  }
  entry->full_name = full_name;
  entry->header = find_header_record(full_name, true);
  if (system) entry->flags |= ief_system_header;
  return try_result::opened;
}

bool has_suffix(const std::string& name) {
  std::string file = std::filesystem::path(name).filename().string();
  return file.find('.') != std::string::npos;
}

try_result search_directory(const include_directory& directory, const std::string& name, bool system,
                            include_stack_entry* entry) {
  if (!system) {
    for (const auto& [key, path] : input.found_paths)
      if (key == directory.path + '\n' + name) return try_path(path, directory.system, entry);
  }
  std::string joined = (std::filesystem::path(directory.path) / name).string();
  std::vector<std::string> suffixes = {""};
  if (!has_suffix(name) && !source_input_settings.header_suffixes.empty()) suffixes = source_input_settings.header_suffixes;
  for (const std::string& suffix : suffixes) {
    try_result result = try_path(joined + suffix, directory.system, entry);
    if (result == try_result::not_found) continue;
    input.found_paths.emplace_back(directory.path + '\n' + name, joined + suffix);
    return result;
  }
  return try_result::not_found;
}

void report_not_found(const std::string& name, bool as_written, bool optional) {
  const auto& list = source_input_settings.search_list;
  if (!as_written && list.empty())
    diag_catastrophe_with_string_at(ec_empty_include_search_path, diag_token_position(), name.c_str());
  file_status status = {fsf_not_found, 0};
  diag_severity severity = optional ? ds_discretionary_error : ds_catastrophe;
  if (as_written || std::filesystem::path(name).is_absolute()) {
    diag_file_error(diag_token_position(), status, severity, source_file_kind_message, name.c_str());
    return;
  }
  // The notes belong to the message, so the message is a group head (a catastrophe ends the
  // compilation only when its group closes).
  clear_diag_fill_ins();
  diag_fill_ins.strings[0] = fe_message_text(source_file_kind_message);
  diag_fill_ins.strings[1] = name.c_str();
  issue_diagnostic(ec_cannot_open_file, diag_token_position(), severity, dk_group_head, -1);
  std::vector<std::string> listed;
  for (const include_directory& directory : list) {
    if (std::find(listed.begin(), listed.end(), directory.path) != listed.end()) continue;
    listed.push_back(directory.path);
    clear_diag_fill_ins();
    diag_fill_ins.strings[0] = listed.back().c_str();
    issue_diagnostic(2204, diag_token_position(), ds_note, dk_group_note, -1);
  }
  clear_diag_fill_ins();
  issue_diagnostic(ec_cannot_open_file, diag_token_position(), severity, dk_group_close, -1);
}

/* Appends the next physical line of the top file to the buffer at `*used`. Answers false at the
   end of the file; `*had_newline` tells whether the line ended with one. */
bool read_physical_line(include_stack_entry& file, size_t* used, bool* had_newline) {
  if (file.offset >= file.size) return false;
  const char* data = file.data.get();
  const char* cursor = data + file.offset;
  const char* limit = data + file.size;
  const char* newline = static_cast<const char*>(std::memchr(cursor, '\n', size_t(limit - cursor)));
  const char* end = newline ? newline : limit;
  // Ctrl-Z ends the file where it stands.
  if (const void* stop = std::memchr(cursor, 26, size_t(end - cursor))) {
    end = static_cast<const char*>(stop);
    newline = nullptr;
    file.size = size_t(end - data);
    if (end == cursor) return false;
  }
  ++file.line;
  ++last_line_seq;
  if (file.at_memory_line) file.at_memory_line(last_line_seq);
  ensure_line_buffer_room(*used, size_t(end - cursor) * 2 + 8);
  char* out = line_buffer + *used;
  bool trigraph_seen = false;
  bool nul_seen = false;
  bool trigraphs_apply = language_dialect != ld_old_c;
  for (const char* c = cursor; c < end; ++c) {
    char ch = *c;
    if (ch == '?' && trigraphs_apply && c + 2 < end && c[1] == '?') {
      const char* which = std::strchr(trigraph_third_chars, c[2]);
      if (which && c[2] != '\0') {
        if (lexical_settings.trigraphs) {
          if (!trigraph_seen) {
            source_position at = physical_position(last_line_seq, size_t(c - cursor) + 1);
            diag_at_if_enabled(ds_discretionary_error, ec_misra_no_trigraphs, misra_trigraph_rule, &at);
          }
          trigraph_seen = true;
          add_orig_line_modif(size_t(out - line_buffer) + 1, olm_trigraph);
          *out++ = trigraph_replacements[which - trigraph_third_chars];
          c += 2;
          continue;
        }
        if (!input.trigraph_ignored_reported) {
          input.trigraph_ignored_reported = true;
          source_position at = physical_position(last_line_seq, size_t(c - cursor) + 1);
          diag_warning_at(ec_trigraph_ignored, &at);
        }
      }
    }
    if (ch == '\0') {
      if (gnu_mode()) {
        add_orig_line_modif(size_t(out - line_buffer) + 2, olm_source_nul);
        *out++ = '\0';
        *out++ = char(le_source_nul);
        continue;
      }
      if (!nul_seen) {
        source_position at = physical_position(last_line_seq, size_t(c - cursor) + 1);
        diag_at(ds_error, ec_invalid_char, &at);
      }
      nul_seen = true;
      ch = ' ';
    }
    if (lexical_settings.multibyte_chars && (static_cast<uint8_t>(ch) & 0xC0) == 0x80)
      column_marks.push_back(size_t(out - line_buffer));
    *out++ = ch;
  }
  *used = size_t(out - line_buffer);
  file.offset = newline ? size_t(newline - data) + 1 : file.size;
  *had_newline = newline != nullptr;
  // Carriage returns in front of the newline belong to the line end.
  while (*used > 0 && line_buffer[*used - 1] == '\r' && *had_newline) --*used;
  return true;
}

void end_line_at(size_t used) {
  ensure_line_buffer_room(used, 4);
  line_buffer[used] = '\0';
  line_buffer[used + 1] = char(le_end_of_line);
  line_buffer[used + 2] = '\0';
  line_buffer[used + 3] = char(le_end_of_buffer);
  line_end_offset = used;
}

bool is_splice_blank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

/* At a backslash that ends the line (maybe behind blanks): whether the next line joins;
   `*trigraph_backslash` tells whether the backslash was written "??/". */
bool line_is_spliced(size_t* used, size_t line_start, bool* trigraph_backslash) {
  size_t end = *used;
  size_t back = end;
  while (back > line_start && is_splice_blank(line_buffer[back - 1])) --back;
  if (back == line_start || line_buffer[back - 1] != '\\') return false;
  // The last byte of a multibyte character is not a backslash of its own.
  if (lexical_settings.multibyte_chars && back >= line_start + 2 && (static_cast<uint8_t>(line_buffer[back - 2]) & 0x80))
    return false;
  if (back != end) {
    source_position at = physical_position(last_line_seq, back - line_start);
    if (!gnu_mode()) {
      diag_warning_at(ec_not_a_line_splice, &at);
      return false;
    }
    diag_warning_at(ec_white_space_inside_splice, &at);
  }
  *used = back - 1;
  // A trigraph that made the backslash no longer shifts anything: the next line starts here.
  *trigraph_backslash = false;
  while (!orig_line_modifs.empty() && orig_line_modifs.back().offset > *used) {
    *trigraph_backslash |= orig_line_modifs.back().kind == olm_trigraph;
    orig_line_modifs.pop_back();
  }
  return true;
}

}  // namespace

void source_bytes_release::operator()(char* bytes) const {
  if (mapped_size) {
    ::munmap(bytes, mapped_size);
  } else {
    delete[] bytes;
  }
}

void add_orig_line_modif(size_t offset, uint8_t kind, uint32_t seq) {
  if (kind > olm_source_nul) assertion_failed("add_orig_line_modif:", "bad kind");
  orig_line_modifs.push_back({offset, kind, seq});
}

void ensure_line_buffer_room(size_t used, size_t needed) {
  if (line_buffer && used + needed + 4 <= line_buffer_size) return;
  size_t size = line_buffer_size ? line_buffer_size : initial_line_buffer_size;
  while (used + needed + 4 > size) size *= 2;
  char* grown = new char[size];
  if (line_buffer) std::memcpy(grown, line_buffer, used);
  ptrdiff_t scan_offset = scan_pointer ? scan_pointer - line_buffer : 0;
  delete[] line_buffer;
  line_buffer = grown;
  line_buffer_size = size;
  scan_pointer = line_buffer + scan_offset;
}

std::vector<std::string> parse_suffix_list(const std::string& text) {
  std::vector<std::string> suffixes;
  size_t start = !text.empty() && text[0] == ':' ? 1 : 0;
  while (start <= text.size()) {
    size_t colon = text.find(':', start);
    if (colon == std::string::npos) colon = text.size();
    std::string entry = text.substr(start, colon - start);
    size_t first = entry.find_first_not_of(" \t");
    size_t last = entry.find_last_not_of(" \t");
    entry = first == std::string::npos ? "" : entry.substr(first, last - first + 1);
    if (std::find(suffixes.begin(), suffixes.end(), entry) == suffixes.end()) suffixes.push_back(entry);
    start = colon + 1;
  }
  return suffixes;
}

void take_setup_include_directories() {
  std::vector<include_directory>& list = source_input_settings.search_list;
  for (const dir_list_node* node = include_directories.head; node; node = node->next) {
    auto same = [node](const include_directory& directory) { return directory.path == node->text; };
    if (std::none_of(list.begin(), list.end(), same)) list.push_back({node->text, false});
  }
}

void source_input_init_for_translation_unit() {
  ensure_line_buffer_room(0, 0);
  include_stack.clear();
  orig_line_modifs.clear();
  column_marks.clear();
  curr_line_seq = 0;
  last_line_seq = 0;
  for (header_record*& bucket : input.header_table) {
    while (bucket) delete std::exchange(bucket, bucket->next);
  }
  input.found_paths.clear();
  input.trigraph_ignored_reported = false;
  input.next_preinclude = 0;
  precompiled_header_stop.stop_reached = false;
  raw_listing_init_for_translation_unit();
  reset_line_substitutions();
  end_line_at(0);
  scan_pointer = line_buffer;
}

bool read_source_line(bool pop_at_end) {
  gen_pp_output_for_curr_line();
  list_curr_raw_listing_line();
  orig_line_modifs.clear();
  column_marks.clear();
  reset_line_substitutions();
  size_t used = 0;
  for (;;) {
    if (include_stack.empty()) return true;
    include_stack_entry& file = include_stack.back();
    bool had_newline = false;
    if (!read_physical_line(file, &used, &had_newline)) {
      if (!pop_at_end || (file.flags & ief_end_is_end_of_input)) return true;
      pop_entry();
      continue;
    }
    curr_line_seq = last_line_seq;
    size_t line_start = 0;
    bool trigraph_backslash = false;
    while (had_newline && line_is_spliced(&used, line_start, &trigraph_backslash)) {
      size_t splice_at = used;
      // Recorded before the joined line's own records, so that the records stay in order.
      add_orig_line_modif(splice_at, olm_splice, last_line_seq + 1);
      orig_line_modifs.back().trigraph_backslash = trigraph_backslash;
      if (!read_physical_line(file, &used, &had_newline)) {
        orig_line_modifs.pop_back();
        source_position at = physical_position(last_line_seq, splice_at - line_start + 1);
        diag_at(gnu_mode() ? ds_warning : ds_error, ec_last_line_backslash, &at);
        break;
      }
      line_start = splice_at;
    }
    if (!had_newline && !file.from_memory) {
      source_position at = physical_position(last_line_seq, used - line_start + 1);
      diag_at(strict_severity_or(ds_remark), ec_last_line_incomplete, &at);
    }
    break;
  }
  end_line_at(used);
  scan_pointer = line_buffer;
  begin_pp_output_line(used);
  begin_raw_listing_line(used);
  list_raw_lines_read({0, used, 0, curr_line_seq});
  return false;
}

bool next_line_is_directive() {
  if (include_stack.empty()) return false;
  const include_stack_entry& file = include_stack.back();
  const char* p = file.data.get() + file.offset;
  const char* limit = file.data.get() + file.size;
  while (p < limit && (*p == ' ' || *p == '\t')) ++p;
  return p < limit && (*p == '#' || (p + 1 < limit && p[0] == '%' && p[1] == ':' && lexical_settings.alternative_tokens));
}

void renumber_current_file(uint32_t line, const std::string* name, bool system) {
  if (include_stack.empty()) return;
  include_stack_entry& top = include_stack.back();
  bool was_system = (top.file_entry->attributes & sfa_system_header) != 0;
  if (top.file_entry != top.own_entry) close_source_file(top.file_entry, last_line_seq);
  system = system || (top.own_entry->attributes & sfa_system_header) || (!name && was_system);
  if (name) top.presumed_name = *name;
  make_source_file_entry(top.own_entry, last_line_seq + 1, line, intern_file_name(top.presumed_name), nullptr, nullptr,
                         &top.file_entry, false, false, false, false, false, system, false);
  if (system) top.flags |= ief_system_header;
  top.line_offset = int64_t(line) - int64_t(top.line) - 1;
  write_line_directive(true);
}

void set_line_text(const char* text, size_t length) {
  orig_line_modifs.clear();
  column_marks.clear();
  reset_line_substitutions();
  ensure_line_buffer_room(0, length);
  std::memcpy(line_buffer, text, length);
  end_line_at(length);
  scan_pointer = line_buffer;
}

namespace {

/* Reads the next physical line of the top file onto the end of the current logical line,
   behind `joint`; the appended text starts its source line at the record of `kind`. False at
   the end of the file, with the current line as it was. */
bool append_physical_line(const char* joint, uint8_t kind) {
  if (include_stack.empty()) return false;
  include_stack_entry& file = include_stack.back();
  size_t at = line_end_offset;
  // The lines as read continue where the current one ended; the records of the appended line
  // are kept in those terms, since substitutions may have moved the buffer's text.
  size_t orig_at = original_line_offset(at);
  ptrdiff_t shift = ptrdiff_t(at) - ptrdiff_t(orig_at);
  size_t first_record = orig_line_modifs.size();
  size_t first_mark = column_marks.size();
  size_t joint_length = std::strlen(joint);
  // The token being scanned points into the buffer, which may move.
  uintptr_t text_start = reinterpret_cast<uintptr_t>(curr_token.text_start);
  uintptr_t buffer_start = reinterpret_cast<uintptr_t>(line_buffer);
  bool text_in_buffer = text_start >= buffer_start && text_start < buffer_start + line_buffer_size;
  ensure_line_buffer_room(at, joint_length);
  if (text_in_buffer) curr_token.text_start = line_buffer + (text_start - buffer_start);
  std::memcpy(line_buffer + at, joint, joint_length);
  size_t used = at + joint_length;
  add_orig_line_modif(kind == olm_string_continuation ? at : used, kind, last_line_seq + 1);
  bool had_newline = false;
  if (!read_physical_line(file, &used, &had_newline)) {
    orig_line_modifs.pop_back();
    end_line_at(at);
    return false;
  }
  // The appended physical line starts behind the joint (a splice ends it only behind a
  // backslash of its own).
  size_t line_start = at + joint_length;
  bool trigraph_backslash = false;
  while (had_newline && line_is_spliced(&used, line_start, &trigraph_backslash)) {
    size_t splice_at = used;
    add_orig_line_modif(splice_at, olm_splice, last_line_seq + 1);
    orig_line_modifs.back().trigraph_backslash = trigraph_backslash;
    if (!read_physical_line(file, &used, &had_newline)) {
      orig_line_modifs.pop_back();
      break;
    }
    line_start = splice_at;
  }
  // The records behind the joint's own one belong to the appended lines.
  list_raw_lines_read({at + joint_length, used, first_record + 1, orig_line_modifs[first_record].seq});
  for (size_t i = first_record; i < orig_line_modifs.size(); ++i)
    orig_line_modifs[i].offset = size_t(ptrdiff_t(orig_line_modifs[i].offset) - shift);
  for (size_t i = first_mark; i < column_marks.size(); ++i) column_marks[i] = size_t(ptrdiff_t(column_marks[i]) - shift);
  end_line_at(used);
  return true;
}

}  // namespace

bool append_source_line() { return append_physical_line(" ", olm_splice); }

bool continue_string_on_next_line() { return append_physical_line("\\n", olm_string_continuation); }

bool open_source_file(const char* name, int32_t search_start, bool system, bool optional) {
  include_stack_entry entry = {};
  entry.name = name;
  std::string written = name;
  bool as_written = search_start < 0 || std::filesystem::path(written).is_absolute() || written == "-";
  try_result result = try_result::not_found;
  if (as_written) {
    result = try_path(written, system, &entry);
  } else {
    const auto& list = source_input_settings.search_list;
    const std::string* previous = nullptr;
    for (size_t i = size_t(search_start); i < list.size() && result == try_result::not_found; ++i) {
      if (previous && *previous == list[i].path) continue;
      previous = &list[i].path;
      result = search_directory(list[i], written, system, &entry);
    }
  }
  if (result == try_result::not_found) {
    report_not_found(written, as_written, optional);
    return false;
  }
  if (result == try_result::skipped) return false;
  push_entry(std::move(entry));
  return true;
}

bool open_next_preinclude() {
  const std::vector<std::string>& list = source_input_settings.preinclude_files;
  while (input.next_preinclude < list.size()) {
    const std::string& name = list[input.next_preinclude++];
    // As "-include" does elsewhere: the working directory first, then the include search.
    std::error_code error;
    int32_t search_start = std::filesystem::is_regular_file(name, error) ? -1 : 0;
    if (!open_source_file(name.c_str(), search_start, false, false)) continue;
    include_stack.back().flags |= ief_next_preinclude;
    return true;
  }
  return false;
}

bool preinclude_list_exhausted() { return input.next_preinclude >= source_input_settings.preinclude_files.size(); }

void push_memory_source(const char* name, const std::string& text, void (*at_end)(), void (*at_line)(uint32_t)) {
  include_stack_entry entry = {};
  entry.name = name;
  entry.full_name = name;
  entry.size = text.size();
  entry.data = source_bytes(new char[text.size() + 1], source_bytes_release{0});
  std::memcpy(entry.data.get(), text.data(), text.size());
  entry.from_memory = true;
  entry.at_memory_end = at_end;
  entry.at_memory_line = at_line;
  push_entry(std::move(entry));
}

header_record* find_header_record(const std::string& full_name, bool create) {
  header_record*& bucket = input.header_table[header_hash(full_name) % header_table_size];
  for (header_record* record = bucket; record; record = record->next)
    if (same_file_name(record->name, full_name)) return record;
  if (!create) return nullptr;
  bucket = new header_record{bucket, full_name, 0, {}};
  return bucket;
}

bool header_may_be_skipped(const header_record* record) {
  if (record->flags & hrf_once) return true;
  if (!(record->flags & hrf_guarded) || !guard_macro_defined) return false;
  bool defined = guard_macro_defined(record->guard_macro);
  return (defined && (record->flags & hrf_skip_if_defined)) || (!defined && (record->flags & hrf_skip_unless_defined));
}

uint8_t top_guard_state() { return include_stack.empty() ? 0 : include_stack.back().guard_state; }

void set_top_guard_state(uint8_t state) {
  if (include_stack.empty()) return;
  include_stack.back().guard_state = state;
  if (state == 1) token_seen_outside_directive = false;
}

int32_t count_open_files_with_name(const std::string& full_name) {
  int32_t count = 0;
  for (const include_stack_entry& entry : include_stack) count += same_file_name(entry.full_name, full_name);
  return count;
}

bool only_primary_file_open() { return include_stack.size() == 1; }

bool reading_internal_source() { return !include_stack.empty() && include_stack.back().from_memory; }
