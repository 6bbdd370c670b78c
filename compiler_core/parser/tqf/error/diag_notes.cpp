/* Context notes of a message. With many instantiation contexts only the first and the last
   ones within the limit are shown, and one note says how many are left out; the same holds
   for macro expansions with a fixed limit of nine. */
#include "compiler_core/parser/tqf/error/diag_notes.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"

#include <string>
#include <vector>

namespace {

constexpr size_t shown_macro_expansions_at_start = 5;
constexpr size_t shown_macro_expansions_at_end = 4;

/* The list form of a context line and the form that stands alone ("detected during ..."). */
struct context_messages {
  int32_t in_list;
  int32_t alone;
};

context_messages messages_of(diag_context_kind kind) {
  switch (kind) {
    case dck_instantiation: return {454, 683};
    case dck_implicit_generation: return {455, 684};
    case dck_implicit_definition: return {462, 687};
    case dck_template_argument_instantiation: return {527, 685};
    case dck_template_argument_processing: return {528, 686};
  }
  diag_internal_error("include_in_context_output: bad context kind");
}

std::vector<diag_context> instantiation_contexts() {
  std::vector<diag_context> contexts;
  if (diag_context_hooks.instantiation_contexts) diag_context_hooks.instantiation_contexts(contexts);
  return contexts;
}

const char* secondary_unit_name() {
  return diag_context_hooks.secondary_unit_name ? diag_context_hooks.secondary_unit_name() : nullptr;
}

int issue_note(int32_t number, diag_kind kind, const source_position* position) {
  return issue_diagnostic(number, position, ds_note, kind, -1);
}

void write_context_line(const diag_context& context, bool alone, const source_position& message_position) {
  if (!context.symbol) diag_internal_error("include_in_context_output: no sym for context info");
  context_messages messages = messages_of(context.kind);
  clear_diag_fill_ins();
  diag_fill_ins.symbols[0] = context.symbol;
  diag_fill_ins.positions[0] = &context.position;
  diag_fill_ins.context_entry = context.entry;
  if (alone) {
    issue_note(messages.alone, dk_context_head, &message_position);
    return;
  }
  issue_note(messages.in_list, dk_group_note, nullptr);
}

void write_unit_line(const char* unit, bool alone, const source_position& message_position) {
  clear_diag_fill_ins();
  diag_fill_ins.strings[0] = unit;
  if (alone) {
    issue_note(1063, dk_context_head, &message_position);
    return;
  }
  issue_note(1064, dk_group_note, nullptr);
}

void write_count_note(int32_t number, diag_kind kind, size_t count) {
  std::string text = std::to_string(count);
  clear_diag_fill_ins();
  diag_fill_ins.strings[0] = text.c_str();
  issue_note(number, kind, nullptr);
}

/* Physical source files from the top-level one down to the one holding `seq`. */
std::vector<source_file_entry*> include_path(uint32_t seq) {
  std::vector<source_file_entry*> path;
  source_file_entry* file = top_level_file_of_seq(seq);
  while (file) {
    if (file->full_name) path.push_back(file);
    source_file_entry* inner = nullptr;
    for (source_file_entry* child = file->first_child; child; child = child->next_sibling) {
      if (child->first_seq <= seq && seq <= child->last_seq) inner = child;
    }
    file = inner;
  }
  return path;
}

}  // namespace

bool has_instantiation_contexts() { return !instantiation_contexts().empty() || secondary_unit_name(); }

void write_context_notes(const source_position& message_position) {
  std::vector<diag_context> contexts = instantiation_contexts();
  const char* unit = secondary_unit_name();
  size_t total = contexts.size() + (unit ? 1 : 0);
  bool alone = total == 1;
  if (total > 1) issue_note(453, dk_context_head, &message_position);
  int32_t limit = diag_settings.instantiation_context_limit;
  size_t kept_each_end = total;
  if (limit >= 1 && total > size_t(limit) + 1) kept_each_end = size_t(limit) / 2;
  for (size_t i = 0; i < total; ++i) {
    if (kept_each_end < total && i == kept_each_end) {
      size_t hidden = total - 2 * kept_each_end;
      write_count_note(1150, dk_group_note, hidden);
      i += hidden - 1;
      continue;
    }
    if (i < contexts.size()) {
      write_context_line(contexts[i], alone, message_position);
    } else {
      write_unit_line(unit, alone, message_position);
    }
  }
  clear_diag_fill_ins();
  issue_note(0, dk_context_close, nullptr);
}

void write_macro_expansion_notes(const source_position& position) {
  if (!diag_context_hooks.macro_expansions) return;  // no macro expander: nothing is expanded
  std::vector<diag_macro_expansion> expansions;
  diag_context_hooks.macro_expansions(position, expansions);
  size_t count = expansions.size();
  size_t hidden = count > shown_macro_expansions_at_start + shown_macro_expansions_at_end
                      ? count - shown_macro_expansions_at_start - shown_macro_expansions_at_end
                      : 0;
  for (size_t i = 0; i < count; ++i) {
    if (hidden && i == shown_macro_expansions_at_start) {
      write_count_note(1412, dk_unindented_note, hidden);
      i += hidden - 1;
      continue;
    }
    bool last = i + 1 == count;
    clear_diag_fill_ins();
    diag_fill_ins.strings[0] = expansions[i].macro_name;
    if (last) diag_fill_ins.strings[1] = ".";
    diag_fill_ins.positions[0] = &expansions[i].position;
    issue_note(last ? 1411 : 1409, dk_unindented_note, nullptr);
  }
}

void write_include_chain_notes(const source_position& message_position) {
  if (message_position.seq == 0) return;
  std::vector<source_file_entry*> path = include_path(message_position.seq);
  if (path.size() < 2) return;
  clear_diag_fill_ins();
  issue_note(2158, dk_context_head, &message_position);
  for (size_t i = path.size() - 1; i > 0; --i) {
    // The include directive is the last line read before the included file's first one.
    source_position directive = {path[i]->first_seq - 1, 1, 0, 0, -1};
    clear_diag_fill_ins();
    diag_fill_ins.positions[0] = &directive;
    issue_note(2159, dk_group_note, nullptr);
  }
}
