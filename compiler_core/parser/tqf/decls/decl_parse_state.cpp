/* The blank declaration parse state every declaration starts from, the reset between two
   declarators of one declaration, the actions that wait for a declarator's end, and the
   records of routine declarators and template declarations. */
#include "compiler_core/parser/tqf/decls/decl_parse_state.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/symbol_tbl/free_lists.h"

#include <cstring>

namespace {

// Writable here only; other code sees it through the const reference below. It must be filled
// before the first state is copied from it.
decl_parse_state blank_state;
// Nodes given back by run_pending_actions, ready for add_pending_decl_action to take again.
pending_decl_action* free_pending_actions = nullptr;

}  // namespace

const decl_parse_state& blank_decl_parse_state = blank_state;

void decl_parse_state_one_time_init() {
  decl_parse_state& s = blank_state;
  std::memset(static_cast<void*>(&s), 0, sizeof s);
  for (source_position* position :
       {&s.start_position, &s.type_specifier_position, &s.declarator_start_position, &s.declarator_end_position,
        &s.trailing_return_position, &s.qualifier_position, &s.restrict_position, &s.inline_position,
        &s.virtual_position, &s.auto_position, &s.object_attribute_position, &s.asm_name_position,
        &s.storage_position, &s.attribute_record.location.position})
    *position = null_source_position;
  for (source_range& range : s.source_ranges) range = null_source_range;
  s.specifier_qualifiers = default_qualifier_set();
  s.attribute_record.declaration_qualifiers = default_qualifier_set();
  // Zero fill is not neutral here: 0 is dsc_extern, so without these two lines a declaration with
  // no storage class would read as extern. dsc_none is 3.
  s.specified_storage_class = dsc_none;
  s.effective_storage_class = dsc_none;
  // Pending-action nodes live in region 0, which a new compilation starts afresh.
  free_pending_actions = nullptr;
}

void init_decl_parse_state(decl_parse_state* state, const source_position& start) {
  *state = blank_state;
  state->start_position = start;
}

// Keeps what the specifiers found and clears what one declarator added. In "int *a, b" the
// declared type of a is a pointer, and b has to start again from int. Pending actions are not
// touched, so they have to be run separately.
void reset_state_for_next_declarator(decl_parse_state* state) {
  state->declarator_flags = 0;
  state->declarator_start_position = null_source_position;
  state->declarator_end_position = null_source_position;
  state->context_flags_1 = (state->context_flags_1 & ~dc1_is_definition) | dc1_recheck_attributes;
  // Puts the specifier type back to the "auto" placeholder. This has to come before the declarator
  // and declared types are copied from it below, or the next declarator would start from the type
  // this one ended with.
  if (state->context_flags_2 & dc2_trailing_return) {
    state->context_flags_2 &= ~dc2_trailing_return;
    state->specifier_type = state->auto_placeholder;
    state->declarator_type = state->auto_placeholder;
    state->declared_type = state->auto_placeholder;
    state->trailing_return_position = null_source_position;
  }
  state->context_flags_2 &= ~dc2_per_declarator;
  state->context_flags_5 &= ~dc5_per_declarator;
  state->context_flags_6 &= ~dc6_per_declarator;
  state->declarator_attributes = {};
  state->asm_name = nullptr;
  state->asm_name_position = null_source_position;
  state->effective_storage_class = state->specified_storage_class;
  state->declarator_type = state->specifier_type;
  state->declared_type = state->specifier_type;
  state->declarator_results = nullptr;
  state->declarator_output = 0;
  state->requested_alignment = 0;
  state->initializer_flags = 0;
}

// Walks to the end of the queue before linking, so actions run in the order they were added.
void add_pending_decl_action(decl_parse_state* state, void (*action)(decl_parse_state*, pending_decl_action*)) {
  pending_decl_action* node = take_free_record(free_pending_actions);
  node->action = action;
  pending_decl_action** end = &state->pending_actions;
  while (*end) end = &(*end)->next;
  *end = node;
}

void run_pending_actions(decl_parse_state* state) {
  pending_decl_action* node = state->pending_actions;
  // The queue is emptied before the first action runs, so anything found in it after the loop was
  // added by an action, which the check at the end treats as an internal error.
  state->pending_actions = nullptr;
  while (node) {
    // The link and the action are copied out first, because the node goes back to the free list
    // before its action is called.
    pending_decl_action* next = node->next;
    auto action = node->action;
    node->action = nullptr;
    give_back_record(node, free_pending_actions);
    action(state, node);
    node = next;
  }
  if (state->pending_actions) assertion_failed("run_pending_actions:", "an action queued another");
}

void init_func_info(func_info* info) {
  std::memset(static_cast<void*>(info), 0, sizeof *info);
  info->exception_spec_position = null_source_position;
  // Minus one cannot be mistaken for a real depth of 0, which the zero fill would have left.
  info->prototype_scope_depth = -1;
}

void init_template_decl_record(template_decl_record* record, const source_position& start, bool cpp0x_features) {
  std::memset(static_cast<void*>(record), 0, sizeof *record);
  // Has to follow the zero fill, which covers the embedded state too; the C++0x flag comes later
  // still, since copying the blank state overwrites all context flags.
  init_decl_parse_state(&record->state, start);
  if (cpp0x_features) record->state.context_flags_1 |= dc1_cpp0x_features;
  record->position = null_source_position;
  record->minus_one[0] = record->minus_one[1] = -1;
  clear_decl_positions(&record->positions);
  record->range = null_source_range;
}

void free_template_decl_record(template_decl_record* record) {
  free_token_cache(&record->caches[0]);
  // A shared second cache is left alone; its tokens are not this record's to release.
  if (!record->flags[template_decl_shared_cache]) free_token_cache(&record->caches[1]);
}

void init_template_subst_list(template_subst_list* list) {
  list->first = nullptr;
  list->last = nullptr;
  list->count = -1;
}

// Takes a whole chain, not just one entry. Appending B -> C to a list ending in A links A to B and
// then moves the tail to C; if the tail stayed at B, the next append would cut C off.
void append_attribute_list(attribute_list* list, attribute_entry* more) {
  if (!more) return;
  if (list->tail)
    list->tail->next = more;
  else
    list->head = more;
  attribute_entry* tail = more;
  while (tail->next) tail = tail->next;
  list->tail = tail;
}
