/* Finding the earlier declaration a new declaration redeclares, and the external-entity
   records. A file-scope declaration is looked up in the file scope alone; a block-scope
   declaration with linkage looks through every open scope, and what it finds outside its own
   block is an outer symbol whose linkage it may inherit. The external-entity record then joins
   it to declarations of the same entity in blocks that have closed. */
#include "compiler_core/parser/tqf/decls/prior_declarations.h"

#include "compiler_core/parser/tqf/class_decl/member_functions.h"

#include "compiler_core/parser/tqf/decls/decl_marks.h"
#include "compiler_core/parser/tqf/decls/redeclaration.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/folding/fold_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il_alloc/il_header.h"
#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lookup/name_lookup.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/symbol_refs/symbol_refs.h"
#include "compiler_core/parser/tqf/symbol_tbl/entity_numbers.h"
#include "compiler_core/parser/tqf/symbol_tbl/overload_sets.h"
#include "compiler_core/parser/tqf/symbol_tbl/particular_symbols.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

#include <cstring>

namespace {

/* Compatibility flags of redeclarations. */
constexpr uint32_t c_compatibility = 1;
constexpr uint32_t object_redeclaration = 5;
/* C++ routines: the same routine when only language linkage or exception specifications differ. */
constexpr uint32_t overload_match = 0x1008;

bool in_innermost_scope(const symbol_entry* symbol) { return symbol->scope_number == scope_stack[scope_depth].number; }

bool candidate_kind(uint8_t kind) {
  return kind == sk_variable || kind == sk_routine || kind == sk_function_template || kind == sk_overloaded_function;
}

bool is_file_scope_qualified(const linkage_info* info) {
  return cplusplus_mode() && (info->locator->name_flags & gnf_global_qualified);
}

bool variable_has_linkage(const symbol_entry* symbol) {
  return symbol->value.variable && !(symbol->value.variable->header.flags_a & scfa_local);
}

/* The symbol the name has where the declaration looks: in C++ as found, so that a namespace
   projection a using-declaration made stays one. `::x` finds what the file scope declares
   wherever the declaration stands. */
symbol_entry* found_symbol(linkage_info* info) {
  id_locator copy = *info->locator;
  copy.specific_symbol = nullptr;
  if (is_file_scope_qualified(info)) return lookup_in_scope(il_header.file_scope, &copy, lo_current_scope);
  bool whole_stack = info->block_extern || info->local_class_member;
  if (!whole_stack && info->scope_depth != namespace_scope_depth && !info->class_member)
    assertion_failed("find_prior_decl:", "declaration scope is not the namespace scope");
  // In C++ the declaration's scope is the innermost namespace scope, which the lookup searches
  // first and last.
  if (whole_stack || cplusplus_mode()) {
    symbol_entry* found = lookup_locator_in_scopes(&copy, lo_current_scope);
    symbol_entry* as_found = copy.specific_symbol;
    return found && as_found && as_found->kind == sk_namespace_projection ? as_found : found;
  }
  return lookup_in_scope(il_header.file_scope, &copy, lo_current_scope);
}

/* A namespace projection that a using-declaration made of a routine. */
bool projects_routine(const symbol_entry* symbol) {
  return symbol->kind == sk_namespace_projection && symbol->value.projected->kind == sk_routine;
}

/* One made of a routine or of a function template: a routine declared beside it overloads it. */
bool projects_function(const symbol_entry* symbol) {
  return projects_routine(symbol) ||
         (symbol->kind == sk_namespace_projection && symbol->value.projected->kind == sk_function_template);
}

/* A routine declared in the scope of a using-declaration hides each routine it brought in that
   takes the same parameters: the projection leaves the scope, and one with the same result too
   is noted for the conflict check. Answers what is left of the name. */
symbol_entry* hide_using_declared_routines(symbol_entry* found, linkage_info* info) {
  return remove_hidden_overloads(found, [info](symbol_entry* member) {
    if (!projects_routine(member)) return false;
    symbol_entry* target = member->value.projected;
    type_entry* type = target->value.routine->type;
    if (!same_parameter_types(type, info->type)) return false;
    type_entry* result = f_skip_typerefs(type)->routine.return_type;
    if (f_identical_types(result, f_skip_typerefs(info->type)->routine.return_type, 0)) info->hidden_using_routine = target;
    return true;
  });
}

bool is_external_record_of_unit(const symbol_entry* symbol) {
  return (symbol->kind == sk_extern_variable || symbol->kind == sk_extern_routine) &&
         symbol->scope_number == curr_trans_unit_number;
}

uint8_t record_language_linkage(const symbol_entry* record) {
  auto* entity = static_cast<source_corresp*>(record->value.extern_info->entity);
  return entity ? entity_language_linkage(entity) : uint8_t(llc_unset);
}

/* The namespace a C++ declaration's name belongs to: its qualifier's (none for "::"), else the
   innermost namespace scope's. */
void* declaration_namespace(const id_locator* locator) {
  if (locator->qualifier && !(locator->state_flags & lsf_class_qualified)) return locator->qualifier;
  if (locator->name_flags & gnf_global_qualified) return nullptr;
  return scope_stack[namespace_scope_depth].assoc_namespace;
}

/* The external-entity record of the name in this unit, of either sort. In C++ it must belong
   to the declaration's namespace, and a routine's must have the same parameter types (another
   overload has a record of its own; one that differs only in its result is the same routine
   declared again wrongly, which the reconciliation reports); a routine with C linkage is one
   entity whatever namespace declares it. */
symbol_entry* find_external_entity(const id_locator* locator, bool routine, uint8_t language_linkage,
                                   type_entry* type) {
  void* namespace_value = cplusplus_mode() ? declaration_namespace(locator) : nullptr;
  for (symbol_entry* symbol = locator->identifier->extern_and_using; symbol; symbol = symbol->next) {
    if (!is_external_record_of_unit(symbol)) continue;
    if (!cplusplus_mode()) return symbol;
    bool same_namespace = symbol->parent == namespace_value;
    if (!routine || symbol->kind != sk_extern_routine) {
      if (same_namespace) return symbol;
      continue;
    }
    type_entry* recorded = symbol->value.extern_info->type;
    if (language_linkage == llc_c && record_language_linkage(symbol) == llc_c) {
      if (types_are_compatible(recorded, type, overload_match)) return symbol;
    } else if (same_namespace && same_parameter_types(recorded, type)) {
      return symbol;
    }
  }
  return nullptr;
}

/* C++: a variable declared again where no earlier declaration is visible (a block's extern
   after its block closed) must agree with the entity on C linkage (1556) and on the name the
   object file knows it by (160). */
bool external_variable_name_conflicts(symbol_entry* record, uint8_t language_linkage, const id_locator* locator,
                                      bool error_reported) {
  auto* variable = static_cast<variable_entry*>(record->value.extern_info->entity);
  if (!variable) return false;
  uint8_t existing = entity_language_linkage(&variable->header);
  if (existing != language_linkage && (existing == llc_c || language_linkage == llc_c)) {
    if (!error_reported)
      diag_with_symbol_at(warning_or_strict_severity(), 1556, &locator->position, record);
    return true;
  }
  const char* external_name = variable->assembler_name ? variable->assembler_name : variable->header.name;
  if (!external_name) assertion_failed("find_or_enter_external_entity:", "external entity without a name");
  if (std::strcmp(external_name, locator->identifier->spelling) == 0) return false;
  if (!error_reported) diag_with_symbol_at(ds_discretionary_error, 160, &locator->position, record);
  return true;
}

/* C++: a routine with C linkage whose type no earlier routine of C linkage and that name
   has; only one of them can have the name at link time. */
void check_c_linkage_overloads(const id_locator* locator, type_entry* type) {
  void* namespace_value = declaration_namespace(locator);
  for (symbol_entry* symbol = locator->identifier->extern_and_using; symbol; symbol = symbol->next) {
    if (!is_external_record_of_unit(symbol) || symbol->kind != sk_extern_routine) continue;
    if (record_language_linkage(symbol) != llc_c) continue;
    type_entry* earlier = symbol->value.extern_info->type;
    if (f_identical_types(earlier, type, 0) || types_are_compatible(earlier, type, overload_match)) continue;
    bool elsewhere = type_language.gnu_cplusplus_mode && symbol->parent != namespace_value;
    diag_with_symbol_at(elsewhere ? ds_warning : ds_error, 338, &locator->position, symbol);
  }
}

symbol_entry* entity_symbol(void* entity, bool routine) {
  if (!entity) return nullptr;
  return routine ? static_cast<routine_entry*>(entity)->header.symbol
                 : static_cast<variable_entry*>(entity)->header.symbol;
}

type_entry*& entity_type(void* entity, bool routine) {
  return routine ? static_cast<routine_entry*>(entity)->type : static_cast<variable_entry*>(entity)->type;
}

bool symbol_scope_still_open(const symbol_entry* symbol) {
  bool in_local = false;
  return symbol && find_declaring_scope(symbol, &in_local) != -1;
}

/* GNU C up to 3.4 (and, for gnu-inline routines, from 4.0) only warns when the other
   declaration's block has closed. */
diag_severity external_conflict_severity(symbol_entry* record, bool routine, bool error_reported) {
  if (error_reported) return ds_note;
  if (!type_language.gnu_c_mode) return ds_error;
  symbol_entry* declared = entity_symbol(record->value.extern_info->entity, record->kind == sk_extern_routine);
  if (symbol_scope_still_open(declared)) return ds_error;
  uint32_t version = type_language.gnu_version;
  bool gnu_inline = routine && (record->value.extern_info->flags & xef_gnu_inline);
  if (version < 30400 || (version >= 40000 && gnu_inline)) return ds_warning;
  return ds_error;
}

/* C++: the routine of `found` (a routine, a function template or an overload set) that the
   declared type redeclares: the same parameter types, whatever the language linkage or
   exception specification. A new overload leaves none. A routine never redeclares a template
   of its name, whatever the instance types: it is another overload beside it. */
symbol_entry* matching_overload(symbol_entry* found, type_entry* declared) {
  bool set = found->kind == sk_overloaded_function;
  for (symbol_entry* member = set ? found->value.first_overload : found; member; member = set ? member->next : nullptr) {
    if (member->kind == sk_namespace_projection) continue;
    symbol_entry* routine = unwrapped_symbol(member);
    if (routine->kind == sk_function_template) continue;
    if (routine->kind != sk_routine && routine->kind != sk_member_function)
      assertion_failed("find_prior_decl:", "overload is not a routine");
    if (types_are_compatible(routine->value.routine->type, declared, overload_match)) return routine;
  }
  return nullptr;
}

}  // namespace

void find_prior_decl(linkage_info* info) {
  info->prior_decl = info->same_scope_symbol = info->outer_symbol = info->overload_set = nullptr;
  info->deduced_flag = false;
  if (cplusplus_mode() && (info->locator->qualifier || (info->locator->byte & 0x20)))
    not_built_yet("find_prior_decl: qualified and template-id declarator-ids");
  // `::x`: what the file scope declares is taken as found wherever the declaration stands.
  bool taken_as_found = is_file_scope_qualified(info);
  symbol_entry* found = found_symbol(info);
  if (!found) return;
  if (taken_as_found && found->kind == sk_namespace_projection) return;
  if (found->kind == sk_namespace_projection && found->scope_number != scope_stack[info->scope_depth].number)
    found = unwrapped_symbol(found);
  bool in_scope = found->scope_number == scope_stack[info->scope_depth].number;
  bool routine = cplusplus_mode() && type_is_routine(info->type);
  if (routine && in_scope && (found->kind == sk_overloaded_function || projects_routine(found))) {
    found = hide_using_declared_routines(found, info);
    if (!found) return;
  }
  bool beside_block = info->block_extern || info->local_class_member;
  // What else a using-declaration brought in stays, and the declaration meets it in the scope.
  if (!candidate_kind(found->kind) && !(routine && projects_function(found))) {
    if (beside_block && !in_innermost_scope(found)) info->outer_symbol = found;
    return;
  }
  symbol_entry* candidate = found;
  if (routine && found->kind != sk_variable) {
    if (in_scope) info->same_scope_symbol = found;
    if (in_scope && found->kind == sk_overloaded_function) info->overload_set = found;
    candidate = matching_overload(found, info->type);
    if (!candidate) return;
  }
  if (in_scope || info->class_member) {
    bool takes = info->scope_depth == namespace_scope_depth || candidate->kind == sk_routine ||
                 candidate->kind == sk_member_function || candidate->kind == sk_overloaded_function ||
                 (candidate->kind == sk_variable && variable_has_linkage(candidate));
    if (takes) info->prior_decl = candidate;
  } else if (taken_as_found) {
    info->prior_decl = candidate;
  }
  if (beside_block && !in_innermost_scope(candidate)) info->outer_symbol = candidate;
  if (info->prior_decl && info->same_scope_symbol) info->same_scope_symbol = nullptr;
}

void warn_old_style_specialization(symbol_entry* symbol, const source_position& position) {
  if (front_end_settings.old_specializations) return;
  diag_with_symbol_at(ds_discretionary_error, strict_mode ? 799 : 795, &position, symbol);
}

symbol_entry* find_or_enter_external_entity(linkage_info* info, id_locator* locator, decl_parse_state* state,
                                            type_entry* type, bool prior_exists, bool error_reported,
                                            bool redefinition_error, void** entity_out, bool* conflict_out) {
  bool routine = info->routine_info != nullptr;
  if (routine && !type_is_routine(type)) assertion_failed("find_or_enter_external_entity:", "not a routine type");
  uint8_t sort = routine ? sk_extern_routine : sk_extern_variable;
  *conflict_out = false;
  bool gnu_inline = routine && state->entity && state->entity->value.routine &&
                    (state->entity->value.routine->flags[1] & rf1_gnu_inline);
  symbol_entry* record = nullptr;
  if (!redefinition_error && !(locator->state_flags & lsf_erroneous))
    record = find_external_entity(locator, routine, info->language_linkage, type);
  if (record) {
    diag_severity severity = external_conflict_severity(record, routine, error_reported);
    if (record->kind == sort) {
      if (!reconcile_external_symbol_types(record, locator->position, type, severity, record->value.extern_info->type))
        *conflict_out = true;
      if (routine && !gnu_inline) record->value.extern_info->flags &= ~xef_gnu_inline;
    } else {
      if (severity != ds_note) diag_with_symbol_at(severity, 159, &locator->position, record);
      *conflict_out = true;
      return nullptr;
    }
    if (cplusplus_mode() && !routine && !prior_exists && !*conflict_out &&
        external_variable_name_conflicts(record, info->language_linkage, locator, error_reported))
      *conflict_out = true;
  } else {
    if (cplusplus_mode() && routine && info->language_linkage == llc_c && state->specified_storage_class == dsc_none &&
        !(info->routine_info->flags & fif_main) && !error_reported)
      check_c_linkage_overloads(locator, type);
    record = make_block_extern_symbol(sort, locator);
    record->value.extern_info->type = type;
    if (gnu_inline) record->value.extern_info->flags |= xef_gnu_inline;
  }
  void* entity = record->value.extern_info->entity;
  symbol_entry* defined = entity_symbol(entity, routine);
  if (!*conflict_out && defined && cplusplus_mode() && routine && (info->routine_info->flags & fif_definition) &&
      (defined->flags_a & sfa_defined)) {
    diag_with_symbol_and_position_at(ds_error, 247, &locator->position, defined, &defined->position);
    record->value.extern_info->entity = entity = nullptr;
  }
  if (!*conflict_out && entity) {
    if (!*entity_out) *entity_out = entity;
    if (!state->prior_type) state->prior_type = pa_type_as_written(entity, routine, entity_type(entity, routine));
    // Declarations at file scope settle the entity's type; one in a block keeps it for the
    // block only, which leaves the entity's own type as it was.
    if (!routine && info->scope_depth == namespace_scope_depth)
      entity_type(entity, routine) = record->value.extern_info->type;
  }
  return record;
}

int reconcile_external_symbol_types(symbol_entry* record, const source_position& position, type_entry* new_type,
                                    diag_severity severity, type_entry* prior_type) {
  bool routine = record->kind == sk_extern_routine;
  void* entity = record->value.extern_info->entity;
  prior_type = pa_type_as_written(entity, routine, prior_type);
  new_type = pa_type_as_written(entity, routine, new_type);
  if (prior_type == new_type) return 1;
  int32_t message = 159;
  bool agreed;
  if (!routine) {
    agreed = types_are_compatible(prior_type, new_type, object_redeclaration);
  } else if (cplusplus_mode()) {
    agreed = types_are_compatible(prior_type, new_type, 0);
    if (!agreed && types_are_compatible(prior_type, new_type, overload_match)) message = 337;
  } else {
    agreed = types_are_compatible(prior_type, new_type, c_compatibility);
  }
  if (agreed) {
    // C++ declarations of one routine have identical types; the record keeps the first one
    // (the routine entry gathers the default arguments).
    if (!(routine && cplusplus_mode())) record->value.extern_info->type = declaration_composite_type(prior_type, new_type);
    return 1;
  }
  if (!routine) record->value.extern_info->type = cached_error_type();
  else if (decl_scope_depth == 0) record->value.extern_info->type = new_type;
  if (severity != ds_note) diag_with_symbol_at(severity, message, &position, record);
  return 0;
}
