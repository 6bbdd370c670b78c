/* Allocation of IL entries: the hidden prefix in front of every entry (flag word, and in
   file-scope memory the orphan link word), the choice of region, and the allocators of the
   entries that no other module owns. Entries are never freed one by one. */
#pragma once

#include "compiler_core/parser/tqf/il_alloc/il_entries.h"

#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(std::endian::native == std::endian::little, "the entry flags are the low byte of the flag word");

struct translation_unit;

/* One word of an entry prefix. */
using il_prefix_word = uintptr_t;

/* Entry flags, the low byte of the flag word. */
enum il_entry_flag : uint8_t {
  ief_file_scope = 0x01,
  ief_secondary_unit = 0x02,
  ief_visited = 0x04,
  ief_lowering = 0x08,
  ief_tree_marked = 0x10,
};

/* Whether a secondary translation unit is being processed (set by the translation-unit
   driver before `set_il_prefix_sizes`). */
extern bool in_secondary_translation_unit;
/* Set by the lowering of C++ constructs while it runs; new entries carry it as 0x08. */
extern bool il_lowering_active;

/* The space before a file-scope entry and the offset of its prefix words in that space. */
extern size_t il_prefix_size;
extern size_t il_prefix_offset;
inline constexpr size_t local_il_prefix_size = 8;

inline uint8_t& il_entry_flags(void* entry) {
  return *reinterpret_cast<uint8_t*>(static_cast<il_prefix_word*>(entry) - 1);
}
inline uint8_t il_entry_flags(const void* entry) {
  return *reinterpret_cast<const uint8_t*>(static_cast<const il_prefix_word*>(entry) - 1);
}
/* The orphan link word; only entries in file-scope memory have one. */
inline void*& il_entry_link(void* entry) { return *reinterpret_cast<void**>(static_cast<il_prefix_word*>(entry) - 2); }
inline bool in_file_scope_memory(const void* entry) { return il_entry_flags(entry) & ief_file_scope; }

void set_il_prefix_sizes();
void* alloc_il(size_t size);
void* alloc_local_il(size_t size);
void* alloc_file_scope_il(size_t size);
void* alloc_in_unit_of(size_t size, translation_unit* unit);
/* Storage placed like an existing entry (no entry: file scope). */
void* alloc_il_like(const void* entry, size_t size);
/* A copy of `text`: region 0 storage for region 0, else the file-scope region (the only other
   region allowed). */
char* alloc_il_string(int32_t region, const char* text);
/* A copy of `text` in file-scope memory, whatever region is current. */
const char* alloc_file_scope_string(const char* text);

param_type_entry* alloc_param_type(type_entry* type);
variable_entry* alloc_variable(uint8_t storage_kind);
void init_variable_entry(variable_entry* variable);
field_entry* alloc_field();
routine_entry* alloc_routine();
void set_routine_special_kind(routine_entry* routine, uint8_t kind);
label_entry* alloc_label();
namespace_entry* alloc_namespace(int32_t kind);
void init_namespace_entry(namespace_entry* record, int32_t kind);
using_declaration_entry* alloc_using_declaration();
exception_spec_entry* alloc_list_with_range();
exception_spec_type_entry* alloc_exception_specification_type();
template_entry* alloc_template();
template_parameter_entry* alloc_template_parameter();
template_param_list_entry* alloc_template_parameter_list();
template_arg_entry* alloc_template_arg(uint8_t kind);
void free_template_arg_list(template_arg_entry* list);
macro_entry* alloc_macro();
macro_table_node* alloc_macro_table_node();
decl_source_ranges* alloc_decl_source_ranges(bool in_file_scope);
void reset_decl_source_ranges(decl_source_ranges* record);
attribute_entry* alloc_attribute();
attribute_arg_entry* alloc_attribute_arg();
source_range_record* alloc_source_range_record();
asm_entry* alloc_asm_entry();
asm_operand_entry* alloc_asm_operand();
asm_clobber_entry* alloc_asm_clobber();
type_list_element* alloc_type_list_element(const void* placed_like);
entry_list_element* alloc_entry_list_element(const void* placed_like, void* entry, uintptr_t word);
il_list_node* alloc_il_list_node();
copied_expr_tree_entry* alloc_copied_expr_tree();
copied_class_decl_entry* alloc_copied_class_decl();
local_static_init_entry* alloc_local_static_init();
vla_dimension_entry* alloc_vla_dimension();
pragma_entry* alloc_pragma(uint8_t pragma_kind, const void* placed_like);
source_file_entry* alloc_source_file_entry();
source_line_run* alloc_source_line_run();

/* Template arguments given back for reuse (per translation unit). */
extern template_arg_entry* template_arg_free_list;
/* The running count of variables. */
extern int32_t variable_count;

/* Registers the prefix sizes and the template-argument free list as per-translation-unit
   variables. */
void il_alloc_one_time_init();
