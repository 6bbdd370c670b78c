/* Virtual function tables. A class's table is defined in the unit that defines its key
   function (its first virtual function that is neither pure nor inline); a class without one
   gets a copy of its table in every unit that defines the class. One variable holds the
   class's group: its own table, which its primary chain shares, then a table for each
   dynamic base subobject off a primary chain, depth first, then one for each virtual base and
   its bases. The entries of such a subobject's table name the final overriders through thunks
   that move `this` from the subobject to the overrider's object (through the virtual base's
   table when the overrider lies above a virtual base); the thunks of the functions this unit
   defines are made here whether or not the unit defines the tables. A class with virtual bases
   also has a construction group for each base its VTT has a part for, defined with its own.
   The slot in front of each address point holds the address of the group class's type
   information. */
#include "compiler_core/parser/tqf/lower_il/virtual_tables.h"

#include "compiler_core/parser/tqf/class_decl/virtual_functions.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il/unit_services.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/il_alloc/il_header.h"
#include "compiler_core/parser/tqf/lower_il/class_lowering.h"
#include "compiler_core/parser/tqf/lower_il/construction_tables.h"
#include "compiler_core/parser/tqf/lower_il/cplusplus_runtime_names.h"
#include "compiler_core/parser/tqf/lower_il/ctor_dtor_variants.h"
#include "compiler_core/parser/tqf/lower_il/lowering_builders.h"
#include "compiler_core/parser/tqf/lower_il/lowering_marks.h"
#include "compiler_core/parser/tqf/lower_il/runtime_routines.h"
#include "compiler_core/parser/tqf/lower_il/temporaries.h"
#include "compiler_core/parser/tqf/lower_il/thunks.h"
#include "compiler_core/parser/tqf/lower_il/type_info_objects.h"
#include "compiler_core/parser/tqf/lower_il/virtual_base_entries.h"
#include "compiler_core/parser/tqf/lower_il/lowering_driver.h"
#include "compiler_core/parser/tqf/lower_name/external_names.h"
#include "compiler_core/parser/tqf/lower_name/mangling_buffer.h"
#include "compiler_core/parser/tqf/lower_name/special_names.h"
#include "compiler_core/parser/tqf/scope_stk/scope_wrapup.h"
#include "compiler_core/parser/tqf/target/target.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_sizes.h"

#include <cstring>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

/* Entries in front of the address point besides the virtual-base and virtual-call offsets:
   the offset to the top of the object and the type information. */
constexpr uint64_t top_and_type_entries = 2;
constexpr uint8_t constant_initializer = 1;

using base_path = std::vector<base_class_entry*>;

struct vtable_cache {
  type_entry* entry_type = nullptr;
  type_entry* pointer_type = nullptr;
  routine_entry* pure_virtual_routine = nullptr;
  routine_entry* deleted_virtual_routine = nullptr;
  std::unordered_map<const type_entry*, vtable_group_layout> groups;
  std::map<std::pair<const type_entry*, base_path>, vtable_group_layout> construction_groups;
};
vtable_cache cache;

int32_t highest_slot(type_entry* class_type) { return class_type->class_type.supplement->virtual_function_count; }

il_scope* member_scope_of(type_entry* class_type) { return class_type->class_type.supplement->scope; }

/* The function in the class's slot: its own function with that slot, else (the slot is
   shared along the primary chain) the primary base's. A destructor fills its slot and the next
   one; `deleting` tells which of the two was found. */
routine_entry* function_in_slot(type_entry* class_type, int32_t slot, bool* deleting) {
  for (type_entry* owner = class_type; owner;) {
    il_scope* members = member_scope_of(owner);
    for (routine_entry* routine = members ? members->routines : nullptr; routine; routine = routine->next) {
      if (!(routine->member_flags & rmf_virtual) || routine->related[3]) continue;
      bool destructor = routine->special_kind == rsk_destructor;
      if (routine->virtual_index == slot || (destructor && routine->virtual_index + 1 == slot)) {
        *deleting = destructor && routine->virtual_index != slot;
        return routine;
      }
    }
    base_class_entry* primary = owner->class_type.supplement->primary_base;
    owner = primary ? base_class_of(primary) : nullptr;
  }
  assertion_failed("find_virtual_function:", "cannot find routine");
}

/* A class local to a routine has a table of its own in the unit, which no other unit sees. */
bool has_local_table(type_entry* class_type) {
  for (il_scope* scope = class_type->header.parent_scope; scope; scope = scope->parent)
    if (is_local_scope_kind(scope->kind)) return true;
  return false;
}

constant_entry* entry_constant(uint64_t value) {
  constant_entry* constant = alloc_constant(ck_integer);
  integer_constant_of_kind(constant, value, target_config.vtable_entry_int_kind);
  constant->type = vtable_entry_type();
  return constant;
}

routine_entry* pure_virtual_routine() {
  return make_runtime_routine_with_params(crr_name(crr_pure_virtual), &cache.pure_virtual_routine, cached_void_type());
}

routine_entry* deleted_virtual_routine() {
  return make_runtime_routine_with_params(crr_name(crr_deleted_virtual), &cache.deleted_virtual_routine,
                                          cached_void_type());
}

uint64_t entries_before_address_point(type_entry* class_type, bool virtual_base) {
  return top_and_type_entries + front_entries(class_type, virtual_base).size();
}

uint64_t table_length(type_entry* class_type, bool virtual_base) {
  return entries_before_address_point(class_type, virtual_base) + uint64_t(highest_slot(class_type) + 1);
}

type_entry* class_of_member(routine_entry* routine) {
  return f_skip_typerefs(f_skip_typerefs(routine->type)->routine.supplement->member_class_type);
}

void add_table(vtable_group_layout* group, type_entry* subobject, const base_path& path, uint64_t offset,
               bool virtual_base, uint64_t* next_start) {
  uint64_t start = *next_start;
  uint64_t address_point = start + entries_before_address_point(subobject, virtual_base);
  group->tables.push_back(subobject_vtable{subobject, path, offset, start, address_point, virtual_base});
  *next_start += table_length(subobject, virtual_base);
}

/* The dynamic non-virtual bases of `owner` (a subobject at `offset`) off its primary chain get
   tables of their own after those already in the group, depth first. */
void add_subobject_tables(type_entry* owner, uint64_t offset, base_path* path, vtable_group_layout* group,
                          uint64_t* next_start) {
  class_supplement* supplement = owner->class_type.supplement;
  for (base_class_entry* base = supplement->base_classes; base; base = base->next) {
    if (!(base->base_flags & bcf_direct) || (base->base_flags & bcf_virtual)) continue;
    type_entry* base_class = base_class_of(base);
    path->push_back(base);
    uint64_t at = offset + base->offset;
    if (base != supplement->primary_base && is_dynamic_class(base_class))
      add_table(group, base_class, *path, at, false, next_start);
    add_subobject_tables(base_class, at, path, group, next_start);
    path->pop_back();
  }
}

/* Then each dynamic virtual base of the group's class with a table of its own, and its bases. */
void add_virtual_base_tables(vtable_group_layout* group, uint64_t* next_start) {
  for (base_class_entry* base = group->group_class->class_type.supplement->base_classes; base; base = base->next) {
    type_entry* base_class = base_class_of(base);
    // A construction group holds only its base's subobjects: a virtual base that shares the
    // table of a subobject outside the base has a table of its own there.
    if (!(base->base_flags & bcf_virtual) || !is_dynamic_class(base_class) ||
        virtual_base_is_shared(group->complete, group->group_class, group->offset, base_class))
      continue;
    base_path path{base};
    uint64_t at = virtual_base_offset(group->complete, base_class);
    add_table(group, base_class, path, at, true, next_start);
    add_subobject_tables(base_class, at, &path, group, next_start);
  }
}

void lay_out_group(vtable_group_layout* group) {
  uint64_t next_start = 0;
  add_table(group, group->group_class, {}, group->offset, false, &next_start);
  base_path path;
  add_subobject_tables(group->group_class, group->offset, &path, group, &next_start);
  add_virtual_base_tables(group, &next_start);
}

uint64_t group_length(const vtable_group_layout& group) {
  const subobject_vtable& last = group.tables.back();
  return last.start + table_length(last.subobject_class, last.virtual_base);
}

/* Whether `inner` is `outer` or one of its bases off every virtual step: a subobject of an
   object of `outer` wherever that object lies. */
bool lies_within(type_entry* outer, type_entry* inner) {
  if (outer == inner) return true;
  base_class_entry* base = find_base_class_of_kind(outer, inner, false);
  return base && !path_has_virtual_step(base);
}

/* The final overrider of `function` (in the class of the subobject `path` leads to) in the
   group's class, and where its class's subobject lies: the first class down the path that
   declares an overrider, else the function itself. Above a virtual base the overrider may lie
   off the path (in any class that has the virtual base); `above_virtual_base` tells that it was
   found there, so the table entry must read the move of `this` from the virtual base's table. A
   class reached as several non-virtual subobjects still declares its overriders once for all. */
routine_entry* final_overrider_on_path(const vtable_group_layout& group, const base_path& path, routine_entry* function,
                                       uint64_t* offset, bool* above_virtual_base) {
  type_entry* owner = group.group_class;
  uint64_t at = group.offset;
  *above_virtual_base = false;
  // The subobject the path ends at is a virtual base of each class on the way when its last step
  // is virtual: a class reached both ways has a record of each kind.
  bool virtual_end = !path.empty() && (path.back()->base_flags & bcf_virtual);
  for (base_class_entry* step : path) {
    base_class_entry* record = find_base_class_of_kind(owner, class_of_member(function), virtual_end);
    if (!record) record = find_base_class(owner, class_of_member(function));
    routine_entry* overrider = record ? overrider_in(record, function) : nullptr;
    bool virtual_step = step->base_flags & bcf_virtual;
    if (overrider && class_of_member(overrider) == owner) {
      *offset = at;
      *above_virtual_base = virtual_step;
      return overrider;
    }
    if (overrider && virtual_step && !lies_within(base_class_of(step), class_of_member(overrider))) {
      base_class_entry* holder = find_base_class(owner, class_of_member(overrider));
      if (!holder) assertion_failed("final_overrider:", "overrider outside the class");
      *offset = base_offset_in_complete(group.complete, at, holder);
      *above_virtual_base = true;
      return overrider;
    }
    at = base_offset_in_complete(group.complete, at, step);
    owner = base_class_of(step);
  }
  *offset = subobject_offset_on_path(group, path);
  return function;
}

/* What a table of the group calls for the slot before any thunk: the function in the
   subobject class's slot, the routine called for it, and where that routine's object lies
   (`at`), or the virtual base whose table tells that when the routine lies above it. A virtual
   primary base shares the subobject's table: `this` is not moved before that table's entry is
   read (`in_own_table`). */
struct slot_choice {
  routine_entry* function = nullptr;
  routine_entry* routine = nullptr;
  bool deleting = false;
  uint64_t at = 0;
  type_entry* virtual_base = nullptr;
  bool in_own_table = false;
};

/* The final overrider in the group's class of a function its own table finds in a class of the
   primary chain, when the overrider lies on that chain too (a covariant overrider whose result
   moves takes a slot of its own there); else null. */
routine_entry* own_table_overrider(const vtable_group_layout& group, routine_entry* function) {
  type_entry* owner = class_of_member(function);
  if (owner == group.group_class) return nullptr;
  base_class_entry* record = find_base_class(group.group_class, owner);
  routine_entry* overrider = record ? overrider_in(record, function) : nullptr;
  if (!overrider || overrider == function) return nullptr;
  type_entry* holder = class_of_member(overrider);
  return holder == group.group_class || on_primary_chain(group.group_class, holder) ? overrider : nullptr;
}

/* In the group class's own table the function found along the primary chain (called through
   its final overrider); in a base subobject's table the final overrider on the path to the
   subobject. */
slot_choice choose_slot_routine(const vtable_group_layout& group, const subobject_vtable& table, int32_t slot) {
  slot_choice choice;
  choice.function = function_in_slot(table.subobject_class, slot, &choice.deleting);
  choice.routine = choice.function;
  choice.at = table.offset;
  bool above_virtual_base = false;
  if (!table.path.empty())
    choice.routine = final_overrider_on_path(group, table.path, choice.function, &choice.at, &above_virtual_base);
  if (above_virtual_base) {
    // The first virtual base on the path whose table has the function's virtual-call entry: a
    // function of a virtual base of that virtual base (not shared as its primary base) has it
    // only in its own class's table.
    for (base_class_entry* step : table.path)
      if ((step->base_flags & bcf_virtual) && has_virtual_call_entry(base_class_of(step), choice.function)) {
        choice.virtual_base = base_class_of(step);
        break;
      }
    type_entry* declaring = class_of_member(choice.function);
    if (!choice.virtual_base && find_base_class_of_kind(group.complete, declaring, true))
      choice.virtual_base = declaring;
    if (!choice.virtual_base) assertion_failed("choose_slot_routine:", "overrider above no virtual base");
  } else if (choice.routine == choice.function) {
    // A function of a virtual base that the subobject shares as a primary base: its final
    // overrider may lie in any class that has that virtual base.
    type_entry* holding = virtual_primary_holding(table.subobject_class, choice.function);
    base_class_entry* record = holding ? find_base_class(group.group_class, class_of_member(choice.function)) : nullptr;
    routine_entry* overrider = record ? overrider_in(record, choice.function) : nullptr;
    // When another subobject holds the virtual base (it shares it as its primary base too),
    // even the virtual base's own function is called with `this` moved there by the entry.
    bool elsewhere = holding && lies_within(holding, class_of_member(choice.function)) &&
                     virtual_base_offset(group.complete, holding) != table.offset;
    if ((overrider && overrider != choice.function) || elsewhere) {
      if (overrider) choice.routine = overrider;
      choice.virtual_base = holding;
      choice.in_own_table = true;
    } else if (table.path.empty()) {
      if (routine_entry* own = own_table_overrider(group, choice.function)) choice.routine = own;
    }
  }
  return choice;
}

/* The routine a table of the group calls for the slot: the chosen routine, reached through a
   thunk when it lives at another offset (one that reads the move from a virtual base's table
   when the routine lies above that base). */
routine_entry* table_function(const vtable_group_layout& group, const subobject_vtable& table, int32_t slot) {
  slot_choice choice = choose_slot_routine(group, table, slot);
  routine_entry* routine = choice.routine;
  bool covariant = covariant_result_moves(routine, choice.function);
  if (routine->member_flags & rmf_pure) return pure_virtual_routine();
  if (routine->member_flags & rmf_deleted) return deleted_virtual_routine();
  if (routine->special_kind == rsk_destructor)
    routine = get_ctor_dtor_variant(routine, choice.deleting ? rvk_deleting : rvk_complete_object, true);
  if (type_entry* virtual_base = choice.virtual_base) {
    int64_t to_virtual_base =
        choice.in_own_table ? 0 : int64_t(virtual_base_offset(group.complete, virtual_base)) - int64_t(table.offset);
    int32_t slot_of_call = virtual_call_slot(virtual_base, choice.function);
    if (covariant) return result_adjusting_thunk(routine, choice.function, to_virtual_base, virtual_base, slot_of_call);
    return virtual_adjusting_thunk(routine, to_virtual_base, virtual_base, slot_of_call);
  }
  int64_t adjustment = int64_t(choice.at) - int64_t(table.offset);
  if (covariant) return result_adjusting_thunk(routine, choice.function, adjustment, nullptr, 0);
  return adjustment ? this_adjusting_thunk(routine, adjustment) : routine;
}

/* The address of the routine in the slot, as an entry. */
constant_entry* function_entry(const vtable_group_layout& group, const subobject_vtable& table, int32_t slot) {
  constant_entry* constant = alloc_constant(ck_address);
  make_routine_address_constant(table_function(group, table, slot), constant, true);
  constant->type = vtable_entry_type();
  return constant;
}

/* A virtual-base entry: the base's offset from the subobject; a virtual-call entry: the offset
   of the final overrider of its function from the subobject (a virtual base). */
constant_entry* front_entry_constant(const vtable_group_layout& group, const subobject_vtable& table,
                                     const front_entry& entry) {
  if (entry.virtual_base)
    return entry_constant(virtual_base_offset(group.complete, entry.virtual_base) - table.offset);
  base_path path = table.path;
  if (f_skip_typerefs(entry.owner) != table.subobject_class) {
    // A virtual primary base of the subobject's class, sharing its table.
    path = {find_base_class_of_kind(group.group_class, entry.owner, true)};
  }
  path.insert(path.end(), entry.path.begin(), entry.path.end());
  uint64_t at = 0;
  bool above_virtual_base = false;
  final_overrider_on_path(group, path, entry.function, &at, &above_virtual_base);
  return entry_constant(at - table.offset);
}

constant_entry* group_initializer(const vtable_group_layout& group, type_entry* table_type) {
  constant_entry* aggregate = alloc_constant(ck_aggregate);
  aggregate->type = table_type;
  for (const subobject_vtable& table : group.tables) {
    const std::vector<front_entry>& front = front_entries(table.subobject_class, table.virtual_base);
    for (size_t index = front.size(); index-- > 0;)
      append_to_aggregate(aggregate, front_entry_constant(group, table, front[index]));
    append_to_aggregate(aggregate, entry_constant(group.offset - table.offset));  // offset to top
    append_to_aggregate(aggregate, lowering_settings.type_info_generated
                                ? typeinfo_address_constant(group.group_class, vtable_entry_type())
                                : entry_constant(0));
    for (int32_t slot = 0; slot <= highest_slot(table.subobject_class); ++slot)
      append_to_aggregate(aggregate, function_entry(group, table, slot));
  }
  return aggregate;
}

/* The thunks of the overriders this unit defines, which other units' tables may name: those
   of every table of the group, the class's own too (its slot may call an overrider above a
   virtual base it shares as a primary base). */
void make_defined_thunks(const vtable_group_layout& group) {
  for (const subobject_vtable& table : group.tables)
    for (int32_t slot = 0; slot <= highest_slot(table.subobject_class); ++slot) {
      slot_choice choice = choose_slot_routine(group, table, slot);
      if (choice.routine->body_region && (!table.path.empty() || choice.routine != choice.function))
        table_function(group, table, slot);
    }
}

void define_group_variable(const vtable_group_layout& group) {
  define_table_variable(group.variable, [&] { return group_initializer(group, group.variable->type); });
}

}  // namespace

variable_entry* make_table_variable(type_entry* class_type, type_entry* element_type, uint64_t count,
                                    const char* name, const char* external_name) {
  int32_t saved;
  switch_to_file_scope_region(&saved);
  uint8_t storage = has_local_table(class_type) ? lsk_static : lsk_external_declaration;
  variable_entry* variable = make_lowered_variable(name, false, bounded_array_type(element_type, count), storage);
  // Listed at file scope with no scope of its own, as the type information is: the external
  // name already holds the class's namespaces.
  add_variable_to_lowering_scope(variable, il_header.file_scope);
  set_external_name(&variable->header, external_name);
  variable->header.flags_c |= scfc_final_name;
  if (storage != lsk_static && !class_key_function(class_type)) variable->origin_marks |= vom_defined_where_used;
  restore_il_region(saved);
  return variable;
}

void set_table_entries(variable_entry* variable, constant_entry* entries) {
  if (variable->storage_kind == lsk_external_declaration) variable->storage_kind = lsk_external_definition;
  variable->init_kind = constant_initializer;
  variable->initializer = entries;
}

bool class_table_defined_here(type_entry* class_type) {
  if (has_local_table(class_type)) return true;
  routine_entry* key = class_key_function(class_type);
  return !key || key->body_region != 0;
}

type_entry* vtable_entry_type() {
  return made_once_in_file_scope(cache.entry_type, [] {
    // Wide enough for a function's address and for an offset; the address on a tie.
    type_entry* function_pointer = generic_function_pointer_type();
    type_entry* offset = cached_integer_type(target_config.vtable_entry_int_kind);
    type_entry* entry = set_type_size(offset) > set_type_size(function_pointer) ? offset : function_pointer;
    return qualified_type(entry, tq_const, 0);
  });
}

uint64_t vtable_entry_size() { return set_type_size(f_skip_typerefs(vtable_entry_type())); }

type_entry* vtable_pointer_type() {
  return made_once_in_file_scope(cache.pointer_type,
                                 [] { return make_pointer_type(vtable_entry_type(), true, false); });
}

void make_vtable_variable(type_entry* class_type) {
  if (!is_dynamic_class(class_type) || class_vtable_variable(class_type)) return;
  uint64_t count = group_length(vtable_group(class_type));
  cache.groups[f_skip_typerefs(class_type)].variable = make_table_variable(
      class_type, vtable_entry_type(), count, "__vtbl", mangled_vtable_name(class_type));
}

variable_entry* class_vtable_variable(type_entry* class_type) {
  auto found = cache.groups.find(f_skip_typerefs(class_type));
  return found == cache.groups.end() ? nullptr : found->second.variable;
}

void define_vtables_of_class(type_entry* class_type) {
  if (!is_dynamic_class(class_type)) return;
  prelower_class_type(class_type);
  variable_entry* variable = class_vtable_variable(class_type);
  if (!variable) assertion_failed("define_vtables_of_class:", "class without table variable");
  if (variable->initializer) return;
  const vtable_group_layout& group = vtable_group(class_type);
  make_defined_thunks(group);
  if (!class_table_defined_here(class_type)) return;
  define_group_variable(group);
  if (!class_has_virtual_bases(class_type)) return;
  for (const base_path& path : construction_group_paths(class_type))
    define_group_variable(construction_group(class_type, path));
  define_vtt_variable(class_type);
}

const vtable_group_layout& vtable_group(type_entry* class_type) {
  class_type = f_skip_typerefs(class_type);
  auto found = cache.groups.find(class_type);
  if (found != cache.groups.end()) return found->second;
  vtable_group_layout group{class_type, class_type, 0, {}, nullptr};
  lay_out_group(&group);
  return cache.groups[class_type] = group;
}

const vtable_group_layout& construction_group(type_entry* complete, const std::vector<base_class_entry*>& path) {
  complete = f_skip_typerefs(complete);
  auto key = std::make_pair(static_cast<const type_entry*>(complete), path);
  auto found = cache.construction_groups.find(key);
  if (found != cache.construction_groups.end()) return found->second;
  if (path.empty()) assertion_failed("construction_group:", "no base subobject");
  const vtable_group_layout& own = vtable_group(complete);
  type_entry* base_class = base_class_of(path.back());
  // The base is the complete object its tables are made for: nothing above it overrides, so
  // even a virtual base's own table needs no virtual-call offsets.
  vtable_group_layout group{base_class, complete, subobject_offset_on_path(own, path), {}, nullptr};
  lay_out_group(&group);
  group.variable = make_table_variable(complete, vtable_entry_type(), group_length(group), "__vtbl",
                                       mangled_construction_vtable_name(complete, group.offset, base_class));
  return cache.construction_groups[key] = group;
}

uint64_t subobject_offset_on_path(const vtable_group_layout& group, const std::vector<base_class_entry*>& path) {
  uint64_t at = group.offset;
  for (base_class_entry* step : path) at = base_offset_in_complete(group.complete, at, step);
  return at;
}

const subobject_vtable* table_for_path(const vtable_group_layout& group, const std::vector<base_class_entry*>& path) {
  for (const subobject_vtable& table : group.tables)
    if (table.path == path) return &table;
  // A primary base (a virtual one too) shares the table of the subobject whose primary chain it
  // is on, at its offset.
  type_entry* wanted = path.empty() ? group.group_class : base_class_of(path.back());
  uint64_t offset = subobject_offset_on_path(group, path);
  for (const subobject_vtable& table : group.tables)
    if (table.offset == offset && (table.subobject_class == wanted || on_primary_chain(table.subobject_class, wanted)))
      return &table;
  return nullptr;
}

expr_node* vtable_address_node(const vtable_group_layout& group, const subobject_vtable& table) {
  variable_entry* variable = group.variable;
  if (!variable) assertion_failed("vtable_address_constant:", "class without table variable");
  variable_use_marks(variable) |= vum_referenced | vum_used;
  expr_node* entries = array_variable_to_pointer(variable);
  entries->next = make_sized_int_constant(table.address_point, ik_int);
  return make_cast_if_needed(make_operator_node(eok_pointer_add, entries->type, entries), vtable_pointer_type());
}

constant_entry* vtable_address_constant(const vtable_group_layout& group, const subobject_vtable& table) {
  variable_entry* variable = group.variable;
  if (!variable) assertion_failed("vtable_address_constant:", "class without table variable");
  variable_use_marks(variable) |= vum_referenced | vum_used;
  constant_entry* constant = alloc_constant(ck_address);
  make_variable_address_constant(variable, constant, false);
  constant->address.offset = table.address_point * vtable_entry_size();
  constant->type = vtable_pointer_type();
  return constant;
}

expr_node* make_vptr_field_lvalue(expr_node* object) {
  type_entry* class_type = f_skip_typerefs(object->type);
  if (!is_class_kind(class_type->kind)) assertion_failed("make_vptr_field_lvalue:", "not class type");
  prelower_class_type(class_type);
  if (!is_dynamic_class(class_type)) assertion_failed("make_vptr_field_lvalue:", "class is not dynamic");
  // The table pointer is the first field, inside the primary base subobjects that lie at 0.
  for (;;) {
    field_entry* field = f_skip_typerefs(object->type)->class_type.fields;
    while (field && field->offset == 0 && !(field->flags & ff_layout_field)) field = field->next;
    if (!field || field->offset != 0) assertion_failed("field_at_offset:", "field not found");
    object = select_field(object, field);
    if (!is_class_kind(f_skip_typerefs(field->type)->kind)) return object;
  }
}

void virtual_tables_reset_unit() {
  cache = vtable_cache{};
  virtual_base_entries_reset_unit();
  construction_tables_reset_unit();
}
