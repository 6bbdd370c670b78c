/* Declarations and references of symbols as the parsers report them. A C variable may be
   defined again (a tentative definition, then one with an initializer), so its definition
   position follows the last definition; everything else keeps its first one. */
#include "compiler_core/parser/tqf/symbol_refs/symbol_refs.h"

#include "compiler_core/parser/tqf/error/console_hooks.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/scope_stk/scope_wrapup.h"
#include "compiler_core/parser/tqf/symbol_tbl/access.h"
#include "compiler_core/parser/tqf/symbol_tbl/particular_symbols.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

/* MISRA C:1998 rule 30: automatic variables are assigned before use. */
constexpr int32_t misra_used_before_set_check = 22;

constexpr uint32_t value_access_kinds =
    srk_value_read | srk_address_taken | srk_other_use | srk_value_access_a | srk_value_access_b;
constexpr uint32_t value_setting_kinds = srk_value_modified | srk_address_taken | srk_other_use | srk_value_access_a;

void update_source_entry_position(symbol_entry* symbol, const source_position& position, bool update) {
  if (symbol->kind == sk_class_template || symbol->kind == sk_function_template) return;
  source_corresp* entry = source_entry_for_symbol(symbol);
  if (!entry || !update) return;
  entry->position = position;
  if (!entry->decl_ranges) entry->decl_ranges = alloc_decl_source_ranges(in_file_scope_memory(entry));
  else reset_decl_source_ranges(entry->decl_ranges);
}

bool automatic_variable(const variable_entry* variable) {
  return variable->storage_kind == 2 || variable->storage_kind == 5;
}

/* Whether a read of a local variable whose value was never set must be reported: only when the
   parse can prove that no set comes first, which it cannot across a scope the statement code
   marked (a loop or a labelled statement). */
bool use_before_set_provable(symbol_entry* symbol) {
  variable_entry* variable = symbol->value.variable;
  if (!variable || !automatic_variable(variable) || variable->init_kind != vik_none) return false;
  if (variable->flags[1] & vf1_use_before_set_checked) return false;
  for (int32_t depth = scope_depth;; --depth) {
    if (depth < 0) assertion_failed("record_symbol_reference_full:", "declaring scope not on the scope stack");
    scope_stack_entry& entry = scope_stack[depth];
    if (entry.number == symbol->scope_number) return true;
    if (entry.flags[3] & sf3_set_before_use_unprovable) return false;
    if (entry.kind == sk_function_body) return false;
  }
}

void check_use_before_set(symbol_entry* symbol, const source_position& position) {
  if (front_end_settings.no_use_before_set_warnings || (symbol->bytes[0] & svu_value_set)) return;
  variable_entry* variable = symbol->value.variable;
  if (!variable || !(variable->header.flags_a & scfa_local)) return;
  // A C++ class object may be set by its constructor, which the parse does not see here; the
  // class records no trivial initialization yet, so every class object is exempt.
  if (cplusplus_mode() && type_is_class(type_or_innermost_element_type(variable->type))) return;
  if (!use_before_set_provable(symbol)) return;
  if (rule_is_active(misra_used_before_set_check))
    diag_with_symbol_at_if_enabled(ds_discretionary_error, 2255, misra_used_before_set_check, &position, symbol);
  else diag_warning_with_symbol_at(549, &position, symbol);
}

void record_value_access(uint32_t flags, symbol_entry* symbol, const source_position& position,
                         source_corresp* source_entry) {
  if (symbol->bytes[0] & svu_value_used) {
    variable_entry* variable = symbol->value.variable;
    if (variable && variable->init_kind != vik_none) variable->flags[1] |= vf1_used_after_initialization;
    return;
  }
  if (flags & srk_value_read) check_use_before_set(symbol, position);
  symbol->bytes[0] |= svu_value_used;
  if (source_entry && source_entry->symbol && source_entry->symbol != symbol &&
      source_entry->symbol->kind == sk_variable)
    source_entry->symbol->bytes[0] |= svu_value_used;
}

/* The GNU dialects warn where an entity marked `deprecated` is used (types are not warned
   about here). The reference a declaration records for its own entity has no kind: it is no
   use. */
void report_deprecated_use(uint32_t flags, symbol_entry* symbol, const source_position& position, bool is_use,
                           const source_corresp* source_entry) {
  bool gnu = type_language.gnu_c_mode || type_language.gnu_cplusplus_mode;
  if (!gnu || !source_entry || !(source_entry->attribute_marks & am_deprecated)) return;
  if (flags == 0 && !is_use) return;
  bool type_symbol = symbol->kind == sk_type || symbol->kind == sk_class_or_struct || symbol->kind == sk_union ||
                     symbol->kind == sk_enum;
  if (!type_symbol) diag_warning_with_symbol_at(ec_deprecated_entity, &position, symbol);
}

/* A routine declared "= delete" may be named in no expression and called by no construct. */
void report_deleted_use(symbol_entry* symbol, const source_position& position) {
  if (symbol->kind != sk_routine && symbol->kind != sk_member_function) return;
  routine_entry* routine = symbol->value.routine;
  if (!routine || !(routine->member_flags & rmf_deleted)) return;
  if (routine->special_kind == rsk_constructor && constructor_is_default(routine, false) && symbol->parent)
    diag_with_type_at(ds_error, ec_deleted_default_constructor, &position, static_cast<type_entry*>(symbol->parent));
  else
    diag_with_symbol_at(ds_error, ec_deleted_function, &position, symbol);
}

}  // namespace

void record_symbol_declaration(uint32_t flags, symbol_entry* symbol, const source_position& position, uintptr_t,
                               bool update_source_entry) {
  if (flags & srk_definition) {
    bool redefined_c_variable = !cplusplus_mode() && symbol->kind == sk_variable && !(flags & srk_tentative);
    if (!(symbol->flags_a & sfa_defined)) {
      symbol->flags_a |= sfa_defined;
      symbol->position = position;
      update_source_entry_position(symbol, position, update_source_entry);
    } else if (redefined_c_variable) {
      symbol->position = position;
    }
  }
  if (symbol->sequence_number == 0) symbol->sequence_number = declaration_sequence_number++;
}

void record_symbol_reference(uint32_t flags, symbol_entry* symbol, const source_position& position, bool is_use) {
  record_symbol_reference_full(flags, symbol, position, is_use, nullptr);
}

void record_symbol_reference_full(uint32_t flags, symbol_entry* symbol, const source_position& position, bool is_use,
                                  source_corresp* source_entry) {
  if (symbol->kind == sk_projection || symbol->kind == sk_namespace_projection)
    assertion_failed("record_symbol_reference_full:", "projection symbol");
  symbol->flags_a |= sfa_referenced;
  if (!source_entry) source_entry = source_entry_for_symbol(symbol);
  // A member function used is referenced, so that its inline definition is kept.
  if (is_use && source_entry && symbol->kind == sk_member_function && symbol->value.routine)
    routine_use_marks(symbol->value.routine) |= rum_referenced;
  // A use of a variable in an expression, evaluated or not (`sizeof v`), marks the variable
  // itself referenced; the reference its declaration records is no use.
  bool variable = symbol->kind == sk_variable || symbol->kind == sk_static_data_member;
  if (is_use && variable && symbol->value.variable) mark_variable_used(symbol->value.variable);
  if (is_use && (flags & srk_address_taken) && symbol->kind == sk_routine && symbol->value.routine)
    mark_routine_used(symbol->value.routine, false);
  if (symbol->kind == sk_variable) {
    if (flags & value_access_kinds) record_value_access(flags, symbol, position, source_entry);
    // A local set inside a try block keeps its stores for the handlers; try statements are not
    // read yet (try_block stops where one starts), so no variable is set inside one.
    if (flags & value_setting_kinds) record_variable_set(symbol);
  }
  // A member is used through its class: the class counts as referenced too.
  if (symbol->kind == sk_field && symbol->parent) {
    symbol_entry* class_symbol = static_cast<type_entry*>(symbol->parent)->header.symbol;
    if (class_symbol) record_symbol_reference_full(flags, class_symbol, position, is_use, nullptr);
  }
  report_deprecated_use(flags, symbol, position, is_use, source_entry);
  report_deleted_use(symbol, position);
}

void number_symbols_for_xref(parameter_decl_record* list) {
  for (parameter_decl_record* record = list; record; record = record->next)
    if (record->symbol && record->symbol->sequence_number == 0)
      record->symbol->sequence_number = declaration_sequence_number++;
}

void record_variable_set(symbol_entry* symbol) {
  if (symbol->kind != sk_variable) assertion_failed("record_variable_set:", "not a variable symbol");
  if (!(symbol->bytes[0] & svu_value_set)) {
    symbol->bytes[0] |= svu_value_set;
    return;
  }
  variable_entry* variable = symbol->value.variable;
  if (variable && variable->init_kind != vik_none) variable->flags[1] |= vf1_set_more_than_once;
}

namespace {

/* Constructors, destructors, conversion functions and copy assignments: what a construct may
   call without naming it. */
bool is_special_member_routine(const routine_entry* routine) {
  switch (routine->special_kind) {
    case rsk_constructor:
    case rsk_destructor:
    case rsk_conversion: return true;
    case rsk_operator: return routine->special.operator_kind == opk_assign;
    default: return false;
  }
}

}  // namespace

void reference_special_member(symbol_entry* symbol, const source_position& position, type_entry* class_type,
                              routine_entry* last_routine, bool mark_used, bool use_argument, bool check_access,
                              bool* error_out) {
  (void)last_routine;
  symbol_entry* target = unwrapped_symbol(symbol);
  routine_entry* routine =
      (target->kind == sk_routine || target->kind == sk_member_function) ? target->value.routine : nullptr;
  if (!routine || !is_special_member_routine(routine)) assertion_failed("reference_special_member:", "not a special member");
  if (error_out) *error_out = false;
  if (check_access) {
    if (!symbol_is_accessible(symbol))
      record_or_report_access_error(symbol, nullptr, nullptr, &position, nullptr, ds_discretionary_error,
                                    ec_inaccessible_special_function, error_out);
    else if (class_type)
      check_protected_member_access(symbol, class_type, &position, nullptr, error_out);
  }
  if (error_out && *error_out) return;
  record_symbol_reference_full(srk_implicit | srk_reference, target, position, false, nullptr);
  if (mark_used) mark_routine_used(routine, use_argument);
}

bool reference_class_destructor(type_entry* class_type, const source_position& position, bool use_argument,
                                bool* error_out) {
  type_entry* skipped = f_skip_typerefs(class_type);
  if (!is_class_kind(skipped->kind)) assertion_failed("reference_class_destructor:", "not a class type");
  symbol_entry* destructor = skipped->header.symbol->word2.class_info->destructor;
  if (!destructor) return false;
  reference_special_member(destructor, position, nullptr, nullptr, true, use_argument, true, error_out);
  return true;
}

void record_special_member_reference(routine_entry* routine, const source_position* position, bool check_access) {
  if (symbol_entry* symbol = routine->header.symbol)
    reference_special_member(symbol, *position, nullptr, nullptr, true, true, check_access, nullptr);
  else
    mark_routine_used(routine);
}
