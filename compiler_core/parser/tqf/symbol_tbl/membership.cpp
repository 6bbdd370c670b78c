/* Class and namespace membership of symbols and their IL entries, the source correspondence
   between an entry and its symbol, and the search for an earlier block-scope extern
   declaration of a name. */
#include "compiler_core/parser/tqf/symbol_tbl/membership.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/pending_services.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/il_list_ops.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/scope_stk/scope_wrapup.h"
#include "compiler_core/parser/tqf/symbol_tbl/entity_numbers.h"
#include "compiler_core/parser/tqf/symbol_tbl/identifier_table.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

#include <cstring>

namespace {

/* A locator's name flag: the name was written with a leading "::". */
constexpr uint8_t explicitly_global_name = 0x02;

/* The namespace of the innermost open namespace scope; null at file scope. */
namespace_entry* innermost_namespace() {
  if (namespace_scope_depth < 0) return nullptr;
  scope_stack_entry& entry = scope_stack[namespace_scope_depth];
  if (entry.kind == sk_file) return nullptr;
  il_scope* scope = entry.il_scope_value;
  if (!scope || scope->kind != sk_namespace) diag_internal_error("set_namespace_membership: unexpected scope kind");
  return entry.assoc_namespace;
}

void apply_class_membership(source_corresp* entry, type_entry* class_type) {
  entry->flags_b |= header_class_member;
  entry->parent_scope = class_type->class_type.supplement->scope;
}

void apply_namespace_membership(source_corresp* entry, namespace_entry* namespace_value) {
  entry->flags_b &= uint8_t(~header_class_member);
  if (namespace_value) entry->parent_scope = namespace_value->scope;
}

void take_symbol(source_corresp* entry, symbol_entry* symbol) {
  entry->symbol = symbol;
  if (symbol->identifier && symbol->identifier != shared_unnamed_identifier()) {
    const char* spelling = symbol->identifier->spelling;
    if (entry->name && std::strcmp(entry->name, spelling) != 0)
      assertion_failed("set_entry_source_corresp:", "entry named differently from its symbol");
    entry->name = spelling;
  }
  if (entry->position.seq == 0) entry->position = symbol->position;
  if (entry->decl_ranges)
    reset_decl_source_ranges(entry->decl_ranges);
  else
    entry->decl_ranges = alloc_decl_source_ranges(curr_il_region == file_scope_region_number);
  bool in_local = false;
  if (scope_depth >= 0) find_declaring_scope(symbol, &in_local);
  entry->flags_a = uint8_t(in_local ? entry->flags_a | scfa_local : entry->flags_a & ~scfa_local);
}

void* extern_entity(const symbol_entry* symbol) {
  return symbol->value.extern_info ? symbol->value.extern_info->entity : nullptr;
}

bool has_internal_linkage(const symbol_entry* symbol) {
  void* entity = extern_entity(symbol);
  if (!entity) return false;
  uint8_t storage = symbol->kind == sk_extern_variable ? static_cast<variable_entry*>(entity)->storage_kind
                                                       : static_cast<routine_entry*>(entity)->storage_kind;
  return storage == stk_static;
}

type_entry* extern_type(const symbol_entry* symbol) {
  if (symbol->value.extern_info && symbol->value.extern_info->type) return symbol->value.extern_info->type;
  void* entity = extern_entity(symbol);
  if (!entity) return nullptr;
  return symbol->kind == sk_extern_variable ? static_cast<variable_entry*>(entity)->type
                                            : static_cast<routine_entry*>(entity)->type;
}

}  // namespace

void set_class_membership(symbol_entry* symbol, source_corresp* entry, type_entry* class_type) {
  type_entry* skipped = f_skip_typerefs(class_type);
  if (skipped->kind == tk_template_param) not_built_yet("set_class_membership: the dependent class of a template parameter");
  if (!is_class_kind(skipped->kind)) assertion_failed("set_class_membership:", "not a class type");
  symbol->flags_a |= sfa_class_member;
  symbol->parent = skipped;
  apply_class_membership(entry, skipped);
}

void set_namespace_membership(symbol_entry* symbol, source_corresp* entry, namespace_entry* namespace_value) {
  if (!namespace_value) namespace_value = innermost_namespace();
  // A block-scope extern's entity joins the namespace; its symbol stays the block's.
  if (symbol) {
    symbol->flags_a &= uint8_t(~sfa_class_member);
    symbol->parent = namespace_value;
  }
  apply_namespace_membership(entry, namespace_value);
}

void set_entry_membership_from_symbol(source_corresp* entry, symbol_entry* symbol) {
  if (symbol->flags_a & sfa_class_member)
    apply_class_membership(entry, static_cast<type_entry*>(symbol->parent));
  else
    apply_namespace_membership(entry, static_cast<namespace_entry*>(symbol->parent));
}

void set_entry_source_corresp(source_corresp* entry, symbol_entry* symbol) { take_symbol(entry, symbol); }

void set_entry_source_corresp_outside_scopes(source_corresp* entry, symbol_entry* symbol) {
  int32_t number = symbol->scope_number;
  symbol->scope_number = -1;
  take_symbol(entry, symbol);
  symbol->scope_number = number;
}

symbol_entry* find_prior_extern_declaration(const id_locator* locator, uint8_t declaration_kind, type_entry* type,
                                            id_locator* found) {
  *found = *locator;
  if (locator->state_flags & lsf_erroneous) return nullptr;
  void* wanted_namespace = nullptr;
  if (cplusplus_mode()) {
    if (locator->qualifier && !(locator->state_flags & lsf_class_qualified))
      wanted_namespace = locator->qualifier;
    else if (!(locator->name_flags & explicitly_global_name))
      wanted_namespace = innermost_namespace();
  }
  symbol_entry* fallback = nullptr;
  for (symbol_entry* symbol = locator->identifier->extern_and_using; symbol; symbol = symbol->next) {
    if (symbol->scope_number != curr_trans_unit_number) continue;
    if (symbol->kind != sk_extern_variable && symbol->kind != sk_extern_routine) continue;
    if (cplusplus_mode() && symbol->parent != wanted_namespace) continue;
    bool fits;
    if (declaration_kind == sk_variable) {
      fits = symbol->kind == sk_extern_variable;
    } else {
      fits = symbol->kind == sk_extern_routine;
      if (fits && cplusplus_mode() && type && extern_type(symbol))
        fits = types_are_compatible(extern_type(symbol), type, 0) != 0;
    }
    if (!fits) continue;
    if (!has_internal_linkage(symbol)) return symbol;
    if (!fallback) fallback = symbol;
  }
  return fallback;
}
