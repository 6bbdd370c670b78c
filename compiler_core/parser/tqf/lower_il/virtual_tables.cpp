/* Virtual function tables. A class's table is defined in the unit that defines its key
   function (its first virtual function that is neither pure nor inline); a class without one
   gets a copy of its table in every unit that defines the class. One variable holds the
   class's group: its own table, which its primary chain shares, then a table for each
   polymorphic base subobject off a primary chain, depth first. The entries of such a
   subobject's table name the final overriders through thunks that move `this` from the
   subobject to the overrider's object; the thunks of the functions this unit defines are made
   here whether or not the unit defines the tables. Classes with virtual bases stop until they
   are built. The slot in front of each address
   point holds the address of the complete class's type information. */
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
#include "compiler_core/parser/tqf/lower_il/ctor_dtor_variants.h"
#include "compiler_core/parser/tqf/lower_il/lowering_builders.h"
#include "compiler_core/parser/tqf/lower_il/lowering_marks.h"
#include "compiler_core/parser/tqf/lower_il/runtime_routines.h"
#include "compiler_core/parser/tqf/lower_il/temporaries.h"
#include "compiler_core/parser/tqf/lower_il/thunks.h"
#include "compiler_core/parser/tqf/lower_il/type_info_objects.h"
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
#include <unordered_map>
#include <vector>

namespace {

/* Entries in front of the address point: the offset to the top of the object and the type
   information. */
constexpr uint64_t entries_before_address_point = 2;
constexpr uint8_t constant_initializer = 1;

struct vtable_cache {
  type_entry* entry_type = nullptr;
  type_entry* pointer_type = nullptr;
  routine_entry* pure_virtual_routine = nullptr;
  routine_entry* deleted_virtual_routine = nullptr;
  std::unordered_map<const type_entry*, variable_entry*> variables;
  std::unordered_map<const type_entry*, std::vector<subobject_vtable>> groups;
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
    owner = primary ? f_skip_typerefs(primary->base_class_type) : nullptr;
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
  return make_runtime_routine_with_params("__cxa_pure_virtual", &cache.pure_virtual_routine, cached_void_type());
}

routine_entry* deleted_virtual_routine() {
  return make_runtime_routine_with_params("__cxa_deleted_virtual", &cache.deleted_virtual_routine,
                                          cached_void_type());
}

uint64_t table_length(type_entry* class_type) {
  return entries_before_address_point + uint64_t(highest_slot(class_type) + 1);
}

type_entry* class_of_member(routine_entry* routine) {
  return f_skip_typerefs(routine->type)->routine.supplement->member_class_type;
}

/* The polymorphic bases of `owner` (a subobject at `offset` in the class) off its primary
   chain get tables of their own after those already in the group, depth first. */
void add_subobject_tables(type_entry* owner, uint64_t offset, std::vector<base_class_entry*>* path,
                          std::vector<subobject_vtable>* group, uint64_t* next_start) {
  class_supplement* supplement = owner->class_type.supplement;
  for (base_class_entry* base = supplement->base_classes; base; base = base->next) {
    if (!(base->base_flags & bcf_direct)) continue;
    if (base->base_flags & bcf_virtual) not_built_yet("define_vtables_of_class: virtual base classes");
    type_entry* base_class = f_skip_typerefs(base->base_class_type);
    path->push_back(base);
    uint64_t at = offset + base->offset;
    if (base != supplement->primary_base && type_is_polymorphic_class(base_class)) {
      group->push_back(subobject_vtable{base_class, *path, at, *next_start});
      *next_start += table_length(base_class);
    }
    add_subobject_tables(base_class, at, path, group, next_start);
    path->pop_back();
  }
}

/* The final overrider in the class of `function` in the subobject the path leads to, and the
   subobject's offset where it is declared: the first class on the path down from the class that
   declares an overrider, else the function itself (at the subobject, which its primary chain
   shares). A class reached as several subobjects still declares its overriders once for all. */
routine_entry* final_overrider_on_path(type_entry* class_type, const subobject_vtable& table, routine_entry* function,
                                       uint64_t* offset) {
  type_entry* owner = class_type;
  uint64_t at = 0;
  for (base_class_entry* step : table.path) {
    base_class_entry* record = find_base_class(owner, class_of_member(function));
    routine_entry* overrider = record ? overrider_in(record, function) : nullptr;
    if (overrider && class_of_member(overrider) == owner) {
      *offset = at;
      return overrider;
    }
    at += step->offset;
    owner = f_skip_typerefs(step->base_class_type);
  }
  *offset = table.offset;
  return function;
}

type_entry* result_type_of(routine_entry* routine) {
  return f_skip_typerefs(f_skip_typerefs(routine->type)->routine.return_type);
}

/* A covariant overrider whose result must move to become the overridden function's result
   (a base class off offset 0) needs a thunk that converts the result: not built yet. */
void check_result_needs_no_adjustment(routine_entry* overrider, routine_entry* overridden) {
  type_entry* mine = result_type_of(overrider);
  type_entry* theirs = result_type_of(overridden);
  if (overrider == overridden || identical_types(mine, theirs)) return;
  if (mine->kind != tk_pointer || theirs->kind != tk_pointer) return;
  type_entry* my_class = f_skip_typerefs(mine->pointer.pointed_to_type);
  type_entry* their_class = f_skip_typerefs(theirs->pointer.pointed_to_type);
  if (!is_class_kind(my_class->kind) || !is_class_kind(their_class->kind) || my_class == their_class) return;
  base_class_entry* base = find_base_class(my_class, their_class);
  if (!base || base->offset != 0 || (base->base_flags & bcf_virtual))
    not_built_yet("make_thunk: covariant results that move to their base");
}

/* The function a table of the class's group calls for the slot: in the class's own table the
   function found along the primary chain; in a base subobject's table the final overrider on
   the path to the subobject, reached through a thunk when it lives at another offset. */
routine_entry* table_function(type_entry* class_type, const subobject_vtable& table, int32_t slot) {
  bool deleting = false;
  routine_entry* routine = function_in_slot(table.subobject_class, slot, &deleting);
  uint64_t at = table.offset;
  if (table.subobject_class != class_type) {
    routine_entry* overridden = routine;
    routine = final_overrider_on_path(class_type, table, routine, &at);
    check_result_needs_no_adjustment(routine, overridden);
  } else if (base_class_entry* primary = class_type->class_type.supplement->primary_base) {
    type_entry* primary_class = f_skip_typerefs(primary->base_class_type);
    bool inherited_deleting = false;
    if (slot <= highest_slot(primary_class))
      check_result_needs_no_adjustment(routine, function_in_slot(primary_class, slot, &inherited_deleting));
  }
  int64_t adjustment = int64_t(at) - int64_t(table.offset);
  if (routine->member_flags & rmf_pure) return pure_virtual_routine();
  if (routine->member_flags & rmf_deleted) return deleted_virtual_routine();
  if (deleting) routine = get_ctor_dtor_variant(routine, rvk_deleting, true);
  return adjustment ? this_adjusting_thunk(routine, adjustment) : routine;
}

/* The address of the routine in the slot, as an entry. */
constant_entry* function_entry(type_entry* class_type, const subobject_vtable& table, int32_t slot) {
  constant_entry* constant = alloc_constant(ck_address);
  make_routine_address_constant(table_function(class_type, table, slot), constant, true);
  constant->type = vtable_entry_type();
  return constant;
}

constant_entry* table_initializer(type_entry* class_type, type_entry* table_type) {
  constant_entry* aggregate = alloc_constant(ck_aggregate);
  aggregate->type = table_type;
  for (const subobject_vtable& table : vtable_group(class_type)) {
    append_to_aggregate(aggregate, entry_constant(uint64_t(0) - table.offset));  // offset to top
    append_to_aggregate(aggregate, lowering_settings.type_info_generated
                                ? typeinfo_address_constant(class_type, vtable_entry_type())
                                : entry_constant(0));
    for (int32_t slot = 0; slot <= highest_slot(table.subobject_class); ++slot)
      append_to_aggregate(aggregate, function_entry(class_type, table, slot));
  }
  return aggregate;
}

/* The thunks of the overriders this unit defines, which other units' tables may name. */
void make_defined_thunks(type_entry* class_type) {
  for (const subobject_vtable& table : vtable_group(class_type)) {
    if (table.subobject_class == class_type) continue;
    for (int32_t slot = 0; slot <= highest_slot(table.subobject_class); ++slot) {
      bool deleting = false;
      routine_entry* routine = function_in_slot(table.subobject_class, slot, &deleting);
      uint64_t at = 0;
      if (final_overrider_on_path(class_type, table, routine, &at)->body_region) table_function(class_type, table, slot);
    }
  }
}

}  // namespace

bool class_table_defined_here(type_entry* class_type) {
  if (has_local_table(class_type)) return true;
  routine_entry* key = class_key_function(class_type);
  return !key || key->body_region != 0;
}

type_entry* vtable_entry_type() {
  if (!cache.entry_type) {
    int32_t saved;
    switch_to_file_scope_region(&saved);
    // Wide enough for a function's address and for an offset; the address on a tie.
    type_entry* function_pointer = generic_function_pointer_type();
    type_entry* offset = cached_integer_type(target_config.vtable_entry_int_kind);
    type_entry* entry = set_type_size(offset) > set_type_size(function_pointer) ? offset : function_pointer;
    cache.entry_type = qualified_type(entry, tq_const, 0);
    restore_il_region(saved);
  }
  return cache.entry_type;
}

type_entry* vtable_pointer_type() {
  if (!cache.pointer_type) {
    int32_t saved;
    switch_to_file_scope_region(&saved);
    cache.pointer_type = make_pointer_type(vtable_entry_type(), true, false);
    restore_il_region(saved);
  }
  return cache.pointer_type;
}

void make_vtable_variable(type_entry* class_type) {
  if (!type_is_polymorphic_class(class_type) || cache.variables.count(class_type)) return;
  int32_t saved;
  switch_to_file_scope_region(&saved);
  uint64_t count = 0;
  for (const subobject_vtable& subobject : vtable_group(class_type)) count += table_length(subobject.subobject_class);
  type_entry* table = bounded_array_type(vtable_entry_type(), count);
  uint8_t storage = has_local_table(class_type) ? lsk_static : lsk_external_declaration;
  variable_entry* variable = make_lowered_variable("__vtbl", false, table, storage);
  add_variable_to_lowering_scope(variable, il_header.file_scope);
  variable->header.parent_scope = class_type->header.parent_scope;
  set_external_name(&variable->header, mangled_vtable_name(class_type, nullptr));
  variable->header.flags_c |= scfc_final_name;
  restore_il_region(saved);
  cache.variables[class_type] = variable;
}

variable_entry* class_vtable_variable(type_entry* class_type) {
  auto found = cache.variables.find(f_skip_typerefs(class_type));
  return found == cache.variables.end() ? nullptr : found->second;
}

void define_vtables_of_class(type_entry* class_type) {
  if (!type_is_polymorphic_class(class_type) && !class_has_virtual_bases(class_type)) return;
  prelower_class_type(class_type);
  if (class_has_virtual_bases(class_type)) not_built_yet("define_vtables_of_class: virtual base classes");
  variable_entry* variable = class_vtable_variable(class_type);
  if (!variable) assertion_failed("define_vtables_of_class:", "class without table variable");
  if (variable->initializer) return;
  make_defined_thunks(class_type);
  if (!class_table_defined_here(class_type)) return;
  int32_t saved;
  switch_to_file_scope_region(&saved);
  if (variable->storage_kind == lsk_external_declaration) variable->storage_kind = lsk_external_definition;
  variable->init_kind = constant_initializer;
  variable->initializer = table_initializer(class_type, variable->type);
  restore_il_region(saved);
}

const std::vector<subobject_vtable>& vtable_group(type_entry* class_type) {
  class_type = f_skip_typerefs(class_type);
  auto found = cache.groups.find(class_type);
  if (found != cache.groups.end()) return found->second;
  std::vector<subobject_vtable> group{subobject_vtable{class_type, {}, 0, 0}};
  uint64_t next_start = table_length(class_type);
  std::vector<base_class_entry*> path;
  add_subobject_tables(class_type, 0, &path, &group, &next_start);
  return cache.groups[class_type] = group;
}

expr_node* vtable_address_node(type_entry* class_type, const subobject_vtable& table) {
  variable_entry* variable = class_vtable_variable(class_type);
  if (!variable) assertion_failed("vtable_address_constant:", "class without table variable");
  variable_use_marks(variable) |= vum_referenced | vum_used;
  expr_node* entries = array_variable_to_pointer(variable);
  entries->next = make_sized_int_constant(table.start + entries_before_address_point, ik_int);
  return make_cast_if_needed(make_operator_node(eok_pointer_add, entries->type, entries), vtable_pointer_type());
}

expr_node* make_vptr_field_lvalue(expr_node* object) {
  type_entry* class_type = f_skip_typerefs(object->type);
  if (!is_class_kind(class_type->kind)) assertion_failed("make_vptr_field_lvalue:", "not class type");
  prelower_class_type(class_type);
  if (!type_is_polymorphic_class(class_type)) assertion_failed("make_vptr_field_lvalue:", "class is not dynamic");
  // The table pointer is the first field, inside the primary base subobjects that lie at 0.
  for (;;) {
    field_entry* field = f_skip_typerefs(object->type)->class_type.fields;
    while (field && field->offset == 0 && !(field->flags & ff_layout_field)) field = field->next;
    if (!field || field->offset != 0) assertion_failed("field_at_offset:", "field not found");
    object = select_field(object, field);
    if (!is_class_kind(f_skip_typerefs(field->type)->kind)) return object;
  }
}

void virtual_tables_reset_unit() { cache = vtable_cache{}; }
