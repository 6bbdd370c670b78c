/* Declarations without an initializer whose object needs one: C warns for a const object of
   block scope and for a struct object with a const field, and refuses such unnamed objects;
   C++ refuses references, const objects that nothing else initializes, and class objects with
   const or reference members. */
#include "compiler_core/parser/tqf/decl_inits/declaration_initializers.h"

#include "compiler_core/parser/tqf/decls/decl_start.h"
#include "compiler_core/parser/tqf/decls/placement.h"
#include "compiler_core/parser/tqf/decls/linkage.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/scope_stk/scope_wrapup.h"
#include "compiler_core/parser/tqf/symbol_tbl/special_members.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

namespace {

bool has_no_init_attribute(const variable_entry* variable) {
  return variable->object_attributes[0] & no_init_object_attribute;
}


/* An object of a struct type with a const field that no initializer sets: the field keeps its
   zero or undefined value for good. A union may take its value through another member. */
void check_uninitialized_const_field(symbol_entry* symbol, type_entry* type) {
  type_entry* element = f_skip_typerefs(type_or_innermost_element_type(type));
  if (!type_is_class(element) || element->kind == tk_union) return;
  if (symbol && symbol->value.variable->storage_kind == stk_declared_only) return;
  if (!has_const_field(element)) return;
  if (symbol) diag_with_symbol_at(ds_warning, 370, &symbol->position, symbol);
  else diag_at(ds_discretionary_error, 517, &curr_token.start);
}

/* A non-static data member of the class or of one of its bases that must be initialized. */
bool has_member_needing_initialization(type_entry* class_type) {
  for (field_entry* field = class_type->class_type.fields; field; field = field->next) {
    if (is_reference_type(field->type)) return true;
    if (type_is_const_qualified(field->type)) return true;
  }
  class_supplement* supplement = class_type->class_type.supplement;
  for (base_class_entry* base = supplement ? supplement->base_classes : nullptr; base; base = base->next)
    if (has_member_needing_initialization(f_skip_typerefs(base->base_class_type))) return true;
  return false;
}

/* Without a constructor written for it, a class's objects are built by the one the compiler
   declares, which initializes nothing: a const one is worth a message only in strict mode (the
   default initialization warns otherwise). */
bool lacks_user_default_constructor(type_entry* class_type) {
  if (scope_language.cfront_mode) return true;
  return !class_declares_constructors(class_type);
}

void check_const_class_object(symbol_entry* symbol, type_entry* type, type_entry* class_type) {
  bool unknown_bound = type_is_array_without_bound(type);
  bool lacks_user_default = lacks_user_default_constructor(class_type);
  if (lacks_user_default && !strict_mode && !unknown_bound) return;
  if (!symbol) {
    if (!scope_language.cfront_mode)
      diag_with_type_at(ds_discretionary_error, ec_missing_default_constructor_on_unnamed_const, &curr_token.start,
                        class_type);
    return;
  }
  variable_entry* variable = symbol->value.variable;
  if (has_no_init_attribute(variable) || type_is_template_dependent(class_type)) return;
  diag_severity severity = lacks_user_default ? strict_discretionary_severity() : ds_error;
  if (unknown_bound || scope_language.cfront_mode) {
    diag_with_symbol_at(severity, 257, &symbol->position, symbol);
    return;
  }
  diag_with_symbol_and_type_at(severity, ec_missing_default_constructor_on_const, &symbol->position, symbol,
                               class_type);
}

void check_cplusplus_object(symbol_entry* symbol, type_entry* type) {
  variable_entry* variable = symbol ? symbol->value.variable : nullptr;
  bool declared_extern = variable && variable->storage_kind == 0 && symbol->kind != sk_static_data_member;
  if (is_reference_type(type)) {
    if (symbol && !declared_extern) diag_with_symbol_at(ds_error, 252, &symbol->position, symbol);
    return;
  }
  type_entry* element = f_skip_typerefs(type_or_innermost_element_type(type));
  if (type_is_const_qualified(type)) {
    if (declared_extern) return;
    if (is_class_kind(element->kind)) return check_const_class_object(symbol, type, element);
    if (!symbol) {
      diag_at(ds_discretionary_error, 516, &curr_token.start);
      return;
    }
    if (has_no_init_attribute(variable)) return;
    diag_with_symbol_at(ds_error, 257, &symbol->position, symbol);
    return;
  }
  if (!is_class_kind(element->kind) || declared_extern || !has_member_needing_initialization(element)) return;
  if (symbol) diag_with_symbol_at(ds_discretionary_error, 369, &symbol->position, symbol);
  else diag_at(ds_discretionary_error, 517, &curr_token.start);
}

}  // namespace

void check_for_missing_initializer(symbol_entry* symbol, type_entry* type) {
  if (symbol && symbol->kind != sk_variable && symbol->kind != sk_static_data_member)
    assertion_failed("check_for_missing_initializer:", "not a variable");
  if (cplusplus_mode()) return check_cplusplus_object(symbol, type);
  if (!type_is_const_qualified(type)) {
    check_uninitialized_const_field(symbol, type);
    return;
  }
  if (!symbol) {
    diag_at(ds_discretionary_error, 516, &curr_token.start);
    return;
  }
  variable_entry* variable = symbol->value.variable;
  if (has_no_init_attribute(variable)) return;
  bool has_linkage = !inside_function_body() || variable->storage_kind == 0;
  if (!has_linkage) diag_with_symbol_at(ds_warning, 257, &symbol->position, symbol);
}
