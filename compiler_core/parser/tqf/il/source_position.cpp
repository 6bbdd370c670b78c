/* Source positions and the map from source sequence numbers to files and lines. The lexer
   numbers every line it reads; the include handling and the line directives build a tree of
   source file records and a list of line runs while reading. A lookup goes through a one-entry
   cache, then a binary search of the runs (presumed lines) or a walk of the record tree
   (presumed or physical lines). */
#include "compiler_core/parser/tqf/il/source_position.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/pending_services.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "compiler_core/parser/tqf/trans_unit/trans_unit.h"

#include <sys/stat.h>

#include <cstring>

namespace {

/* The stretch of sequence numbers found last, with line = seq + delta. */
struct seq_cache {
  // Bounds are inclusive. An entry filled while its run is still being read ends at open_seq, so
  // later lines of that run hit it too.
  uint32_t first;
  uint32_t last;
  uint32_t delta;
  // The same number can have different presumed and physical answers, so an entry serves lookups
  // of its own mode alone.
  uint8_t mode;
  // Null marks the cache as empty, which is why the zeroed value made by empty_cache can never
  // match.
  source_file_entry* file;
};

/* Everything the lookup keeps for one translation unit. */
struct seq_lookup_state {
  // First of the top-level records, which are chained through next_sibling; last_top_level is the
  // tail that new ones are appended to.
  source_file_entry* root;
  source_file_entry* last_top_level;
  source_line_run* runs;
  source_line_run* curr_run;
  // Pointers to the runs in the order they were opened. The binary search depends on first_seq
  // rising along this array.
  source_line_run** table;
  uint32_t table_capacity;
  uint32_t table_count;
  // While this is false, presumed lookups walk the record tree instead of searching the table.
  bool table_valid;
  seq_cache cache;
  // Remembered answer of primary_source_file, null until it is settled; rebuilding the table
  // clears it.
  source_file_entry* primary;
};

seq_lookup_state state = {nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, true, {}, nullptr};

void empty_cache() { state.cache = seq_cache{}; }

void fill_cache(uint32_t first, uint32_t last, uint32_t delta, uint8_t mode, source_file_entry* file) {
  state.cache = {first, last, delta, mode, file};
}

// Answers 0 for a null path, as a line-directive segment has, and for a path that stat can't read,
// so 0 means that no time is known.
int64_t file_modification_time(const char* path) {
  struct stat status;
  if (!path || stat(path, &status) != 0) return 0;
  return int64_t(status.st_mtime);
}

// Capacity starts at 1024 pointers and doubles when full. The table holds pointers, so growing it
// doesn't move the runs themselves.
void append_to_table(source_line_run* run) {
  if (state.table_count == state.table_capacity) {
    uint32_t capacity = state.table_capacity ? state.table_capacity * 2 : 1024;
    state.table = static_cast<source_line_run**>(realloc_general(
        state.table, state.table_capacity * sizeof(source_line_run*), capacity * sizeof(source_line_run*)));
    state.table_capacity = capacity;
  }
  state.table[state.table_count++] = run;
}

void record_source_line_run(uint32_t line, source_file_entry* file, uint32_t seq) {
  source_line_run* run = state.curr_run;
  // A run that begins at the very number being recorded holds no line yet, so it is overwritten in
  // place. A second run with the same first_seq would leave the binary search two candidates for
  // one number.
  if (!run || run->first_seq != seq) {
    // Ends the previous run just before the new one: a run open since 1 gets last_seq 10 when the
    // next starts at 11. One that close_source_file has already ended keeps its end.
    if (run && run->last_seq == open_seq) run->last_seq = seq - 1;
    run = alloc_source_line_run();
    append_to_table(run);
    if (state.curr_run) {
      state.curr_run->next = run;
    } else {
      state.runs = run;
    }
    state.curr_run = run;
  }
  run->first_seq = seq;
  run->line = line;
  run->file = file;
  run->last_seq = open_seq;
  // The next positions asked for are likely to lie in the run just opened, so the cache is primed
  // with it, open end included.
  fill_cache(seq, open_seq, line - seq, slm_presumed, file);
}

bool is_physical(const source_file_entry* file) { return file->full_name != nullptr; }

/* Maps one past the last line of a top-level record onto that line. */
source_file_entry* top_level_ending_before(uint32_t seq) {
  // Finds the top-level record whose last line is seq - 1. A record still being read can't match,
  // since its last_seq is all ones and callers have turned away number 0.
  for (source_file_entry* file = state.root; file; file = file->next_sibling) {
    if (file->last_seq == seq - 1) return file;
  }
  return nullptr;
}

source_file_entry* find_seq_in_lookup_table(uint32_t seq, uint32_t* line, bool* at_end) {
  bool ending = top_level_ending_before(seq) != nullptr;
  if (ending) {
    *at_end = true;
    // One past the end has no line of its own, so the search goes on for the last line and at_end
    // tells the caller about the shift.
    --seq;
  }
  // Signed 64-bit bounds let high drop to -1 when the table is empty or the first run already
  // starts too late; an unsigned bound would wrap and keep the loop going.
  int64_t low = 0;
  int64_t high = int64_t(state.table_count) - 1;
  while (low <= high) {
    int64_t middle = (low + high) / 2;
    source_line_run* run = state.table[middle];
    if (run->first_seq > seq) {
      high = middle - 1;
      continue;
    }
    // The end of a file that does not count as the primary source belongs to what follows it.
    if (run->last_seq < seq || (ending && seq == run->last_seq && (run->file->attributes & sfa_not_primary))) {
      low = middle + 1;
      continue;
    }
    fill_cache(run->first_seq, run->last_seq, run->line - run->first_seq, slm_presumed, run->file);
    *line = run->line - run->first_seq + seq;
    return run->file;
  }
  assertion_failed("find_seq_in_lookup_table:", "seq_number not found");
}

/* Lines of `file` that are not lines of its parent's numbering. */
uint32_t lines_not_counted(const source_file_entry* file) {
  // An included file takes its whole span out of the parent's count: one covering 11 to 30 removes
  // 20 lines, with anything nested in it already inside that span.
  if (is_physical(file)) return file->last_seq - file->first_seq + 1;
  // A line-directive segment's own lines are lines of the record that holds it.
  uint32_t count = 0;
  for (const source_file_entry* child = file->first_child; child; child = child->next_sibling)
    count += child->last_seq - child->first_seq + 1;
  return count;
}

// Walks down the record tree to the innermost record holding the number, subtracting the lines of
// children finished before it. Physical lookups come here, and presumed ones too while the table
// is invalid.
source_file_entry* find_seq_in_source_files(uint32_t seq, uint32_t* line, bool* at_end, seq_lookup_mode mode) {
  if (seq < state.root->first_seq) assertion_failed("find_seq_in_source_files:", "bad seq number");
  source_file_entry* file = state.root;
  while (file && file->last_seq < seq - 1) file = file->next_sibling;
  if (!file) assertion_failed("find_seq_in_source_files:", "bad seq number");
  // The sibling loop stops at a record that ends at seq - 1 as well, so a number one past a
  // top-level file is answered with that file's last line.
  if (file->last_seq == seq - 1) {
    *at_end = true;
    --seq;
  }
  source_file_entry* candidate = nullptr;
  uint32_t subtracted = 0;
  uint32_t run_start;
  source_file_entry* following;
  for (;;) {
    // The record that will be reported, with the lines subtracted since its start. In physical
    // mode a line-directive segment doesn't replace it, so the enclosing file stays the candidate
    // and its subtraction carries on through the segment.
    if (mode == slm_presumed || is_physical(file)) {
      candidate = file;
      subtracted = 0;
    }
    // Start of the stretch that shares one delta. It moves past each finished child, because the
    // child's lines change the subtraction.
    run_start = file->first_seq;
    following = file->first_child;
    source_file_entry* inner = nullptr;
    for (; following && seq >= following->first_seq; following = following->next_sibling) {
      // At the end of a top-level file no child is entered, even one that ends on the same line:
      // the position is reported for the top-level record itself.
      if (!*at_end && seq <= following->last_seq) {
        inner = following;
        break;
      }
      subtracted += lines_not_counted(following);
      run_start = following->last_seq + 1;
    }
    if (!inner) break;
    file = inner;
  }
  source_file_entry* result = mode == slm_presumed ? file : candidate;
  if (!result) assertion_failed("find_seq_in_source_files:", "no physical file");
  uint32_t delta = result->first_line - result->first_seq - subtracted;
  // The stretch ends before the next child begins, since numbers inside that child need another
  // record or another delta.
  uint32_t cache_last = following ? following->first_seq - 1 : file->last_seq;
  fill_cache(run_start, cache_last, delta, mode, result);
  *line = seq + delta;
  return result;
}

}  // namespace

// Where a macro-expanded token was written takes no part, so two tokens that differ just in their
// orig fields or macro_map_value compare equal.
int compare_source_positions(const source_position& a, const source_position& b) {
  if (a.seq != b.seq) return a.seq < b.seq ? -1 : 1;
  if (a.column != b.column) return a.column < b.column ? -1 : 1;
  return 0;
}

decl_positions* clear_decl_positions(decl_positions* positions) {
  positions->first = null_source_position;
  positions->second = null_source_position;
  for (source_range& range : positions->ranges) range = null_source_range;
  positions->third = null_source_position;
  return positions;
}

decl_source_ranges* make_decl_source_ranges(bool in_file_scope, const decl_positions* positions) {
  if (!positions) return nullptr;
  decl_source_ranges* record = alloc_decl_source_ranges(in_file_scope);
  // The record has room for three ranges; the fourth one collected stays behind in positions.
  for (int i = 0; i < 3; ++i) record->ranges[i] = positions->ranges[i];
  return record;
}

void set_decl_source_ranges(source_corresp* entity, const decl_positions* positions) {
  // Updates an existing record and never makes one: an entity without decl_ranges is left as it
  // is.
  if (!positions || !entity->decl_ranges) return;
  for (int i = 0; i < 3; ++i) entity->decl_ranges->ranges[i] = positions->ranges[i];
}

void clear_decl_source_ranges(source_corresp* entity) {
  entity->decl_ranges = nullptr;
  entity->qualifier = nullptr;
}

// The cast relies on the header lying at the very start of the record, so a kind may join this
// list only if its record begins with a source_corresp.
source_corresp* entry_if_source_entry(void* entry, uint8_t kind) {
  switch (kind) {
    case iek_constant:
    case iek_type:
    case iek_variable:
    case iek_field:
    case iek_routine:
    case iek_label:
    case iek_namespace:
    case iek_asm_entry:
    case iek_template:
    case iek_macro:
    case iek_template_parameter: return static_cast<source_corresp*>(entry);
  }
  return nullptr;
}

source_file_entry* root_source_file() { return state.root; }

source_line_run* first_source_line_run() { return state.runs; }

void make_source_file_entry(source_file_entry* parent, uint32_t first_seq, uint32_t first_line,
                            const char* file_name, const char* full_name, const char* further_name,
                            source_file_entry** record, bool flag_2, bool flag_3, bool flag_4, bool flag_5,
                            bool flag_6, bool flag_1, bool flag_7) {
  source_file_entry* file = alloc_source_file_entry();
  file->file_name = file_name;
  file->full_name = full_name;
  file->further_name = further_name;
  file->first_seq = first_seq;
  file->last_seq = open_seq;
  file->first_line = first_line;
  // A line-directive segment passes a null full_name and so gets time 0.
  file->modification_time = file_modification_time(full_name);
  const bool flags[] = {flag_1, flag_2, flag_3, flag_4, flag_5, flag_6, flag_7};
  // Element n - 1 holds flag_n, which sets attribute bit n whatever the parameter order is. Bit 0
  // is left alone.
  for (int bit = 1; bit <= 7; ++bit) {
    if (flags[bit - 1]) file->attributes |= uint8_t(1u << bit);
  }
  *record = file;
  if (!parent) {
    file->top_level = 1;
    if (state.last_top_level) {
      state.last_top_level->next_sibling = file;
    } else {
      state.root = file;
    }
    state.last_top_level = file;
  } else {
    if (parent->last_child) {
      parent->last_child->next_sibling = file;
    } else {
      parent->first_child = file;
    }
    parent->last_child = file;
    // A child opened under the first top-level record makes that record open again; its final end
    // comes from the next close.
    if (parent == state.root) state.root->last_seq = open_seq;
  }
  // Opening a record also ends the parent's current run. Lines of the parent that follow the child
  // therefore need resume_source_file_lines before they can be looked up through the table.
  record_source_line_run(first_line, file, first_seq);
}

// Adds a run but no tree record: the tree walk finds the parent's line by subtracting the child's
// span.
void resume_source_file_lines(source_file_entry* file, uint32_t seq, uint32_t line) {
  record_source_line_run(line, file, seq);
}

void close_source_file(source_file_entry* file, uint32_t last_seq) {
  file->last_seq = last_seq;
  // Ends whichever run is current, so a file has to be closed before its parent is resumed; in the
  // other order the parent's new run would get this end.
  if (state.curr_run) state.curr_run->last_seq = last_seq;
  // The entry made when the run was opened reaches to open_seq and would go on claiming numbers
  // past the end of the file.
  empty_cache();
}

source_file_entry* conv_seq_to_file_and_line(uint32_t seq, uint32_t* line, bool* at_end, seq_lookup_mode mode) {
  *line = 0;
  *at_end = false;
  if (seq == 0 || !state.root) return nullptr;
  const seq_cache& cache = state.cache;
  if (cache.file && cache.mode == mode && cache.first <= seq && seq <= cache.last) {
    *line = seq + cache.delta;
    return cache.file;
  }
  // The table holds presumed lines, so a physical lookup takes the tree walk even when the table
  // is valid.
  if (mode == slm_presumed && state.table_valid) return find_seq_in_lookup_table(seq, line, at_end);
  return find_seq_in_source_files(seq, line, at_end, mode);
}

void seq_to_file_name_and_line(uint32_t seq, const char** file_name, const char** full_name, uint32_t* line,
                               bool* at_end) {
  source_file_entry* file = conv_seq_to_file_and_line(seq, line, at_end, slm_presumed);
  *file_name = file && file->file_name ? file->file_name : "";
  *full_name = file && file->full_name ? file->full_name : "";
}

source_file_entry* seq_to_physical_file_and_line(uint32_t seq, uint32_t* line, bool* at_end) {
  return conv_seq_to_file_and_line(seq, line, at_end, slm_physical);
}

source_file_entry* primary_source_file() {
  if (state.primary) return state.primary;
  if (!state.root) return nullptr;
  source_file_entry* child = state.root->first_child;
  while (child && (child->attributes & (sfa_skip_for_primary_a | sfa_skip_for_primary_b))) child = child->next_sibling;
  // Not remembered, because a child read later may still turn out to be the renaming segment.
  if (!child) return state.root;
  // A line marker on the first line of the main file renames the whole primary source.
  bool first_line_marker = !is_physical(child) && child->first_seq == 2 && child->first_line == 1;
  // Once stored, the answer is fixed for later calls, even if more records are added, until
  // rebuild_seq_lookup_table clears it.
  state.primary = first_line_marker ? child : state.root;
  return state.primary;
}

source_file_entry* top_level_file_of_seq(uint32_t seq) {
  if (seq == 0 || !state.root) return nullptr;
  if (seq < state.root->first_seq) assertion_failed("top_level_file_of_seq:", "seq before the first file");
  source_file_entry* file = state.root;
  while (file && file->last_seq < seq - 1) file = file->next_sibling;
  // A number one past the end still belongs to the file that ended; null means that it lies beyond
  // the last top-level record.
  return file;
}

bool seq_in_secondary_source(uint32_t seq) {
  uint32_t line;
  bool at_end;
  source_file_entry* file = conv_seq_to_file_and_line(seq, &line, &at_end, slm_presumed);
  if (!file) return false;
  if (file->attributes & sfa_not_primary) return true;
  if (is_physical(file)) return false;
  // A segment made by a line directive counts as secondary if it is reported under another name
  // than the primary source. A found record implies a root, so primary_source_file isn't null
  // here.
  return std::strcmp(file->file_name, primary_source_file()->file_name) != 0;
}

bool seq_in_flagged_source_file(uint32_t seq) {
  uint32_t line;
  bool at_end;
  source_file_entry* file = conv_seq_to_file_and_line(seq, &line, &at_end, slm_presumed);
  return file && (file->attributes & sfa_flagged);
}

// Runs are still recorded and appended while the table is invalid; presumed lookups just stop
// reading it. The cache goes too, since its entry may come from the old table.
void invalidate_seq_lookup_table() {
  state.table_valid = false;
  empty_cache();
}

void rebuild_seq_lookup_table() {
  uint32_t count = 0;
  // Counting first lets the table grow once to the exact size; a table that is already large
  // enough is reused.
  for (source_line_run* run = state.runs; run; run = run->next) ++count;
  state.table_count = 0;
  if (count > state.table_capacity) {
    state.table = static_cast<source_line_run**>(realloc_general(
        state.table, state.table_capacity * sizeof(source_line_run*), count * sizeof(source_line_run*)));
    state.table_capacity = count;
  }
  // The list order becomes the table order, so the runs must be linked by rising first_seq before
  // this is called.
  for (source_line_run* run = state.runs; run; run = run->next) state.table[state.table_count++] = run;
  state.table_valid = true;
  state.primary = nullptr;
}

void source_position_one_time_init() { f_register_trans_unit_variable(&state, sizeof(state), 0); }

void source_position_init_for_compilation() {
  state = seq_lookup_state{nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, true, {}, nullptr};
}

uint8_t source_file_kind(const source_file_entry* file) { return file->attributes & sfa_system_header ? 2 : 1; }

bool source_file_name_for_seq(uint32_t seq, source_file_info* info) {
  *info = source_file_info{};
  source_file_entry* file = conv_seq_to_file_and_line(seq, &info->line, &info->at_end, slm_presumed);
  if (!file) {
    info->name = "<Command Line>";
    return false;
  }
  // A position past the last line that opens the following segment lies one line further.
  if (info->at_end && file->next_sibling && file->next_sibling->first_seq == seq) ++info->line;
  info->file = file;
  // "-" is the conventional command-line name for standard input.
  info->is_standard_input = file->file_name && std::strcmp(file->file_name, "-") == 0;
  info->file_kind = source_file_kind(file);
  // The physical path is preferred. A line-directive segment has none and falls back to the name
  // it was given.
  info->name = file->full_name ? file->full_name : file->file_name ? file->file_name : "<Unknown>";
  return true;
}
