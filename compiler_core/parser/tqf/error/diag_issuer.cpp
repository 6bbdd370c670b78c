/* The central issuer of front-end messages: the MISRA C gate, the group position, repeat
   suppression, the choice between the written and the original position of a message inside a
   macro expansion, and the hand-over to the message delivery, followed by the notes that give
   the message's context. */
#include "compiler_core/parser/tqf/error/diagnostics.h"

#include "compiler_core/parser/tqf/error/console_hooks.h"
#include "compiler_core/parser/tqf/error/diag_notes.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/error.h"
#include "compiler_core/parser/tqf/error/fe_message_delivery.h"
#include "compiler_core/parser/tqf/error/nesting_limits.h"
#include "compiler_core/parser/tqf/error/pch_bookkeeping.h"
#include "compiler_core/parser/tqf/error/pending_services.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"

#include <cstdio>

diag_fill_in_slots diag_fill_ins = {};
diag_settings_record diag_settings = {};
diag_context_hook_table diag_context_hooks = {};

namespace {

/* A message seen at a position, with the scope it was last seen in and how often since. */
struct seen_diag {
  seen_diag* next;
  int32_t number;
  int32_t severity;
  uint32_t seq;
  uint16_t column;
  int32_t context; /* -1 when just recorded */
  int32_t repeats;
};

constexpr uint32_t seen_diag_buckets = 983;
seen_diag* seen_diag_table[seen_diag_buckets];

/* The position of the open group, which its notes and its close take. */
source_position group_position = null_source_position;
/* Set while the messages of a suppressed message's group or context list arrive. */
bool group_suppressed = false;
diag_trial_state trial = {false, false};

/* Continuation lines of a console message are indented by their kind. */
int32_t continuation_indent(diag_kind kind) {
  switch (kind) {
    case dk_group_note: return 12;
    case dk_context_head: return 10;
    case dk_unindented_note: return 1;
    case dk_plain:
    case dk_group_head:
    case dk_group_close:
    case dk_context_close: return 0;
  }
  return 0;
}

uint32_t seen_diag_bucket(int32_t number, int32_t severity, const source_position& position) {
  return uint32_t(number) * uint32_t(severity + 1) * (position.seq + 1) * (uint32_t(position.column) + 1) %
         seen_diag_buckets;
}

seen_diag* find_seen_diag(uint32_t bucket, int32_t number, int32_t severity, const source_position& position) {
  for (seen_diag* entry = seen_diag_table[bucket]; entry; entry = entry->next) {
    if (entry->number == number && entry->severity == severity && entry->seq == position.seq &&
        entry->column == position.column)
      return entry;
  }
  return nullptr;
}

/* A message already reported from another template instantiation is not reported again; one
   repeated in the same context is reported again once it has come back more often than the
   repeat limit. Messages are remembered only inside instantiations. */
bool repeat_suppressed(int32_t number, diag_severity severity, const source_position* position) {
  if (!diag_context_hooks.innermost_scope_number) return false;  // no scope stack
  const source_position& at = position ? *position : null_source_position;
  uint32_t bucket = seen_diag_bucket(number, severity, at);
  int32_t innermost = diag_context_hooks.innermost_scope_number();
  if (seen_diag* entry = find_seen_diag(bucket, number, severity, at)) {
    if (entry->context != innermost) {
      entry->context = innermost;
      entry->repeats = 0;
      return true;
    }
    return ++entry->repeats <= diag_settings.repeat_limit;
  }
  if (diag_context_hooks.in_instantiation && diag_context_hooks.in_instantiation()) {
    auto entry = static_cast<seen_diag*>(alloc_in_region(0, sizeof(seen_diag)));
    *entry = {seen_diag_table[bucket], number, severity, at.seq, at.column, -1, 0};
    seen_diag_table[bucket] = entry;
  }
  return false;
}

bool context_notes_wanted(diag_severity severity) {
  if (severity >= ds_catastrophe && !diag_settings.context_after_catastrophe) return false;
  return diag_settings.include_chain_notes || has_instantiation_contexts();
}

}  // namespace

void diag_pre_init() {
  fe_output_stream = stderr;
  diag_settings = {10, 100, true, false, false, true, false};
  diag_fill_ins = {};
}

void diag_one_time_init() {
  static const pch_saved_variable saved[] = {{&diag_settings, sizeof(diag_settings)}};
  register_pch_saved_variables(saved, sizeof saved / sizeof saved[0]);
}

void diag_init_for_compilation() {
  for (seen_diag*& bucket : seen_diag_table) bucket = nullptr;
  group_position = null_source_position;
  group_suppressed = false;
  trial = {false, false};
  clear_pending_assertion();
  fe_message_delivery_init_for_compilation();
  reset_nesting_levels();
}

void clear_diag_fill_ins() { diag_fill_ins = {}; }

diag_trial_state begin_diag_trial() {
  diag_trial_state outer = trial;
  trial = {true, false};
  return outer;
}

bool end_diag_trial(diag_trial_state outer) {
  bool failed = trial.error_seen;
  trial = outer;
  return failed;
}

diag_trial_state suspend_diag_trial() {
  diag_trial_state outer = trial;
  trial = {false, false};
  return outer;
}

void resume_diag_trial(diag_trial_state outer) { trial = outer; }

const source_position* diag_token_position() {
  return diag_context_hooks.current_token_position ? diag_context_hooks.current_token_position() : nullptr;
}

int issue_diagnostic(int32_t number, const source_position* position, diag_severity severity, diag_kind kind,
                     int32_t rule_index) {
  if (rule_index != -1 && !rule_is_active(rule_index)) return 0;
  // A trial's messages are not seen either: the same one may come again outside it.
  if (trial.suppressing && severity < ds_catastrophe) {
    if (severity >= ds_discretionary_error) trial.error_seen = true;
    return 0;
  }
  if (kind == dk_group_head || kind == dk_context_head) group_position = position ? *position : null_source_position;
  if (kind == dk_group_note || kind == dk_group_close || kind == dk_context_close) position = &group_position;

  // A context list's head belongs to the message just delivered: suppressing it on its own
  // would leave that message open, so it shares the message's fate instead.
  if (kind == dk_plain || kind == dk_group_head) group_suppressed = repeat_suppressed(number, severity, position);
  if (group_suppressed) return 0;

  bool wants_context = (kind == dk_plain || kind == dk_group_close) && context_notes_wanted(severity);

  // Inside a macro expansion the message may go where the expanded text was written.
  const source_position* placed = position;
  source_position original = null_source_position;
  bool original_used = false;
  if (position && position->orig_seq != 0 &&
      (diag_settings.use_original_position || position->orig_seq >= position->seq) &&
      emit_frontend_diagnostic(uint32_t(number), position, severity, -1)) {
    original = {position->orig_seq, position->orig_column, 0, 0, -1};
    placed = &original;
    original_used = true;
    // Expanded text stands at its invocation, so having come from an expansion is what tells
    // that it was written elsewhere.
    if ((kind == dk_plain || kind == dk_group_close) &&
        (position->orig_seq != position->seq || position->orig_column != position->column ||
         position->macro_map_value >= 0))
      wants_context = true;
  }

  bool continuation = kind == dk_group_head || kind == dk_group_note || kind == dk_context_head ||
                      kind == dk_unindented_note || wants_context;
  if (number != 0 || !continuation) {
    int start = kind == dk_plain || kind == dk_group_head;
    const diag_fill_in_slots& f = diag_fill_ins;
    if (number != 0 && !shown_literally(uint32_t(number), severity))
      check_if_fill_in_used(fe_message_text(number), f.strings, f.types, f.symbols);
    int open =
        deliver_fe_message(uint32_t(number), placed, severity, rule_index, start, continuation,
                           start ? 0 : continuation_indent(kind), f.types[0], f.types[1], f.symbols[0], f.symbols[1],
                           f.strings[0], f.strings[1], f.positions[0], f.context_entry, f.strings[2]);
    if (!open) return 0;
  }

  if (kind == dk_plain || kind == dk_group_close) {
    source_position noted = placed ? *placed : null_source_position;
    if (original_used) write_macro_expansion_notes(*position);
    if (diag_settings.include_chain_notes) write_include_chain_notes(noted);
    if (wants_context) write_context_notes(noted);
  }
  return 1;
}
