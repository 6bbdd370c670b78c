/* Pack uses and bindings. Uses are kept in the template scope's list sorted by token sequence
   number, so that the uses inside one pattern (between its first token and its "...") can be
   taken out in one stretch; a binding list holds one record per use, each walking its pack. */
#include "compiler_core/parser/tqf/scope_stk/pack_uses.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "compiler_core/parser/tqf/scope_stk/reactivation.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

#include <algorithm>

// Zero-initialised, so variadic_templates is off until something sets it.
pack_config pack_settings = {};
// The head is the context in force. Each template scope starts with an empty stack of its own, and
// save_pack_expansion_stack and restore_pack_expansion_stack swap the surrounding one out and in.
pack_expansion_context* pack_expansion_stack = nullptr;

namespace {

// Released records wait on these lists, linked through their own next field, and are reused before
// any new region memory is taken.
pack_use* free_uses;
pack_expansion* free_expansions;
pack_expansion_context* free_contexts;
pack_binding_list* free_binding_lists;

// Takes the head of the free list, or allocates from region 0 when the list is empty. Either way
// the record is value-initialised afterwards, so neither a stale link nor a field of its earlier
// use survives. Record must have a next member.
template <class Record>
Record* recycled(Record*& free_list) {
  Record* record = free_list;
  if (record) {
    free_list = record->next;
  } else {
    record = static_cast<Record*>(alloc_in_region(0, sizeof(Record)));
  }
  *record = {};
  return record;
}

template <class Record>
void give_back(Record*& free_list, Record* record) {
  // Overwrites the record's next, so a caller walking a list must have read that link already.
  record->next = free_list;
  free_list = record;
}

pack_use* unexpanded_uses(const scope_stack_entry& entry) { return static_cast<pack_use*>(entry.unexpanded_pack_uses); }

uint8_t use_kind_of(const symbol_entry* symbol) {
  if (symbol->kind == sk_variable) return puk_pack_variable;
  if (symbol->kind == sk_parameter) return puk_parameter;
  return puk_template_param;
}

/* The instantiation entry whose record lists the parameter, innermost first. */
const scope_stack_entry* instantiation_binding(const symbol_entry* parameter, instantiation_param** found) {
  // Goes down by index, not along parent_depth, so entries that the lookup chain bypasses are
  // searched too.
  for (int32_t depth = scope_depth; depth >= 0; --depth) {
    const scope_stack_entry& entry = scope_stack[depth];
    if (entry.kind != sk_template_instantiation || !entry.instantiation_info) continue;
    auto record = static_cast<instantiation_record*>(entry.instantiation_info);
    for (instantiation_param* param = record->params; param; param = param->next) {
      if (param->parameter == parameter) {
        *found = param;
        return &entry;
      }
    }
  }
  return nullptr;
}

/* The first element of the pack parameter in the entry's arguments; null for an empty pack. */
template_arg_entry* first_pack_element(const scope_stack_entry& entry, const instantiation_param* wanted) {
  // Parameters and argument slots advance in step, a whole pack counting as one slot. For
  // parameters T, Ts and the arguments int, pack start, char, long, T stops at int, while Ts steps
  // to the pack start, whose first element is char.
  auto record = static_cast<instantiation_record*>(entry.instantiation_info);
  auto argument = static_cast<template_arg_entry*>(entry.template_args);
  for (instantiation_param* param = record->params; param && argument; param = param->next) {
    if (param == wanted) return slot_argument(argument);
    argument = argument_after_pack(argument);
  }
  return nullptr;
}

// The first element is counted without looking at its flag; the later ones count only while they
// carry taf_pack_element. The run char, long gives 2, and a null start gives 0.
int32_t elements_from(const template_arg_entry* argument) {
  if (!argument) return 0;
  int32_t count = 1;
  for (argument = argument->next; argument && (argument->flags & taf_pack_element); argument = argument->next)
    ++count;
  return count;
}

}  // namespace

// Zero means bound to an empty pack, which differs from -1, where no instantiation binds the
// parameter.
int32_t bound_pack_length(const symbol_entry* parameter) {
  instantiation_param* param = nullptr;
  const scope_stack_entry* entry = instantiation_binding(parameter, &param);
  return entry ? elements_from(first_pack_element(*entry, param)) : -1;
}

pack_use* alloc_pack_use() { return recycled(free_uses); }

// Accepts null. The link is read before give_back overwrites it.
void free_pack_uses(pack_use* list) {
  while (list) {
    pack_use* next = list->next;
    give_back(free_uses, list);
    list = next;
  }
}

pack_expansion* alloc_pack_expansion() { return recycled(free_expansions); }

// The expansion owns its uses, so they are released with it. A binding list made from them holds
// copies and stays valid.
void free_pack_expansion(pack_expansion* expansion) {
  free_pack_uses(expansion->uses);
  give_back(free_expansions, expansion);
}

pack_expansion_context* alloc_pack_expansion_context() { return recycled(free_contexts); }

// Releases the bindings but not the expansion, which the context merely refers to.
void free_pack_expansion_context(pack_expansion_context* context) {
  if (context->bindings) free_pack_binding_list(context->bindings);
  give_back(free_contexts, context);
}

pack_binding_list* alloc_pack_binding_list() { return recycled(free_binding_lists); }

void free_pack_binding_list(pack_binding_list* list) {
  free_pack_uses(list->bindings);
  give_back(free_binding_lists, list);
}

scope_stack_entry* template_scope_entry() {
  scope_stack_entry* found = nullptr;
  // Starts at the deeper of the two template scopes and follows the parents to the end without
  // stopping at a match, so the last match, the outermost, is returned. When both depths are -1
  // the loop does not run and the result is null.
  int32_t start = std::max(instantiation_scope_depth, template_decl_scope_depth);
  for (int32_t depth = start; depth >= 0; depth = scope_stack[depth].parent_depth) {
    scope_stack_entry& entry = scope_stack[depth];
    if (entry.kind == sk_template_declaration ||
        (entry.kind == sk_template_instantiation && (entry.flags[2] & sf2_template_definition_context)))
      found = &entry;
  }
  return found;
}

bool recording_entity_uses() {
  return scope_depth >= 0 && (scope_stack[scope_depth].flags[2] & sf2_records_entity_uses);
}

void record_entity_use_in_scope(symbol_entry* symbol, const source_position& position, uint32_t tsn) {
  // While the innermost context is one for a type, no use is recorded.
  if (pack_expansion_stack && pack_expansion_stack->for_type) return;
  if (!recording_entity_uses()) return;
  // A type that names a class is replaced by the class's own symbol, so the pack flag tested below
  // is the one on that symbol.
  if (symbol->kind == sk_type && symbol->value.type) {
    type_entry* named = f_skip_typerefs(symbol->value.type);
    if (is_class_kind(named->kind)) {
      if (!named->header.symbol) diag_internal_error("record_entity_use_in_scope: class without a symbol");
      symbol = named->header.symbol;
    }
  }
  if (!(symbol->flags_d & sfd_parameter_pack)) return;
  scope_stack_entry* templ = template_scope_entry();
  if (!templ) return;
  // Works on a local head so that an insertion at the front needs no special case; the head is
  // stored back at the end.
  pack_use* head = unexpanded_uses(*templ);
  pack_use** link = &head;
  while (*link && (*link)->tsn < tsn) link = &(*link)->next;
  // The walk stopped at the first use with this token number or a later one. One symbol is kept
  // once per token, while different symbols may share a token, the newest first.
  for (pack_use* same = *link; same && same->tsn == tsn; same = same->next)
    if (same->symbol == symbol) return;
  pack_use* use = alloc_pack_use();
  use->symbol = symbol;
  use->use_kind = use_kind_of(symbol);
  // Function parameters and pack variables are identified by word4; template parameters are found
  // by symbol and leave this 0.
  use->pack_id = use->use_kind == puk_template_param ? 0 : symbol->word4;
  // Set for a template parameter whose scope is not the outermost template scope, the one that
  // holds this list.
  use->outside = use->use_kind == puk_template_param && symbol->scope_number != templ->number;
  use->position = position;
  use->tsn = tsn;
  use->next = *link;
  *link = use;
  templ->unexpanded_pack_uses = head;
}

// Both ends are inclusive: with uses at 5, 9 and 12, the range 6 to 12 takes 9 and 12 and leaves
// 5. The caller owns the result, which keeps token order.
pack_use* take_recorded_uses(uint32_t start_tsn, uint32_t end_tsn) {
  scope_stack_entry* templ = template_scope_entry();
  if (!templ) return nullptr;
  pack_use* taken = nullptr;
  pack_use** tail = &taken;
  pack_use* head = unexpanded_uses(*templ);
  for (pack_use** link = &head; *link;) {
    pack_use* use = *link;
    if (use->tsn < start_tsn || use->tsn > end_tsn) {
      link = &use->next;
      continue;
    }
    *link = use->next;
    // A pack named twice in one pattern needs one binding, so only its first use is kept and later
    // ones are freed.
    bool duplicate = false;
    for (pack_use* kept = taken; kept && !duplicate; kept = kept->next) duplicate = kept->symbol == use->symbol;
    if (duplicate) {
      use->next = nullptr;
      free_pack_uses(use);
      continue;
    }
    use->next = nullptr;
    *tail = use;
    tail = &use->next;
  }
  templ->unexpanded_pack_uses = head;
  return taken;
}

// Consumes the list; the caller must drop its pointer, as restore_pack_expansion_stack does.
void report_unexpanded_pack_uses(pack_use* uses) {
  for (pack_use* use = uses; use; use = use->next)
    diag_with_string_at(ds_error, 1919, &use->position, use->symbol->identifier->spelling);
  free_pack_uses(uses);
}

// Each binding is a copy of a use, so the expansion keeps its uses and can be bound again.
pack_binding_list* bind_expansion_packs(const pack_expansion* expansion) {
  pack_binding_list* list = alloc_pack_binding_list();
  pack_use** tail = &list->bindings;
  // Starts at -1 rather than 0 so that an empty first pack still sets the length the others are
  // compared with.
  int32_t count = -1;
  const pack_use* counted = nullptr;
  bool empty = false;
  for (const pack_use* use = expansion->uses; use; use = use->next) {
    if (use->use_kind != puk_template_param) not_built_yet("bind_expansion_packs: function parameter packs");
    instantiation_param* param = nullptr;
    const scope_stack_entry* entry = instantiation_binding(use->symbol, &param);
    if (!entry) diag_internal_error("bind_expansion_packs: template parameter not bound");
    template_arg_entry* first = first_pack_element(*entry, param);
    int32_t elements = elements_from(first);
    // Every pack is compared with the first. Lengths 2 and 3 give the error at the second use, and
    // binding carries on.
    if (count >= 0 && elements != count) {
      diag_with_strings_at(ds_error, 1921, &use->position, use->symbol->identifier->spelling,
                           counted->symbol->identifier->spelling);
    }
    if (count < 0) {
      count = elements;
      counted = use;
    }
    empty |= elements == 0;
    pack_use* binding = alloc_pack_use();
    *binding = *use;
    // The copy brought along the use's link into the expansion's own list.
    binding->next = nullptr;
    binding->first = binding->current = first;
    *tail = binding;
    tail = &binding->next;
  }
  // One empty pack makes the whole expansion empty, even if the others have elements, so no partly
  // usable list is returned.
  if (empty || !list->bindings) {
    free_pack_binding_list(list);
    return nullptr;
  }
  return list;
}

// The loop goes on after one pack ends, so the rest still move while the ended one stays on its
// last element. With two packs of length 2, the first call answers true and the second false.
// Parameters are not rebound here; bind_packs_to_current_elements does that.
bool advance_pack_bindings(pack_binding_list* list) {
  bool exhausted = false;
  for (pack_use* binding = list->bindings; binding; binding = binding->next) {
    if (binding->use_kind != puk_template_param) diag_internal_error("advance_pack_expansion: bad use kind");
    auto next = static_cast<template_arg_entry*>(binding->current)->next;
    if (!next || !(next->flags & taf_pack_element)) {
      exhausted = true;
      continue;
    }
    binding->current = next;
  }
  return !exhausted;
}

void bind_packs_to_current_elements(const pack_binding_list* list) {
  for (const pack_use* binding = list->bindings; binding; binding = binding->next)
    bind_parameter_to_argument(binding->symbol, static_cast<template_arg_entry*>(binding->current));
}

void save_pack_expansion_stack(scope_stack_entry& entry) {
  entry.saved_pack_expansion_stack = pack_expansion_stack;
  pack_expansion_stack = nullptr;
}

// Uses left in the ending scope are reported before the outer stack returns. The outer bindings
// are then applied again, because binding an instantiation scope sets a pack parameter to its
// first element, not to the element the outer expansion has reached.
void restore_pack_expansion_stack(scope_stack_entry& entry) {
  report_unexpanded_pack_uses(unexpanded_uses(entry));
  entry.unexpanded_pack_uses = nullptr;
  pack_expansion_stack = static_cast<pack_expansion_context*>(entry.saved_pack_expansion_stack);
  if (pack_expansion_stack && pack_expansion_stack->bindings) bind_packs_to_current_elements(pack_expansion_stack->bindings);
}

// Forgets the free lists without releasing their records, so no record from an earlier run is
// handed out again.
void pack_uses_one_time_init() {
  free_uses = nullptr;
  free_expansions = nullptr;
  free_contexts = nullptr;
  free_binding_lists = nullptr;
  pack_expansion_stack = nullptr;
}
