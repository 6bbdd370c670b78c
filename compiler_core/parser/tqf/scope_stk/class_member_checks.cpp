/* The end-of-scope checks of class members. A class in an unnamed namespace is seen by no
   other unit, so a member it uses and defines nowhere here is defined nowhere: its member
   functions and static data members are checked when its namespace is wrapped up. A local
   class can define its member functions only inside itself: one that is called without a
   definition is reported when the block declaring the class closes (a virtual one already was,
   when its class was defined). A virtual function declared inline and defined nowhere is
   reported in strict mode, or when the back end would have had to prelower its class, and is
   an out-of-line function from then on. Members the compiler declared are never reported. */
#include "compiler_core/parser/tqf/scope_stk/scope_wrapup.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/symbol_tbl/special_members.h"
#include "compiler_core/parser/tqf/types/types.h"

bool (*class_needs_prelowering)(type_entry* class_type) = [](type_entry*) -> bool {
  hook_not_installed("class_needs_prelowering");
};

namespace {

il_scope* member_scope_of(const type_entry* type) {
  if (!is_class_kind(type->kind) || !type->class_type.supplement) return nullptr;
  return type->class_type.supplement->scope;
}

bool declared_by_the_compiler(routine_entry* routine) {
  return (routine->flags[3] & routine_compiler_declared) || (routine_use_marks(routine) & rum_special_member);
}

/* The class and each class nested in it, at any depth, with their member scopes. */
template <typename Visit>
void for_each_class_scope(type_entry* class_type, il_scope* members, Visit visit) {
  visit(class_type, members);
  for (type_entry* nested = members->types; nested; nested = nested->next)
    if (il_scope* scope = member_scope_of(nested)) for_each_class_scope(nested, scope, visit);
}

/* The named member functions of one scope that the user declared. */
template <typename Check>
void for_each_user_member_function(il_scope* members, Check check) {
  for (routine_entry* routine = members->routines; routine; routine = routine->next)
    if (symbol_entry* symbol = routine->header.symbol; symbol && !declared_by_the_compiler(routine))
      check(routine, symbol);
}

/* A called member function without a definition, or a static data member declared only. */
void check_members_of_unseen_class(type_entry*, il_scope* members) {
  for_each_user_member_function(members, [](routine_entry* routine, symbol_entry* symbol) {
    if (!(routine_use_marks(routine) & rum_referenced) || routine_has_definition(routine)) return;
    if (routine->member_flags & rmf_virtual)
      diag_with_symbol_at(ds_discretionary_error, ec_virtual_function_never_defined, &symbol->position, symbol);
    else
      diag_with_symbol_at(ds_error, ec_never_defined, &symbol->position, symbol);
  });
  for (variable_entry* variable = members->variables; variable; variable = variable->next) {
    symbol_entry* symbol = variable->header.symbol;
    if (!symbol || variable->storage_kind != stk_declared_only) continue;
    if (variable_use_marks(variable) & vum_referenced)
      diag_with_symbol_at(ds_error, ec_never_defined, &symbol->position, symbol);
    else
      report_unused_symbol(symbol, sk_namespace);
  }
}

void check_virtual_inline_definitions(type_entry* class_type, il_scope* members) {
  for_each_user_member_function(members, [class_type](routine_entry* routine, symbol_entry* symbol) {
    if (!(routine->member_flags & rmf_virtual) || !(routine->flags[0] & rf0_inline)) return;
    if (routine_has_definition(routine)) return;
    if (strict_mode)
      diag_with_symbol_at(ds_error, ec_virtual_inline_never_defined, &symbol->position, symbol);
    else if (class_needs_prelowering(class_type))
      diag_warning_with_symbol_at(ec_virtual_inline_never_defined, &symbol->position, symbol);
    routine->flags[0] &= uint8_t(~rf0_inline);
  });
}

void check_members_of_local_class(type_entry*, il_scope* members) {
  for_each_user_member_function(members, [](routine_entry* routine, symbol_entry* symbol) {
    if (routine->member_flags & rmf_virtual) return;
    if ((routine_use_marks(routine) & rum_referenced) && !routine_has_definition(routine))
      diag_with_symbol_at(ds_error, ec_local_class_function_def_missing, &symbol->position, symbol);
  });
}

}  // namespace

void check_class_members(symbol_entry* class_symbol) {
  type_entry* type = class_symbol->value.type;
  il_scope* members = type ? member_scope_of(type) : nullptr;
  if (!members) return;
  for_each_class_scope(type, members, check_virtual_inline_definitions);
  if (entity_in_unnamed_namespace(&type->header)) for_each_class_scope(type, members, check_members_of_unseen_class);
}

void check_local_class_members(il_scope* block) {
  if (!block) return;
  for (type_entry* type = block->types; type; type = type->next)
    if (il_scope* members = member_scope_of(type)) for_each_class_scope(type, members, check_members_of_local_class);
}
