/* Encoders of external names. Every component that later components may repeat (namespaces,
   classes, compound and qualified types) is recorded as a substitution candidate of the name
   being built, and a repetition is written as its "S<seq-id>_" reference. */
#include "compiler_core/parser/tqf/lower_name/name_encoding.h"

#include "compiler_core/parser/tqf/const_ints/const_ints.h"
#include "compiler_core/parser/tqf/decls/linkage.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/error.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/il_list_ops.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/lower_il/lowering_marks.h"
#include "compiler_core/parser/tqf/lower_name/dependent_expressions.h"
#include "compiler_core/parser/tqf/lower_name/external_names.h"
#include "compiler_core/parser/tqf/lower_name/made_up_names.h"
#include "compiler_core/parser/tqf/scope_stk/local_numbering.h"
#include "compiler_core/parser/tqf/scope_stk/scope_wrapup.h"
#include "compiler_core/parser/tqf/symbol_tbl/particular_symbols.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_queries.h"

#include <cstring>

name_encoding_hook_table name_encoding_hooks = {};

namespace {

bool memory_is_default_of_its_kind(uint32_t memory) {
  return installed_hook(name_encoding_hooks.memory_is_default_of_its_kind, "memory_is_default_of_its_kind")(memory);
}

/* The codes of the integer kinds; an empty entry is one of the target's own kinds, written as a
   vendor type under the name the target gave it. */
const char* const integer_codes[integer_kind_count] = {"c", "a", "h", "s", "t", "",  "",  "",
                                                       "",  "i", "j", "",  "",  "",  "",  "l",
                                                       "m", "",  "",  "",  "",  "x", "y"};

/* Operator codes by operator kind (1-45), with the code of the one-operand form where it
   differs. */
struct operator_code {
  const char* code;
  const char* unary_code;
};
const operator_code operator_codes[] = {
    {"nw", nullptr}, {"dl", nullptr}, {"na", nullptr}, {"da", nullptr}, {"pl", "ps"}, {"mi", "ng"},
    {"ml", "de"},    {"dv", nullptr}, {"rm", nullptr}, {"eo", nullptr}, {"an", "ad"}, {"or", nullptr},
    {"co", nullptr}, {"nt", nullptr}, {"aS", nullptr}, {"lt", nullptr}, {"gt", nullptr}, {"pL", nullptr},
    {"mI", nullptr}, {"mL", nullptr}, {"dV", nullptr}, {"rM", nullptr}, {"eO", nullptr}, {"aN", nullptr},
    {"oR", nullptr}, {"ls", nullptr}, {"rs", nullptr}, {"rS", nullptr}, {"lS", nullptr}, {"eq", nullptr},
    {"ne", nullptr}, {"le", nullptr}, {"ge", nullptr}, {"aa", nullptr}, {"oo", nullptr}, {"pp", nullptr},
    {"mm", nullptr}, {"cm", nullptr}, {"pm", nullptr}, {"pt", nullptr}, {"cl", nullptr}, {"ix", nullptr},
    {"qu", nullptr}, {"v23min", nullptr}, {"v23max", nullptr}};
constexpr uint8_t operator_kind_count = sizeof operator_codes / sizeof operator_codes[0];

/* What the start of a name leaves to its end: "E" after the unqualified name, and the local
   entity whose ordinal among its like-named neighbours follows. */
struct name_start {
  bool needs_e = false;
  const source_corresp* discriminator_owner = nullptr;
};

const char* source_name(const source_corresp* entity) {
  return (entity->flags_b & scfb_external_name) ? entity->second_name : entity->name;
}

namespace_entry* std_namespace() {
  symbol_entry* symbol = predefined_namespace_symbol(pns_std);
  return symbol ? symbol->value.namespace_entry_value : nullptr;
}

namespace_entry* enclosing_namespace(const source_corresp* entity) {
  il_scope* parent = entity->parent_scope;
  return parent && parent->kind == sk_namespace ? static_cast<namespace_entry*>(parent->assoc) : nullptr;
}

type_entry* enclosing_class(const source_corresp* entity) {
  if (!(entity->flags_b & header_class_member)) return nullptr;
  il_scope* parent = entity->parent_scope;
  if (!parent || parent->kind != sk_class) assertion_failed("enclosing_class:", "member without class scope");
  return static_cast<type_entry*>(parent->assoc);
}

/* The class of a member, or the enumeration whose own scope holds a scoped enumerator. */
type_entry* enclosing_type(const source_corresp* entity) {
  if (type_entry* class_type = enclosing_class(entity)) return class_type;
  il_scope* parent = entity->parent_scope;
  return parent && parent->kind == sk_enumeration ? static_cast<type_entry*>(parent->assoc) : nullptr;
}

bool type_is_unit_local(const type_entry* type);

/* A member of a class only the unit can name. */
bool member_of_unit_local_class(const source_corresp* entity) {
  type_entry* outer = enclosing_class(entity);
  return outer && type_is_unit_local(outer);
}

/* With unique internal names: an unnamed class or enumeration that is no member and not local,
   or a member of one. */
bool type_is_unit_local(const type_entry* type) {
  if (!front_end_settings.unique_internal_names) return false;
  if (member_of_unit_local_class(&type->header)) return true;
  bool unnamed = !type->header.name || (type->header.flags_b & scfb_generated_name);
  return unnamed && !(type->header.flags_b & header_class_member) && !entity_is_local(&type->header);
}

/* With unique internal names: a routine of internal linkage, or a member of a class only the
   unit can name. */
bool routine_is_unit_local(const routine_entry* routine) {
  if (!front_end_settings.unique_internal_names) return false;
  if (routine->header.flags_b & header_class_member) return member_of_unit_local_class(&routine->header);
  return routine->storage_kind == stk_static;
}

/* With unique internal names: a variable of internal linkage outside routines, or a member of a
   class only the unit can name. */
bool variable_is_unit_local(const variable_entry* variable) {
  if (!front_end_settings.unique_internal_names) return false;
  if (variable->header.flags_b & header_class_member) return member_of_unit_local_class(&variable->header);
  return variable->storage_kind == stk_static && !entity_is_local(&variable->header);
}

/* The substitution candidate that stands for the entity, or -1. */
int32_t candidate_index(const mangling_state& state, uint8_t entry_kind, const void* entity) {
  for (uint32_t index = 0; index < state.candidates.size(); ++index) {
    const substitution_candidate& candidate = state.candidates[index];
    if (candidate.entry_kind != entry_kind) continue;
    if (candidate.entity == entity ||
        (entry_kind == iek_type && f_identical_types(static_cast<type_entry*>(const_cast<void*>(candidate.entity)),
                                                     static_cast<type_entry*>(const_cast<void*>(entity)),
                                                     itf_compare_typeof_expressions)))
      return int32_t(index);
  }
  return -1;
}

bool find_substitution(mangling_state& state, uint8_t entry_kind, const void* entity) {
  if (entry_kind == iek_namespace && entity == std_namespace()) {
    add_mangled_text(state, "St");
    return true;
  }
  int32_t index = candidate_index(state, entry_kind, entity);
  if (index < 0) return false;
  add_substitution_reference(state, uint32_t(index));
  return true;
}

void record_candidate(mangling_state& state, uint8_t entry_kind, const void* entity) {
  state.candidates.push_back({entry_kind, entity});
}

void write_scope_prefix(mangling_state& state, const source_corresp* entity);
name_start mangled_name_start(mangling_state& state, const source_corresp* entity, type_entry* member_routine_type,
                              const type_entry* named_type, bool unit_local);
void finish_name(mangling_state& state, const name_start& start);

/* The unit's own namespace, outermost in the name of an entity only the unit can name. */
void write_internal_namespace_prefix(mangling_state& state) {
  namespace_entry* space = internal_pseudo_namespace();
  if (find_substitution(state, iek_namespace, space)) return;
  add_mangled_source_name(state, space->header.name);
  record_candidate(state, iek_namespace, space);
}

void write_namespace_prefix(mangling_state& state, namespace_entry* space) {
  if (find_substitution(state, iek_namespace, space)) return;
  write_scope_prefix(state, &space->header);
  add_mangled_source_name(state, space->header.name ? source_name(&space->header) : unnamed_namespace_name(space));
  record_candidate(state, iek_namespace, space);
}

template_arg_entry* instance_args(const type_entry* type) {
  return is_class_kind(type->kind) && type->class_type.supplement ? type->class_type.supplement->template_args : nullptr;
}

symbol_entry* template_of_instance(const type_entry* type) {
  symbol_entry* templ = type->header.symbol ? type->header.symbol->word2.class_info->template_class : nullptr;
  if (!templ) diag_internal_error("write_template_id: instance without template");
  return templ;
}

/* The scope around a class, unless the class is an instance whose template, scope included, is
   already a substitution candidate. */
void write_scope_prefix_of_type(mangling_state& state, const type_entry* type) {
  if (!instance_args(type) || candidate_index(state, iek_template, template_of_instance(type)) < 0)
    write_scope_prefix(state, &type->header);
}

}  // namespace

void mangled_integer_literal(mangling_state& state, constant_entry* constant) {
  if (constant->kind != ck_integer) not_built_yet("mangled names of nontype arguments other than integers");
  add_mangled_char(state, 'L');
  mangled_encoding_for_type(state, constant->type);
  bool negative = false;
  uint64_t magnitude = unsigned_value_of_integer_constant(constant, &negative);
  if (negative) {
    add_mangled_char(state, 'n');
    magnitude = ~magnitude + 1;
  }
  add_mangled_number(state, magnitude);
  add_mangled_char(state, 'E');
}

void mangled_template_param_reference(mangling_state& state, int32_t level, intptr_t position) {
  if (level != state.own_template_level) not_built_yet("mangled names of parameters of enclosing templates");
  add_mangled_char(state, 'T');
  if (position > 1) add_mangled_number(state, uint64_t(position - 2));
  add_mangled_char(state, '_');
}

namespace {

void mangled_nested_name(mangling_state& state, const source_corresp* entity, bool unit_local);

/* The address of a variable or routine as an argument: "L", its external name and "E"; for a
   pointer parameter (an array's first element and a routine's name too) the expression "X",
   "ad", that and "E". */
void write_address_argument(mangling_state& state, constant_entry* constant) {
  uint8_t kind = constant->address.address_kind;
  if ((kind != ak_variable && kind != ak_routine) || constant->address.offset != 0)
    not_built_yet("mangled names of nontype arguments other than integers");
  bool taken = is_pointer_type(constant->type);
  if (taken) add_mangled_text(state, "Xad");
  add_mangled_text(state, "L_Z");
  if (kind == ak_routine) {
    mangled_function_encoding(state, static_cast<routine_entry*>(constant->address.entity), false);
  } else {
    auto* variable = static_cast<variable_entry*>(constant->address.entity);
    if (entity_has_qualified_scope(&variable->header)) mangled_nested_name(state, variable);
    else add_mangled_source_name(state, variable->header.name);
  }
  add_mangled_char(state, 'E');
  if (taken) add_mangled_char(state, 'E');
}

/* A pointer to a member as an argument names the member it was taken from, as the address
   of an object does: "X", "ad", "L", the member's external name, "E" and "E". */
void write_member_pointer_argument(mangling_state& state, constant_entry* constant) {
  void* member = constant->ptr_to_member.member;
  if (!member || constant->ptr_to_member.base_record)
    not_built_yet("mangled names of null or converted member pointer arguments");
  add_mangled_text(state, "XadL_Z");
  if (constant->ptr_to_member.flags & pmf_routine_member) {
    mangled_function_encoding(state, static_cast<routine_entry*>(member), false);
  } else {
    auto* field = static_cast<field_entry*>(member);
    mangled_nested_name(state, &field->header, member_of_unit_local_class(&field->header));
  }
  add_mangled_text(state, "EE");
}

/* A nontype argument: an integer as its literal, an address or member pointer as its entity's
   name, a value that waits for the template's arguments as "X", the expression and "E". */
void write_nontype_argument(mangling_state& state, constant_entry* constant) {
  if (constant->kind == ck_address) return write_address_argument(state, constant);
  if (constant->kind == ck_ptr_to_member) return write_member_pointer_argument(state, constant);
  if (constant->kind != ck_template_param) return mangled_integer_literal(state, constant);
  add_mangled_char(state, 'X');
  mangled_dependent_expression(state, constant);
  add_mangled_char(state, 'E');
}

/* A template template argument: the template's name with its scope, a candidate for
   substitution of its own. */
void write_template_name_argument(mangling_state& state, template_entry* templ) {
  if (templ->template_kind == itk_template_template_param) not_built_yet("mangled names of template template parameters");
  symbol_entry* symbol = templ->header.symbol;
  if (find_substitution(state, iek_template, symbol)) return;
  name_start start = mangled_name_start(state, &templ->header, nullptr, nullptr, false);
  add_mangled_source_name(state, source_name(&templ->header));
  finish_name(state, start);
  record_candidate(state, iek_template, symbol);
}

/* "I", the arguments and "E"; a pack's elements between "J" and "E". */
void write_template_args(mangling_state& state, template_arg_entry* args) {
  add_mangled_char(state, 'I');
  bool in_pack = false;
  for (template_arg_entry* arg = args; arg; arg = arg->next) {
    if (in_pack && (arg->kind == tak_pack_start || !(arg->flags & taf_pack_element))) {
      add_mangled_char(state, 'E');
      in_pack = false;
    }
    if (arg->kind == tak_pack_start) {
      add_mangled_char(state, 'J');
      in_pack = true;
    } else if (arg->kind == tak_nontype) {
      write_nontype_argument(state, static_cast<constant_entry*>(arg->value[0]));
    } else if (arg->kind == tak_type) {
      mangled_encoding_for_type(state, static_cast<type_entry*>(arg->value[0]));
    } else if (arg->kind == tak_template) {
      write_template_name_argument(state, static_cast<template_entry*>(arg->value[0]));
    } else {
      diag_internal_error("write_template_args: bad argument kind");
    }
  }
  if (in_pack) add_mangled_char(state, 'E');
  add_mangled_char(state, 'E');
}

/* A template parameter of a function template's prototype: "T_" for the first, "T0_" for
   the second and so on; a member type named through one, "N", its class, its name and "E". */
void write_template_param(mangling_state& state, type_entry* type) {
  if (type->template_param.template_param_kind != 0) {
    // A member type named through a dependent class: the class, then the member's name.
    add_mangled_char(state, 'N');
    auto* owner = static_cast<type_entry*>(type->header.symbol->parent);
    // A parameter that qualifies a name stands there as a class of its own.
    if (type_entry* param = template_param_of_dependent_class(owner)) owner = param;
    mangled_encoding_for_type(state, owner);
    add_mangled_source_name(state, type->header.name);
    add_mangled_char(state, 'E');
    return;
  }
  const template_param_supplement* param = type->template_param.supplement;
  mangled_template_param_reference(state, int32_t(param->identity), param->position);
}

/* An instance's name: its template's (a candidate for substitution of its own, together with
   the scope written before it), then "I", the arguments and "E". */
void write_template_id(mangling_state& state, type_entry* type, const char* name, template_arg_entry* args) {
  symbol_entry* templ = template_of_instance(type);
  if (!find_substitution(state, iek_template, templ)) {
    add_mangled_source_name(state, name);
    record_candidate(state, iek_template, templ);
  }
  write_template_args(state, args);
}

/* The unqualified name of a class, enumeration or typedef; an unnamed one is known by the name
   the unit made up for it. */
void write_type_source_name(mangling_state& state, type_entry* type) {
  // A routine lowered before the unit's names are given (the implicit constructor of an
  // unnamed class) names its class on the way.
  if (!type->header.name) name_unnamed_type_early(type);
  const char* name = (type->header.flags_b & scfb_generated_name) ? type->header.name : source_name(&type->header);
  if (!name) assertion_failed("write_type_source_name:", "a type without a name");
  template_arg_entry* args = instance_args(type);
  if (args) return write_template_id(state, type, name, args);
  add_mangled_source_name(state, name);
}

/* A class around a member, or an enumeration around a scoped enumerator. */
void write_type_prefix(mangling_state& state, type_entry* type) {
  if (find_substitution(state, iek_type, type)) return;
  write_scope_prefix_of_type(state, type);
  write_type_source_name(state, type);
  record_candidate(state, iek_type, type);
}

void write_scope_prefix(mangling_state& state, const source_corresp* entity) {
  if (type_entry* outer = enclosing_type(entity))
    write_type_prefix(state, outer);
  else if (namespace_entry* space = enclosing_namespace(entity))
    write_namespace_prefix(state, space);
}

void mangled_cv_qualifiers(mangling_state& state, qualifier_set qualifiers) {
  if (qualifiers.qualifiers & tq_memory) {
    uint32_t memory = memory_attribute_of(qualifiers);
    if (!memory_is_default_of_its_kind(memory)) {
      add_mangled_char(state, 'U');
      add_mangled_source_name(state, pa_memory_attribute_keyword(memory));
    }
  }
  if (qualifiers.qualifiers & tq_restrict) add_mangled_char(state, 'r');
  if (qualifiers.qualifiers & tq_volatile) add_mangled_char(state, 'V');
  if (qualifiers.qualifiers & tq_const) add_mangled_char(state, 'K');
}

/* The qualifiers of a member function's `this`, its memory left out. */
void mangled_member_function_qualifiers(mangling_state& state, type_entry* routine_type) {
  qualifier_set this_qualifiers = f_skip_typerefs(routine_type)->routine.supplement->this_qualifiers;
  this_qualifiers.qualifiers &= tq_cvr;
  mangled_cv_qualifiers(state, this_qualifiers);
}

/* The entity that makes a name local: a type declared in a function itself, or the outermost
   class (or the enumeration of a scoped enumerator) around a member; null when the name is not
   local. */
const source_corresp* local_anchor(const source_corresp* entity, bool is_type) {
  const source_corresp* anchor = is_type ? entity : nullptr;
  for (type_entry* outer = enclosing_type(entity); outer; outer = enclosing_type(&outer->header)) anchor = &outer->header;
  return anchor && entity_is_local(anchor) ? anchor : nullptr;
}

/* The start of a name: for a local entity "Z", its routine's encoding and "E"; then "N" and
   the enclosing scopes (with a member routine's qualifiers of `this`) for a namespace or class
   member, "St" for a name directly in std. The name of an entity only the unit can name
   (`unit_local`) always has "N", with the unit's own namespace outermost. */
name_start mangled_name_start(mangling_state& state, const source_corresp* entity, type_entry* member_routine_type,
                              const type_entry* named_type, bool unit_local) {
  name_start start;
  if (const source_corresp* anchor = local_anchor(entity, named_type != nullptr)) {
    if (!anchor->enclosing_routine) assertion_failed("mangled_name_start:", "local entity outside a routine");
    mangled_local_name_prefix(state, anchor->enclosing_routine);
    // An unnamed local type is known by its made-up name, which needs no ordinal.
    if (!(anchor->flags_b & scfb_generated_name)) start.discriminator_owner = anchor;
  }
  if (!entity_has_qualified_scope(entity) && !unit_local) return start;
  namespace_entry* space = enclosing_namespace(entity);
  bool in_std = space && space == std_namespace();
  if (in_std && !unit_local) {
    add_mangled_text(state, "St");
    return start;
  }
  add_mangled_char(state, 'N');
  start.needs_e = true;
  if (member_routine_type) mangled_member_function_qualifiers(state, member_routine_type);
  if (unit_local) write_internal_namespace_prefix(state);
  if (in_std) {
    add_mangled_text(state, "St");
  } else if (named_type) {
    write_scope_prefix_of_type(state, named_type);
  } else {
    write_scope_prefix(state, entity);
  }
  return start;
}

void finish_name(mangling_state& state, const name_start& start) {
  if (start.needs_e) add_mangled_char(state, 'E');
  if (start.discriminator_owner) add_local_discriminator(state, start.discriminator_owner);
}

void write_integer_type(mangling_state& state, type_entry* type) {
  if (type->integer.int_flags & if_enum) {
    mangled_type_name(state, type);
    return;
  }
  if (type->integer.int_flags & if_bool) return add_mangled_char(state, 'b');
  if (type->integer.int_flags & if_wchar_t) return add_mangled_char(state, 'w');
  uint8_t kind = type->integer.int_kind;
  if (kind >= integer_kind_count) diag_internal_error("mangled_encoding_for_type: bad int kind");
  if (*integer_codes[kind]) return add_mangled_text(state, integer_codes[kind]);
  add_mangled_char(state, 'u');
  add_mangled_source_name(state, pa_int_kind_name(kind));
}

const char* float_code(uint8_t float_kind) {
  switch (float_kind) {
    case fk_float: return "f";
    case fk_double: return "d";
    case fk_long_double: return "e";
    default: diag_internal_error("mangled_encoding_for_type: bad float kind");
  }
}

/* A routine's body is lowered when it closes, before the unit names its routines: its type may
   then carry the hidden result pointer and `this` (flagged hidden), and return void when it
   returns a class through that pointer. Names show the type as declared. */
bool is_hidden_parameter(const param_type_entry* param) { return param->flags_a & ptf_hidden; }

type_entry* declared_return_type(type_entry* routine_type) {
  type_entry* routine = f_skip_typerefs(routine_type);
  routine_supplement* supplement = routine->routine.supplement;
  if (!(supplement->routine_flags & rf_hidden_result)) return routine->routine.return_type;
  param_type_entry* result = supplement->param_types;
  if (result && supplement->member_class_type && (supplement->routine_flags2 & rf2_this_first)) result = result->next;
  if (!result || !is_hidden_parameter(result)) assertion_failed("declared_return_type:", "no hidden result parameter");
  return f_skip_typerefs(result->type)->pointer.pointed_to_type;
}

/* A class parameter passed by its address is named as the class. The qualifiers of a parameter
   itself are no part of its routine's type (`f(const int)` is `f(int)`): the caller's unit names
   the routine without them. */
type_entry* declared_parameter_type(const param_type_entry* param) {
  if (!(param->flags_a & ptf_class_by_address)) return param->type;
  return f_skip_typerefs(param->type)->pointer.pointed_to_type;
}

uint32_t declared_parameter_count(type_entry* routine_type) {
  uint32_t count = 0;
  for (param_type_entry* param = f_skip_typerefs(routine_type)->routine.supplement->param_types; param;
       param = param->next)
    if (!is_hidden_parameter(param)) ++count;
  return count;
}

void mangled_parameter_types(mangling_state& state, type_entry* routine_type) {
  type_entry* routine = f_skip_typerefs(routine_type);
  for (param_type_entry* param = routine->routine.supplement->param_types; param; param = param->next)
    if (!is_hidden_parameter(param)) mangled_encoding_for_type(state, unqualified_type(declared_parameter_type(param)));
  if (routine->routine.supplement->routine_flags & rf_ellipsis)
    add_mangled_char(state, 'z');
  else if (declared_parameter_count(routine) == 0)
    add_mangled_char(state, 'v');
}

/* A member function type (of a pointer to member) writes the qualifiers of its `this` first. */
void mangled_function_type(mangling_state& state, type_entry* routine_type) {
  if (f_skip_typerefs(routine_type)->routine.supplement->member_class_type)
    mangled_member_function_qualifiers(state, routine_type);
  add_mangled_char(state, 'F');
  mangled_encoding_for_type(state, declared_return_type(routine_type));
  mangled_parameter_types(state, routine_type);
  add_mangled_char(state, 'E');
}

void write_array_type(mangling_state& state, type_entry* array) {
  if (array->array.array_flags & af_variable_length) diag_internal_error("mangled_encoding_for_type: VLA type");
  if (array->array.array_flags & af_dependent_expression_bound)
    not_built_yet("mangled names of array bounds written as expressions");
  add_mangled_char(state, 'A');
  if (array->array.array_flags & af_dependent_constant_bound) mangled_dependent_expression(state, array->array.bound_constant);
  else if (!type_is_array_without_bound(array)) add_mangled_number(state, uint32_t(array->array.element_count));
  add_mangled_char(state, '_');
  mangled_encoding_for_type(state, array->array.element_type);
}

/* The type with its qualifiers and typedefs gone, as its kind writes it. */
void write_unqualified_type(mangling_state& state, type_entry* type) {
  switch (type->kind) {
    case tk_void: return add_mangled_char(state, 'v');
    case tk_integer: return write_integer_type(state, type);
    case tk_float: return add_mangled_text(state, float_code(type->floating.float_kind));
    case tk_complex:
      add_mangled_char(state, 'C');
      return add_mangled_text(state, float_code(type->floating.float_kind));
    case tk_pointer: {
      uint8_t flags = type->pointer.pointer_flags;
      add_mangled_char(state, !(flags & pf_reference) ? 'P' : (flags & pf_rvalue) ? 'O' : 'R');
      return mangled_encoding_for_type(state, type->pointer.pointed_to_type);
    }
    case tk_routine: return mangled_function_type(state, type);
    case tk_array: return write_array_type(state, type);
    case tk_class:
    case tk_struct:
    case tk_union: return mangled_type_name(state, type);
    case tk_ptr_to_member:
      add_mangled_char(state, 'M');
      mangled_encoding_for_type(state, type->ptr_to_member.member_class_type);
      return mangled_encoding_for_type(state, type->ptr_to_member.member_type);
    case tk_nullptr: return add_mangled_text(state, "Dn");
    case tk_template_param: return write_template_param(state, type);
    default: diag_internal_error("mangled_encoding_for_type: bad type kind");
  }
}

bool type_is_substitutable(type_entry* type) {
  switch (type->kind) {
    case tk_void:
    case tk_float:
    case tk_nullptr: return false;
    case tk_integer: return type->integer.int_flags & if_enum;
    default: return true;
  }
}

/* The qualifiers written before the type: const, volatile and a memory attribute other than
   the default memory of its kind. */
qualifier_set written_qualifiers(type_entry* type) {
  qualifier_set qualifiers = cumulative_type_qualifiers(type, true);
  qualifiers.qualifiers &= tq_cv | tq_memory | tq_memory_number_mask;
  qualifiers.extended = 0;
  if ((qualifiers.qualifiers & tq_memory) && memory_is_default_of_its_kind(memory_attribute_of(qualifiers)))
    qualifiers.qualifiers &= tq_cv;
  return qualifiers;
}

void mangled_nested_name(mangling_state& state, const source_corresp* entity, bool unit_local) {
  name_start start = mangled_name_start(state, entity, nullptr, nullptr, unit_local);
  add_mangled_source_name(state, source_name(entity));
  finish_name(state, start);
}

}  // namespace

bool entity_is_local(const source_corresp* entity) {
  // A local entity kept in file-scope memory reaches its block through its routine.
  if ((entity->flags_a & scfa_local) || (entity->flags_b & header_has_local_scope_ref)) return true;
  il_scope* parent = entity->parent_scope;
  return parent && (parent->kind == sk_block || parent->kind == sk_condition || parent->kind == sk_function_body);
}

bool entity_has_qualified_scope(const source_corresp* entity) {
  return enclosing_type(entity) || enclosing_namespace(entity);
}

void mangled_nested_name(mangling_state& state, const variable_entry* variable) {
  mangled_nested_name(state, &variable->header, variable_is_unit_local(variable));
}

void mangled_nested_name(mangling_state& state, const constant_entry* constant) {
  mangled_nested_name(state, &constant->header, member_of_unit_local_class(&constant->header));
}

void mangled_type_name(mangling_state& state, type_entry* type) {
  name_start start = mangled_name_start(state, &type->header, nullptr, type, type_is_unit_local(type));
  write_type_source_name(state, type);
  finish_name(state, start);
}

void mangled_encoding_for_type(mangling_state& state, type_entry* type) {
  // After an error a type may be only partly built: any one stands for all.
  if (front_end_error_count != 0) return add_mangled_source_name(state, "?");
  qualifier_set qualifiers = type->kind == tk_array ? empty_qualifier_set : written_qualifiers(type);
  bool qualified = qualifiers.qualifiers != 0;
  if (qualified && find_substitution(state, iek_type, type)) return;
  // A lowered pointer to member (or std::nullptr_t) is named by the form it had.
  type_entry* underlying = f_skip_typerefs(member_pointer_form(type));
  if (qualified) mangled_cv_qualifiers(state, qualifiers);
  if (!find_substitution(state, iek_type, underlying)) {
    write_unqualified_type(state, underlying);
    if (type_is_substitutable(underlying)) record_candidate(state, iek_type, underlying);
  }
  if (qualified) record_candidate(state, iek_type, type);
}

void mangled_function_base_name(mangling_state& state, routine_entry* routine) {
  bool member = routine->header.flags_b & header_class_member;
  uint32_t arity = (member ? 1 : 0) + declared_parameter_count(routine->type);
  switch (routine->special_kind) {
    case rsk_ordinary:
      if (!routine->header.name) diag_internal_error("mangled_function_base_name: unnamed routine");
      return add_mangled_source_name(state, source_name(&routine->header));
    // The routine of a class with virtual bases is the base-object variant.
    case rsk_constructor: return add_mangled_text(state, routine->variant_kind == rvk_base_object ? "C2" : "C1");
    case rsk_destructor: return add_mangled_text(state, routine->variant_kind == rvk_base_object ? "D2" : "D1");
    case rsk_conversion:
      add_mangled_text(state, "cv");
      return mangled_encoding_for_type(state, declared_return_type(routine->type));
    case rsk_operator: {
      uint8_t kind = routine->special.operator_kind;
      if (kind == 0 || kind > operator_kind_count) diag_internal_error("mangled_operator_name: bad kind");
      const operator_code& code = operator_codes[kind - 1];
      return add_mangled_text(state, arity == 1 && code.unary_code ? code.unary_code : code.code);
    }
    default: diag_internal_error("mangled_function_base_name: bad special kind");
  }
}

/* A function template's instance: its name (in its class's, with the object's qualifiers, for
   a member) with the arguments (the template a candidate for substitution), then the
   template's prototype, return type first (but a conversion's), written in the template's
   parameters. */
void mangled_function_template_instance(mangling_state& state, routine_entry* routine) {
  // The prototype stands for its template as a candidate for substitution.
  routine_entry* prototype = routine_use_hooks.function_instance_prototype(routine);
  bool member = routine->header.flags_b & header_class_member;
  // A member template of a class template's instance has its parameters a level below the
  // class's, which its prototype names by their arguments already.
  type_entry* class_type = member ? enclosing_class(&routine->header) : nullptr;
  const int32_t outer_level = state.own_template_level;
  state.own_template_level = class_type && instance_args(class_type) ? 2 : 1;
  name_start start = mangled_name_start(state, &routine->header, member ? routine->type : nullptr, nullptr,
                                        routine_is_unit_local(routine));
  if (!find_substitution(state, iek_template, prototype)) {
    // A conversion is named by the template's result type.
    mangled_function_base_name(state, routine->special_kind == rsk_conversion ? prototype : routine);
    record_candidate(state, iek_template, prototype);
  }
  write_template_args(state, routine->template_args);
  finish_name(state, start);
  // A conversion's result is its name already.
  if (routine->special_kind != rsk_conversion) mangled_encoding_for_type(state, declared_return_type(prototype->type));
  mangled_parameter_types(state, prototype->type);
  state.own_template_level = outer_level;
}

void mangled_function_encoding(mangling_state& state, routine_entry* routine, bool no_parameter_types,
                               uint32_t* variant_position) {
  if (routine->template_args) return mangled_function_template_instance(state, routine);
  bool member = routine->header.flags_b & header_class_member;
  name_start start = mangled_name_start(state, &routine->header, member ? routine->type : nullptr, nullptr,
                                        routine_is_unit_local(routine));
  if (variant_position) *variant_position = state.length;
  mangled_function_base_name(state, routine);
  finish_name(state, start);
  if (!no_parameter_types) mangled_parameter_types(state, routine->type);
}

bool routine_is_main(const routine_entry* routine) {
  return routine->header.name && std::strcmp(routine->header.name, "main") == 0 &&
         !entity_has_qualified_scope(&routine->header);
}

bool routine_has_name_for_linkage(const routine_entry* routine) {
  if (routine->header.name) return true;
  if (routine->special_kind != rsk_constructor) return false;
  type_entry* class_type = enclosing_class(&routine->header);
  if (!class_type) return false;
  bool named = class_type->header.name && !(class_type->header.flags_b & scfb_generated_name);
  return named || entity_is_local(&class_type->header);
}

void mangled_local_name_prefix(mangling_state& state, routine_entry* routine) {
  add_mangled_char(state, 'Z');
  bool ordinary = routine->special_kind == rsk_ordinary;
  bool c_linkage = entity_language_linkage(&routine->header) == llc_c;
  // Only a name of its own can tell such a routine apart: main, a C routine, an unnamed one.
  if (routine_is_main(routine) || (c_linkage && ordinary) || !routine_has_name_for_linkage(routine))
    mangled_function_base_name(state, routine);
  else
    mangled_function_encoding(state, routine, c_linkage);
  add_mangled_char(state, 'E');
}

void add_local_discriminator(mangling_state& state, const source_corresp* entity) {
  if (!entity_is_local(entity)) return;
  if (!entity->symbol) assertion_failed("add_local_discriminator:", "local entity without symbol");
  add_discriminator(state, uint32_t(local_discriminator(entity->symbol)));
}
