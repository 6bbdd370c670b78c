/* Implicit special members. A class gets a copy assignment operator, and one more for every
   pair of target memories its objects may be copied between; a copy constructor when it has
   constructors or cannot be copied bit by bit; a default constructor when a member must be
   constructed and the class declares no constructor; a destructor when a member must be
   destroyed. A default constructor that would do nothing is not declared: the special-member
   lookup treats a class without constructors as one whose default construction needs no call. */
#include "compiler_core/parser/tqf/class_decl/implicit_members.h"

#include "compiler_core/parser/tqf/class_decl/class_summary.h"
#include "compiler_core/parser/tqf/class_decl/implicit_throw_lists.h"
#include "compiler_core/parser/tqf/class_decl/member_functions.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/symbol_tbl/identifier_table.h"
#include "compiler_core/parser/tqf/symbol_tbl/locators.h"
#include "compiler_core/parser/tqf/symbol_tbl/special_members.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

#include <cstdlib>
#include <cstring>
#include <vector>

implicit_member_hook_table implicit_member_hooks = {};

namespace {

constexpr uint8_t copy_assignment_operator_kind = 15;
constexpr uint8_t no_memory = 255;

uint8_t assignment_memory(size_t index, bool every_memory) {
  if (!implicit_member_hooks.assignment_memory) hook_not_installed("implicit_member_hooks.assignment_memory");
  return implicit_member_hooks.assignment_memory(index, every_memory);
}

/* The class of a field, arrays reduced to their element type; null for other fields. */
type_entry* field_class(field_entry* field) {
  type_entry* type = f_skip_typerefs(type_or_innermost_element_type(field->type));
  return is_class_kind(type->kind) && type->header.symbol ? type : nullptr;
}


/* The implicit copy assignment takes a const source unless a base or the class of a field has
   copy assignments that all need a modifiable one. */
bool implicit_copy_assignment_takes_const(type_entry* class_type) {
  for (type_entry* member_class : subobject_classes(class_type)) {
    class_symbol_supplement* info = class_info_of(member_class);
    if (info->assignment_operator && !(class_summary(info, 0) & css0_copy_assignment_takes_const)) return false;
  }
  return true;
}

uint8_t memory_of(type_entry* type) {
  qualifier_set qualifiers = cumulative_type_qualifiers(type, false);
  return (qualifiers.qualifiers & tq_memory) ? uint8_t(memory_attribute_of(qualifiers)) : no_memory;
}

/* `Q& operator=(const Q&)` of the class qualified by `this_class`'s qualifiers, for a source of
   type `source`. */
void declare_copy_assignment(class_def_state* class_state, type_entry* this_class, type_entry* source) {
  static const char name[] = "operator=";
  id_locator locator = locator_template;
  find_or_enter_identifier(name, std::strlen(name), &locator.identifier);
  locator.name_flags |= lnf_operator_function;
  locator.operator_or_conversion = copy_assignment_operator_kind;
  locator.memory_attribute = no_memory;
  locator.position = class_state->class_type->header.position;
  type_entry* routine_type =
      make_routine_type_with_params(make_lvalue_reference_type(this_class), make_lvalue_reference_type(source));
  routine_supplement* supplement = routine_type->routine.supplement;
  supplement->member_class_type = class_state->class_type;
  supplement->this_qualifiers = cumulative_type_qualifiers(this_class, false);
  routine_entry* routine = declare_member_function(class_state, &locator, routine_type, rsk_operator, true);
  if (type_language.exceptions_enabled) compute_implicit_throw_list(routine, class_state->class_type);
}

/* The implicit copy constructor takes a const source unless a base or the class of a field
   has a copy constructor that needs a modifiable one. */
bool implicit_copy_constructor_takes_const(type_entry* class_type) {
  for (type_entry* member_class : subobject_classes(class_type)) {
    uint8_t summary = class_summary(class_info_of(member_class), 0);
    if ((summary & css0_has_copy_constructor) && !(summary & css0_copy_constructor_takes_const)) return false;
  }
  return true;
}

/* A constructor (`parameter` its one parameter, or none) or, with `destructor`, the destructor
   of the class, named after it at its position. */
routine_entry* declare_implicit_structor(class_def_state* class_state, type_entry* parameter, bool destructor) {
  type_entry* class_type = class_state->class_type;
  symbol_entry* class_symbol = class_type->header.symbol;
  id_locator locator = locator_template;
  locator.identifier = class_symbol->identifier;
  locator.position = class_type->header.position;
  if (destructor) {
    make_destructor_locator(&locator, false);
  } else {
    locator.specific_symbol = class_symbol;
    change_class_locator_into_constructor_locator(&locator, locator.position, 0);
  }
  type_entry* routine_type = make_routine_type_with_params(cached_void_type(), parameter);
  routine_supplement* supplement = routine_type->routine.supplement;
  supplement->member_class_type = class_type;
  supplement->this_qualifiers = cumulative_type_qualifiers(class_type, false);
  routine_entry* routine = declare_member_function(class_state, &locator, routine_type,
                                                   destructor ? rsk_destructor : rsk_constructor, true);
  if (type_language.exceptions_enabled) compute_implicit_throw_list(routine, class_type);
  return routine;
}

/* A class without constructors whose members must be constructed gets a default constructor
   that constructs them. */
void declare_implicit_default_constructor(class_def_state* class_state, class_symbol_supplement* info) {
  if (info->constructor || !(class_state->second_flags & cdf2_member_needs_default_constructor)) return;
  class_state->flags |= cdf_not_pod;
  declare_implicit_structor(class_state, nullptr, false);
}

/* Declared when the class has no copy constructor and either has constructors or cannot be
   copied bit by bit. */
void declare_implicit_copy_constructor(class_def_state* class_state, class_symbol_supplement* info) {
  uint8_t summary = class_summary(info, 0);
  if (summary & css0_has_copy_constructor) return;
  if (!info->constructor && (summary & css0_trivial_copy_constructor)) return;
  type_entry* class_type = class_state->class_type;
  uint32_t qualifiers = implicit_copy_constructor_takes_const(class_type) ? uint32_t(tq_const) : 0;
  type_entry* source = make_lvalue_reference_type(qualified_type(class_type, qualifiers, 0));
  routine_entry* routine = declare_implicit_structor(class_state, source, false);
  if (summary & css0_trivial_copy_constructor) routine->flags[3] |= routine_trivial;
}

/* The copy assignments between objects in other memories: every pair of the target's
   assignment memories but the pair of the operator already declared; unless the class's copy
   assignment is trivial, only pairs whose class pointers exist. */
void declare_memory_assignment_variants(class_def_state* class_state, type_entry* source) {
  type_entry* class_type = class_state->class_type;
  uint8_t declared = memory_of(source);
  bool every_pair = class_summary(class_info_of(class_type), 0) & css0_trivial_copy_assignment;
  bool every_memory = every_pair && std::getenv("PA_ALL_ASSIGN");
  uint32_t source_qualifiers = cumulative_type_qualifiers(source, false).qualifiers & tq_cv;
  for (size_t e = 0; assignment_memory(e, every_memory) != no_memory; ++e) {
    uint8_t target_memory = assignment_memory(e, every_memory);
    for (size_t l = 0; assignment_memory(l, every_memory) != no_memory; ++l) {
      uint8_t source_memory = assignment_memory(l, every_memory);
      if (target_memory == declared && source_memory == declared) continue;
      type_entry* this_class = type_in_memory(class_type, target_memory);
      type_entry* source_class = type_in_memory(class_type, source_memory, source_qualifiers);
      bool pointers_exist = !type_is_error(make_pointer_type(this_class, false, false)) &&
                            !type_is_error(make_pointer_type(source_class, false, false));
      if (!every_pair && !pointers_exist) continue;
      class_def_state variant_state{};
      variant_state.class_type = class_type;
      variant_state.flags = cdf_no_data_member_yet;
      variant_state.access = ma_public;
      declare_copy_assignment(&variant_state, this_class, source_class);
    }
  }
}

/* What the copy assignments the class declares say: whether there is one, whether the user
   wrote one, and whether one of them takes a const source (a source by value does). */
struct copy_assignments {
  bool declared = false;
  bool user_provided = false;
  bool takes_const = false;
};

/* An `operator=` whose parameter is the class, or a reference to it. (A wrong number of
   parameters was reported with the declaration.) */
bool is_copy_assignment(routine_entry* routine, type_entry* class_type, bool* takes_const) {
  bool by_reference = false;
  bool names_base = false;
  qualifier_set referenced = empty_qualifier_set;
  if (!copy_assignment_form(routine, class_type, &by_reference, &referenced, &names_base) || names_base) return false;
  *takes_const = !by_reference || (referenced.qualifiers & tq_const);
  return true;
}

copy_assignments analyze_copy_assignments(type_entry* class_type, symbol_entry* slot) {
  copy_assignments found;
  if (!slot) return found;
  symbol_entry* first = slot->kind == sk_overloaded_function ? slot->value.first_overload : slot;
  for (symbol_entry* member = first; member; member = slot->kind == sk_overloaded_function ? member->next : nullptr) {
    if (member->kind != sk_member_function) continue;
    routine_entry* routine = member->value.routine;
    bool takes_const = false;
    if (!is_copy_assignment(routine, class_type, &takes_const)) continue;
    found.declared = true;
    found.takes_const |= takes_const;
    if (!(routine->flags[3] & routine_compiler_declared) && !(routine->member_flags & rmf_defaulted))
      found.user_provided = true;
  }
  return found;
}

/* The class's own copy operations are trivial while those of its bases and fields are. */
void note_trivial_copies(class_def_state* class_state) {
  class_symbol_supplement* info = class_info_of(class_state->class_type);
  uint8_t& summary = class_summary(info, 0);
  constexpr uint8_t trivial_copies = css0_trivial_copy_constructor | css0_trivial_copy_assignment;
  // An object of a polymorphic class keeps its own table pointer: a copy from an object of a
  // derived class must not take the source's. Virtual bases are found through it too.
  type_entry* class_type = class_state->class_type;
  if (!type_is_polymorphic_class(class_type) && !class_has_virtual_bases(class_type)) summary |= trivial_copies;
  // A const or reference member cannot be assigned: the class cannot be assigned bit by bit.
  if (class_state->flags & cdf_const_or_reference_member) summary &= uint8_t(~css0_trivial_copy_assignment);
  for (type_entry* member_class : subobject_classes(class_type))
    summary &= class_summary(class_info_of(member_class), 0) | uint8_t(~trivial_copies);
}

/* A constructor declared "= default" needs no call when the one the compiler would declare
   needs none: a default constructor of a class whose bases and members need no construction,
   a copy constructor of a class copied bit by bit. */
void note_trivial_defaulted_constructors(class_def_state* class_state, symbol_entry* constructors) {
  if (!constructors) return;
  uint8_t copies = class_summary(class_info_of(class_state->class_type), 0);
  bool overloaded = constructors->kind == sk_overloaded_function;
  for (symbol_entry* member = overloaded ? constructors->value.first_overload : constructors; member;
       member = overloaded ? member->next : nullptr) {
    if (member->kind != sk_member_function) continue;
    routine_entry* routine = member->value.routine;
    if (!(routine->member_flags & rmf_defaulted)) continue;
    qualifier_set source = empty_qualifier_set;
    bool trivial = is_copy_constructor(routine, class_state->class_type, &source, false, false)
                       ? (copies & css0_trivial_copy_constructor)
                       : !(class_state->second_flags & cdf2_member_needs_default_constructor);
    if (trivial) routine->flags[3] |= routine_trivial;
  }
}

}  // namespace

bool copy_assignment_form(routine_entry* routine, type_entry* class_type, bool* by_reference,
                          qualifier_set* referenced, bool* names_base) {
  routine_supplement* supplement = f_skip_typerefs(routine->type)->routine.supplement;
  param_type_entry* param = supplement->param_types;
  if (!param || param->next || (supplement->routine_flags & rf_ellipsis)) return false;
  *by_reference = type_is_lvalue_reference(param->type);
  type_entry* source = *by_reference ? type_pointed_to(param->type) : param->type;
  type_entry* source_class = f_skip_typerefs(source);
  type_entry* own_class = f_skip_typerefs(class_type);
  *names_base = source_class != own_class;
  if (*names_base && (!is_class_kind(source_class->kind) || !find_base_class(own_class, source_class))) return false;
  *referenced = cumulative_type_qualifiers(source, false);
  return true;
}

std::vector<type_entry*> subobject_classes(type_entry* class_type) {
  std::vector<type_entry*> classes;
  for (base_class_entry* base = class_type->class_type.supplement->base_classes; base; base = base->next)
    if (base->base_flags & bcf_direct) classes.push_back(base->base_class_type);
  for (field_entry* field = class_type->class_type.fields; field; field = field->next)
    if (type_entry* member_class = field_class(field)) classes.push_back(member_class);
  return classes;
}

void declare_implicit_members(class_def_state* class_state) {
  type_entry* class_type = class_state->class_type;
  class_symbol_supplement* info = class_info_of(class_type);
  // Whatever access the body ended with, what the compiler declares is public.
  class_state->access = ma_public;
  copy_assignments assignments = analyze_copy_assignments(class_type, info->assignment_operator);
  if (assignments.user_provided) class_state->flags |= cdf_not_pod;
  note_trivial_copies(class_state);
  uint8_t& copies = class_summary(info, 0);
  if (copies & css0_has_user_copy_constructor) copies &= uint8_t(~css0_trivial_copy_constructor);
  if (assignments.user_provided) copies &= uint8_t(~css0_trivial_copy_assignment);
  // Copying needs no constructor call then, whether or not one is declared.
  if (copies & css0_trivial_copy_constructor) class_type->class_type.class_flags[3] |= cf4_trivial_copy_available;
  note_trivial_defaulted_constructors(class_state, info->constructor);
  declare_implicit_default_constructor(class_state, info);
  declare_implicit_copy_constructor(class_state, info);
  bool destruction_needed =
      class_state->second_flags & (cdf2_member_needs_destruction | cdf2_member_has_user_destructor);
  if (destruction_needed && !info->destructor) declare_implicit_structor(class_state, nullptr, true);
  uint8_t& summary = class_summary(info, 1);
  if (!(class_state->flags & cdf_not_aggregate)) summary |= css1_aggregate;
  if (!(class_state->flags & (cdf_not_aggregate | cdf_not_pod))) summary |= css1_pod;
  if (!info->destructor) summary |= css1_trivial_destructor;
  if (assignments.declared) {
    if (assignments.takes_const) copies |= css0_copy_assignment_takes_const;
    return;
  }
  bool takes_const = implicit_copy_assignment_takes_const(class_type);
  if (takes_const) copies |= css0_copy_assignment_takes_const;
  type_entry* source = qualified_type(class_type, takes_const ? uint32_t(tq_const) : 0, 0);
  declare_copy_assignment(class_state, class_type, source);
  declare_memory_assignment_variants(class_state, make_lvalue_reference_type(source)->pointer.pointed_to_type);
}

void note_subobject_needs(class_def_state* class_state, type_entry* subobject_class) {
  // A const object can still be written where a member or base has a mutable member.
  uint8_t mutable_member = subobject_class->class_type.class_flags[0] & cf1_has_mutable_member;
  class_state->class_type->class_type.class_flags[0] |= mutable_member;
  class_symbol_supplement* info = class_info_of(subobject_class);
  if (!(class_summary(info, 1) & css1_trivial_destructor)) class_state->second_flags |= cdf2_member_needs_destruction;
  bool ambiguous = false;
  bool no_call_needed = true;
  symbol_entry* default_constructor = find_default_constructor(subobject_class, &ambiguous, &no_call_needed);
  if (!no_call_needed || ambiguous || (info->constructor && !default_constructor))
    class_state->second_flags |= cdf2_member_needs_default_constructor;
}

bool class_is_pod(type_entry* class_type) { return class_summary(class_info_of(class_type), 1) & css1_pod; }
