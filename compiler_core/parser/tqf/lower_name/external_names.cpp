/* External names of a translation unit: after its scopes are wrapped up, every entity that the
   flat C-level name space would see twice or under a wrong name gets a mangled name; names of
   the global namespace that cannot collide keep their source names. */
#include "compiler_core/parser/tqf/lower_name/external_names.h"

#include "compiler_core/parser/tqf/decls/linkage.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/il_list_ops.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/lower_name/made_up_names.h"
#include "compiler_core/parser/tqf/lower_name/name_encoding.h"
#include "compiler_core/parser/tqf/symbol_tbl/entity_numbers.h"
#include "compiler_core/parser/tqf/trans_unit/trans_unit.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_queries.h"

#include <cstring>
#include <string>

namespace {

bool has_external_name(const source_corresp* entity) { return entity->flags_b & scfb_external_name; }

il_scope* class_member_scope(type_entry* class_type) {
  class_supplement* supplement = class_type->class_type.supplement;
  return supplement ? supplement->scope : nullptr;
}

using type_action = void (*)(type_entry*);

/* The type pass over one scope's types, into the member scopes of its classes. */
void for_types_in_list(il_scope* scope, type_action action) {
  for (type_entry* type = scope->types; type; type = type->next) {
    action(type);
    if (!is_class_kind(type->kind)) continue;
    if (il_scope* members = class_member_scope(type)) for_types_in_list(members, action);
  }
}

void name_types_in_list(il_scope* scope) { for_types_in_list(scope, assign_type_external_name); }

/* The types of a scope and of every namespace in it. */
void for_types_in_namespaces(il_scope* scope, type_action action) {
  for_types_in_list(scope, action);
  for (namespace_entry* space = scope->namespaces; space; space = space->next)
    if (space->scope) for_types_in_namespaces(space->scope, action);
}

void give_unnamed_type_its_name(type_entry* type) {
  if (!type->header.name && (is_class_kind(type->kind) || is_enumeration_entry(type))) give_generated_type_name(type);
}

bool is_local_scope(const il_scope* scope) {
  return scope->kind == sk_block || scope->kind == sk_condition || scope->kind == sk_function_body;
}

/* Calls the action on the scope when it is a routine body or block, then on every such scope
   nested in it. */
void for_each_local_scope(il_scope* scope, void (*action)(il_scope*)) {
  if (is_local_scope(scope)) action(scope);
  for (il_scope* nested = scope->nested_scopes; nested; nested = nested->next) for_each_local_scope(nested, action);
}

/* Every routine with a name for linkage, except main, C routines and the placeholder of a
   moved routine. */
bool routine_needs_mangled_name(const routine_entry* routine) {
  if (routine_is_main(routine) || !routine_has_name_for_linkage(routine)) return false;
  if (routine->header.name && std::strcmp(routine->header.name, "<routine move placeholder>") == 0) return false;
  return entity_language_linkage(&routine->header) != llc_c || routine->special_kind != rsk_ordinary;
}

/* Starts a mangling with "_Z" and the routine's encoding. A special member function or operator
   of C linkage is still mangled, without its parameter types. */
void start_routine_name(mangling_state& state, routine_entry* routine, uint32_t* variant_position) {
  start_mangling(state);
  add_mangled_text(state, "_Z");
  mangled_function_encoding(state, routine, entity_language_linkage(&routine->header) == llc_c, variant_position);
}

}  // namespace

void assign_type_external_name(type_entry* type) {
  if (has_external_name(&type->header)) return;
  bool named_kind = is_class_kind(type->kind) || is_enumeration_entry(type) || type->kind == tk_typeref;
  if (!named_kind) return;
  if (!type->header.name) {
    if (type->kind != tk_typeref) give_generated_type_name(type);
    return;
  }
  if (!entity_is_local(&type->header) && !entity_has_qualified_scope(&type->header)) return;
  mangling_state state;
  start_mangling(state);
  add_mangled_text(state, "_Z");
  mangled_type_name(state, type);
  end_mangling_full(&type->header, state);
}

std::string class_external_name_text(type_entry* class_type) {
  if (has_external_name(&class_type->header)) return class_type->header.name;
  // An unnamed class is named by a made-up name, which no source text can refer to.
  if (!class_type->header.name) {
    assign_type_external_name(class_type);
    return class_type->header.name ? class_type->header.name : "";
  }
  if (!entity_is_local(&class_type->header) && !entity_has_qualified_scope(&class_type->header))
    return class_type->header.name;
  mangling_state state;
  start_mangling(state);
  add_mangled_text(state, "_Z");
  mangled_type_name(state, class_type);
  return end_mangling_full(nullptr, state);
}

void assign_routine_external_name(routine_entry* routine) {
  if (has_external_name(&routine->header) || !routine_needs_mangled_name(routine)) return;
  mangling_state state;
  start_routine_name(state, routine, nullptr);
  end_mangling_full(&routine->header, state);
}

void assign_variable_external_name(variable_entry* variable) {
  if (has_external_name(&variable->header) || !variable->header.name) return;
  if (entity_language_linkage(&variable->header) == llc_c || !entity_has_qualified_scope(&variable->header)) return;
  mangling_state state;
  start_mangling(state);
  add_mangled_text(state, "_Z");
  mangled_nested_name(state, variable);
  end_mangling_full(&variable->header, state);
}

/* Named constants (member constants, enumeration constants) of classes, namespaces and
   enumerations with scopes of their own; those of the global namespace keep their names. */
void assign_constant_external_name(constant_entry* constant) {
  if (has_external_name(&constant->header) || !constant->header.name) return;
  if (!entity_has_qualified_scope(&constant->header)) return;
  mangling_state state;
  start_mangling(state);
  add_mangled_text(state, "_Z");
  mangled_nested_name(state, constant);
  end_mangling_full(&constant->header, state);
}

namespace {

void assign_names_in_scope(il_scope* scope);

/* The first step of the entity pass over a scope: the constants of its enumerations and the
   members of its classes. */
void assign_names_in_types(il_scope* scope) {
  for (type_entry* type = scope->types; type; type = type->next) {
    if (is_enumeration_entry(type))
      for (constant_entry* constant = enumeration_constants(type); constant; constant = constant->next)
        assign_constant_external_name(constant);
    if (is_class_kind(type->kind))
      if (il_scope* members = class_member_scope(type)) assign_names_in_scope(members);
  }
}

/* The entity pass over one scope: the member scopes of its classes (for the file scope also
   those of the classes local to routines), its namespaces, its routines and, in classes and
   namespaces, its variables. */
void assign_names_in_scope(il_scope* scope) {
  assign_names_in_types(scope);
  if (scope->kind == sk_file) for_each_local_scope(scope, assign_names_in_types);
  for (namespace_entry* space = scope->namespaces; space; space = space->next) {
    if (!space->scope) continue;
    if (!space->header.name) unnamed_namespace_name(space);
    assign_names_in_scope(space->scope);
  }
  for (routine_entry* routine = scope->routines; routine; routine = routine->next)
    assign_routine_external_name(routine);
  // The file scope's constants that are class members come with those of classes and
  // namespaces; its own keep their names.
  if (scope->kind != sk_class && scope->kind != sk_namespace && scope->kind != sk_file) return;
  if (scope->kind != sk_file)
    for (variable_entry* variable = scope->variables; variable; variable = variable->next)
      assign_variable_external_name(variable);
  for (constant_entry* constant = scope->constants; constant; constant = constant->next)
    assign_constant_external_name(constant);
}

}  // namespace

void assign_external_names() {
  il_scope* file_scope = curr_translation_unit->file_scope;
  for_types_in_namespaces(file_scope, assign_type_external_name);
  for_each_local_scope(file_scope, name_types_in_list);
  assign_names_in_scope(file_scope);
}

void name_unnamed_type_early(type_entry* type) {
  for_types_in_namespaces(curr_translation_unit->file_scope, give_unnamed_type_its_name);
  // A local class, or one the pass above cannot reach yet.
  give_unnamed_type_its_name(type);
}

void name_local_types_and_scopes(il_scope* body_scope) {
  if (body_scope->kind != sk_function_body) assertion_failed("name_local_types_and_scopes:", "not a routine body");
  for_each_local_scope(body_scope, name_types_in_list);
  for_each_local_scope(body_scope, assign_names_in_scope);
}

namespace {

/* The target's mangled name without "_Z", which a thunk's name ends with. */
std::string thunk_target_text(routine_entry* target) {
  std::string target_name;
  if (has_external_name(&target->header)) {
    target_name = target->header.name;
  } else {
    mangling_state state;
    start_routine_name(state, target, nullptr);
    target_name = end_mangling_full(nullptr, state);
  }
  if (target_name.compare(0, 2, "_Z") != 0) assertion_failed("mangled_thunk_name:", "target without a mangled name");
  return target_name.substr(2);
}

std::string offset_number(int64_t value) {
  std::string text = value < 0 ? "n" : "";
  return text + std::to_string(value < 0 ? uint64_t(0) - uint64_t(value) : uint64_t(value));
}

std::string call_offset(const thunk_offset& offset) {
  if (!offset.reads_table) return "h" + offset_number(offset.fixed) + "_";
  return "v" + offset_number(offset.fixed) + "_" + offset_number(offset.entry_offset) + "_";
}

}  // namespace

void assign_thunk_external_name(routine_entry* thunk, routine_entry* target, int64_t adjustment) {
  std::string text = "_ZT" + call_offset({adjustment, false, 0}) + thunk_target_text(target);
  set_external_name(&thunk->header, text.c_str());
}

void assign_virtual_thunk_external_name(routine_entry* thunk, routine_entry* target, int64_t adjustment,
                                        int64_t entry_offset) {
  std::string text = "_ZT" + call_offset({adjustment, true, entry_offset}) + thunk_target_text(target);
  set_external_name(&thunk->header, text.c_str());
}

void assign_covariant_thunk_external_name(routine_entry* thunk, routine_entry* target, const thunk_offset& this_move,
                                          const thunk_offset& result_move) {
  std::string text = "_ZTc" + call_offset(this_move) + call_offset(result_move) + thunk_target_text(target);
  set_external_name(&thunk->header, text.c_str());
}

void assign_routine_variant_name(routine_entry* variant, routine_entry* base, uint8_t variant_kind) {
  bool structor = base->special_kind == rsk_constructor || base->special_kind == rsk_destructor;
  if (!structor) assertion_failed("assign_routine_variant_name:", "not a constructor or destructor");
  if (!has_external_name(&base->header) && !routine_needs_mangled_name(base)) return;
  char digit = 0;
  switch (variant_kind) {
    case rvk_complete_object: digit = '1'; break;
    case rvk_base_object: digit = '2'; break;
    case rvk_deleting:
      if (base->special_kind == rsk_destructor) digit = '0';
      break;
  }
  if (!digit) assertion_failed("assign_routine_variant_name:", "bad variant");
  mangling_state state;
  uint32_t position = 0;
  start_routine_name(state, base, &position);
  std::string text = end_mangling_full(nullptr, state);
  text[position + 1] = digit;
  set_external_name(&variant->header, text.c_str());
}
