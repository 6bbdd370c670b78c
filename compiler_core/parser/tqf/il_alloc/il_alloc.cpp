/* IL entry allocation. An entry is preceded by its prefix: in file-scope memory the link
   word of the orphan lists and the flag word (and, in a secondary unit, a first word in
   front of them); in function memory the flag word alone. The prefix space is a multiple
   of 8 so that entries stay 8-aligned, and the words lie at its end. */
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/pending_services.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "compiler_core/parser/tqf/trans_unit/trans_unit.h"

#include <cstring>

// Hands out zeroed or preset IL records from region storage. The typed allocators choose between
// the file-scope region, the current routine region and the placement of an existing entry, then
// fill in the values whose neutral state is set explicitly. The prefix written at allocation lets
// alloc_il_like find out later where an entry lives. The layout globals and the secondary-unit
// flag have to change together: whoever changes the flag calls set_il_prefix_sizes before the next
// file-scope allocation.
bool in_secondary_translation_unit = false;
bool il_lowering_active = false;
// These starting values are the primary-unit layout for 8-byte words: two words fill 16 bytes and
// leave no padding in front.
size_t il_prefix_size = 16;
size_t il_prefix_offset = 0;
template_arg_entry* template_arg_free_list = nullptr;
int32_t variable_count = 0;
// Copied whole into new headers after the record is zeroed, so a change made here shows up in
// entities allocated later, not in existing ones.
source_corresp source_corresp_template = {nullptr, nullptr, nullptr, nullptr,          nullptr, nullptr,
                                          null_source_position, nullptr, nullptr, scfa_template_default,
                                          0,       0,       0,       nullptr, 0};
uint8_t default_routine_linkage = 3;

namespace {

// Sizes that are already multiples stay as they are: 16 gives 16, while 12 gives (12 + 7) & ~7 =
// 16.
size_t round_up_8(size_t size) { return (size + 7) & ~size_t(7); }

// The secondary-unit bit is set only together with the file-scope bit, so local entries never
// carry it. A file-scope entry made in a secondary unit during lowering gets 0x01 | 0x02 | 0x08 =
// 0x0B.
uint8_t fresh_flags(bool file_scope) {
  uint8_t flags = 0;
  if (file_scope) flags |= ief_file_scope;
  if (file_scope && in_secondary_translation_unit) flags |= ief_secondary_unit;
  if (il_lowering_active) flags |= ief_lowering;
  return flags;
}

/* The prefix words are fresh storage: they are written whole, so no bit is left undefined. */
void* alloc_with_file_scope_prefix(int32_t region, size_t size) {
  // The size and offset must match the current value of in_secondary_translation_unit. With a
  // 16-byte prefix and the flag already true, the third 8-byte word would land in the entry
  // itself.
  auto space = static_cast<char*>(alloc_in_region(region, size + il_prefix_size));
  auto words = reinterpret_cast<il_prefix_word*>(space + il_prefix_offset);
  // The extra word comes first, which keeps the link word two words and the flag word one word
  // before the entry in both layouts; il_entry_link and il_entry_flags rely on these fixed
  // distances.
  if (in_secondary_translation_unit) *words++ = 0;
  *words++ = 0;  // link word
  *words = fresh_flags(true);
  return space + il_prefix_size;
}

// These entries have no link word, so il_entry_link must not be used on them; test
// in_file_scope_memory first.
void* alloc_with_local_prefix(int32_t region, size_t size) {
  auto space = static_cast<char*>(alloc_in_region(region, size + local_il_prefix_size));
  *reinterpret_cast<il_prefix_word*>(space) = fresh_flags(false);
  return space + local_il_prefix_size;
}

/* Runs `allocate` with the prefix layout of a primary or secondary unit. */
template <class Allocate>
void* with_unit_layout(bool secondary, Allocate allocate) {
  bool saved = in_secondary_translation_unit;
  // The flag drives both the prefix sizes and the bits from fresh_flags, so the entry is laid out
  // and marked for the requested unit, whichever unit is being processed.
  in_secondary_translation_unit = secondary;
  set_il_prefix_sizes();
  void* entry = allocate();
  in_secondary_translation_unit = saved;
  // Recomputed after the flag is put back, or the next allocation would combine the old flag with
  // the temporary sizes.
  set_il_prefix_sizes();
  return entry;
}

template <class Record>
Record* alloc_zeroed_il(size_t size = sizeof(Record)) {
  void* entry = alloc_il(size);
  // Only the entry is cleared; the prefix lies before this pointer and keeps its flags.
  std::memset(entry, 0, size);
  return static_cast<Record*>(entry);
}

template <class Record>
Record* alloc_zeroed_local_il() {
  void* entry = alloc_local_il(sizeof(Record));
  std::memset(entry, 0, sizeof(Record));
  return static_cast<Record*>(entry);
}

template <class Record>
Record* alloc_zeroed_like(const void* placed_like) {
  void* entry = alloc_il_like(placed_like, sizeof(Record));
  std::memset(entry, 0, sizeof(Record));
  return static_cast<Record*>(entry);
}

template <class Record>
Record* alloc_source_entry() {
  auto record = alloc_zeroed_il<Record>();
  // Must follow the zeroing, which would otherwise wipe the template values.
  record->header = source_corresp_template;
  return record;
}

}  // namespace

void set_il_prefix_sizes() {
  // With 8-byte words this gives 24 bytes for a secondary unit and 16 for a primary one, both with
  // offset 0. Three 4-byte words would take 12 bytes, rounded up to 16, with offset 4.
  size_t raw = (in_secondary_translation_unit ? 3 : 2) * sizeof(il_prefix_word);
  il_prefix_size = round_up_8(raw);
  il_prefix_offset = il_prefix_size - raw;
}

void* alloc_il(size_t size) { return alloc_with_file_scope_prefix(file_scope_region_number, size); }

void* alloc_local_il(size_t size) {
  // When the current region is the file scope, the entry needs the full prefix with its link word
  // and file-scope bit, so "local" here means the current region and not necessarily a routine
  // body.
  if (curr_il_region == file_scope_region_number) return alloc_il(size);
  return alloc_with_local_prefix(curr_il_region, size);
}

void* alloc_file_scope_il(size_t size) {
  // Region 1 with the primary layout is used even while a secondary unit is processed, so the
  // entry does not carry the secondary-unit bit.
  return with_unit_layout(false, [&] { return alloc_with_file_scope_prefix(1, size); });
}

void* alloc_in_unit_of(size_t size, translation_unit* unit) {
  int32_t region = translation_unit_file_scope_region(unit);
  // The secondary layout is applied whatever unit is passed, so the unit is expected to be a
  // secondary one.
  return with_unit_layout(true, [&] { return alloc_with_file_scope_prefix(region, size); });
}

// The entry must have been allocated with a prefix, since its flags are read from the word before
// it. Flags 0x00 lead to the current region, 0x01 to the primary file scope and 0x03 to the region
// of the entry's own unit.
void* alloc_il_like(const void* entry, size_t size) {
  if (!entry) return alloc_il(size);
  uint8_t flags = il_entry_flags(entry);
  // A local entry's own region is not recorded in its prefix; the new storage comes from whichever
  // region is current, so the caller must have the right one selected.
  if (!(flags & ief_file_scope)) return alloc_local_il(size);
  if (!(flags & ief_secondary_unit)) return alloc_file_scope_il(size);
  if (!cross_unit_correspondence_active)
    assertion_failed("alloc_il_like:", "secondary translation unit entry outside cross-unit correspondence");
  return alloc_in_unit_of(size, translation_unit_for_placement(entry));
}

char* alloc_il_string(int32_t region, const char* text) {
  size_t size = std::strlen(text) + 1;
  void* copy;
  if (region == 0) {
    // Region 0 strings get no prefix, so il_entry_flags and alloc_il_like must not be applied to
    // them.
    copy = alloc_in_region(0, size);
  } else {
    if (region != file_scope_region_number) assertion_failed("alloc_il_string:", "bad region");
    copy = alloc_il(size);
  }
  return static_cast<char*>(std::memcpy(copy, text, size));
}

param_type_entry* alloc_param_type(type_entry* type) {
  auto param = alloc_zeroed_il<param_type_entry>();
  param->type = type;
  param->qualifiers = default_qualifier_set();
  return param;
}

variable_entry* alloc_variable(uint8_t storage_kind) {
  // Static variables must outlive the routine body, so they go to file-scope memory even when a
  // routine region is current; kind 2, for example, follows the current region.
  bool static_storage = storage_kind == 0 || storage_kind == 1 || storage_kind == 3;
  void* entry = static_storage ? alloc_il(sizeof(variable_entry)) : alloc_local_il(sizeof(variable_entry));
  auto variable = static_cast<variable_entry*>(entry);
  // Initialization clears the whole record, so the number and the requested storage kind are
  // stored after it.
  init_variable_entry(variable);
  variable->number = ++variable_count;
  variable->storage_kind = storage_kind;
  return variable;
}

void init_variable_entry(variable_entry* variable) {
  // Also clears the list link and the number, so this must run before the variable is linked into
  // a list.
  std::memset(static_cast<void*>(variable), 0, sizeof(variable_entry));
  variable->header = source_corresp_template;
  variable->storage_kind = 3;
  variable->second_kind = 3;
  variable->flags[1] = 0x40;
}

field_entry* alloc_field() { return alloc_source_entry<field_entry>(); }

routine_entry* alloc_routine() {
  auto routine = alloc_source_entry<routine_entry>();
  routine->storage_kind = 3;
  set_routine_special_kind(routine, rsk_ordinary);
  // Zero would look like a value already set; 255 stands for "not set yet".
  routine->operator_byte = 255;
  if (cplusplus_mode()) routine->flags[1] |= 0x04;
  // Slot 0 is a real virtual table slot, so a zeroed field would wrongly claim one.
  routine->virtual_index = -1;
  return routine;
}

// Resets only the union member that belongs to the new kind. For a conversion routine the union is
// left untouched, so it holds whatever was there before.
void set_routine_special_kind(routine_entry* routine, uint8_t kind) {
  switch (kind) {
    case rsk_ordinary: routine->special.ordinary = 0; break;
    case rsk_constructor:
    case rsk_destructor:
      routine->special.structor.transient = nullptr;
      routine->special.structor.second = nullptr;
      break;
    case rsk_conversion: break;
    case rsk_operator: routine->special.operator_kind = 0; break;
    default: assertion_failed("set_routine_special_kind:", "bad kind");
  }
  routine->special_kind = kind;
}

label_entry* alloc_label() {
  // alloc_local_il would quietly fall back to file-scope memory here, so the check has to come
  // first.
  if (curr_il_region == file_scope_region_number) assertion_failed("alloc_label:", "label at file scope");
  void* entry = alloc_local_il(sizeof(label_entry));
  std::memset(entry, 0, sizeof(label_entry));
  auto label = static_cast<label_entry*>(entry);
  label->header = source_corresp_template;
  // Added to the template's bits rather than replacing them: the initial 0x04 becomes 0x84.
  label->header.flags_a |= scfa_local;
  label->flags = 0x01;
  return label;
}

namespace_entry* alloc_namespace(int32_t kind) {
  auto record = static_cast<namespace_entry*>(alloc_il(sizeof(namespace_entry)));
  init_namespace_entry(record, kind);
  return record;
}

// Separate from the allocator so that a namespace record in other storage can be prepared the same
// way. It erases the scope and the list link, so call it before setting either.
void init_namespace_entry(namespace_entry* record, int32_t kind) {
  std::memset(static_cast<void*>(record), 0, sizeof(namespace_entry));
  record->header = source_corresp_template;
  record->kind = kind;
}

using_declaration_entry* alloc_using_declaration() {
  auto record = alloc_zeroed_local_il<using_declaration_entry>();
  record->position = null_source_position;
  return record;
}

exception_spec_entry* alloc_list_with_range() {
  auto record = alloc_zeroed_il<exception_spec_entry>();
  record->range = null_source_range;
  return record;
}

exception_spec_type_entry* alloc_exception_specification_type() {
  auto record = alloc_zeroed_il<exception_spec_type_entry>();
  record->position = null_source_position;
  return record;
}

template_entry* alloc_template() {
  auto record = alloc_source_entry<template_entry>();
  // This position is separate from the one in the header, which the template copy has already set.
  record->position = null_source_position;
  record->range = null_source_range;
  return record;
}

template_parameter_entry* alloc_template_parameter() { return alloc_source_entry<template_parameter_entry>(); }

template_param_list_entry* alloc_template_parameter_list() {
  auto record = alloc_zeroed_il<template_param_list_entry>();
  record->position = null_source_position;
  return record;
}

template_arg_entry* alloc_template_arg(uint8_t kind) {
  // Recycled arguments still hold their old contents, which is why the fields below are reset one
  // by one.
  template_arg_entry* arg = template_arg_free_list;
  if (arg) {
    template_arg_free_list = arg->next;
  } else {
    arg = static_cast<template_arg_entry*>(alloc_il(sizeof(template_arg_entry)));
    // Fresh storage is not zeroed, and the masking below reads the flags, so they need a defined
    // value first.
    arg->flags = 0;
  }
  arg->next = nullptr;
  arg->kind = kind;
  arg->word = 0;
  // Drops the five template_arg_flag-range bits but keeps the top three of a recycled argument:
  // 0xB3 becomes 0xA0.
  arg->flags &= 0xE0;
  // Only the value words the kind uses are cleared. After tak_type the second word, and after
  // tak_pack_start both, may hold leftovers, so readers must go by the kind.
  switch (kind) {
    case tak_type: arg->value[0] = nullptr; break;
    case tak_nontype:
    case tak_template:
      arg->value[0] = nullptr;
      arg->value[1] = nullptr;
      break;
    case tak_pack_start: break;
    default: assertion_failed("alloc_template_arg:", "bad kind");
  }
  arg->extra = nullptr;
  return arg;
}

// Takes the whole chain from the given argument to its end, and a null list does nothing. Nobody
// may still use any of these arguments, or share a tail with the list. The order is reversed:
// freeing A, B, C makes C the first one reused.
void free_template_arg_list(template_arg_entry* list) {
  while (list) {
    // Saved first because the next statement overwrites the link with the free list's head.
    template_arg_entry* next = list->next;
    list->next = template_arg_free_list;
    template_arg_free_list = list;
    list = next;
  }
}

macro_entry* alloc_macro() {
  auto record = alloc_source_entry<macro_entry>();
  record->range = null_source_range;
  return record;
}

macro_table_node* alloc_macro_table_node() {
  auto node = alloc_zeroed_il<macro_table_node>();
  for (macro_table_slot& slot : node->slots) slot.minus_one = -1;
  return node;
}

decl_source_ranges* alloc_decl_source_ranges(bool in_file_scope) {
  void* entry = in_file_scope ? alloc_il(sizeof(decl_source_ranges)) : alloc_local_il(sizeof(decl_source_ranges));
  auto record = static_cast<decl_source_ranges*>(entry);
  // Storage is not zeroed beforehand; the reset writes all three ranges, which are the record's
  // only contents.
  reset_decl_source_ranges(record);
  return record;
}

void reset_decl_source_ranges(decl_source_ranges* record) {
  for (source_range& range : record->ranges) range = null_source_range;
}

attribute_entry* alloc_attribute() {
  auto record = alloc_zeroed_il<attribute_entry>();
  record->position = null_source_position;
  return record;
}

attribute_arg_entry* alloc_attribute_arg() {
  auto record = alloc_zeroed_il<attribute_arg_entry>();
  record->start = null_source_position;
  record->end = null_source_position;
  return record;
}

source_range_record* alloc_source_range_record() {
  auto record = alloc_zeroed_il<source_range_record>();
  record->start = null_source_position;
  record->end = null_source_position;
  return record;
}

asm_entry* alloc_asm_entry() {
  void* entry = alloc_local_il(sizeof(asm_entry));
  std::memset(entry, 0, sizeof(asm_entry));
  auto record = static_cast<asm_entry*>(entry);
  record->header = source_corresp_template;
  return record;
}

asm_operand_entry* alloc_asm_operand() {
  auto record = alloc_zeroed_local_il<asm_operand_entry>();
  record->minus_one = -1;
  record->start = null_source_position;
  record->end = null_source_position;
  return record;
}

asm_clobber_entry* alloc_asm_clobber() { return alloc_zeroed_local_il<asm_clobber_entry>(); }

type_list_element* alloc_type_list_element(const void* placed_like) {
  return alloc_zeroed_like<type_list_element>(placed_like);
}

// Placing the element like an existing entry keeps a list in the same kind of memory as its owner;
// a null placed_like gives file scope.
entry_list_element* alloc_entry_list_element(const void* placed_like, void* entry, uintptr_t word) {
  auto element = alloc_zeroed_like<entry_list_element>(placed_like);
  element->entry = entry;
  element->word = word;
  return element;
}

il_list_node* alloc_il_list_node() { return alloc_zeroed_il<il_list_node>(); }

copied_expr_tree_entry* alloc_copied_expr_tree() {
  auto record = alloc_zeroed_local_il<copied_expr_tree_entry>();
  for (source_position& position : record->positions) position = null_source_position;
  return record;
}

copied_class_decl_entry* alloc_copied_class_decl() {
  auto record = alloc_zeroed_local_il<copied_class_decl_entry>();
  for (source_position& position : record->positions) position = null_source_position;
  return record;
}

local_static_init_entry* alloc_local_static_init() { return alloc_zeroed_local_il<local_static_init_entry>(); }

vla_dimension_entry* alloc_vla_dimension() {
  auto record = alloc_zeroed_local_il<vla_dimension_entry>();
  record->position = null_source_position;
  return record;
}

pragma_entry* alloc_pragma(uint8_t pragma_kind, const void* placed_like) {
  // The accepted kinds are thus 0, 10, 11, 16 and 18 to 83.
  bool bad_kind = (pragma_kind >= 1 && pragma_kind <= 9) || (pragma_kind >= 12 && pragma_kind <= 15) ||
                  pragma_kind == 17 || pragma_kind > 83;
  if (bad_kind) assertion_failed("alloc_pragma:", "bad pragma kind");
  // Null means the current region here, unlike in alloc_il_like, where it means file scope; hence
  // the separate branch.
  pragma_entry* record = placed_like ? alloc_zeroed_like<pragma_entry>(placed_like) : alloc_zeroed_local_il<pragma_entry>();
  record->kind = pragma_kind;
  record->position = null_source_position;
  return record;
}

const char* alloc_file_scope_string(const char* text) {
  // The terminator is counted, so "abc" takes 4 bytes after the prefix.
  size_t size = std::strlen(text) + 1;
  return static_cast<const char*>(std::memcpy(alloc_file_scope_il(size), text, size));
}

source_file_entry* alloc_source_file_entry() {
  auto record = static_cast<source_file_entry*>(alloc_file_scope_il(sizeof(source_file_entry)));
  std::memset(static_cast<void*>(record), 0, sizeof(source_file_entry));
  // Overrides the 0 left by the clearing, which would read as an actual last sequence number.
  record->last_seq = open_seq;
  return record;
}

source_line_run* alloc_source_line_run() {
  auto run = static_cast<source_line_run*>(alloc_file_scope_il(sizeof(source_line_run)));
  std::memset(static_cast<void*>(run), 0, sizeof(source_line_run));
  run->last_seq = open_seq;
  return run;
}

void il_alloc_one_time_init() {
  f_register_trans_unit_variable(&il_prefix_size, sizeof(il_prefix_size), 0);
  f_register_trans_unit_variable(&il_prefix_offset, sizeof(il_prefix_offset), 0);
  // Freed arguments stay in their unit's memory, so each unit needs its own free list; a shared
  // one could hand a unit storage from another unit's region.
  f_register_trans_unit_variable(&template_arg_free_list, sizeof(template_arg_free_list), 0);
}
