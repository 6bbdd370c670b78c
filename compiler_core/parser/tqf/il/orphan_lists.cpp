/* Orphaned entry lists of the current translation unit and, through the translation-unit
   driver, of a given one. */
#include "compiler_core/parser/tqf/il/orphan_lists.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/unit_services.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

// Chains file-scope IL entries that the scope lists would not reach, with one list per entry kind,
// linked through il_entry_link. The filter in maybe_add_orphaned_file_scope_entry decides what
// belongs and passes it to f_add_orphaned_file_scope_il_entry, which appends to this array or to
// the lists of a given unit. Both refuse an entry outside file-scope memory.
orphaned_entry_list orphaned_entries[orphaned_list_count];

namespace {

constexpr uint8_t class_member_flag = 0x02;

/* Unnamed entities that no class or namespace list holds. */
bool unreached_by_scope_lists(const source_corresp& header) {
  if (header.name || (header.flags_b & class_member_flag)) return false;
  return !header.parent_scope || header.parent_scope->kind != sk_namespace;
}

bool wanted_on_orphan_list(void* entry, uint8_t kind) {
  switch (kind) {
    case iek_constant: {
      auto constant = static_cast<constant_entry*>(entry);
      return constant->kind == ck_template_param || unreached_by_scope_lists(constant->header);
    }
    case iek_complex_constant_value:
    case iek_template_arg:
    case iek_name_qualifier:
    case iek_attribute: return true;
    case iek_type: {
      auto type = static_cast<type_entry*>(entry);
      if (type->kind == tk_integer && (type->integer.int_flags & if_enum)) return false;
      // Class types are refused before the name is looked at, so unnamed ones stay out too, while
      // a template parameter type is taken even when it has a name.
      if (is_class_kind(type->kind)) return false;
      if (type->kind == tk_template_param) return true;
      return unreached_by_scope_lists(type->header);
    }
    // Only a dependent class's base records wait for the file-scope walk: no list of a class
    // scope the walk goes through holds them.
    case iek_base_class: {
      type_entry* base = f_skip_typerefs(static_cast<base_class_entry*>(entry)->base_class_type);
      return is_class_kind(base->kind) && (base->class_type.class_flags[1] & cf2_dependent);
    }
    default: return false;
  }
}

}  // namespace

void* f_add_orphaned_file_scope_il_entry(void* entry, translation_unit* unit, uint8_t kind) {
  if (!in_file_scope_memory(entry))
    assertion_failed("f_add_orphaned_file_scope_il_entry:", "IL entry not in file scope");
  orphaned_entry_list* lists = orphaned_entries;
  if (unit) {
    bool secondary_entry = il_entry_flags(entry) & ief_secondary_unit;
    // Equality is the mismatch: a secondary entry (true) given with the primary unit (true), or
    // the reverse case with both false.
    if (secondary_entry == trans_unit_is_primary(unit))
      assertion_failed("f_add_orphaned_file_scope_il_entry:", "wrong translation unit");
    lists = trans_unit_orphan_lists(unit);
  }
  orphaned_entry_list& list = lists[kind];
  void* previous_tail = list.tail;
  // Linking the tail to itself would close the list into a loop, so a repeat changes nothing and
  // returns the entry. Otherwise the result is the former tail, null for a first entry.
  if (previous_tail == entry) return previous_tail;
  if (previous_tail) {
    il_entry_link(previous_tail) = entry;
  } else {
    list.head = entry;
  }
  list.tail = entry;
  return previous_tail;
}

void maybe_add_orphaned_file_scope_entry(void* entry, uint8_t kind, translation_unit* unit) {
  if (!in_file_scope_memory(entry))
    assertion_failed("f_possibly_add_orphaned_file_scope_il_entry:", "IL entry not in file scope");
  // A set link means that the entry is already chained. A list's tail has no link yet, and the
  // append catches that case by comparing it with the tail.
  if (il_entry_link(entry)) return;
  if (wanted_on_orphan_list(entry, kind)) f_add_orphaned_file_scope_il_entry(entry, unit, kind);
}

void clear_orphaned_entries() {
  for (orphaned_entry_list& list : orphaned_entries) list = {nullptr, nullptr};
}
