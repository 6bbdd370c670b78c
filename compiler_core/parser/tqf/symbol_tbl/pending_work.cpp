/* Pending-work lists: fix-ups of variable-length array bounds in prototypes, checks that wait for
   a class or enumeration to be completed, deferred declaration messages, block-scope extern
   records, template cache segments, scope nodes and the operator-overloading decisions of
   templates. The records come from free lists (symbol_tbl/free_lists.h). */
#include "compiler_core/parser/tqf/symbol_tbl/pending_work.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/symbol_tbl/free_lists.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_sizes.h"
#include "compiler_core/parser/tqf/types/types.h"

// Queues work that cannot be finished when it is first met and hands it over once it can. Most
// queues hang from the entry they concern: a scope stack entry, a class or enumeration symbol, or
// the record of one declaration. Bound fix-ups, type checks, cache segments and scope nodes are
// recycled through free lists, while deferred messages, extern records and operator decisions are
// allocated in region 0. Type checks are added to the symbol of the awaited type and run when
// check_dependent_type_fixup_list is called for that symbol. Operator decisions are recorded at
// the template's scope depth and looked up at the instantiation's.
int32_t deferred_strict_severity = ds_error;

namespace {

// Heads of the recycled records; a record must be out of its working list before it is given back
// here.
vla_fixup_record* free_vla_fixups = nullptr;
dependent_type_fixup* free_dependent_fixups = nullptr;
template_cache_segment* free_cache_segments = nullptr;
scope_node* free_scope_nodes = nullptr;

// Walks to the last null link, so an empty list needs no special case and the order of arrival is
// kept. The record's own next is not touched and must already be null.
template <class Record>
void append_to_list(Record*& head, Record* record) {
  Record** link = &head;
  while (*link) link = &(*link)->next;
  *link = record;
}

/* Whether a fix-up could run; one that must wait stays in the list. */
bool run_dependent_fixup(const dependent_type_fixup* fixup) {
  if (fixup->kind == dfk_param_abstract_class) {
    if (fixup->entry_kind != iek_param_type) assertion_failed("check_dependent_type_fixup_list:", "bad parameter entry");
    report_abstract_class_param(static_cast<param_type_entry*>(fixup->entity), &fixup->position);
    return true;
  }
  // The test relies on dfk_abstract_array_element being the highest kind; a kind added after it
  // would be rejected here.
  if (fixup->kind > dfk_abstract_array_element) diag_internal_error("check_dependent_type_fixup_list: bad fixup kind");
  if (fixup->entry_kind != iek_type) assertion_failed("check_dependent_type_fixup_list:", "entity is not a type");
  auto* type = static_cast<type_entry*>(fixup->entity);
  // An error type counts as handled without a message. The test has to precede the kind check,
  // which such a type would fail.
  if (type->kind == tk_error) return true;
  uint8_t wanted_kind = fixup->kind == dfk_abstract_return ? tk_routine : tk_array;
  if (type->kind != wanted_kind) assertion_failed("check_dependent_type_fixup_list:", "bad type kind");
  switch (fixup->kind) {
    case dfk_abstract_return: report_abstract_return_type(type, &fixup->position); return true;
    case dfk_array_size:
      // An inner array of a multi-dimensional one waits for its own record to run first.
      if (type_is_incomplete(type->array.element_type)) return false;
      set_array_type_size(type, false);
      return true;
    case dfk_abstract_array_element:
      if (type_is_abstract_class(type->array.element_type))
        diag_with_type_at(ds_error, ec_array_of_abstract_class, &fixup->position, type->array.element_type);
      return true;
  }
  return true;
}

// An instantiation in progress takes precedence over the template declaration around it; depth -1
// means there is none.
scope_stack_entry& instantiation_or_template_entry() {
  int32_t depth = instantiation_scope_depth != -1 ? instantiation_scope_depth : template_decl_scope_depth;
  if (depth == -1) assertion_failed("alloc_template_cache_segment:", "no template scope");
  return scope_stack[depth];
}

// Strict order by first key, then second: (3,9) is before (4,0), and equal pairs are not before
// each other. Insertion relies on that to put duplicates last.
bool keys_before(uintptr_t first_a, uintptr_t second_a, const operator_overload_decision* b) {
  return first_a < b->first_key || (first_a == b->first_key && second_a < b->second_key);
}

// The list is made on the first request for a scope entry and kept in its overload_decision_cursor
// slot, so a lookup can create it as well as a recording. The routine name serves only the
// assertion text.
operator_decision_list* decision_list_at(int32_t depth, const char* routine) {
  if (depth == -1) assertion_failed(routine, "no template scope");
  auto*& list = reinterpret_cast<operator_decision_list*&>(scope_stack[depth].overload_decision_cursor);
  if (!list) list = static_cast<operator_decision_list*>(alloc_in_region(0, sizeof(operator_decision_list)));
  return list;
}

}  // namespace

// Accepts two forms: an array type with a null parameter, or a null array type with a parameter
// symbol whose bound is a variable node. The current scope must be the prototype's, since the
// record is queued on that entry.
void add_vla_fixup_entry(type_entry* array_type, expr_node* bound, symbol_entry* parameter,
                         const source_position& position) {
  scope_stack_entry& entry = scope_stack[scope_depth];
  if (entry.kind != sk_prototype) diag_internal_error("add_vla_fixup_entry: not func-prototype scope");
  if (!bound) diag_internal_error("add_vla_fixup_entry: NULL expr node");
  if (!array_type) {
    if (!parameter || parameter->kind != sk_parameter) diag_internal_error("add_vla_fixup_entry: bad parameter symbol");
    if (bound->kind != enk_variable) diag_internal_error("add_vla_fixup_entry: bad expression node");
  } else if (array_type->kind != tk_array || parameter) {
    diag_internal_error("add_vla_fixup_entry: bad array type");
  }
  vla_fixup_record* record = take_free_record(free_vla_fixups);
  record->array_type = array_type;
  record->bound = bound;
  record->parameter = parameter;
  record->position = position;
  append_to_list(reinterpret_cast<vla_fixup_record*&>(entry.vla_fixups), record);
}

void free_vla_fixup_list(vla_fixup_record* first) { give_back_record_list(first, free_vla_fixups); }

// Returns a reference to the list head itself, so callers can append to or unlink from it in
// place. A typedef is followed to the symbol of its underlying class.
dependent_type_fixup*& dependent_type_fixups_of(symbol_entry* symbol) {
  switch (symbol->kind) {
    case sk_class_or_struct:
    case sk_union: return symbol->word2.class_info->dependent_type_fixups;
    case sk_enum: return symbol->word2.enum_info->dependent_type_fixups;
    case sk_type: {
      type_entry* type = f_skip_typerefs(symbol->value.type);
      if (is_class_kind(type->kind) && type->header.symbol) return dependent_type_fixups_of(type->header.symbol);
      break;
    }
    default: break;
  }
  assertion_failed("dependent_type_fixups_of:", "not a class or enum symbol");
}

// The type is the one being waited for; the entity is what gets checked later. Whether kind and
// entry_kind fit together is tested only when the fix-up runs, so a mismatch surfaces there and
// not here.
void add_to_dependent_type_fixup_list(type_entry* type, uint8_t kind, void* entity, uint8_t entry_kind,
                                      const source_position* position) {
  symbol_entry* symbol = f_skip_typerefs(type)->header.symbol;
  if (!symbol) assertion_failed("add_to_dependent_type_fixup_list:", "type without symbol");
  dependent_type_fixup* fixup = take_free_record(free_dependent_fixups);
  fixup->position = position ? *position : null_source_position;
  fixup->kind = kind;
  fixup->entry_kind = entry_kind;
  fixup->entity = entity;
  append_to_list(dependent_type_fixups_of(symbol), fixup);
}

void check_dependent_type_fixup_list(symbol_entry* symbol) {
  dependent_type_fixup*& list = dependent_type_fixups_of(symbol);
  // Repeats passes because one fix-up can unblock another. For T a[2][3] with the outer array
  // queued first, pass one keeps the outer record, as its element is still unsized, and sizes the
  // inner array; pass two then sizes the outer one.
  while (list) {
    bool handled_one = false;
    for (dependent_type_fixup** link = &list; *link;) {
      dependent_type_fixup* fixup = *link;
      // The record stays linked while it runs and its next is read afterwards, so a record
      // appended meanwhile is not lost.
      if (!run_dependent_fixup(fixup)) {
        link = &fixup->next;
        continue;
      }
      *link = fixup->next;
      give_back_record(fixup, free_dependent_fixups);
      handled_one = true;
    }
    // A pass that handles nothing would repeat unchanged for ever, so it ends in an internal
    // error.
    if (list && !handled_one) diag_internal_error("check_dependent_type_fixup_list: looping error");
  }
}

// The -1 and the null position must be set after the clearing, which would otherwise leave zeros
// there.
void init_positioned_list_record(declaration_diagnostics* record) {
  *record = {};
  record->position = null_source_position;
  record->minus_one = -1;
}

void add_deferred_diagnostic(declaration_diagnostics* record, int32_t number, const source_position& position) {
  auto* message = static_cast<deferred_message*>(alloc_in_region(0, sizeof(deferred_message)));
  *message = {nullptr, position, number};
  append_to_list(record->messages, message);
}

// A declaration flagged in error gets its messages as errors, whatever the strict mode or the
// severity setting. Otherwise they appear only in strict mode. The list is not emptied, so a
// second call would issue them again.
void issue_deferred_diagnostics(declaration_diagnostics* record) {
  if (!record->messages) return;
  diag_severity severity = ds_error;
  if (!(record->flags & ddf_in_error)) {
    if (!strict_mode || deferred_strict_severity == ds_note) return;
    severity = static_cast<diag_severity>(deferred_strict_severity);
  }
  for (deferred_message* message = record->messages; message; message = message->next)
    diag_at(severity, message->number, &message->position);
}

// Puts a cleared record at the front of the current scope's list, so the newest comes first; the
// caller fills in the rest.
block_extern_record* record_block_extern() {
  auto* record = static_cast<block_extern_record*>(alloc_in_region(0, sizeof(block_extern_record)));
  *record = {};
  auto*& list = reinterpret_cast<block_extern_record*&>(scope_stack[scope_depth].block_extern_records);
  record->next = list;
  list = record;
  return record;
}

template_cache_segment* alloc_template_cache_segment(void* construct, void* token_cache) {
  scope_stack_entry& entry = instantiation_or_template_entry();
  // The entry must be a prototype instantiation or a template declaration; an ordinary
  // instantiation is refused.
  if (!(entry.flags[3] & sf3_prototype_instantiation) && entry.kind != sk_template_declaration)
    diag_internal_error("alloc_template_cache_segment: not in prototype instantiation");
  template_cache_segment* segment = take_free_record(free_cache_segments);
  segment->construct = construct;
  segment->token_cache = token_cache;
  auto*& head = reinterpret_cast<template_cache_segment*&>(entry.template_cache_segments_head);
  auto*& tail = reinterpret_cast<template_cache_segment*&>(entry.template_cache_segments_tail);
  // Head and tail describe one list and must be cleared together: a tail left behind would take
  // new segments that the head no longer reaches.
  if (tail)
    tail->next = segment;
  else
    head = segment;
  tail = segment;
  return segment;
}

bool prototype_instantiation_in_progress() {
  return instantiation_scope_depth != -1 &&
         (scope_stack[instantiation_scope_depth].flags[3] & sf3_prototype_instantiation);
}

// Does not unlink the segment from its scope entry; the caller must have detached it.
void free_template_cache_segment(template_cache_segment* segment) { give_back_record(segment, free_cache_segments); }

scope_node* alloc_scope_node() {
  scope_node* node = take_free_record(free_scope_nodes);
  // Set on each request, because a node may come from the free list.
  node->minus_one = -1;
  return node;
}

void free_scope_node(scope_node* node) { give_back_record(node, free_scope_nodes); }

void insert_operator_decision(operator_decision_list* list, symbol_entry* chosen, uintptr_t first_key,
                              uintptr_t second_key) {
  auto* record = static_cast<operator_overload_decision*>(alloc_in_region(0, sizeof(operator_overload_decision)));
  *record = {nullptr, nullptr, first_key, second_key, chosen};
  list->cursor = record;
  // A key equal to the first record's fails this test and goes behind it. With (3,1) and (3,2)
  // present, another (3,1) lands between them.
  if (!list->first || keys_before(first_key, second_key, list->first)) {
    record->next = list->first;
    if (list->first) list->first->previous = record;
    list->first = record;
    return;
  }
  operator_overload_decision* after = list->first;
  // Equal keys go behind the ones already there, so they are found in insertion order.
  while (after->next && !keys_before(first_key, second_key, after->next)) after = after->next;
  record->previous = after;
  record->next = after->next;
  if (after->next) after->next->previous = record;
  after->next = record;
}

// Walks from the starting record forward, then backward, on the first key. With (5,1)a, (5,1)b and
// (7,0), asking for (5,1) three times gives a, then b, then b again: the third search starts at
// (7,0) and steps back.
operator_overload_decision* look_up_operator_decision(operator_decision_list* list, uintptr_t first_key,
                                                      uintptr_t second_key) {
  // An instantiation asks in the order the template was parsed: the search starts behind the
  // record found last, so that decisions with equal keys come back in insertion order.
  operator_overload_decision* at = list->found ? (list->found->next ? list->found->next : list->found) : list->first;
  if (!at) return nullptr;
  while (at->first_key < first_key && at->next) at = at->next;
  while (at->first_key > first_key && at->previous) at = at->previous;
  // The second key is compared only within the run of equal first keys, so the walk cannot stray
  // into a neighbouring run.
  if (at->first_key == first_key) {
    while (at->second_key < second_key && at->next && at->next->first_key == first_key) at = at->next;
    while (at->second_key > second_key && at->previous && at->previous->first_key == first_key) at = at->previous;
  }
  // Moves on a miss too, so the next search starts behind the place where this one ended.
  list->found = at;
  // Null means that no decision was recorded for these keys, which differs from a record whose
  // chosen is null.
  return at->first_key == first_key && at->second_key == second_key ? at : nullptr;
}

void record_operator_overload_decision(symbol_entry* chosen, uintptr_t first_key, uintptr_t second_key) {
  insert_operator_decision(decision_list_at(template_decl_scope_depth, "record_operator_overload_decision:"), chosen,
                           first_key, second_key);
}

operator_overload_decision* find_operator_overload_decision(uintptr_t first_key, uintptr_t second_key) {
  return look_up_operator_decision(decision_list_at(instantiation_scope_depth, "find_operator_overload_decision:"),
                                   first_key, second_key);
}

// Forgets the free lists by clearing their heads, without visiting the records. Lists hanging from
// scope entries or symbols are left alone.
void pending_work_reset() {
  free_vla_fixups = nullptr;
  free_dependent_fixups = nullptr;
  free_cache_segments = nullptr;
  free_scope_nodes = nullptr;
  deferred_strict_severity = ds_error;
}
