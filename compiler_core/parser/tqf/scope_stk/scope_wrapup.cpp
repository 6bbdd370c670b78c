/* Scope wrap-up and the end-of-scope checks of each symbol. A name declared in a header that
   the primary file includes is only remarked on when unused at file scope: the header's user
   rarely owns it. */
#include "compiler_core/parser/tqf/scope_stk/scope_wrapup.h"
#include "compiler_core/parser/tqf/symbol_tbl/particular_symbols.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/il_list_ops.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/il/source_position.h"
#include "compiler_core/parser/tqf/il/unneeded_entries.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/il_alloc/il_header.h"
#include "compiler_core/parser/tqf/il_walk/needed_marking.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "compiler_core/parser/tqf/scope_stk/scope_queries.h"
#include "compiler_core/parser/tqf/symbol_refs/symbol_refs.h"
#include "compiler_core/parser/tqf/symbol_tbl/declare.h"
#include "compiler_core/parser/tqf/symbol_tbl/free_lists.h"
#include "compiler_core/parser/tqf/symbol_tbl/identifier_table.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"
#include "compiler_core/parser/tqf/types/type_sizes.h"

#include <cstring>

struct for_init_hiding {
  for_init_hiding* next;
  symbol_entry* outer;
  symbol_entry* hiding;
  bool saved_hidden;
};

symbol_entry* (*lookup_hidden_by_for_init)(symbol_entry* for_init_symbol, int32_t depth) =
    [](symbol_entry*, int32_t) -> symbol_entry* { hook_not_installed("lookup_hidden_by_for_init"); };

void (*lower_routine_body_region)(int32_t body_region) = [](int32_t) { hook_not_installed("lower_routine_body_region"); };

namespace {


struct inline_violation {
  inline_violation* next;
  routine_entry* routine;
  source_position position;
  bool static_variable;
};

for_init_hiding* free_for_init_hidings = nullptr;
inline_violation* inline_violations = nullptr;
inline_violation* free_inline_violations = nullptr;
symbol_list_node* symbols_to_retire = nullptr;
bool file_scope_symbols_retired = false;

bool at_file_scope_in_secondary_source(const symbol_entry* symbol, uint8_t kind) {
  return kind == sk_file && seq_in_secondary_source(symbol->position.seq);
}



bool is_main_routine(const routine_entry* routine) {
  return routine && routine->header.name && std::strcmp(routine->header.name, "main") == 0;
}

/* "ARGSUSED" before the routine's definition. */
bool arguments_used(const routine_entry* routine) {
  return routine && routine->type && (f_skip_typerefs(routine->type)->routine.supplement->flags & rsf_arguments_used);
}

/* A symbol that stands for a variable declared under another symbol hands its uses on. */
void pass_uses_to_own_symbol(const symbol_entry* symbol, symbol_entry* own) {
  own->flags_a |= symbol->flags_a & sfa_referenced;
  own->bytes[0] |= symbol->bytes[0] & (svu_value_set | svu_value_used);
}

void check_variable(symbol_entry* symbol, uint8_t kind) {
  variable_entry* variable = symbol->value.variable;
  if (!variable) return;
  uint8_t marks = variable_use_marks(variable);
  // The symbol's referenced flag is set by its own declaration too, so a use is what the
  // expressions recorded: a value set or used through the symbol, or the variable marked used
  // (its address taken).
  bool set = symbol->bytes[0] & svu_value_set;
  bool used = symbol->bytes[0] & svu_value_used;
  bool referenced = set || used || (marks & vum_referenced);
  // A block-scope extern that redeclares a variable declared elsewhere leaves its use to
  // that declaration.
  if (variable->header.symbol && variable->header.symbol != symbol) {
    pass_uses_to_own_symbol(symbol, variable->header.symbol);
    return;
  }
  if (variable->storage_kind == stk_declared_only) {
    // Only a C++ unnamed namespace gives a declared-only variable internal linkage: no other
    // unit can define it, so a use is an error and no use is a name declared for nothing.
    if (!entity_in_unnamed_namespace(&variable->header)) return;
    if (referenced)
      diag_with_symbol_at(ds_error, ec_never_defined, &symbol->position, symbol);
    else
      report_unused_symbol(symbol, kind);
    return;
  }
  if (variable->storage_kind == stk_external) return;
  bool parameter = symbol->word2.flag_byte & vsm_parameter;
  if (parameter) {
    routine_entry* routine = kind == sk_function_body || kind == sk_block ? variable->routine : nullptr;
    if (!referenced && !is_main_routine(routine) && !(marks & vum_unused_allowed) && !arguments_used(routine))
      diag_remark_with_symbol_at(ec_unreferenced_function_param, &symbol->position, symbol);
    return;
  }
  if (referenced) {
    if (set && !used) {
      if (at_file_scope_in_secondary_source(symbol, kind))
        diag_remark_with_symbol_at(ec_set_but_not_used, &symbol->position, symbol);
      else
        diag_warning_with_symbol_at(ec_set_but_not_used, &symbol->position, symbol);
    }
    return;
  }
  if ((marks & vum_unused_allowed) || variable->init_kind == vik_dynamic) return;
  if (cplusplus_mode() && at_file_scope_in_secondary_source(symbol, kind) && type_is_const_qualified(variable->type)) return;
  if (variable->init_kind == vik_constant)
    diag_remark_with_symbol_at(ec_declared_but_not_referenced, &symbol->position, symbol);
  else
    report_unused_symbol(symbol, kind);
}

bool at_namespace_level(uint8_t kind) { return kind == sk_file || kind == sk_namespace; }

/* An inline routine must be defined somewhere in its translation unit: strict C99 asks for the
   definition of any inline routine declared at file scope, C++ for an inline one that is used. */
void check_inline_definition(symbol_entry* symbol, const routine_entry* routine, uint8_t marks, uint8_t kind) {
  // What the compiler declares it also defines when it is used.
  if (!(routine->flags[0] & rf0_inline) || (marks & rum_special_member) || !at_namespace_level(kind)) return;
  bool referenced = marks & rum_referenced;
  if (c99_mode && strict_mode && routine->storage_kind == stk_declared_only)
    diag_with_symbol_at(referenced ? ds_discretionary_error : ds_error, ec_inline_never_defined, &symbol->position,
                        symbol);
  if (cplusplus_mode() && referenced && !routine_has_definition(routine)) {
    bool gnu = type_language.gnu_c_mode || type_language.gnu_cplusplus_mode;
    diag_with_symbol_at(gnu ? ds_warning : ds_error, ec_extern_inline_never_defined, &symbol->position, symbol);
  }
}

/* Whether other units can call the routine: not from inside an unnamed namespace, nor a member
   of a local class. */
bool has_external_linkage(const routine_entry* routine) {
  if (entity_in_unnamed_namespace(&routine->header)) return false;
  const symbol_entry* symbol = routine->header.symbol;
  bool member = symbol && (symbol->flags_a & sfa_class_member);
  return !member || !(routine->header.flags_a & scfa_local);
}

bool has_extern_record(const symbol_entry* symbol, const routine_entry* routine) {
  for (const symbol_entry* other = symbol->identifier->extern_and_using; other; other = other->next)
    if (other->kind == sk_extern_routine && other->value.extern_info->entity == routine) return true;
  return false;
}

void check_routine(symbol_entry* symbol, uint8_t kind) {
  routine_entry* routine = symbol->value.routine;
  if (!routine) return;
  uint8_t& marks = routine_use_marks(routine);
  check_inline_definition(symbol, routine, marks, kind);
  // Another unit may call an external routine: it counts as used. One that no other unit can
  // see is checked as its uses here say.
  if (routine->storage_kind == stk_external && !(routine->flags[0] & rf0_inline) && has_external_linkage(routine)) {
    marks |= rum_referenced;
    return;
  }
  bool referenced = marks & rum_referenced;
  if (!referenced) {
    // The GNU attributes `unused` and `used` say the routine is meant to stay unreferenced.
    bool unused_allowed = (routine->header.attribute_marks & am_unused) || (routine->attribute_flags & gaf_used);
    if (!(marks & rum_special_member) && routine->storage_kind == stk_static && !unused_allowed)
      report_unused_symbol(symbol, kind);
    return;
  }
  // The routine's external-entity record, when it has one, reports it (or, in GNU C and K&R C,
  // makes it external): once.
  if (!routine_has_definition(routine) && routine->storage_kind == stk_static && !has_extern_record(symbol, routine))
    diag_with_symbol_at(ds_error, ec_never_defined, &symbol->position, symbol);
}

void check_label(symbol_entry* symbol, uint8_t kind) {
  label_entry* label = symbol->value.label;
  if (!label) return;
  if (!label->statement)
    diag_with_symbol_at(ds_error, ec_never_defined, &symbol->position, symbol);
  else if (!(label->flags & 0x02) && !(label->header.attribute_marks & am_unused))
    report_unused_symbol(symbol, kind);
}

/* A variable declared extern (or tentatively defined) whose type was never completed: an array of
   unknown bound takes one element where C lets it, any other such type is an error. */
void check_extern_variable(symbol_entry* symbol) {
  auto* variable = static_cast<variable_entry*>(symbol->value.extern_info->entity);
  if (!variable) return;
  if (variable->storage_kind == stk_external) variable_use_marks(variable) |= vum_referenced;
  type_entry* type = f_skip_typerefs(variable->type);
  if (!type_is_incomplete(type)) return;
  bool unknown_bound = type->kind == tk_array && !(type->array.array_flags & af_bound_given);
  if (unknown_bound && !type_is_incomplete(type->array.element_type) &&
      (language_dialect == ld_old_c || variable->storage_kind != stk_external)) {
    type_entry* one = alloc_type(tk_array);
    one->array.element_type = type->array.element_type;
    one->array.element_count = 1;
    one->array.array_flags |= af_bound_given;
    set_type_size(one);
    variable->type = one;
    diag_remark_with_symbol_at(ec_array_size_one_assumed, &symbol->position, symbol);
    return;
  }
  diag_with_string_at(ds_error, ec_var_retained_incomp_type, &symbol->position, symbol->identifier->spelling);
}

/* A static routine called but never defined: an error, or in GNU C and K&R C an external
   routine (with a warning in GNU C). */
void check_extern_routine(symbol_entry* symbol) {
  auto* routine = static_cast<routine_entry*>(symbol->value.extern_info->entity);
  if (!routine || routine->storage_kind != stk_static || !(routine_use_marks(routine) & rum_referenced) ||
      routine_has_definition(routine))
    return;
  bool old_c = language_dialect == ld_old_c;
  if (!old_c && !type_language.gnu_c_mode) {
    diag_with_symbol_at(ds_error, ec_never_defined, &symbol->position, symbol);
    return;
  }
  routine->storage_kind = stk_declared_only;
  if (type_language.gnu_c_mode) diag_warning_with_symbol_at(ec_undefined_static_function_treated_as_extern, &symbol->position, symbol);
}

bool checked_now(uint8_t kind, bool final) {
  if (kind == sk_namespace || kind == sk_file) return final;
  return true;
}

/* Only the tags and tag typedefs of a prototype scope are wrapped up with it. */
bool considered_in_prototype(const symbol_entry* symbol) {
  return is_tag_kind(symbol->kind) || (symbol->kind == sk_type && symbol->value.type && symbol->value.type->header.symbol &&
                                       is_tag_kind(symbol->value.type->header.symbol->kind));
}

/* A symbol and its IL entry must agree on the class they belong to. */
void check_member_agreement(symbol_entry* symbol) {
  // A member promoted out of an anonymous struct or union keeps its field in that type.
  if (symbol->kind == sk_field && symbol->word2.access_path) return;
  if (is_injected_class_name(symbol)) return;
  const source_corresp* entry = source_entry_for_symbol(symbol);
  if (!entry) return;
  bool symbol_member = symbol->flags_a & sfa_class_member;
  bool entry_member = entry->flags_b & header_class_member;
  const il_scope* parent = entry->parent_scope;
  bool same_class = !symbol_member || (parent && parent->kind == sk_class && parent->assoc == symbol->parent);
  if (symbol_member != entry_member || !same_class)
    assertion_failed("end_of_scope_symbol_check:", "sym/il-entry parent-class mismatch");
}

/* A pragma listed at file scope for an entity of the released body would point into freed
   memory: it leaves the list with the body. */
void drop_local_pragma_associations(int32_t body_region) {
  if (!il_header.file_scope || body_region <= 0) return;
  for (pragma_entry** link = &il_header.file_scope->pragmas; *link;) {
    const void* entity = (*link)->entry;
    if (entity && !in_file_scope_memory(entity) && address_in_region(body_region, entity))
      *link = (*link)->next;
    else
      link = &(*link)->next;
  }
}

}  // namespace

/* An inline routine none of whose declarations says it is defined externally: the definition
   here is only an inline one. A later declaration without "inline" takes the mark away, so the
   end of the file judges what the inline body did. */
bool is_inline_definition_only(const routine_entry* routine) {
  return (routine->flags[0] & rf0_inline) && (routine->flags[1] & rf1_inline_definition_only);
}

namespace {

/* Whether a closed body's routine must be emitted: a static one only when its address is
   taken, an external one unless it is inline and the inline rules leave its external definition
   elsewhere. C++ never asks one unit for the external definition of an inline routine: every
   unit that uses it defines it. */
bool routine_needed_test(const routine_entry* routine) {
  switch (routine->storage_kind) {
    case stk_static: return routine->flags[2] & rf2_address_taken;
    case stk_external:
      if (!(routine->flags[0] & rf0_inline)) return true;
      return !cplusplus_mode() && !(routine->flags[1] & rf1_inline_definition_only);
    default: return false;
  }
}

}  // namespace

void report_unused_symbol(const symbol_entry* symbol, uint8_t kind) {
  if (at_file_scope_in_secondary_source(symbol, kind))
    diag_remark_with_symbol_at(ec_declared_but_not_referenced, &symbol->position, symbol);
  else
    diag_warning_with_symbol_at(ec_declared_but_not_referenced, &symbol->position, symbol);
}

bool routine_has_definition(const routine_entry* routine) {
  return routine->body_region != 0 || (routine->flags[3] & rum_defined);
}

void end_of_scope_symbol_check(symbol_entry* symbol, uint8_t kind, routine_entry* routine) {
  switch (symbol->kind) {
    case sk_variable:
    case sk_parameter: check_variable(symbol, kind); break;
    case sk_routine:
    case sk_member_function: check_routine(symbol, kind); break;
    case sk_label: check_label(symbol, kind); break;
    case sk_extern_variable: check_extern_variable(symbol); break;
    case sk_extern_routine: check_extern_routine(symbol); break;
    case sk_class_or_struct:
    case sk_union:
      if (at_namespace_level(kind)) check_class_members(symbol);
      break;
    case sk_overloaded_function:
      for (symbol_entry* member = symbol->value.first_overload; member; member = member->next)
        end_of_scope_symbol_check(member, kind, routine);
      return;
    default: break;
  }
  check_member_agreement(symbol);
}

void wrapup_scope(il_scope* scope, uint8_t kind, scope_pointers_block* block, bool final) {
  if (kind == sk_namespace_extension || kind == sk_namespace_reactivation) return;
  routine_entry* routine = kind == sk_function_body && scope_depth >= 0 ? scope_stack[scope_depth].assoc_routine : nullptr;
  bool closure_scope = kind == sk_class && scope && scope_class_is_closure(static_cast<type_entry*>(scope->assoc));
  for (symbol_entry* symbol = block->first_symbol; symbol;) {
    symbol_entry* next = symbol->scope_next;
    if (kind == sk_prototype && !considered_in_prototype(symbol)) {
      symbol = next;
      continue;
    }
    // The names of an instantiation were checked in the template they came from; those of a
    // closure class are the compiler's own.
    bool unchecked = cplusplus_mode() && (kind == sk_template_instantiation || closure_scope);
    if (checked_now(kind, final) && !unchecked) end_of_scope_symbol_check(symbol, kind, routine);
    if (symbol->kind != sk_extern_variable && symbol->kind != sk_extern_routine) {
      // A namespace's names stay on their active chains, where lookup through the namespace
      // and its later extensions finds them; pushed on the inactive chain as well, they would
      // relink the active one and cut off outer declarations of the same name.
      bool persistent = kind == sk_namespace || (kind == sk_file && final);
      if (!persistent) unlink_symbol_from_symbol_table(symbol);
      if ((kind == sk_file && !final) || kind == sk_class ||
          kind == sk_template_declaration || kind == sk_enumeration)
        add_symbol_to_inactive_list(symbol);
    }
    symbol = next;
  }
  if (kind != sk_file && kind != sk_namespace) {
    for (symbol_entry* symbol = block->synthesized_symbols; symbol; symbol = symbol->scope_next) {
      if (symbol->flags_c & sfc_in_no_chain) continue;
      if (!(symbol->flags_b & sfb_on_extern_chain)) continue;
      symbol_entry** link = &symbol->identifier->extern_and_using;
      while (*link && *link != symbol) link = &(*link)->next;
      if (!*link) assertion_failed("wrapup_scope:", "synth sym not on other_symbols list");
      *link = symbol->next;
    }
  }
  if (cplusplus_mode() && (kind == sk_block || kind == sk_function_body)) check_local_class_members(scope);
  if (kind == sk_file || kind == sk_namespace) process_routine_move_batch();
}

void record_inline_violation(variable_entry* variable, const source_position& position) {
  if (variable) {
    if (variable->storage_kind != stk_static) diag_internal_error("record_inline_violation: bad storage kind");
    if (type_is_const_qualified(variable->type)) return;
  }
  if (function_scope_depth == -1) diag_internal_error("record_inline_violation: no current function");
  routine_entry* routine = scope_stack[function_scope_depth].assoc_routine;
  if (!is_inline_definition_only(routine) || routine->storage_kind != stk_external) return;
  inline_violation* record = take_free_record(free_inline_violations);
  record->routine = routine;
  record->position = position;
  record->static_variable = variable != nullptr;
  record->next = inline_violations;
  inline_violations = record;
}

void report_inline_violations() {
  diag_severity severity = strict_mode ? ds_error : ds_discretionary_error;
  while (inline_violation* record = inline_violations) {
    inline_violations = record->next;
    if (is_inline_definition_only(record->routine))
      diag_at(severity, record->static_variable ? ec_static_variable_in_inline_function : ec_bad_linkage_of_ref_within_inline_function,
              &record->position);
    record->next = free_inline_violations;
    free_inline_violations = record;
  }
}

void record_for_init_hidings(scope_stack_entry& for_init_entry, int32_t enclosing_depth) {
  scope_stack_entry& enclosing = scope_stack[enclosing_depth];
  if (enclosing.kind != sk_block && enclosing.kind != sk_function_body)
    diag_internal_error("record_for_init_hidings: bad scope kind");
  for (symbol_entry* symbol = pointers_block_of(for_init_entry)->first_symbol; symbol; symbol = symbol->scope_next) {
    symbol_entry* outer = lookup_hidden_by_for_init(symbol, enclosing_depth);
    if (!outer || outer == symbol) continue;
    bool recorded = false;
    for (for_init_hiding* record = enclosing.for_init_hidings; record && !recorded; record = record->next)
      recorded = record->outer == outer;
    if (recorded) continue;
    for_init_hiding* record = take_free_record(free_for_init_hidings);
    record->outer = outer;
    record->hiding = symbol;
    record->saved_hidden = outer->flags_c & sfc_hidden_by_for_init;
    record->next = enclosing.for_init_hidings;
    enclosing.for_init_hidings = record;
    outer->flags_c |= sfc_hidden_by_for_init;
  }
}

void report_for_init_difference(symbol_entry* symbol, const source_position& position) {
  for (int32_t depth = scope_depth; depth >= 0; depth = scope_stack[depth].parent_depth) {
    for (for_init_hiding* record = scope_stack[depth].for_init_hidings; record; record = record->next) {
      if (record->outer != symbol) continue;
      diag_with_symbols_at(ds_warning, ec_hidden_by_old_for_init, &position, symbol, record->hiding);
      return;
    }
    if (depth == 0) break;
  }
  if (instantiation_scope_depth == -1) diag_internal_error("report_for_init_difference: entry not found");
}

void undo_for_init_hidings(for_init_hiding* hidings) {
  for (for_init_hiding* record = hidings; record; record = record->next) {
    if (record->saved_hidden)
      record->outer->flags_c |= sfc_hidden_by_for_init;
    else
      record->outer->flags_c &= uint8_t(~sfc_hidden_by_for_init);
  }
  give_back_record_list(hidings, free_for_init_hidings);
}

bool release_test(routine_entry* routine) {
  (void)routine;
  return false;
}

void function_completion(il_scope* routine_scope, bool release, bool deferred) {
  if (routine_scope->complete) diag_internal_error("function_completion: scope already completed");
  auto routine = static_cast<routine_entry*>(routine_scope->assoc);
  const scope_stack_entry& top = scope_stack[scope_depth];
  // A body inside a template definition is only a pattern; its instances are lowered instead.
  bool in_template_definition = top.flags[2] & sf2_template_definition_context;
  bool lowered = !skip_back_end && !release && (deferred || !in_template_definition);
  if (lowered) lower_routine_body_region(routine->body_region);
  if (release)
    drop_local_pragma_associations(routine->body_region);
  else
    record_function_scope_lists(routine_scope);
  if (!deferred && routine_scope->depth >= 0) scope_stack[routine_scope->depth].local_constants_table = nullptr;
  routine_scope->complete = 1;
  rewalk_scope_entities_as_local(routine_scope);
  if ((routine->flags[2] & rf2_body_processed) && lowered) remark_routine_definition(routine);
  bool decided_here = deferred || !(top.flags[2] & sf2_template_context);
  if ((decided_here && (is_needed(&routine->header) || routine_needed_test(routine))) ||
      !pa_routine_definition_may_be_omitted(routine))
    mark_as_needed(routine, iek_routine);
}

void add_file_scope_symbol_to_retire(symbol_entry* symbol) {
  auto* node = static_cast<symbol_list_node*>(alloc_in_region(0, sizeof(symbol_list_node)));
  node->symbol = symbol;
  node->next = symbols_to_retire;
  symbols_to_retire = node;
}

void retire_file_scope_symbols() {
  for (symbol_list_node* node = symbols_to_retire; node; node = node->next) {
    unlink_symbol_from_symbol_table(node->symbol);
    add_symbol_to_inactive_list(node->symbol);
  }
  symbols_to_retire = nullptr;
  file_scope_symbols_retired = true;
  symbol_table_closed = true;
}

void scope_wrapup_one_time_init() {
  inline_violations = free_inline_violations = nullptr;
  free_for_init_hidings = nullptr;
  symbols_to_retire = nullptr;
  file_scope_symbols_retired = false;
}
