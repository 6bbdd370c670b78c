/* The lowering of one IL region: a routine body when its scope is popped, the file-scope
   region once at the end of the unit. Without lowering (C unless the adapter asks for it) only
   the C99 pass runs. Entities are lowered at most once: the lowered mark of the entry prefix
   is set before an entity is lowered, and every entry made while lowering runs carries it. */
#include "compiler_core/parser/tqf/lower_il/class_results.h"
#include "compiler_core/parser/tqf/lower_il/lowering_driver.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/error.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/il_list_ops.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il/orphan_lists.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il/unit_services.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/il_alloc/il_header.h"
#include "compiler_core/parser/tqf/il_walk/lowering_types.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lower_il/c99_lowering.h"
#include "compiler_core/parser/tqf/lower_il/class_lowering.h"
#include "compiler_core/parser/tqf/lower_il/class_parameters.h"
#include "compiler_core/parser/tqf/lower_il/complex_lowering.h"
#include "compiler_core/parser/tqf/lower_il/constant_lowering.h"
#include "compiler_core/parser/tqf/lower_il/ctor_dtor_bodies.h"
#include "compiler_core/parser/tqf/lower_il/constructor_calls.h"
#include "compiler_core/parser/tqf/lower_il/ctor_dtor_variants.h"
#include "compiler_core/parser/tqf/lower_il/exception_lowering.h"
#include "compiler_core/parser/tqf/lower_il/init_lowering_state.h"
#include "compiler_core/parser/tqf/lower_il/insert_location.h"
#include "compiler_core/parser/tqf/lower_il/local_promotion.h"
#include "compiler_core/parser/tqf/lower_il/lowering_builders.h"
#include "compiler_core/parser/tqf/lower_il/lowering_context.h"
#include "compiler_core/parser/tqf/lower_il/lowering_marks.h"
#include "compiler_core/parser/tqf/lower_il/vla_lowering.h"
#include "compiler_core/parser/tqf/lower_il/member_pointer_lowering.h"
#include "compiler_core/parser/tqf/lower_il/static_destructions.h"
#include "compiler_core/parser/tqf/lower_il/dynamic_casts.h"
#include "compiler_core/parser/tqf/lower_il/thunks.h"
#include "compiler_core/parser/tqf/lower_il/type_info_objects.h"
#include "compiler_core/parser/tqf/lower_il/virtual_tables.h"
#include "compiler_core/parser/tqf/lower_il/member_routines.h"
#include "compiler_core/parser/tqf/lower_il/statement_lowering.h"
#include "compiler_core/parser/tqf/lower_il/static_init_routines.h"
#include "compiler_core/parser/tqf/lower_il/temporaries.h"
#include "compiler_core/parser/tqf/lower_il/type_lowering.h"
#include "compiler_core/parser/tqf/lower_il/typeid_lowering.h"
#include "compiler_core/parser/tqf/lower_il/zeroing_routines.h"
#include "compiler_core/parser/tqf/lower_name/external_names.h"
#include "compiler_core/parser/tqf/const_ints/const_ints.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "compiler_core/parser/tqf/scope_stk/scope_wrapup.h"
#include "compiler_core/parser/tqf/trans_unit/trans_unit.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

#include <cstring>

lowering_settings_record lowering_settings = {false, false, false, false, true, false};
bool lowering_running = false;
bool lowering_file_scope_pass = false;
bool keep_lifetimes = false;
variable_entry* hidden_result_variable = nullptr;
bool unit_lowered = false;

namespace {

/* What each translation unit keeps of the lowering: the run-time routines and types it
   declared on first use. */
struct lowering_unit_state {
  type_entry* generic_function_pointer;
};

lowering_unit_state unit_state;
/* The integer kind of a pointer to a data member. */
uint8_t data_member_pointer_kind = 0;
local_static_init_entry* free_local_static_inits = nullptr;

constexpr uint8_t variable_storage_register = 5;
constexpr const char link_variable_name[] = "__link";

bool is_class_kind(const type_entry* type) {
  return type->kind == tk_class || type->kind == tk_struct || type->kind == tk_union;
}

void lower_types(type_entry* types) {
  for (type_entry* type = types; type; type = type->next) {
    lower_type(type);
    // A class lowered while a routine body was lowered waited for this pass with its members.
    if (is_class_kind(type)) lower_class_members(type);
  }
}

/* The local classes of a routine whose body has been read: nothing can call their members
   any more. One not lowered has no member body and no object. */
void lower_local_class_members(type_entry* types) {
  for (type_entry* type = types; type; type = type->next)
    if (is_class_kind(type) && is_lowered(type)) lower_class_members(type);
}

/* Takes the members of local classes that kept their bodies out of the lists of the scope
   and its blocks (hoisting left them there) onto the end of the unit's routines. */
void take_local_class_members(il_scope* scope, routine_entry*& unit_routines, routine_entry** unit_tail) {
  scope_list_tails* tails = list_tails_of(scope);
  for (routine_entry* routine = scope->routines; routine;) {
    routine_entry* next = routine->next;
    if ((routine->header.flags_b & header_class_member) && routine->body_region) {
      // The lowering leaves the local names of a routine that several units may emit to be
      // given later; the member and its class need theirs now.
      assign_type_external_name(static_cast<type_entry*>(routine->header.parent_scope->assoc));
      assign_routine_external_name(routine);
      unlink_from_list(scope->routines, tails ? &tails->routines : nullptr, routine);
      append_to_list(unit_routines, unit_tail, routine);
    }
    routine = next;
  }
  for (il_scope* nested = scope->nested_scopes; nested; nested = nested->next)
    take_local_class_members(nested, unit_routines, unit_tail);
}

void lower_constants(constant_entry* constants) {
  for (constant_entry* constant = constants; constant; constant = constant->next) lower_constant(constant);
}

void lower_variables(variable_entry* variables) {
  for (variable_entry* variable = variables; variable; variable = variable->next) lower_variable(variable);
}

void lower_labels(label_entry* labels) {
  for (label_entry* label = labels; label; label = label->next) {
    mark_lowered(label);
    fix_backslash_names(&label->header);
  }
}

/* Virtual tables are defined for every class of the scope and of the scopes below it, with
   the routine scope set while a routine's scopes are walked. */
void define_vtables_in_scope(il_scope* scope) {
  il_scope* saved_routine = lowering_routine_scope;
  if (scope->kind == sk_function_body) lowering_routine_scope = scope;
  for (type_entry* type = scope->types; type; type = type->next)
    if (is_class_kind(type)) define_vtables_of_class(type);
  for (il_scope* nested = scope->nested_scopes; nested; nested = nested->next) define_vtables_in_scope(nested);
  for (namespace_entry* space = scope->namespaces; space; space = space->next)
    if (space->scope) define_vtables_in_scope(space->scope);
  lowering_routine_scope = saved_routine;
}

/* The hidden result pointer comes first, then `this` (first of all when the routine type
   asks for it), then the declared parameters; all of them are lowered. */
void prepare_routine_parameters(il_scope* body_scope, routine_entry* routine) {
  if (routine->header.flags_b & header_class_member)
    lower_type(static_cast<type_entry*>(routine->header.parent_scope->assoc));
  settle_routine_type(f_skip_typerefs(routine->type));
  add_hidden_routine_parameters(body_scope, routine);
  address_class_parameters(body_scope);
  lower_variables(body_scope->parameters);
}

void lower_routine_body(il_scope* body_scope, routine_entry* routine) {
  for (il_scope* nested = body_scope->nested_scopes; nested; nested = nested->next) lower_scope_tree(nested);
  clear_return_memo_list();
  if (routine->special_kind == rsk_constructor || routine->special_kind == rsk_destructor)
    lower_constructor_or_destructor_body(body_scope);
  else if (body_scope->statement)
    lower_statement(body_scope->statement);
  if (type_language.exceptions_enabled) finish_routine_exception_handling(body_scope);
  clear_return_memo_list();
  forget_call_destinations();
  if (routine->special_kind == rsk_constructor || routine->special_kind == rsk_destructor)
    make_all_ctor_dtor_variants(routine);
  if (type_language.vla_enabled) finish_routine_vlas(body_scope);
}

/* The unit's orphaned constants, types and variables: file-scope entries no scope lists. */
void lower_orphans() {
  for (void* entry = orphaned_entries[iek_constant].head; entry; entry = il_entry_link(entry))
    lower_constant(static_cast<constant_entry*>(entry));
  for (void* entry = orphaned_entries[iek_type].head; entry; entry = il_entry_link(entry))
    lower_type(static_cast<type_entry*>(entry));
  for (void* entry = orphaned_entries[iek_variable].head; entry; entry = il_entry_link(entry))
    lower_variable(static_cast<variable_entry*>(entry));
}

bool has_internal_linkage(const source_corresp& header) {
  return (header.flags_a & header_linkage_bits) == 0x10;
}

}  // namespace

type_entry* generic_function_pointer_type() {
  return made_once_in_file_scope(unit_state.generic_function_pointer, [] {
    return make_pointer_type(make_routine_type_with_params(cached_void_type()), true, false);
  });
}

uint8_t data_member_pointer_int_kind() { return data_member_pointer_kind; }

bool lowering_is_enabled() {
  return (cplusplus_mode() || lowering_settings.lower_c) && front_end_error_count == 0;
}

bool is_lowered(const void* entry) { return il_entry_flags(entry) & ief_lowering; }

void mark_lowered(void* entry) { il_entry_flags(entry) |= ief_lowering; }

void lower_il_region(int32_t region) {
  il_scope* scope = il_header.region_scope[region];
  if (!scope) assertion_failed("lower_il_region:", "region without a scope");
  if (!lowering_is_enabled()) {
    if (!c99_lowering_needed()) return;
    if (scope != il_header.file_scope) promote_routine_locals(scope);
    lower_c99_region(region);
    return;
  }
  object_lifetime* saved_lifetime = curr_object_lifetime;
  il_scope* saved_routine = lowering_routine_scope;
  int32_t saved_region = curr_il_region;
  il_scope* file_scope = il_header.file_scope;
  lowering_running = true;
  curr_context = nullptr;
  lowering_routine_scope = nullptr;
  curr_object_lifetime = file_scope->lifetime;
  free_local_static_inits = nullptr;
  set_current_il_region(region);
  il_lowering_active = true;
  lowering_file_scope_pass = scope == file_scope;

  lowering_context context;
  push_lowering_context(&context, file_scope, nullptr);
  define_vtables_in_scope(scope);
  if (lowering_file_scope_pass && type_language.exceptions_enabled) prepare_unit_exception_handling();
  lower_scope_tree(scope);
  if (lowering_file_scope_pass) lower_orphans();
  hoist_class_scope_entities(scope);
  if (lowering_file_scope_pass) {
    for (namespace_entry* space = file_scope->namespaces; space; space = space->next)
      if (space->scope) hoist_namespace_entities(space->scope);
    lower_static_init_routines();
    if (type_language.vla_enabled) finish_unit_vlas();
  }
  pop_lowering_context();

  il_lowering_active = false;
  curr_object_lifetime = saved_lifetime;
  lowering_routine_scope = saved_routine;
  lowering_running = false;
  if (lowering_file_scope_pass) unit_lowered = true;
  set_current_il_region(saved_region);
}

void lower_scope_tree(il_scope* scope) {
  il_scope* saved_routine = lowering_routine_scope;
  // The routines lowered before this body (nested ones, members of local classes) have
  // result pointers of their own.
  variable_entry* saved_result = hidden_result_variable;
  variable_entry* own_result = nullptr;
  lowering_context context;
  bool own_context = scope != il_header.file_scope;
  if (own_context) push_lowering_context(&context, scope, nullptr);
  mark_lowered(scope);
  auto routine = scope->kind == sk_function_body ? static_cast<routine_entry*>(scope->assoc) : nullptr;
  if (routine) {
    lowering_routine_scope = scope;
    prepare_routine_parameters(scope, routine);
    own_result = hidden_result_variable;
  }
  lower_constants(scope->constants);
  if (lowering_file_scope_pass) {
    lower_types(scope->types);
    lower_variables(scope->variables);
  } else if (routine) {
    promote_routine_locals(scope);
  }
  if (!lowering_file_scope_pass) lower_local_class_members(scope->types);
  lower_variables(scope->variables);
  // The automatic variables too: a type that only a local declares (a pointer to member
  // function whose routine type carries the code model's memory) is lowered nowhere else.
  lower_variables(scope->auto_variables);
  for (local_static_init_entry* init = scope->local_static_inits; init; init = init->next) lower_local_static_init(init);
  lower_labels(scope->labels);
  for (routine_entry* nested = scope->routines; nested; nested = nested->next) lower_routine(nested);
  for (asm_entry* entry = scope->asm_entries; entry; entry = entry->next)
    if (entry->text) lower_constant(entry->text);
  for (namespace_entry* space = scope->namespaces; space; space = space->next)
    if (space->scope) lower_scope_tree(space->scope);
  if (routine) {
    hidden_result_variable = own_result;
    lower_routine_body(scope, routine);
  } else if (scope->kind == sk_block || scope->kind == sk_condition) {
    for (il_scope* nested = scope->nested_scopes; nested; nested = nested->next) lower_scope_tree(nested);
  }
  if (own_context) pop_lowering_context();
  lowering_routine_scope = saved_routine;
  hidden_result_variable = saved_result;
}

void lower_routine(routine_entry* routine) {
  if (is_lowered(routine)) return;
  mark_lowered(routine);
  fix_backslash_names(&routine->header);
  if (routine->special_kind == rsk_constructor || routine->special_kind == rsk_destructor)
    set_ctor_dtor_variant_kind(routine);
  lower_type(routine->type);
  lower_template_args(routine->template_args);
}

void lower_variable(variable_entry* variable) {
  if (is_lowered(variable)) return;
  mark_lowered(variable);
  fix_backslash_names(&variable->header);
  if (type_language.vla_enabled) process_vla_variable(variable);
  lower_type(variable->type);
  if (variable->storage_kind == variable_storage_register) variable->storage_kind = lsk_automatic;
  bool external = variable->storage_kind == lsk_external_declaration || variable->storage_kind == lsk_external_definition;
  if (external && lowering_settings.explicit_init_of_externals && variable->init_kind == vik_none)
    variable->init_kind = vik_zero;
  // A static defined here without a value whose zero is not all zero bits (it holds a pointer
  // to a data member, null being -1) has that zero spelled out: the zero bytes the object
  // would otherwise get make the pointer designate the member at offset 0.
  bool defined_here = variable->storage_kind == lsk_static || variable->storage_kind == lsk_external_definition;
  if (defined_here && variable->init_kind == vik_none && type_needs_explicit_zero(variable->type))
    variable->init_kind = vik_zero;
  // A link variable is kept although nothing refers to it: the linker looks for it.
  if (has_internal_linkage(variable->header) && variable->header.name && variable->header.name[0] == '_' &&
      std::strcmp(variable->header.name, link_variable_name) == 0)
    variable_use_marks(variable) |= vum_referenced | vum_used;
  lower_initializer(variable);
}

void move_local_class_members_to_unit() {
  il_scope* file_scope = il_header.file_scope;
  scope_list_tails* tails = list_tails_of(file_scope);
  // The members taken join the end of the list and are walked in turn for their own local
  // classes.
  for (routine_entry* routine = file_scope->routines; routine; routine = routine->next)
    if (routine->body_region)
      take_local_class_members(il_header.region_scope[routine->body_region], file_scope->routines,
                               tails ? &tails->routines : nullptr);
}

void hoist_class_scope_entities(il_scope* scope) {
  for (type_entry* type = scope->types; type; type = type->next)
    if (cplusplus_mode() && is_class_kind(type)) hoist_class_member_scope(scope, type);
  for (il_scope* nested = scope->nested_scopes; nested; nested = nested->next) hoist_class_scope_entities(nested);
}

void hoist_namespace_entities(il_scope* scope) {
  il_scope* file_scope = il_header.file_scope;
  if (scope->kind != sk_namespace) assertion_failed("hoist_namespace_entities:", "not a namespace scope");
  // The members of the namespace's classes join its lists first, and move with them.
  hoist_class_scope_entities(scope);
  for (namespace_entry* space = scope->namespaces; space; space = space->next)
    if (space->scope) hoist_namespace_entities(space->scope);
  // The lists move whole, in order, to the end of the file scope's lists.
  scope_list_tails* tails = list_tails_of(file_scope);
  move_list_to_end(file_scope->types, scope->types, tails ? &tails->types : nullptr);
  move_list_to_end(file_scope->constants, scope->constants, tails ? &tails->constants : nullptr);
  move_list_to_end(file_scope->variables, scope->variables, tails ? &tails->variables : nullptr);
  move_list_to_end(file_scope->routines, scope->routines, tails ? &tails->routines : nullptr);
  move_list_to_end(file_scope->asm_entries, scope->asm_entries, tails ? &tails->asm_entries : nullptr);
  move_list_to_end(file_scope->pragmas, scope->pragmas, tails ? &tails->pragmas : nullptr);
}

void fix_backslash_names(source_corresp* entity) {
  if (!lowering_settings.fix_backslash_names) return;
  for (const char* name : {entity->name, entity->second_name}) {
    if (!name || !std::strchr(name, '\\')) continue;
    char* copy = alloc_il_string(file_scope_region_number, name);
    for (char* c = copy; *c; ++c)
      if (*c == '\\') *c = '_';
    (name == entity->name ? entity->name : entity->second_name) = copy;
  }
}

void lowering_init_once() {
  reset_current_source_positions();
  keep_lifetimes = type_language.exceptions_enabled;
  reset_lowering_contexts();
  free_local_static_inits = nullptr;
  // Only C++ has pointers to members; a C target need not describe them.
  if (cplusplus_mode())
    data_member_pointer_kind = int_kind_for_size_and_alignment(target_types.ptr_to_data_member.size,
                                                                   target_types.ptr_to_data_member.alignment, true);
}

void lowering_register_unit_variables() {
  f_register_trans_unit_variable(&unit_state, sizeof unit_state, 0);
  f_register_trans_unit_variable(&unit_lowered, sizeof unit_lowered, 0);
  init_lowering_register_unit_variables();
  complex_lowering_register_unit_variables();
  member_pointer_lowering_register_unit_variables();
  if (lexical_settings.rtti && !lowering_settings.type_info_generated)
    diag_internal_error("Configuration problem: RTTI information must be generated when RTTI is enabled");
}

void lowering_reset_unit() {
  unit_state = {};
  unit_lowered = false;
  complex_lowering_reset_unit();
  for (variable_entry*& variable : lowered_type_info_variables) variable = nullptr;
  virtual_tables_reset_unit();
  thunks_reset_unit();
  ctor_dtor_variants_reset_unit();
  constructor_calls_reset_unit();
  zeroing_routines_reset_unit();
  type_info_objects_reset_unit();
  dynamic_casts_reset_unit();
  member_pointer_lowering_reset_unit();
  typeid_lowering_reset_unit();
  static_destructions_reset_unit();
  curr_context = nullptr;
}

void lower_il_one_time_init() {
  // A virtual inline function never defined is worth a warning only where the class's table,
  // which names it, is defined.
  class_needs_prelowering = class_table_defined_here;
  lowering_init_once();
  lowering_register_unit_variables();
}

void lower_il_init_for_compilation() {
  lowering_reset_unit();
  init_lowering_reset_for_compilation();
}
