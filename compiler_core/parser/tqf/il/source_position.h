/* Front-end source positions: a source sequence number (one running count of the lines of
   the translation unit) and a column, plus where a macro-expanded token was written; source
   ranges and the positions a declaration collects; the source file records and line runs
   through which a sequence number is mapped back to a file and a line. */
#pragma once

#include <cstdint>

struct source_position {
  uint32_t seq;          /* 0: no position */
  uint16_t column;       /* counting from 1 */
  uint32_t orig_seq;
  uint16_t orig_column;
  int32_t macro_map_value; /* -1 for a token read directly from a source line */
};

inline constexpr source_position null_source_position = {0, 0, 0, 0, -1};

inline bool has_position(const source_position* position) { return position && position->seq != 0; }

/* Orders by sequence number, then column: -1, 0 or 1. */
int compare_source_positions(const source_position& a, const source_position& b);

struct source_range {
  source_position start;
  source_position end;
};

inline constexpr source_range null_source_range = {null_source_position, null_source_position};

/* What the declaration parser collects while it reads one declaration. The first three
   ranges go into the declared entity's declaration source ranges record. */
struct decl_positions {
  source_position first;
  source_position second;
  source_range ranges[4];
  source_position third;
};

struct decl_source_ranges;

decl_positions* clear_decl_positions(decl_positions* positions);
/* A declaration source ranges record (in the file-scope region when `in_file_scope` is set,
   else the current one) holding the first three ranges; null without positions. */
decl_source_ranges* make_decl_source_ranges(bool in_file_scope, const decl_positions* positions);
struct source_corresp;
void set_decl_source_ranges(source_corresp* entity, const decl_positions* positions);
void clear_decl_source_ranges(source_corresp* entity);
/* The entry when entries of `kind` begin with the source correspondence header, else null. */
source_corresp* entry_if_source_entry(void* entry, uint8_t kind);

/* Attribute bits of a source file record that the position code reads. */
enum source_file_attribute : uint8_t {
  sfa_system_header = 0x02,
  sfa_not_primary = 0x04,      /* the record does not count as the primary source */
  sfa_skip_for_primary_a = 0x10,
  sfa_skip_for_primary_b = 0x20,
  sfa_flagged = 0x80,
};

/* One physical file read, or one stretch of lines that a line directive renamed or renumbered
   (`full_name` null). */
struct source_file_entry {
  const char* file_name; /* the name positions in this record are reported under */
  const char* full_name; /* the physical file's path; null for a line-directive segment */
  const char* further_name;
  uint32_t first_seq;
  uint32_t last_seq; /* all ones while the record is being read */
  uint32_t first_line;
  source_file_entry* first_child;
  source_file_entry* last_child;
  source_file_entry* next_sibling;
  int64_t modification_time;
  uint8_t attributes;
  uint8_t top_level; /* bit 0: the record has no parent */
};

/* Consecutive sequence numbers that are consecutive lines of one file record. */
struct source_line_run {
  source_line_run* next;
  uint32_t first_seq;
  uint32_t last_seq; /* all ones while open */
  uint32_t line;     /* the line of first_seq */
  source_file_entry* file;
};

inline constexpr uint32_t open_seq = 0xFFFFFFFFu;

/* The head of the top-level records (null before the first file is read). */
source_file_entry* root_source_file();
/* The unit's source line runs in the order they were opened. */
source_line_run* first_source_line_run();

/* The seven flags set attribute bits 2, 3, 4, 5, 6, 1 and 7 in that order. */
void make_source_file_entry(source_file_entry* parent, uint32_t first_seq, uint32_t first_line,
                            const char* file_name, const char* full_name, const char* further_name,
                            source_file_entry** record, bool flag_2, bool flag_3, bool flag_4, bool flag_5,
                            bool flag_6, bool flag_1, bool flag_7);
void resume_source_file_lines(source_file_entry* file, uint32_t seq, uint32_t line);
void close_source_file(source_file_entry* file, uint32_t last_seq);

enum seq_lookup_mode : uint8_t {
  slm_presumed = 0, /* line directives applied */
  slm_physical = 1,
};

source_file_entry* conv_seq_to_file_and_line(uint32_t seq, uint32_t* line, bool* at_end, seq_lookup_mode mode);
/* What diagnostics print: empty texts and line 0 when the number lies in no file. */
void seq_to_file_name_and_line(uint32_t seq, const char** file_name, const char** full_name, uint32_t* line,
                               bool* at_end);
source_file_entry* seq_to_physical_file_and_line(uint32_t seq, uint32_t* line, bool* at_end);
source_file_entry* primary_source_file();
source_file_entry* top_level_file_of_seq(uint32_t seq);
bool seq_in_secondary_source(uint32_t seq);
bool seq_in_flagged_source_file(uint32_t seq);
void invalidate_seq_lookup_table();
void rebuild_seq_lookup_table();

/* Registers the lookup state as a per-translation-unit variable. */
void source_position_one_time_init();
/* The per-compilation starting state of the position module. */
void source_position_init_for_compilation();

/* The kind of a source file record for the back end: 1 ordinary, 2 system include. */
uint8_t source_file_kind(const source_file_entry* file);

/* What the back-end adapter learns about the file of a sequence number. */
struct source_file_info {
  uint32_t line;
  bool at_end;
  bool is_standard_input; /* the file name is "-" */
  uint8_t file_kind;      /* 1 ordinary, 2 system include, 0 none */
  source_file_entry* file;
  const char* name;
};

/* Fills `info` for a sequence number; a number in no file is "<Command Line>". Answers
   whether a file was found. */
bool source_file_name_for_seq(uint32_t seq, source_file_info* info);
