/* File-name analysis and path normalisation of the front end. */
#include "compiler_core/parser/tqf/host_envir/host_paths.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/host_envir/dir_list.h"
#include "compiler_core/parser/tqf/host_envir/multibyte.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <strings.h>
#include <sys/stat.h>

// Splits, joins and normalises file names, and decides whether two of them denote the same file.
// Forward scans step over whole multibyte characters and take '/' and backslash alike as
// separators. A comparison checks the file-name parts first, then interns the two directory parts,
// normalises them into static buffers and compares the results ignoring case. Relative names are
// resolved against host_current_directory, where null counts as empty. The static buffers are made
// on first use and shared by later calls, so a text in one lasts only until the next call that
// fills it.
const char* host_current_directory = nullptr;

namespace {

constexpr size_t max_replaced_name_length = 255;

// Comparing needs two normalised paths alive at once, hence two buffers. The third serves
// join_path calls that pass no buffer of their own.
struct path_buffers {
  text_buffer* normalized_one;
  text_buffer* normalized_two;
  text_buffer* joined;
};
path_buffers buffers;

/* Interned directory names: for the whole run, and for one compilation (texts in IL storage). */
dir_list_node* permanent_directory_names = nullptr;
dir_list_node* compilation_directory_names = nullptr;

// Takes the pointer by reference so that the buffer made on the first call stays in the caller's
// field; later calls ignore `initial_capacity`.
text_buffer* static_buffer(text_buffer*& buffer, size_t initial_capacity) {
  if (!buffer) buffer = alloc_text_buffer(initial_capacity);
  return buffer;
}

bool is_separator(char c) { return c == '/' || c == '\\'; }
// The second character is read only once the first has proved to be a letter, so an empty name is
// not read beyond its zero.
bool has_drive(const char* name) { return std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':'; }
bool has_unc_prefix(const char* name) { return name[0] == '\\' && name[1] == '\\'; }

// Walks from the front, because the last byte alone could be the trail byte of a multibyte
// character that looks like a backslash. An empty text answers false.
bool ends_in_separator(const char* text) {
  const char* last = nullptr;
  for (const char* p = text; *p; p += scan_char_length(p)) last = p;
  return last && is_separator(*last);
}

void append(text_buffer* buffer, const char* text, size_t length) { add_to_text_buffer(buffer, text, length); }
void append(text_buffer* buffer, const char* text) { add_to_text_buffer(buffer, text, std::strlen(text)); }

/* True when the buffer holds only a root that ".." may not climb above. */
bool holds_only_root(const text_buffer* buffer) {
  const char* data = buffer->data;
  // The length is tested first: while components are being appended the buffer is not terminated
  // and may hold fewer than two bytes.
  return (buffer->length == 2 && (has_drive(data) || has_unc_prefix(data)));
}

/* Appends the components of `text` to the normalised path in `buffer`; `rooted` says that a
   first component also takes a leading '/'. */
void append_components(text_buffer* buffer, const char* text, bool rooted) {
  const char* p = text;
  while (*p) {
    while (*p && is_separator(*p)) ++p;
    const char* start = p;
    while (*p && !is_separator(*p)) p += scan_char_length(p);
    size_t length = size_t(p - start);
    // Repeated or trailing separators can leave an empty component; dropping it and "." turns
    // "a//b/./" into "a/b".
    if (length == 0 || (length == 1 && start[0] == '.')) continue;
    if (length == 2 && start[0] == '.' && start[1] == '.') {
      if (holds_only_root(buffer)) continue;
      size_t cut = buffer->length;
      while (cut > 0 && buffer->data[cut - 1] != '/') --cut;
      // Removes the last component together with its '/': "/a/b" has that '/' at index 2, so
      // length 2 remains, "/a". Without any '/' the buffer becomes empty.
      buffer->length = cut > 0 ? cut - 1 : 0;
      continue;
    }
    // A drive as first component gets no '/' in front, and each later component gets exactly one,
    // so "C:\a\b" becomes "C:/a/b".
    if (buffer->length != 0 || rooted) append(buffer, "/", 1);
    append(buffer, start, length);
  }
}

// A hit returns the stored pointer, so equal names in one list share one text. The length is
// compared as well because `text` usually runs on past the directory part.
const char* intern_in(dir_list_node*& list, const char* text, size_t length, bool permanent) {
  for (dir_list_node* node = list; node; node = node->next)
    if (std::strlen(node->text) == length && std::memcmp(node->text, text, length) == 0) return node->text;
  const char* stored;
  if (permanent) {
    stored = permanent_copy(text, length);
  } else {
    // The directory part has no zero at its end, so it is cut out into a terminated string before
    // it is stored.
    std::string copy(text, length);
    stored = alloc_il_string(0, copy.c_str());
  }
  dir_list_node* node = alloc_dir_list_node(stored, 0);
  node->next = list;
  list = node;
  return stored;
}

}  // namespace

char* permanent_copy(const char* text, size_t length) {
  auto copy = static_cast<char*>(tracked_malloc(length + 1));
  std::memcpy(copy, text, length);
  copy[length] = '\0';
  return copy;
}

const char* last_path_separator(const char* name) {
  if (std::strcmp(name, "-") == 0) return nullptr;
  const char* last = nullptr;
  for (const char* p = name; *p; p += scan_char_length(p))
    if (is_separator(*p)) last = p;
  // The colon counts only when no separator was found: "X:file" divides after the colon,
  // "X:\dir\file" at its last backslash.
  if (!last && name[0] && name[1] == ':') return name + 1;
  return last;
}

const char* file_name_part(const char* name) {
  const char* separator = last_path_separator(name);
  return separator ? separator + 1 : name;
}

const char* file_extension(const char* name) {
  const char* part = file_name_part(name);
  // Only the file-name part is searched, so the dot in "a.b/c" is no extension. A leading dot does
  // count: ".rc" is all extension.
  const char* dot = find_last_char(part, '.');
  return dot ? dot : part + std::strlen(part);
}

char* replace_extension(const char* name, const char* suffix) {
  const char* base = file_name_part(name);
  size_t base_length = size_t(file_extension(name) - base);
  size_t suffix_length = std::strlen(suffix);
  if (base_length + suffix_length > max_replaced_name_length) {
    // With a suffix of 5 bytes the base may keep 250; a suffix of 255 or more leaves no room for
    // any base.
    size_t room = suffix_length < max_replaced_name_length ? max_replaced_name_length - suffix_length : 0;
    base_length = char_boundary_at_most(base, room);
  }
  auto result = static_cast<char*>(tracked_malloc(base_length + suffix_length + 1));
  std::memcpy(result, base, base_length);
  std::memcpy(result + base_length, suffix, suffix_length + 1);
  return result;
}

void set_path_suffix(const char* suffix, text_buffer* buffer) {
  if (buffer->length <= 1 || buffer->data[buffer->length - 1] != '\0')
    assertion_failed("set_path_suffix:", "buffer holds no terminated path");
  // The buffer's length includes the terminating zero. "a/b.c" has length 6 and is cut to 3, which
  // drops the zero too; the last append restores it, giving "a/b.o" and length 6 for suffix "o".
  buffer->length = size_t(file_extension(buffer->data) - buffer->data);
  if (*suffix) append(buffer, ".", 1);
  append(buffer, suffix, std::strlen(suffix) + 1);
}

const char* join_path(const char* directory, const char* name, text_buffer* buffer) {
  if (!buffer) buffer = static_buffer(buffers.joined, 256);
  // The buffer is refilled with the directory before `name` is read, so `name` must not point into
  // it.
  reset_text_buffer(buffer);
  append(buffer, directory);
  // An empty directory part stands for the name alone, never for the root. The host's own
  // separator joins unless the directory is written with backslashes only.
  if (*directory && !ends_in_separator(directory)) {
    // "C:\inc" is joined with a backslash, but "C:\inc/sys" and plain "inc" with '/'.
    bool backslashes_only = find_char(directory, '\\') && !find_char(directory, '/');
    append(buffer, backslashes_only ? "\\" : "/", 1);
  }
  append(buffer, name, std::strlen(name) + 1);
  return buffer->data;
}

bool is_absolute_path(const char* name) { return is_separator(name[0]) || has_drive(name); }

bool is_directory(const char* name) {
  if (ends_in_separator(name)) return true;
  struct stat status;
  return ::stat(name, &status) == 0 && S_ISDIR(status.st_mode);
}

const char* complete_file_path(const char* name, bool permanent) {
  // Here the caller's own pointer comes back, so the result lives only as long as the argument,
  // whatever `permanent` says.
  if (std::getenv("PA_NO_COMPLETE_PATHS") || std::strcmp(name, "-") == 0) return name;
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(name, error);
  if (error || absolute.empty()) catastrophic_error_with_text(ec_zrn_cannot_obtain_absolute_path, name);
  // Normalising works on the text alone and follows no symbolic links: "/a/link/../b" becomes
  // "/a/b".
  std::string text = absolute.lexically_normal().string();
  if (permanent) return permanent_copy(text.c_str(), text.size());
  return alloc_il_string(0, text.c_str());
}

const char* intern_directory_name(const char* name, bool permanent) {
  const char* separator = last_path_separator(name);
  // The separator is included: "dir/x.h" gives "dir/" with length 4.
  size_t length = separator ? size_t(separator - name) + 1 : 0;
  return intern_in(permanent ? permanent_directory_names : compilation_directory_names, name, length, permanent);
}

void forget_compilation_directory_names() {
  while (dir_list_node* node = compilation_directory_names) {
    // The head moves on before the node is released, since releasing overwrites `next` to link the
    // node into the free list.
    compilation_directory_names = node->next;
    free_dir_list_node(node);
  }
}

void normalize_path(text_buffer* buffer, const char* name, bool force_absolute) {
  reset_text_buffer(buffer);
  const char* current = host_current_directory ? host_current_directory : "";
  bool rooted_name = is_separator(name[0]);
  // With `force_absolute` a relative name starts at the root of the current directory: for current
  // directory "/w", "a/b" gives "/a/b" instead of "/w/a/b".
  if (has_drive(name) || has_unc_prefix(name) || rooted_name || force_absolute) {
    if (has_unc_prefix(name)) {
      append(buffer, "\\\\", 2);
      name += 2;
      rooted_name = false;
    } else if (!has_drive(name)) {
      // The root of the current directory: its drive or its pair of backslashes, or nothing
      // on a host whose paths start at '/'.
      if (has_drive(current) || has_unc_prefix(current)) {
        // Only the root is taken over: with current directory "C:\w" the name "\x" becomes "C:/x".
        append(buffer, current, 2);
      } else if (current[0] == '/') {
        rooted_name = true;
      } else {
        assertion_failed("normalize_path:", "current directory is not absolute");
      }
    }
  } else {
    rooted_name = is_separator(current[0]);
    // The current directory goes in first so that ".." in the name can climb out of it: "/w/src"
    // and "../inc" give "/w/inc".
    append_components(buffer, current, rooted_name);
  }
  append_components(buffer, name, rooted_name);
  // Names such as "/" or "/a/.." leave nothing in the buffer; the root is then written as a single
  // '/'.
  if (buffer->length == 0 && rooted_name) append(buffer, "/", 1);
  // Appends the literal's zero, so the buffer's length counts the terminator.
  append(buffer, "", 1);
}

int same_path(const char* a, const char* b, bool force_absolute) {
  text_buffer* one = static_buffer(buffers.normalized_one, 128);
  text_buffer* two = static_buffer(buffers.normalized_two, 128);
  normalize_path(one, a, force_absolute);
  normalize_path(two, b, force_absolute);
  return strcasecmp(one->data, two->data) == 0 ? 0 : 1;
}

int file_names_match(const char* a, const char* b, bool strip_delimiters, bool force_absolute) {
  std::string first = a;
  std::string second = b;
  if (strip_delimiters) {
    // "<a.h>" becomes "a.h"; a name shorter than two characters becomes empty.
    first = first.size() >= 2 ? first.substr(1, first.size() - 2) : std::string();
    second = second.size() >= 2 ? second.substr(1, second.size() - 2) : std::string();
  }
  if (strcasecmp(file_name_part(first.c_str()), file_name_part(second.c_str())) != 0) return 1;
  // An empty directory part and "./" both normalise to the same directory, so "x.h" and "./x.h"
  // match.
  const char* first_directory = intern_directory_name(first.c_str(), false);
  const char* second_directory = intern_directory_name(second.c_str(), false);
  return same_path(first_directory, second_directory, force_absolute) == 0 ? 0 : 1;
}

void reset_host_paths() {
  // Buffers not yet made are skipped; the others stay allocated for static_buffer to hand out
  // again.
  for (text_buffer* buffer : {buffers.normalized_one, buffers.normalized_two, buffers.joined})
    if (buffer) reset_text_buffer(buffer);
  permanent_directory_names = nullptr;
  compilation_directory_names = nullptr;
}
