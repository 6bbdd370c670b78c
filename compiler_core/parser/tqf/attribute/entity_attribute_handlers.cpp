/* Handlers of the attributes that mark a declared entity: deprecated, unused and used, weak,
   common and nocommon, its section, its cleanup routine, the types that may alias any object,
   and the using-directives that make a namespace use another strongly. */
#include "compiler_core/parser/tqf/attribute/attribute_handler_support.h"
#include "compiler_core/parser/tqf/attribute/attribute_handlers.h"
#include "compiler_core/parser/tqf/attribute/attribute_tables.h"
#include "compiler_core/parser/tqf/attribute/attributes.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il_walk/needed_marking.h"
#include "compiler_core/parser/tqf/lookup/name_lookup.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/scope_stk/scope_wrapup.h"
#include "compiler_core/parser/tqf/scope_stk/using_directives.h"
#include "compiler_core/parser/tqf/symbol_tbl/identifier_table.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"
#include "compiler_core/parser/tqf/types/conversion_checks.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"
#include "compiler_core/parser/tqf/types/types.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"

#include <cstring>

namespace {

// The flag word of a variable or routine, or null for the kinds that have none; set_gnu_flag
// relies on that null to leave them alone.
uint16_t* gnu_flags_of(void* entity, uint8_t entity_kind) {
  switch (entity_kind) {
    case iek_variable: return &static_cast<variable_entry*>(entity)->attribute_flags;
    case iek_routine: return &static_cast<routine_entry*>(entity)->attribute_flags;
    default: return nullptr;
  }
}

// Returns the entity unchanged in every case, so a handler can end with this call.
void* set_gnu_flag(void* entity, uint8_t entity_kind, uint16_t flag) {
  if (uint16_t* flags = gnu_flags_of(entity, entity_kind)) *flags |= flag;
  return entity;
}

// The cast from a void pointer adjusts no address, so each kind listed here must begin with its
// source_corresp. Other kinds give null, and the callers then set no mark.
source_corresp* header_of(void* entity, uint8_t entity_kind) {
  switch (entity_kind) {
    case iek_type:
    case iek_variable:
    case iek_field:
    case iek_routine:
    case iek_label: return static_cast<source_corresp*>(entity);
    default: return nullptr;
  }
}

/* The routine a cleanup names, or null (warning 1626). */
routine_entry* cleanup_routine_named(const attribute_arg_entry* argument, attribute_entry* attribute) {
  // The locator starts as a copy of the template and gets the argument's position and identifier,
  // so the name is looked up as if it had been written where the argument stands.
  id_locator locator = locator_template;
  locator.position = argument->start;
  find_or_enter_identifier(argument->text, std::strlen(argument->text), &locator.identifier);
  symbol_entry* symbol = lookup_locator_in_scopes(&locator, 0);
  // An unknown name, a name of something other than a routine and a routine symbol without an
  // entry all fall through to the warning.
  if (symbol && symbol->kind == sk_routine && symbol->value.routine) return symbol->value.routine;
  diag_at(ds_warning, ec_invalid_cleanup_routine, &argument->start);
  disable_attribute(attribute);
  return nullptr;
}

/* A prototyped cleanup routine takes one parameter to which a pointer to the variable
   converts as an argument would. */
void check_cleanup_routine_type(routine_entry* routine, variable_entry* variable, const attribute_arg_entry* argument,
                                attribute_entry* attribute) {
  type_entry* routine_type = f_skip_typerefs(routine->type);
  // Without a prototype there are no parameter types to compare, so the routine is accepted as it
  // is.
  if (!(routine_type->routine.supplement->routine_flags & rf_prototyped)) return;
  if (routine_parameter_count(routine_type) != 1) {
    diag_at(ds_error, ec_bad_type_for_cleanup_routine, &argument->start);
    disable_attribute(attribute);
    return;
  }
  // The parameter is compared with a pointer to the variable's type, because the routine receives
  // the variable's address: for an `int` variable, a parameter that an `int *` converts to is
  // accepted.
  type_entry* pointer = make_pointer_type(variable->type, true, false);
  conversion_info summary;
  clear_conversion_info(&summary);
  type_entry* parameter = routine_type->routine.supplement->param_types->type;
  if (!standard_conversion_is_possible(pointer, false, false, nullptr, parameter, false, false,
                                       ec_nonstandard_conversion_for_cleanup, &summary)) {
    diag_at(ds_error, ec_bad_type_for_cleanup_routine, &attribute->position);
    disable_attribute(attribute);
  } else if (summary.diagnostic != 0) {
    // The conversion exists but drew a remark: it is reported as a warning and the attribute stays
    // in force.
    diag_at(ds_warning, summary.diagnostic, &attribute->position);
  }
}

}  // namespace

// On a type away from its tag's head, only a named typedef can be deprecated, since marking any
// other type there would reach beyond this declaration. Elsewhere the mark goes straight into the
// entity's header.
void* apply_deprecated_attribute(attribute_entry* attribute, void* entity, uint8_t entity_kind) {
  if (entity_kind == iek_type && !attribute_at_tag_head(attribute)) {
    auto* type = static_cast<type_entry*>(entity);
    bool named_typedef = type->kind == tk_typeref && type->header.name;
    if (!named_typedef) reject_attribute_here(attribute, any_gnu_mode() ? ds_warning : ds_error);
  }
  // The kind is read again because the rejection above may have disabled the attribute.
  if (attribute->kind == ak_disabled) return entity;
  if (source_corresp* header = header_of(entity, entity_kind)) header->attribute_marks |= am_deprecated;
  return entity;
}

void* apply_unused_attribute(attribute_entry*, void* entity, uint8_t entity_kind) {
  // A parameter's own variable is made with the body; the parameter record keeps nothing.
  if (entity_kind == iek_param_type) return entity;
  if (source_corresp* header = header_of(entity, entity_kind)) header->attribute_marks |= am_unused;
  // Variables keep a second mark among their use marks, apart from the one in the header.
  if (entity_kind == iek_variable) variable_use_marks(static_cast<variable_entry*>(entity)) |= vum_unused_allowed;
  return entity;
}

// Applies to variables and routines and leaves other entities as they are. Besides the flag, the
// entity is marked as needed at once, so it is kept even if nothing refers to it.
void* apply_used_attribute(attribute_entry*, void* entity, uint8_t entity_kind) {
  if (entity_kind != iek_variable && entity_kind != iek_routine) return entity;
  set_gnu_flag(entity, entity_kind, gaf_used);
  if (entity_kind == iek_variable) variable_use_marks(static_cast<variable_entry*>(entity)) |= vum_unused_allowed;
  mark_as_needed(entity, entity_kind);
  return entity;
}

void* apply_weak_attribute(attribute_entry*, void* entity, uint8_t entity_kind) {
  set_weak_flag(entity, entity_kind, true);
  return entity;
}

// Serves both `common` and `nocommon`; the attribute's kind picks the flag, and entities other
// than variables are left alone.
void* apply_common_attribute(attribute_entry* attribute, void* entity, uint8_t entity_kind) {
  if (entity_kind != iek_variable) return entity;
  return set_gnu_flag(entity, entity_kind, attribute->kind == ak_common ? gaf_common : gaf_nocommon);
}

// Expects a routine or a variable: whatever is not a routine is cast to a variable. The __declspec
// form is refused on routines, while the other forms simply record the name.
void* apply_section_attribute(attribute_entry* attribute, void* entity, uint8_t entity_kind) {
  const char* name = attr_string_arg_copy(attribute->arguments);
  if (entity_kind == iek_routine) {
    if (attribute->syntax == as_declspec) {
      reject_attribute_here(attribute, ds_error);
      return entity;
    }
    static_cast<routine_entry*>(entity)->section_name = name;
    return entity;
  }
  auto* variable = static_cast<variable_entry*>(entity);
  // Only a different name counts as a conflict. After section "a", a __declspec asking for "b" is
  // an error and "a" stays, while the GNU form replaces it with "b"; repeating "a" is accepted in
  // both.
  bool differs = variable->section_name && std::strcmp(variable->section_name, name) != 0;
  if (attribute->syntax == as_declspec && differs) {
    diag_at(ds_discretionary_error, ec_decl_modifiers_incompatible_with_previous_decl, &attribute->position);
    disable_attribute(attribute);
    return entity;
  }
  variable->section_name = name;
  return entity;
}

// The routine's name and type and the variable's storage are all examined before the result is
// acted on, so one attribute can draw several messages. The variable is changed only if no check
// disabled the attribute.
void* apply_cleanup_attribute(attribute_entry* attribute, void* entity, uint8_t entity_kind) {
  if (entity_kind != iek_variable) return entity;
  const attribute_arg_entry* argument = attribute->arguments;
  // The attribute is known in C alone: C++ ends scopes by destructors.
  if (cplusplus_mode() || !argument || argument->kind != 2) diag_internal_error("apply_cleanup_attribute: bad argument");
  auto* variable = static_cast<variable_entry*>(entity);
  routine_entry* routine = cleanup_routine_named(argument, attribute);
  if (routine) check_cleanup_routine_type(routine, variable, argument, attribute);
  // Parameters are automatic too, so they need the separate test of the symbol below.
  if (variable->storage_kind != stk_automatic) {
    diag_at(ds_warning, ec_attribute_cleanup_requires_automatic_storage, &attribute->position);
    disable_attribute(attribute);
  } else if (variable->header.symbol && (variable->header.symbol->word2.flag_byte & vsm_parameter)) {
    diag_at(ds_warning, ec_attribute_cleanup_for_parameter, &attribute->position);
    disable_attribute(attribute);
  }
  // This also covers a null routine: cleanup_routine_named disables the attribute whenever it
  // returns null, so the lines below can use the pointer.
  if (attribute->kind == ak_disabled) return entity;
  // The lowering calls the routine with the variable's address where its scope ends; the
  // needed marking has run by then, so the routine is kept now.
  variable->cleanup_routine = routine;
  routine_use_marks(routine) |= rum_referenced;
  mark_as_needed(routine, iek_routine);
  return entity;
}

// The result can be a different type from the one passed in, so the caller must go on with the
// returned type.
void* apply_may_alias_attribute(attribute_entry* attribute, void* entity, uint8_t entity_kind) {
  if (entity_kind != iek_type) diag_internal_error("apply_may_alias_attribute: bad entity kind");
  auto* type = static_cast<type_entry*>(entity);
  type_entry* skipped = f_skip_typerefs(type);
  // Typerefs are skipped for this test, so a class or enum reached through a typedef is refused as
  // well; such a type can take the attribute only at its own tag's head.
  if (!attribute_at_tag_head(attribute) && (is_class_kind(skipped->kind) || type_is_enum(skipped))) {
    reject_attribute_here(attribute, ds_error);
    return entity;
  }
  // A new type is made around the old one to hold the mark, because the old one may be shared:
  // marking `int` itself would affect every use of `int`. A type at its tag's head and a function
  // type are marked directly.
  if (!attribute_at_tag_head(attribute) && skipped->kind != tk_routine) type = make_attributed_type(type, nullptr);
  type->header.attribute_marks |= am_may_alias;
  return type;
}

// Reads the flag that apply_warn_unused_result_attribute sets. It lives in the function type, so
// typedefs are looked through; null and types other than functions, a pointer to function among
// them, give false.
bool routine_result_must_be_used(type_entry* routine_type) {
  if (!routine_type) return false;
  type_entry* routine = f_skip_typerefs(routine_type);
  return routine->kind == tk_routine && (routine->routine.supplement->attribute_flags & rtaf_warn_unused_result);
}

/* Only using-declaration entries get here ("u"); of them, only directives nominate a namespace. */
void* apply_strong_attribute(attribute_entry* attribute, void* entity, uint8_t) {
  auto* directive = static_cast<using_declaration_entry*>(entity);
  if (!(directive->flags & using_directive_flag)) {
    reject_attribute_here(attribute, ds_error);
    return entity;
  }
  const scope_stack_entry& scope = scope_stack[scope_depth];
  // The directive must stand directly in the file or in a namespace; one inside a block or class
  // is refused and nothing is recorded.
  if (scope.kind != sk_file && scope.kind != sk_namespace && scope.kind != sk_namespace_extension) {
    diag_at(ds_error, ec_bad_strong_using_scope, &attribute->position);
    disable_attribute(attribute);
    return entity;
  }
  // A null user stands for the file scope. A namespace is taken through its aliases to the real
  // one, so that the link is recorded under one scope.
  il_scope* user = scope.kind == sk_file ? nullptr : unaliased_namespace(scope.assoc_namespace)->scope;
  // The link is kept with the nominated namespace, which learns who uses it; the flag below marks
  // the directive itself.
  add_strong_user(nominated_namespace(directive), user);
  directive->flags |= using_directive_strong;
  return entity;
}
