/* Translation-unit records, the per-unit variable registry and unit switching. */
#include "compiler_core/parser/tqf/trans_unit/trans_unit.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/pending_services.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/orphan_lists.h"
#include "compiler_core/parser/tqf/il/unit_services.h"
#include "compiler_core/parser/tqf/il_alloc/il_header.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/symbol_tbl/entity_numbers.h"

#include <cstring>

translation_unit* primary_translation_unit = nullptr;
translation_unit* last_translation_unit = nullptr;
int32_t trans_unit_switch_depth = 0;
bool instantiation_units_exist = false;
int32_t is_primary_translation_unit = 0;
const char* trans_unit_source_name = nullptr;
int32_t unit_opened_for_request = 0;
const char** further_source_files = nullptr;
int32_t further_source_file_count = 0;

namespace {

struct switch_node {
  switch_node* previous;
  translation_unit* unit;
};

struct registry_state {
  trans_unit_variable* first;
  trans_unit_variable* last;
  uint32_t total_size;
  bool closed;
};

registry_state registry;
switch_node* switch_stack = nullptr;
switch_node* free_switch_nodes = nullptr;
zeroed_list_node* free_list_nodes = nullptr;

uint32_t round_up_8(uint32_t size) { return (size + 7) & ~uint32_t(7); }

void*& record_field_of(translation_unit* unit, uint32_t offset) {
  return *reinterpret_cast<void**>(reinterpret_cast<unsigned char*>(unit) + offset);
}

/* The IL scopes on the stack lose or regain their stack positions as their unit leaves or
   becomes current, from the innermost entry down to the file scope. */
void set_stack_positions(bool present) {
  for (int32_t depth = scope_depth; depth >= 0; --depth) {
    scope_stack_entry& entry = scope_stack[depth];
    if (entry.il_scope_value) entry.il_scope_value->depth = present ? depth : -1;
    if (entry.kind == sk_file) break;
  }
}

/* The unit's value of a registered variable: the variable while the unit is current, else
   its saved copy. */
void* unit_value_of(translation_unit* unit, void* address) {
  if (unit == curr_translation_unit) return address;
  for (trans_unit_variable* variable = registry.first; variable; variable = variable->next)
    if (variable->address == address) return unit->saved_variables + variable->block_offset;
  assertion_failed("unit_value_of:", "variable not registered");
}

orphaned_entry_list* answer_orphan_lists(translation_unit* unit) {
  return static_cast<orphaned_entry_list*>(unit_value_of(unit, orphaned_entries));
}

bool answer_is_primary(translation_unit* unit) { return unit == primary_translation_unit; }

}  // namespace

void f_register_trans_unit_variable(void* address, size_t size, size_t record_field) {
  if (registry.closed) assertion_failed("f_register_trans_unit_variable:", "registration too late");
  if (!address) assertion_failed("f_register_trans_unit_variable:", "NULL variable pointer");
  auto variable = static_cast<trans_unit_variable*>(tracked_malloc(sizeof(trans_unit_variable)));
  *variable = {nullptr, address, uint32_t(size), registry.total_size, uint32_t(record_field)};
  if (registry.last)
    registry.last->next = variable;
  else
    registry.first = variable;
  registry.last = variable;
  registry.total_size += round_up_8(uint32_t(size));
}

uint32_t trans_unit_block_size() { return registry.total_size; }

translation_unit* alloc_trans_unit() {
  registry.closed = true;
  auto unit = static_cast<translation_unit*>(alloc_in_region(0, sizeof(translation_unit)));
  std::memset(static_cast<void*>(unit), 0, sizeof(translation_unit));
  unit->saved_variables = static_cast<unsigned char*>(alloc_in_region(0, registry.total_size ? registry.total_size : 8));
  unit->instantiations_pending = true;
  // The new unit is about to become current, so its fields point at the live variables.
  for (trans_unit_variable* variable = registry.first; variable; variable = variable->next)
    if (variable->record_field) record_field_of(unit, variable->record_field) = variable->address;
  return unit;
}

void save_trans_unit_state(translation_unit* unit) {
  for (trans_unit_variable* variable = registry.first; variable; variable = variable->next) {
    unsigned char* copy = unit->saved_variables + variable->block_offset;
    std::memcpy(copy, variable->address, variable->size);
    if (variable->record_field) record_field_of(unit, variable->record_field) = copy;
  }
  unit->primary_source_file = il_header.primary_source_file;
  if (scope_depth >= 0) {
    set_stack_positions(false);
    withdraw_scope_visibility();
  }
}

void restore_trans_unit_state(translation_unit* unit) {
  for (trans_unit_variable* variable = registry.first; variable; variable = variable->next) {
    std::memcpy(variable->address, unit->saved_variables + variable->block_offset, variable->size);
    if (variable->record_field) record_field_of(unit, variable->record_field) = variable->address;
  }
  il_header.file_scope = unit->file_scope;
  il_header.primary_source_file = unit->primary_source_file;
  if (scope_depth >= 0) {
    set_stack_positions(true);
    restore_scope_visibility();
  }
}

void set_current_trans_unit(translation_unit* unit) {
  if (!curr_translation_unit) assertion_failed("set_current_trans_unit:", "no current translation unit");
  if (unit == curr_translation_unit) return;
  save_trans_unit_state(curr_translation_unit);
  curr_translation_unit = unit;
  restore_trans_unit_state(unit);
}

void push_trans_unit(translation_unit* unit) {
  switch_node* node = free_switch_nodes;
  if (node)
    free_switch_nodes = node->previous;
  else
    node = static_cast<switch_node*>(alloc_in_region(0, sizeof(switch_node)));
  *node = {switch_stack, unit};
  switch_stack = node;
  if (unit != curr_translation_unit) {
    if (!curr_translation_unit) assertion_failed("push_trans_unit:", "no current translation unit");
    set_current_trans_unit(unit);
  }
  if (unit != primary_translation_unit) ++trans_unit_switch_depth;
}

void restore_previous_trans_unit() {
  switch_node* top = switch_stack;
  if (!top || top->unit != curr_translation_unit)
    assertion_failed("restore_previous_trans_unit:", "top of the switch stack is not the current unit");
  if (top->unit != primary_translation_unit) --trans_unit_switch_depth;
  switch_stack = top->previous;
  top->previous = free_switch_nodes;
  free_switch_nodes = top;
  if (switch_stack) set_current_trans_unit(switch_stack->unit);
}

bool switch_to_symbol_trans_unit(symbol_entry* symbol) {
  if (symbol->flags_a & sfa_not_entered) return false;
  translation_unit* unit = trans_unit_of_entry(symbol);
  if (unit == curr_translation_unit) return false;
  push_trans_unit(unit);
  return true;
}

void append_trans_unit(translation_unit* unit) {
  if (last_translation_unit)
    last_translation_unit->next = unit;
  last_translation_unit = unit;
}

int32_t trans_unit_switch_stack_size() {
  int32_t size = 0;
  for (switch_node* node = switch_stack; node; node = node->previous) ++size;
  return size;
}

zeroed_list_node* alloc_zeroed_list_node() {
  zeroed_list_node* node = free_list_nodes;
  if (node)
    free_list_nodes = node->link;
  else
    node = static_cast<zeroed_list_node*>(alloc_in_region(0, sizeof(zeroed_list_node)));
  *node = {};
  return node;
}

void free_list_node(zeroed_list_node* node) {
  node->link = free_list_nodes;
  free_list_nodes = node;
}

void set_further_source_files(const char** names, int32_t count) {
  further_source_files = names;
  further_source_file_count = count;
}

void init_trans_unit_module() {
  registry = {};
  free_switch_nodes = nullptr;
  free_list_nodes = nullptr;
  instantiation_units_exist = false;
  further_source_files = nullptr;
  further_source_file_count = 0;
  reset_trans_unit_list();
}

void reset_trans_unit_list() {
  curr_translation_unit = nullptr;
  primary_translation_unit = nullptr;
  last_translation_unit = nullptr;
  unit_opened_for_request = 0;
  switch_stack = nullptr;
  trans_unit_switch_depth = 0;
}

void register_trans_unit_variables() {
  f_register_trans_unit_variable(&is_primary_translation_unit, sizeof is_primary_translation_unit, 0);
  f_register_trans_unit_variable(&trans_unit_source_name, sizeof trans_unit_source_name, 0);
  f_register_trans_unit_variable(&unit_opened_for_request, sizeof unit_opened_for_request, 0);
  f_register_trans_unit_variable(&file_scope_pointers_block, sizeof file_scope_pointers_block,
                                 offsetof(translation_unit, scope_state));
  fe_unit_hooks.trans_unit_orphan_lists = answer_orphan_lists;
  fe_unit_hooks.trans_unit_is_primary = answer_is_primary;
}

int32_t translation_unit_file_scope_region(translation_unit* unit) { return unit->il_region; }

void set_unit_file_scope(il_scope* scope) {
  if (!curr_translation_unit) assertion_failed("set_unit_file_scope:", "no current translation unit");
  curr_translation_unit->file_scope = scope;
  il_header.file_scope = scope;
}

const char* translation_unit_source_file_name() { return trans_unit_source_name; }
