/* Source input: the line buffer the scanner works on, filled one logical line at a time with
   line splices, trigraphs and null characters handled, and the stack of open source files with
   the include search, the header records that let a guarded or once-only header be skipped,
   the include trace and dependency lines. Each file is read into memory once when it is
   opened, so deep include chains need no open handles. */
#pragma once

#include "compiler_core/parser/tqf/il/source_position.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

/* Lexical escapes: a NUL byte in the line buffer followed by one of these. */
enum lexical_escape : uint8_t {
  le_end_of_buffer = 1,
  le_end_of_line = 2,
  le_end_of_substitution = 3,
  le_no_op = 4,
  le_no_expand = 5,
  le_source_nul = 6,
  le_expander_mark = 7,
  le_no_expand_second = 8,
  /* The end of a macro argument being expanded on its own: nothing reads past it. */
  le_end_of_argument = 9,
};

/* The current logical line, terminated by the escapes of kinds 2 and 1. */
extern char* line_buffer;
extern size_t line_buffer_size;
/* The next character the scanner reads. */
extern char* scan_pointer;

/* Where text of the current line no longer sits at its source column. */
enum orig_line_modif_kind : uint8_t {
  olm_trigraph = 0,             /* two characters fewer than in the source */
  olm_splice = 1,               /* the next physical line starts here */
  olm_string_continuation = 2,  /* as a splice, behind two inserted characters */
  olm_source_nul = 3,           /* one byte more than in the source */
};

struct orig_line_modif {
  size_t offset; /* in the line buffer */
  uint8_t kind;
  uint32_t seq;  /* the sequence number of the physical line a splice starts */
  /* A splice whose backslash was written as the trigraph "??/". */
  bool trigraph_backslash = false;
};

/* The third characters of the trigraphs and, at the same index, the characters they stand for. */
inline constexpr char trigraph_third_chars[] = "!'()-/<=>";
inline constexpr char trigraph_replacements[] = "|^[]~\\{#}";

extern std::vector<orig_line_modif> orig_line_modifs;
/* Offsets of the extra bytes of multibyte characters: each takes no column of its own. */
extern std::vector<size_t> column_marks;
void add_orig_line_modif(size_t offset, uint8_t kind, uint32_t seq = 0);

/* The sequence number of the current line's first physical line, and the last one given. */
extern uint32_t curr_line_seq;
extern uint32_t last_line_seq;

/* Bits of an include stack entry's flags. */
enum include_entry_flag : uint8_t {
  ief_guard_detection = 0x01,
  ief_system_header = 0x02,
  ief_already_open = 0x04,
  ief_includer_token_seen = 0x08,
  ief_next_preinclude = 0x20,
  ief_end_is_end_of_input = 0x40,
};

/* Bits of a header record's flags. */
enum header_record_flag : uint8_t {
  hrf_guarded = 0x01,
  hrf_once = 0x02,
  hrf_skip_unless_defined = 0x04,
  hrf_skip_if_defined = 0x08,
  hrf_file_name_compare = 0x10,
  hrf_system_header = 0x20,
};

struct header_record {
  header_record* next;
  std::string name;
  uint8_t flags;
  std::string guard_macro;
};

/* A file's bytes: mapped, or read into memory when the file cannot be mapped. */
struct source_bytes_release {
  size_t mapped_size; /* 0: allocated */
  void operator()(char* bytes) const;
};
using source_bytes = std::unique_ptr<char, source_bytes_release>;

struct include_stack_entry {
  std::string name;      /* as written */
  std::string full_name;
  std::string directory;
  source_bytes data;
  size_t size;
  size_t offset;
  uint32_t line;         /* of the last physical line read */
  source_file_entry* file_entry;
  uint8_t flags;
  uint8_t guard_state;
  header_record* header;
  bool from_memory;
  /* Run when a source held in memory has been read to its end, before it is left. */
  void (*at_memory_end)();
  /* Run with the sequence number of each line read from a source held in memory. */
  void (*at_memory_line)(uint32_t seq);
  /* The file's own record; `file_entry` is the current one, a child after a line directive. */
  source_file_entry* own_entry;
  /* What line directives made of the file: its name and the presumed line minus the
     physical one. */
  std::string presumed_name;
  int64_t line_offset;
};

/* The open files, innermost last. */
extern std::vector<include_stack_entry> include_stack;

/* One directory of the include search, and whether it holds system headers. */
struct include_directory {
  std::string path;
  bool system;
};

struct source_input_settings_record {
  std::vector<include_directory> search_list;
  /* Header suffixes tried for a name without one ("" first when the option is empty). */
  std::vector<std::string> header_suffixes;
  bool dependencies;
  bool trace_includes;
  std::FILE* dependency_stream;
  const char* dependency_target;
  /* Files read, in order, ahead of the primary source ("preinclude"). */
  std::vector<std::string> preinclude_files;
  /* Told the full name of every file as it is opened (null: nobody is told). */
  void (*file_opened)(const std::string& full_name);
};

extern source_input_settings_record source_input_settings;

/* The header stop point of a precompiled header being made: when the file with this full name
   ends, the header is written as soon as the primary source is on top again. */
struct precompiled_header_stop_record {
  std::string header_stop_file;
  bool stop_reached;
};
extern precompiled_header_stop_record precompiled_header_stop;
/* Writes the precompiled header (installed by the precompiled-header writer). */
extern void (*dump_precompiled_header)();

/* A suffix list as written on the command line: ":" separated, blanks around entries ignored,
   duplicates dropped, a leading ":" ignored. */
std::vector<std::string> parse_suffix_list(const std::string& text);

/* Appends the setup's include directories (the host's list) to the include search, in order,
   each once. */
void take_setup_include_directories();

/* Fresh input state for a translation unit (the buffer survives). */
void source_input_init_for_translation_unit();

/* Reads the next logical line; true at the end of all input. With `pop_at_end` clear the end
   of the current file is the end of input. */
bool read_source_line(bool pop_at_end);

/* Whether the next line of the top file begins a directive (looked at without reading it). */
bool next_line_is_directive();
/* Reads the next logical line of the top file onto the end of the current one, behind a
   blank: a macro invocation continues there. False at the end of the file. */
bool append_source_line();
/* A string literal that goes on over the end of the line (old GNU modes): the line end becomes
   the escape "\\n" and the next physical line follows it. False at the end of the file. */
bool continue_string_on_next_line();

/* Opens and pushes a source file: the primary source ("-" is standard input), a preinclude or
   an included file searched from `search_start` of the search list (-1: as written). False
   when an optional inclusion was not found or a skippable header needs no reading. */
bool open_source_file(const char* name, int32_t search_start, bool system, bool optional);
/* Opens the next file of the preinclude list on top of the primary source; when it ends, the
   one after it follows. False when the list is exhausted. A name is tried as written first,
   then through the include search. */
bool open_next_preinclude();
bool preinclude_list_exhausted();
/* Pushes text held in memory as a source file (the adapter's internal sources); `at_end`, when
   given, runs once the text has been read, `at_line` with each line's sequence number. */
void push_memory_source(const char* name, const std::string& text, void (*at_end)() = nullptr,
                        void (*at_line)(uint32_t seq) = nullptr);

/* Header records: found or made by full name; whether a header can be skipped as a whole. */
header_record* find_header_record(const std::string& full_name, bool create);
bool header_may_be_skipped(const header_record* record);
/* Checks that run when a source file ends (an open "#pragma language=save"); installed by the
   modules that need them. */
extern void (*at_end_of_source_file)();

/* Called when a source file has been pushed (the conditionals of a file live between its
   start and end). */
extern void (*at_start_of_source_file)();
/* A line directive: the next line of the top file is line `line` of `name` (null: the name
   stays), a system header when `system`. */
void renumber_current_file(uint32_t line, const std::string* name, bool system);

/* Makes `text` the current line (a command-line definition read as a directive). */
void set_line_text(const char* text, size_t length);

/* Answers whether a guard macro is defined; installed by the preprocessing directives. */
extern bool (*guard_macro_defined)(const std::string& macro);

uint8_t top_guard_state();
void set_top_guard_state(uint8_t state);
int32_t count_open_files_with_name(const std::string& full_name);
bool only_primary_file_open();
/* Whether the top source is text held in memory (the adapter's internal sources). */
bool reading_internal_source();

/* Makes room for at least `needed` more bytes after `used`, doubling the buffer. */
void ensure_line_buffer_room(size_t used, size_t needed);
