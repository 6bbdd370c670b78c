/* The basic types of a translation unit, made once on first request: sized, put on the
   unit's orphaned entries so that the IL walker finds them, and recorded for cross-unit
   correspondence. Also the derived-type list entries and the IL's set-up for a compilation. */
#include "compiler_core/parser/tqf/il/cached_types.h"

#include "compiler_core/parser/tqf/const_ints/const_ints.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/pending_services.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/constant_sharing.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/orphan_lists.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/unit_services.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/il_walk/il_walker.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "compiler_core/parser/tqf/symbol_tbl/particular_symbols.h"
#include "compiler_core/parser/tqf/trans_unit/trans_unit.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"
#include "compiler_core/parser/tqf/types/type_sizes.h"

#include <cstring>

// Hands out the basic types of a unit from a block of slots, where a null slot means the type has
// not been requested yet. On a miss a getter allocates the entry, fills in its kind and passes it
// through finish_cached, so later calls return the same pointer. Derivations go on the base type's
// own list; those flagged temporary have their base offered to register_base_type, and
// drop_temporary_derived_type_entries later sweeps the bases listed. il_one_time_init registers
// this state per unit, and il_init_for_compilation empties it, after which pointers obtained
// earlier are no longer the ones handed out.
registered_base_type* registered_base_types = nullptr;
string_literal_type_cache* string_literal_types = nullptr;

namespace {

// A zeroed struct is an empty cache. Plain and explicitly signed integers need separate arrays
// because one int_kind can have two distinct entries, told apart by int_flags. The struct is reset
// and registered as one block, so a slot added here is covered without further code.
struct basic_type_cache {
  type_entry* integer[integer_kind_count];
  type_entry* explicitly_signed[integer_kind_count];
  type_entry* floating[float_kind_count];
  type_entry* complex[float_kind_count];
  type_entry* imaginary[float_kind_count];
  type_entry* wchar;
  type_entry* boolean;
  type_entry* void_type;
  type_entry* error;
  type_entry* nullptr_type;
  type_entry* unknown;
  type_entry* reference_error;
};

basic_type_cache cache;

/* Error and placeholder types are not recorded anywhere: they never correspond across units. */
type_entry* finish_cached(type_entry* type, bool recorded) {
  // Sizing comes before the early return, so unrecorded types go through it too.
  set_type_size(type);
  if (!recorded) return type;
  // A link means that the entry already hangs on a list, so it is not added a second time.
  if (!il_entry_link(type)) f_add_orphaned_file_scope_il_entry(type, nullptr, iek_type);
  record_builtin_type(type);
  return type;
}

// Allocates on each call, so the caller must store the result in a slot. Kind and flags are
// written before finish_cached, which sizes and records the completed entry.
type_entry* make_integer_type(uint8_t int_kind, uint8_t int_flags) {
  type_entry* type = alloc_type(tk_integer);
  type->integer.int_kind = int_kind;
  type->integer.int_flags = int_flags;
  return finish_cached(type, true);
}

type_entry* cached_float_kind(type_entry* (&slots)[float_kind_count], uint8_t type_kind, uint8_t float_kind) {
  if (float_kind >= float_kind_count) diag_internal_error("cached_float_type: bad float kind");
  // The reference aliases the array element, so the entry is in the cache before finish_cached
  // runs, and a request for the same type made meanwhile would get this entry instead of a second
  // one.
  type_entry*& slot = slots[float_kind];
  if (slot) return slot;
  slot = alloc_type(type_kind);
  slot->floating.float_kind = float_kind;
  return finish_cached(slot, true);
}

// Serves types that need no field beyond the kind. The slot decides identity, not the kind:
// cached_error_type and cached_reference_error_type both pass tk_error but keep two distinct
// entries.
type_entry* cached_plain(type_entry*& slot, uint8_t type_kind, bool recorded) {
  if (!slot) slot = finish_cached(alloc_type(type_kind), recorded);
  return slot;
}

// Typerefs are looked through, so an alias of a template parameter counts as well. Only the
// outermost kind is examined: a pointer to a dependent type gives false.
bool template_dependent(type_entry* type) {
  type_entry* skipped = f_skip_typerefs(type);
  if (skipped->kind == tk_template_param) return true;
  return is_class_kind(skipped->kind) && (skipped->class_type.class_flags[1] & cf2_dependent);
}

/* A pointer to a member of something that is not a settled class lives only while templates do. */
bool temporary_in_this_unit(uint8_t kind, type_entry* derived) {
  // When template IL is kept nothing is temporary, and derivations other than pointers to members
  // never are. After that, a null class, a non-class or a dependent class makes the entry
  // temporary.
  if (type_language.keep_template_il || kind != dk_ptr_to_member) return false;
  type_entry* class_type = derived->ptr_to_member.member_class_type;
  return !class_type || !is_class_kind(class_type->kind) || (class_type->class_type.class_flags[1] & cf2_dependent);
}

}  // namespace

type_entry* cached_integer_type(uint8_t int_kind) {
  if (int_kind >= integer_kind_count) diag_internal_error("cached_integer_type: bad int kind");
  type_entry*& slot = cache.integer[int_kind];
  if (!slot) slot = make_integer_type(int_kind, 0);
  return slot;
}

type_entry* integer_type_of_pointer_width(type_entry* pointer_type, bool is_signed) {
  // The size is in bytes and the lookup wants bits: size 8 with 8 bits per byte asks for 64. A
  // kind at or past integer_kind_count means that none fits, and must not reach
  // cached_integer_type, which would stop with an internal error.
  uint64_t size = f_skip_typerefs(pointer_type)->size;
  uint8_t kind = integer_kind_of_size(uint32_t(size * target_types.bits_per_byte), is_signed);
  return kind < integer_kind_count ? cached_integer_type(kind) : nullptr;
}

type_entry* signed_integer_type(uint8_t int_kind) {
  // From ik_short up, signed kinds are odd and the next even kind is the unsigned partner. Kinds
  // below ik_short are refused, as are unsigned ones.
  bool signed_pair_kind = int_kind >= ik_short && int_kind < integer_kind_count && int_kind % 2 == 1;
  if (!signed_pair_kind) diag_internal_error("signed_integer_type: bad int kind");
  type_entry*& slot = cache.explicitly_signed[int_kind];
  // The flag keeps this entry distinct from the cached_integer_type entry of the same kind.
  if (!slot) slot = make_integer_type(int_kind, if_written_signed);
  return slot;
}

type_entry* other_signedness_integer_type(uint8_t int_kind) {
  if (int_kind >= integer_kind_count) diag_internal_error("other_signedness_integer_type: bad kind");
  // Plain char stands outside the signed and unsigned pairs, so it is answered first: where it is
  // signed the result is unsigned char, otherwise signed char.
  if (int_kind == ik_char) return cached_integer_type(int_kind_is_signed[ik_char] ? ik_unsigned_char : ik_signed_char);
  // Pairs are numbered with the signed kind first, so kind 5 gives 6 and kind 6 gives 5.
  return cached_integer_type(int_kind % 2 == 1 ? uint8_t(int_kind + 1) : uint8_t(int_kind - 1));
}

type_entry* cached_wchar_t_type() {
  // if_wchar_t sets this entry apart from the plain integer type of the same kind, which
  // wchar_t_type returns when the word is not a keyword.
  if (!cache.wchar) cache.wchar = make_integer_type(target_types.wchar_t_int_kind, if_wchar_t);
  return cache.wchar;
}

type_entry* wchar_t_type() {
  return type_language.wchar_t_is_keyword ? cached_wchar_t_type() : cached_integer_type(target_types.wchar_t_int_kind);
}

type_entry* cached_bool_type() {
  if (!cache.boolean) cache.boolean = make_integer_type(target_types.bool_int_kind, if_bool);
  return cache.boolean;
}

type_entry* cached_float_type(uint8_t float_kind) { return cached_float_kind(cache.floating, tk_float, float_kind); }
type_entry* cached_complex_type(uint8_t float_kind) { return cached_float_kind(cache.complex, tk_complex, float_kind); }
type_entry* cached_imaginary_type(uint8_t float_kind) {
  return cached_float_kind(cache.imaginary, tk_imaginary, float_kind);
}
// An out-of-range kind gives null here, whereas cached_complex_type stops with an internal error.
type_entry* complex_type_if_made(uint8_t float_kind) {
  return float_kind < float_kind_count ? cache.complex[float_kind] : nullptr;
}
type_entry* imaginary_type_if_made(uint8_t float_kind) {
  return float_kind < float_kind_count ? cache.imaginary[float_kind] : nullptr;
}
bool complex_or_imaginary_type_cached() {
  for (uint8_t kind = 0; kind < float_kind_count; ++kind)
    if (cache.complex[kind] || cache.imaginary[kind]) return true;
  return false;
}
type_entry* cached_void_type() { return cached_plain(cache.void_type, tk_void, true); }
type_entry* cached_error_type() { return cached_plain(cache.error, tk_error, false); }
type_entry* cached_type_kind15() { return cached_plain(cache.nullptr_type, tk_nullptr, true); }
type_entry* cached_unknown_type() { return cached_plain(cache.unknown, tk_unknown, false); }
type_entry* cached_reference_error_type() { return cached_plain(cache.reference_error, tk_error, false); }

// Nothing is cached: each call allocates another entry and predeclares a symbol for it.
type_entry* make_predeclared_class_type(uint8_t type_kind, const char* name) {
  type_entry* type = alloc_type(type_kind);
  // Sets the two bits of 0x30 to 0x20 and keeps the others: 0x71 becomes 0x61. Outside C++ they
  // stay as allocated.
  if (cplusplus_mode()) type->header.flags_a = uint8_t((type->header.flags_a & ~0x30) | 0x20);
  predeclare_class_symbol(type, name);
  return type;
}

type_entry* memory_attributed_referenced_type(type_entry* type, bool use_error_type) {
  if (type->memory_attribute_settled) return type;
  // Null means that no default could be applied; only then do the error type and the checks below
  // matter.
  if (type_entry* settled = pa_apply_default_memory_attribute(type, use_error_type)) return settled;
  if (use_error_type) return cached_reference_error_type();
  // An error type passes unchanged, so that it does not trip the assertion below.
  if (f_skip_typerefs(type)->kind == tk_error) return type;
  // Qualifiers of typerefs and arrays are accumulated over their layers; other kinds are tested on
  // the default set. The result only feeds the assertion, and the type is returned as given.
  bool layered = type->kind == tk_typeref || type->kind == tk_array;
  qualifier_set qualifiers = layered ? cumulative_type_qualifiers(type, false) : default_qualifier_set();
  if (!(qualifiers.qualifiers & tq_memory))
    assertion_failed("memory_attributed_referenced_type:", "type without memory attribute");
  return type;
}

void add_derived_type_entry(uint8_t kind, type_entry* base, type_entry* derived) {
  auto entry = static_cast<derived_type_entry*>(alloc_il(sizeof(derived_type_entry)));
  entry->derived_type = derived;
  entry->derivation_kind = kind;
  entry->flags = 0;
  // Entries are pushed at the front, newest first, and no duplicate is looked for: adding the same
  // pair twice gives two entries.
  entry->next = base->derived_types;
  base->derived_types = entry;
  bool derived_secondary = il_entry_flags(derived) & ief_secondary_unit;
  bool base_secondary = il_entry_flags(base) & ief_secondary_unit;
  // Flag and registration belong together, since the later sweep visits only registered bases and
  // removes only flagged entries. The early return leaves the walk mark of the base untouched.
  if (temporary_in_this_unit(kind, derived)) {
    entry->flags |= dtf_temporary;
    register_base_type(&registered_base_types, base);
    return;
  }
  if (derived_secondary && !base_secondary) not_built_yet("add_derived_type_entry: primary unit's base types");
  // The base type is walked again so that the walk reaches the new derived type.
  il_entry_flags(base) &= uint8_t(~ief_tree_marked);
}

void register_base_type(registered_base_type** list, type_entry* type) {
  if (!type_language.keep_template_il && template_dependent(type)) return;
  registered_base_type* previous = nullptr;
  // Keeps a type at most once in the list: one already present moves to the front, and one that is
  // at the front has no predecessor and stays put.
  for (registered_base_type* node = *list; node; previous = node, node = node->next) {
    if (node->type != type) continue;
    if (previous) {
      previous->next = node->next;
      node->next = *list;
      *list = node;
    }
    return;
  }
  // Region 0 is named outright, so the node does not depend on which region is current.
  auto node = static_cast<registered_base_type*>(alloc_in_region(0, sizeof(registered_base_type)));
  node->type = type;
  node->next = *list;
  *list = node;
}

void drop_temporary_derived_type_entries() {
  for (registered_base_type* node = registered_base_types; node; node = node->next) {
    // The link is the pointer that leads to the current entry, so the head is unlinked like any
    // other. After a removal it stays put, because the following entry has moved into its place
    // and must be tested too: from temporary T1, T2 and lasting K, only K remains, as the head.
    derived_type_entry** link = &node->type->derived_types;
    while (*link) {
      if ((*link)->flags & dtf_temporary) {
        *link = (*link)->next;
      } else {
        link = &(*link)->next;
      }
    }
  }
  registered_base_types = nullptr;
}

string_literal_type_cache* new_string_literal_type_cache() {
  auto table = static_cast<string_literal_type_cache*>(alloc_in_region(0, sizeof(string_literal_type_cache)));
  std::memset(table, 0, sizeof(string_literal_type_cache));
  return table;
}

void il_init_for_compilation() {
  set_current_il_region(0);
  // A slot left over would hand the new compilation a type of the previous one.
  cache = basic_type_cache{};
  clear_orphaned_entries();
  init_constant_sharing_table();
  string_literal_types = new_string_literal_type_cache();
  registered_base_types = nullptr;
  reset_routine_move_batch();
}

void il_one_time_init() {
  // An end marker follows the last kind in the table. If the kinds grow and the table does not,
  // the marker is not at this index and start-up stops.
  if (unsigned_int_kind_of[integer_kind_count] != unsigned_int_kind_of_end)
    diag_internal_error("il_one_time_init: incorrect initialization of unsigned_int_kind_of");
  // Registration covers the bytes at the address given: the whole slot block for the cache, but
  // only the head pointer for registered_base_types, not its nodes.
  f_register_trans_unit_variable(&cache, sizeof(cache), 0);
  f_register_trans_unit_variable(&registered_base_types, sizeof(registered_base_types), 0);
  register_constant_sharing_variables();
  register_constant_copy_assoc_variables();
  f_register_trans_unit_variable(orphaned_entries, sizeof(orphaned_entries), 0);
  il_scope_lists_one_time_init();
  il_walk_one_time_init();
  // The template is wiped before its position and flags are set; the reverse order would lose
  // them.
  source_corresp_template = {};
  source_corresp_template.position = null_source_position;
  source_corresp_template.flags_a = scfa_template_default;
  default_routine_linkage = cplusplus_mode() ? 2 : 3;
  install_type_identity_answers();
}
