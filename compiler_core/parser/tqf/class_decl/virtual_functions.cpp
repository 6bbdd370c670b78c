/* Virtual functions and overriding. A member function overrides every virtual function of a
   base (direct or not) with its name, parameter types and function qualifiers; destructors
   override destructors. Each override goes into the override list of the base's record in the
   class, so the record always names the final overrider of the base subobject. An overrider
   reached through the primary base chain shares its base function's table slot; every other
   virtual function gets a slot of its own when the class is complete. Virtual bases are not
   read yet, so no override can be ambiguous. */
#include "compiler_core/parser/tqf/class_decl/virtual_functions.h"

#include "compiler_core/parser/tqf/attribute/attributes.h"
#include "compiler_core/parser/tqf/class_decl/class_summary.h"
#include "compiler_core/parser/tqf/class_decl/member_functions.h"
#include "compiler_core/parser/tqf/class_decl/member_using_declarations.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/il/unit_services.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/lookup/name_lookup.h"
#include "compiler_core/parser/tqf/symbol_tbl/overload_sets.h"
#include "compiler_core/parser/tqf/symbol_tbl/special_members.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

#include <vector>

namespace {

constexpr uint8_t first_allocation_operator_kind = 1;
constexpr uint8_t last_allocation_operator_kind = 4;

bool is_virtual(const routine_entry* routine) { return routine->member_flags & rmf_virtual; }

bool is_destructor(const routine_entry* routine) { return routine->special_kind == rsk_destructor; }

bool is_user_declared(const routine_entry* routine) { return !(routine->flags[3] & routine_compiler_declared); }

bool is_base_check_class(const type_entry* class_type) { return class_type->header.attribute_marks & am_base_check; }

bool is_static_member(const routine_entry* routine) {
  return !f_skip_typerefs(routine->type)->routine.supplement->member_class_type;
}

const identifier_entry* name_of(const routine_entry* routine) { return routine->header.symbol->identifier; }

type_entry* return_type_of(const routine_entry* routine) { return f_skip_typerefs(routine->type)->routine.return_type; }

/* Both pointers, or references of one kind, to types with the same qualifiers: the classes
   they point to, when both do. */
bool pointed_to_classes(type_entry* mine, type_entry* theirs, type_entry** my_class, type_entry** their_class) {
  if (mine->kind != tk_pointer || theirs->kind != tk_pointer) return false;
  constexpr uint8_t kind_bits = pf_reference | pf_rvalue;
  if ((mine->pointer.pointer_flags & kind_bits) != (theirs->pointer.pointer_flags & kind_bits)) return false;
  type_entry* my_target = mine->pointer.pointed_to_type;
  type_entry* their_target = theirs->pointer.pointed_to_type;
  uint32_t my_qualifiers = cumulative_type_qualifiers(my_target, false).qualifiers & tq_cv;
  if (my_qualifiers != (cumulative_type_qualifiers(their_target, false).qualifiers & tq_cv)) return false;
  *my_class = f_skip_typerefs(my_target);
  *their_class = f_skip_typerefs(their_target);
  return is_class_kind((*my_class)->kind) && is_class_kind((*their_class)->kind);
}

/* A return class derived from the overridden function's one, through an unambiguous public
   base (or a base of the overrider's own class, whose members may use it). */
bool is_covariant_class(type_entry* my_class, type_entry* their_class, type_entry* overrider_class) {
  base_class_entry* record = find_base_class(my_class, their_class);
  if (!record || (record->base_flags & bcf_ambiguous)) return false;
  return principal_derivation(record)->access == 0 || my_class == overrider_class;
}

/* The overrider's return type must be the overridden function's, or a pointer or reference to
   a class derived from the one it returns (317). */
void check_override_return_type(routine_entry* routine, routine_entry* base_function, type_entry* class_type,
                                const source_position* position) {
  type_entry* mine = return_type_of(routine);
  type_entry* theirs = return_type_of(base_function);
  if (type_is_error(mine) || type_is_error(theirs) || f_identical_types(mine, theirs, 0)) return;
  type_entry* my_class = nullptr;
  type_entry* their_class = nullptr;
  if (pointed_to_classes(f_skip_typerefs(mine), f_skip_typerefs(theirs), &my_class, &their_class) &&
      is_covariant_class(my_class, their_class, class_type))
    return;
  diag_with_type_at(ds_error, ec_bad_return_type_on_virtual_function_override, position, theirs);
}

override_entry* find_override(const base_class_entry* record, const routine_entry* base_function) {
  for (override_entry* entry = record->overrides; entry; entry = entry->next)
    if (entry->base_function == base_function) return entry;
  return nullptr;
}

/* A newer overrider replaces the one the list has for the base function. */
void set_overrider(base_class_entry* record, routine_entry* base_function, routine_entry* overrider) {
  if (override_entry* existing = find_override(record, base_function)) {
    existing->overrider = overrider;
    return;
  }
  override_entry** end = &record->overrides;
  while (*end) end = &(*end)->next;
  auto* entry = static_cast<override_entry*>(alloc_local_il(sizeof(override_entry)));
  *entry = override_entry{nullptr, base_function, overrider};
  *end = entry;
}

void record_virtual_override(type_entry* class_type, base_class_entry* record, routine_entry* base_function,
                             routine_entry* overrider) {
  overrider->member_flags |= rmf_virtual | rmf_overrider;
  set_overrider(record, base_function, overrider);
  if (overrider->virtual_index == -1 && on_primary_chain(class_type, base_class_of(record)))
    overrider->virtual_index = base_function->virtual_index;
}

/* The override of one base function, when the new function overrides it. */
void check_one_override(type_entry* class_type, base_class_entry* record, routine_entry* base_function,
                        routine_entry* routine, const source_position* position) {
  if (!is_virtual(base_function) || !overrides(routine, base_function)) return;
  if (is_static_member(routine)) {
    diag_at(ds_error, ec_virtual_static_not_allowed, position);
    return;
  }
  // A wrong return type is reported, and the override is recorded all the same, so that the
  // class's table and the abstractness of classes derived from it stay as intended.
  check_override_return_type(routine, base_function, class_type, position);
  bool deleted = routine->member_flags & rmf_deleted;
  if (deleted != bool(base_function->member_flags & rmf_deleted))
    diag_with_symbols_at(ds_error,
                         deleted ? ec_deleted_function_overrides_nondeleted_function
                                 : ec_nondeleted_function_overrides_deleted_function,
                         position, routine->header.symbol, base_function->header.symbol);
  if (base_function->header.attribute_marks & am_final)
    diag_with_symbol_at(ds_error, ec_override_of_final_function, position, base_function->header.symbol);
  record_virtual_override(class_type, record, base_function, routine);
}

}  // namespace

int16_t next_table_slot(type_entry* class_type) {
  int16_t& count = class_type->class_type.supplement->virtual_function_count;
  if (count == -2) {
    if (!(class_type->class_type.class_flags[1] & cf2_dependent))
      diag_at(ds_error, ec_too_many_virtual_functions, &class_type->header.position);
    count = 0;
  } else {
    count = int16_t(count + 1);
  }
  return count;
}

namespace {

/* The virtual function in `slot` of a class on the primary chain below `class_type` that
   `routine` overrides, with the first such function whose result needs no move in
   `unmoved`. */
routine_entry* overridden_on_primary_chain(type_entry* class_type, routine_entry* routine, routine_entry** unmoved) {
  routine_entry* in_slot = nullptr;
  *unmoved = nullptr;
  for (base_class_entry* primary = class_type->class_type.supplement->primary_base; primary;
       primary = base_class_of(primary)->class_type.supplement->primary_base)
    for (routine_entry* base_function = member_routines(base_class_of(primary)); base_function;
         base_function = base_function->next) {
      if (!is_virtual(base_function) || !overrides(routine, base_function)) continue;
      if (base_function->virtual_index == routine->virtual_index && !in_slot) in_slot = base_function;
      if (!*unmoved && !covariant_result_moves(routine, base_function)) *unmoved = base_function;
    }
  return in_slot;
}

/* An overrider shares the slot of a function it overrides along the primary chain only where
   its result needs no move; otherwise it takes the slot of another function it overrides there
   whose result needs none, else a slot of its own, and the shared slot calls it through a thunk
   that moves the result. The result's class is laid out by now (the class's own too). */
void give_moving_overriders_slots(type_entry* class_type) {
  for (routine_entry* routine = member_routines(class_type); routine; routine = routine->next) {
    if (!is_virtual(routine) || routine->virtual_index == -1 || is_destructor(routine)) continue;
    routine_entry* unmoved = nullptr;
    routine_entry* in_slot = overridden_on_primary_chain(class_type, routine, &unmoved);
    if (in_slot && covariant_result_moves(routine, in_slot))
      routine->virtual_index = unmoved ? unmoved->virtual_index : int16_t(-1);
  }
}

/* A destructor takes two slots: one destroys, the other destroys and frees. */
void assign_virtual_indexes(type_entry* class_type) {
  for (routine_entry* routine = member_routines(class_type); routine; routine = routine->next) {
    if (!is_virtual(routine) || routine->virtual_index != -1) continue;
    routine->virtual_index = next_table_slot(class_type);
    if (is_destructor(routine)) next_table_slot(class_type);
  }
}

/* The member functions a name denotes in a class (its own or inherited). */
std::vector<routine_entry*> member_functions_named(const identifier_entry* name, type_entry* class_type) {
  id_locator locator = locator_template;
  locator.identifier = const_cast<identifier_entry*>(name);
  symbol_entry* symbol = lookup_in_class(&locator, class_type, 0);
  return member_function_routines(symbol ? unwrapped_symbol(symbol) : nullptr);
}

type_entry* class_of(const routine_entry* routine) { return static_cast<type_entry*>(routine->header.symbol->parent); }

/* The class's own function that overrides `base_function`, or null. */
routine_entry* own_overrider(type_entry* class_type, routine_entry* base_function) {
  base_class_entry* record = find_base_class(class_type, class_of(base_function));
  routine_entry* overrider = record ? overrider_in(record, base_function) : nullptr;
  return overrider && class_of(overrider) == class_type ? overrider : nullptr;
}

/* The class's functions of one name against the virtual functions of that name a direct base
   has: overriding only some of them is 611, overriding none hides them all (997 at each
   declaration of the name). */
void report_hidden_virtuals_of_name(type_entry* class_type, routine_entry* first, type_entry* base) {
  if (using_declared_member_named(class_type, name_of(first))) return;
  routine_entry* hidden = nullptr;
  routine_entry* an_overrider = nullptr;
  for (routine_entry* base_function : member_functions_named(name_of(first), base)) {
    if (!is_virtual(base_function)) continue;
    routine_entry* overrider = own_overrider(class_type, base_function);
    if (overrider) an_overrider = overrider;
    else if (!hidden) hidden = base_function;
  }
  if (!hidden) return;
  if (an_overrider) {
    diag_with_symbols_at(is_base_check_class(class_type) ? ds_error : ds_warning, ec_partial_override,
                         &an_overrider->header.position, an_overrider->header.symbol, hidden->header.symbol);
    return;
  }
  for (routine_entry* routine = first; routine; routine = routine->next)
    if (name_of(routine) == name_of(first) && is_user_declared(routine))
      diag_warning_with_symbols_at(ec_virtual_function_decl_hidden, &routine->header.position, routine->header.symbol,
                                   hidden->header.symbol);
}

bool name_seen_before(routine_entry* first, routine_entry* routine) {
  for (routine_entry* earlier = first; earlier != routine; earlier = earlier->next)
    if (name_of(earlier) == name_of(routine) && is_user_declared(earlier) && !is_destructor(earlier)) return true;
  return false;
}

/* A base_check class says `override` on every function that overrides one of a base. */
void check_overriders_say_override(type_entry* class_type) {
  if (!is_base_check_class(class_type)) return;
  for (routine_entry* routine = member_routines(class_type); routine; routine = routine->next)
    if ((routine->member_flags & rmf_overrider) && is_user_declared(routine) && !is_destructor(routine) &&
        !find_attribute_of_kind(ak_override, routine->header.attributes))
      diag_with_symbol_at(ds_error, ec_missing_override_attr_in_base_check_class, &routine->header.position,
                          routine->header.symbol);
}

void report_hidden_virtuals(type_entry* class_type) {
  routine_entry* first = member_routines(class_type);
  for (routine_entry* routine = first; routine; routine = routine->next) {
    bool structor = routine->special_kind == rsk_constructor || is_destructor(routine);
    if (structor || !is_user_declared(routine) || name_seen_before(first, routine)) continue;
    for (base_class_entry* record = class_type->class_type.supplement->base_classes; record; record = record->next)
      if ((record->base_flags & bcf_direct) && type_is_polymorphic_class(base_class_of(record)))
        report_hidden_virtuals_of_name(class_type, routine, base_class_of(record));
  }
}

}  // namespace

routine_entry* member_routines(type_entry* class_type) {
  il_scope* scope = class_type->class_type.supplement->scope;
  return scope ? scope->routines : nullptr;
}

bool overrides(const routine_entry* routine, const routine_entry* base_function) {
  if (routine == base_function) return true;
  if (is_destructor(routine) || is_destructor(base_function)) return is_destructor(routine) && is_destructor(base_function);
  // By the names declared: the external names differ from class to class.
  if (!routine->header.symbol || !base_function->header.symbol) return false;
  return name_of(routine) == name_of(base_function) && same_parameter_types(routine->type, base_function->type);
}

type_entry* base_class_of(const base_class_entry* record) { return f_skip_typerefs(record->base_class_type); }

bool covariant_result_moves(routine_entry* overrider, routine_entry* overridden) {
  type_entry* mine = f_skip_typerefs(f_skip_typerefs(overrider->type)->routine.return_type);
  type_entry* theirs = f_skip_typerefs(f_skip_typerefs(overridden->type)->routine.return_type);
  if (overrider == overridden || identical_types(mine, theirs)) return false;
  if (mine->kind != tk_pointer || theirs->kind != tk_pointer) return false;
  type_entry* my_class = f_skip_typerefs(mine->pointer.pointed_to_type);
  type_entry* their_class = f_skip_typerefs(theirs->pointer.pointed_to_type);
  if (!is_class_kind(my_class->kind) || !is_class_kind(their_class->kind) || my_class == their_class) return false;
  base_class_entry* base = find_base_class(my_class, their_class);
  return !base || base->offset != 0 || path_has_virtual_step(base);
}

routine_entry* overrider_in(const base_class_entry* record, const routine_entry* base_function) {
  override_entry* entry = find_override(record, base_function);
  return entry ? entry->overrider : nullptr;
}

bool check_virtual_member_specifier(class_def_state* class_state, const decl_parse_state* state,
                                    const id_locator* locator, uint8_t special_kind) {
  const source_position* position =
      (class_state->declarator_flags & mdf_first_declarator) ? &state->start_position : &locator->position;
  bool reported = class_state->declarator_flags & mdf_virtual_reported;
  class_state->declarator_flags |= mdf_virtual_reported;
  int32_t message = 0;
  bool allocation = special_kind == rsk_operator && locator->operator_or_conversion >= first_allocation_operator_kind &&
                    locator->operator_or_conversion <= last_allocation_operator_kind;
  if ((state->specifier_flags & dsf_friend) || special_kind == rsk_constructor ||
      class_state->class_type->kind == tk_union)
    message = ec_virtual_not_allowed;
  else if (state->effective_storage_class == dsc_static || allocation)
    message = ec_virtual_static_not_allowed;
  if (message == 0) return true;
  if (!reported) diag_at(ds_error, message, position);
  return false;
}

bool check_virtual_member_function(class_def_state* class_state, routine_entry* routine, bool declared_virtual,
                                   const source_position* position) {
  type_entry* class_type = class_state->class_type;
  if (declared_virtual) routine->member_flags |= rmf_virtual;
  for (base_class_entry* record = class_type->class_type.supplement->base_classes; record; record = record->next) {
    type_entry* base = base_class_of(record);
    if (!type_is_polymorphic_class(base)) continue;
    for (routine_entry* base_function = member_routines(base); base_function; base_function = base_function->next)
      check_one_override(class_type, record, base_function, routine, position);
  }
  if (!is_virtual(routine)) return false;
  class_type->class_type.class_flags[1] |= cf2_polymorphic;
  return true;
}

void merge_override_lists(base_class_entry* record, const base_class_entry* inner) {
  // A base reached twice keeps what its first subobject says, as its offset does.
  for (override_entry* entry = inner->overrides; entry; entry = entry->next)
    if (!find_override(record, entry->base_function)) set_overrider(record, entry->base_function, entry->overrider);
}

void complete_virtual_functions(class_def_state* class_state) {
  type_entry* class_type = class_state->class_type;
  if (!type_is_polymorphic_class(class_type)) return;
  check_overriders_say_override(class_type);
  report_hidden_virtuals(class_type);
  give_moving_overriders_slots(class_type);
  assign_virtual_indexes(class_type);
}
