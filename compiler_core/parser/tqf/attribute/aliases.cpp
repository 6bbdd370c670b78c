/* The alias queue and its resolution at the end of the file scope. */
#include "compiler_core/parser/tqf/attribute/aliases.h"

#include "compiler_core/parser/tqf/attribute/attribute_handler_support.h"
#include "compiler_core/parser/tqf/attribute/attribute_tables.h"
#include "compiler_core/parser/tqf/attribute/attributes.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/lookup/name_lookup.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/scope_stk/scope_wrapup.h"
#include "compiler_core/parser/tqf/symbol_refs/symbol_refs.h"
#include "compiler_core/parser/tqf/symbol_tbl/identifier_table.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

#include <cstring>
#include <deque>
#include <string>
#include <unordered_map>

namespace {

struct pending_alias {
  symbol_entry* symbol;
  const char* target;
  source_position position;
};

std::deque<pending_alias> pending_aliases;
std::unordered_map<std::string, symbol_entry*> assembler_names;

bool is_variable_symbol(const symbol_entry* symbol) { return symbol->kind == sk_variable; }
bool is_routine_symbol(const symbol_entry* symbol) { return symbol->kind == sk_routine; }

uint16_t& gnu_flags(symbol_entry* symbol) {
  return is_variable_symbol(symbol) ? symbol->value.variable->attribute_flags : symbol->value.routine->attribute_flags;
}

const char*& assembler_name_of(symbol_entry* symbol) {
  return is_variable_symbol(symbol) ? symbol->value.variable->assembler_name : symbol->value.routine->assembler_name;
}

void*& alias_target_of(void* entity, bool variable) {
  return variable ? static_cast<variable_entry*>(entity)->alias_target : static_cast<routine_entry*>(entity)->alias_target;
}

void* entity_of(symbol_entry* symbol) {
  return is_variable_symbol(symbol) ? static_cast<void*>(symbol->value.variable) : symbol->value.routine;
}

type_entry* type_of(symbol_entry* symbol) {
  return is_variable_symbol(symbol) ? symbol->value.variable->type : symbol->value.routine->type;
}

/* A definition: a routine with a body, a variable that is not only declared. */
bool is_defined(symbol_entry* symbol) {
  if (is_routine_symbol(symbol)) return routine_has_definition(symbol->value.routine);
  return symbol->value.variable->storage_kind != stk_declared_only;
}

/* The aliasing entity itself may not be defined: a routine with a body, an initialized
   variable (a tentative definition of a variable stays an alias). */
bool alias_is_defined(symbol_entry* symbol) {
  if (is_routine_symbol(symbol)) return routine_has_definition(symbol->value.routine);
  return symbol->value.variable->init_kind != vik_none;
}

bool has_pending_alias(symbol_entry* symbol) { return gnu_flags(symbol) & gaf_pending_alias; }

symbol_entry* file_scope_symbol(const char* name) {
  id_locator locator = locator_template;
  find_or_enter_identifier(name, std::strlen(name), &locator.identifier);
  symbol_entry* symbol = lookup_locator_in_scopes(&locator, 0);
  return symbol && (is_variable_symbol(symbol) || is_routine_symbol(symbol)) ? symbol : nullptr;
}

void mark_referenced(symbol_entry* symbol) {
  if (is_variable_symbol(symbol)) variable_use_marks(symbol->value.variable) |= vum_referenced;
  else routine_use_marks(symbol->value.routine) |= rum_referenced;
}

/* Follows the alias chain from the entity; a walk back to it is a cycle. */
bool alias_chain_is_cyclic(void* start, bool variable) {
  int guard = 0;
  for (void* entity = alias_target_of(start, variable); entity; entity = alias_target_of(entity, variable)) {
    if (entity == start || ++guard > 100000) return true;
  }
  return false;
}

void link_alias(const pending_alias& record, symbol_entry* target) {
  symbol_entry* symbol = record.symbol;
  bool variable = is_variable_symbol(symbol);
  if (variable != is_variable_symbol(target)) {
    diag_with_symbol_at(ds_error, ec_aliased_name_bad_kind, &symbol->position, target);
    return;
  }
  void* entity = entity_of(symbol);
  alias_target_of(entity, variable) = entity_of(target);
  if (alias_chain_is_cyclic(entity, variable)) {
    alias_target_of(entity, variable) = nullptr;
    diag_at(ds_error, ec_alias_loop, &record.position);
    return;
  }
  if (type_of(symbol) != type_of(target) && !types_are_compatible(type_of(symbol), type_of(target), 1))
    diag_with_symbol_at(ds_error, ec_aliased_name_bad_kind, &symbol->position, target);
  enter_assembler_name(symbol);
  mark_referenced(target);
}

void resolve(const pending_alias& record) {
  symbol_entry* symbol = record.symbol;
  bool weakref = gnu_flags(symbol) & gaf_weakref;
  if (alias_is_defined(symbol)) {
    bool static_without_initializer = is_variable_symbol(symbol) &&
                                      symbol->value.variable->storage_kind == stk_static &&
                                      symbol->value.variable->init_kind == vik_none;
    if (!static_without_initializer) diag_at(ds_error, ec_alias_cannot_have_definition, &symbol->position);
  }
  symbol_entry* target = file_scope_symbol(record.target);
  bool same_kind_unsettled = target && is_variable_symbol(target) == is_variable_symbol(symbol) &&
                             !is_defined(target) && !has_pending_alias(target);
  if ((!target || same_kind_unsettled) && !weakref) {
    auto found = assembler_names.find(record.target);
    if (found != assembler_names.end()) target = found->second;
  }
  bool usable = target && (is_variable_symbol(target) != is_variable_symbol(symbol) || is_defined(target) ||
                           has_pending_alias(target) || weakref);
  if (usable) {
    link_alias(record, target);
    return;
  }
  assembler_name_of(symbol) = record.target;
  if (weakref) return;
  set_weak_flag(entity_of(symbol), is_variable_symbol(symbol) ? iek_variable : iek_routine, false);
  diag_severity severity = type_language.gnu_version < 40000 ? ds_warning : ds_discretionary_error;
  diag_with_string_at(severity, ec_aliased_name_undeclared, &record.position, record.target);
}

}  // namespace

void add_pending_alias(symbol_entry* symbol, const char* target, const source_position& position) {
  pending_aliases.push_back({symbol, target, position});
  if (symbol) gnu_flags(symbol) |= gaf_pending_alias;
}

void enter_assembler_name(symbol_entry* symbol) {
  const char* name = assembler_name_of(symbol);
  if (!name) return;
  symbol_entry*& slot = assembler_names[name];
  if (slot && slot != symbol && (is_defined(slot) || has_pending_alias(slot))) return;
  slot = symbol;
}

void resolve_pending_aliases() {
  std::deque<pending_alias> queue;
  queue.swap(pending_aliases);
  for (const pending_alias& record : queue) {
    if (!record.symbol) diag_internal_error("resolve_pending_aliases: a record without a symbol");
    if (!is_variable_symbol(record.symbol) && !is_routine_symbol(record.symbol))
      diag_internal_error("resolve_pending_aliases: not a variable or routine");
    resolve(record);
  }
}

namespace {

/* An alias replaces the body of an inline routine: the body is released and the routine is
   only declared again. */
void drop_inline_definition(routine_entry* routine) {
  diag_at(ds_warning, ec_ignoring_inline_definition_because_of_alias, &routine->header.position);
  release_function_il_region(routine_scope(routine));
  routine->flags[3] &= uint8_t(~rum_defined);
  if (symbol_entry* symbol = routine->header.symbol) symbol->flags_a &= uint8_t(~sfa_defined);
  set_routine_inline_flag(routine, false);
}

}  // namespace

void reset_alias_state() {
  pending_aliases.clear();
  assembler_names.clear();
}

void* apply_alias_attribute(attribute_entry* attribute, void* entity, uint8_t entity_kind) {
  symbol_entry* symbol = nullptr;
  if (entity_kind == iek_routine) {
    auto* routine = static_cast<routine_entry*>(entity);
    if (type_language.gnu_version >= 40000 && function_scope_depth != -1) {
      diag_with_string_at(ds_warning, ec_local_function_attribute_ignored, &attribute->position, attribute->name);
      return entity;
    }
    if (type_language.gnu_c_mode && (routine->flags[0] & rf0_inline) && routine_has_definition(routine))
      drop_inline_definition(routine);
    symbol = routine->header.symbol;
  } else {
    auto* variable = static_cast<variable_entry*>(entity);
    bool external = variable->storage_kind == stk_external || variable->storage_kind == stk_declared_only;
    if (type_language.gnu_version < 40200 && !external) {
      diag_with_string_at(ds_error, ec_attribute_requires_external_linkage, &attribute->position, attribute->name);
      disable_attribute(attribute);
      return entity;
    }
    symbol = variable->header.symbol;
  }
  add_pending_alias(symbol, attr_string_arg_copy(attribute->arguments), attribute->position);
  return entity;
}

void* apply_weakref_attribute(attribute_entry* attribute, void* entity, uint8_t entity_kind) {
  // Later GNU versions ask for internal linkage, earlier ones for external linkage.
  const char* linkage = type_language.gnu_version < 40200 ? "r:+x!|v:+x!" : "r:-x!|v:-x!";
  if (!attribute_applies_to_entity(linkage, attribute, entity, entity_kind) || attribute->kind == ak_disabled)
    return entity;
  uint16_t& flags = entity_kind == iek_variable ? static_cast<variable_entry*>(entity)->attribute_flags
                                                : static_cast<routine_entry*>(entity)->attribute_flags;
  flags |= gaf_weakref;
  set_weak_flag(entity, entity_kind, true);
  const attribute_arg_entry* target = attribute->arguments;
  if (target && target->kind == 3) return apply_alias_attribute(attribute, entity, entity_kind);
  return entity;
}
