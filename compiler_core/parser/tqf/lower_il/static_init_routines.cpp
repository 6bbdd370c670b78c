/* Static-initialization routines: each takes a batch of the file scope's pending dynamic
   initializations, in declaration order, until none is left. Initializations that store
   address constants the target cannot place statically form a group of their own, so that the
   back end can run that group before everything else. */
#include "compiler_core/parser/tqf/lower_il/static_init_routines.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/decl_inits/dynamic_initialization.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il/unit_services.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/il_alloc/il_header.h"
#include "compiler_core/parser/tqf/il_walk/needed_marking.h"
#include "compiler_core/parser/tqf/lower_il/aggregate_inits.h"
#include "compiler_core/parser/tqf/lower_il/class_slices.h"
#include "compiler_core/parser/tqf/lower_il/cplusplus_runtime_names.h"
#include "compiler_core/parser/tqf/lower_il/dynamic_init_lowering.h"
#include "compiler_core/parser/tqf/lower_il/exception_lowering.h"
#include "compiler_core/parser/tqf/lower_il/full_expression_temporaries.h"
#include "compiler_core/parser/tqf/lower_il/generated_routines.h"
#include "compiler_core/parser/tqf/lower_il/init_lowering_marks.h"
#include "compiler_core/parser/tqf/lower_il/insert_location.h"
#include "compiler_core/parser/tqf/lower_il/local_destructions.h"
#include "compiler_core/parser/tqf/lower_il/lowering_builders.h"
#include "compiler_core/parser/tqf/lower_il/lowering_context.h"
#include "compiler_core/parser/tqf/lower_il/runtime_routines.h"
#include "compiler_core/parser/tqf/lower_il/statement_lowering.h"
#include "compiler_core/parser/tqf/lower_il/temporaries.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "compiler_core/parser/tqf/pragma/pragma.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

#include <string>
#include <vector>

guard_settings_record guard_settings = {false, ik_char};

namespace {

constexpr uint8_t init_dynamic = 2;

/* Initialization statements queued while an expression was lowered. */
statement_entry* pending_init_first = nullptr;
statement_entry* pending_init_last = nullptr;

bool runtime_address_init(const dynamic_init* record) { return record->flags[2] & dif2_address_fixup_only; }

void mark_in_batch(constant_entry* constant, bool in_batch);

void mark_record_in_batch(dynamic_init* record, bool in_batch) {
  if (in_batch) record->flags[1] |= dif1_in_current_batch;
  else record->flags[1] &= uint8_t(~dif1_in_current_batch);
  if (record->kind == dik_nonconstant_aggregate && record->constant) mark_in_batch(record->constant, in_batch);
}

/* The records nested in an aggregate belong to the batch of their variable. */
void mark_in_batch(constant_entry* constant, bool in_batch) {
  if (constant->kind == ck_dynamic_init) mark_record_in_batch(constant->init, in_batch);
  if (constant->kind == ck_init_repeat && constant->repeat.element) mark_in_batch(constant->repeat.element, in_batch);
  if (constant->kind != ck_aggregate) return;
  for (constant_entry* element = constant->aggregate.first; element; element = element->next)
    mark_in_batch(element, in_batch);
}

void relink_pending(const std::vector<dynamic_init*>& records) {
  il_scope* file_scope = il_header.file_scope;
  dynamic_init* last = nullptr;
  file_scope->dynamic_inits = nullptr;
  for (dynamic_init* record : records) {
    record->next = nullptr;
    if (last) last->next = record;
    else file_scope->dynamic_inits = record;
    last = record;
  }
  if (scope_list_tails* tails = file_scope_tails()) tails->dynamic_inits = last;
}

/* Whether the routine's top block holds anything besides its return statement. */
bool body_does_work(il_scope* scope) {
  for (auto statement = static_cast<statement_entry*>(scope->statement->part_a); statement; statement = statement->next)
    if (statement->kind != stmk_return) return true;
  return false;
}

expr_node* int_constant_node(uint64_t value, uint8_t int_kind) {
  constant_entry* constant = alloc_constant(ck_integer);
  integer_constant_of_kind(constant, value, int_kind);
  return make_unshared_constant_node(constant);
}

struct thread_safe_guard_routines {
  routine_entry* acquire = nullptr;
  routine_entry* release = nullptr;
  routine_entry* abort = nullptr;
};
thread_safe_guard_routines guard_routines;

variable_entry* make_guard_variable(variable_entry* variable, uint8_t int_kind) {
  variable_entry* guard = make_unnamed_local_static_variable(cached_integer_type(int_kind), false);
  const char* name = variable->header.name ? variable->header.name : "";
  std::string source_name = std::string("static guard for ") + name;
  std::string guard_name = std::string("_ZGV") + (name[0] == '_' && name[1] == 'Z' ? name + 2 : name);
  set_lowered_name(&guard->header, guard_name.c_str());
  guard->header.second_name = alloc_il_string(file_scope_region_number, source_name.c_str());
  // A static every unit defining its routine shares has one guard the units share as well.
  if (has_origin_mark(variable, vom_defined_where_used)) {
    guard->storage_kind = variable->storage_kind;
    guard->origin_marks |= vom_defined_where_used;
  }
  return guard;
}

/* The guard routines take a default pointer to the guard, which the guard's own memory may be
   narrower than (a static lies in __near memory in the large data model, whose default
   pointer is 24 bits): the pointee without the guard's memory takes the default one. */
expr_node* guard_address(variable_entry* guard) {
  type_entry* pointee = cached_integer_type(f_skip_typerefs(guard->type)->integer.int_kind);
  return make_generated_cast(address_of_variable_expr(guard), make_pointer_type(pointee, true, false));
}

/* `if ((guard & 1) == 0) { if (__cxa_guard_acquire(&guard)) { <init>; __cxa_guard_release(&guard); } }`:
   the run-time library lets one thread initialize while the others wait, and the first byte of
   the 64-bit guard says the initialization is done. */
void guard_thread_safely(variable_entry* variable, insert_location* location, insert_location* inner,
                         statement_entry** then_statement, variable_entry** guard) {
  *guard = make_guard_variable(variable, ik_long_long);
  expr_node* low_bit = make_variable_node(*guard);
  // The mask has the guard's kind: an operation takes operands of one kind.
  low_bit->next = int_constant_node(1, ik_long_long);
  expr_node* done = make_operator_node(eok_and, cached_integer_type(ik_long_long), low_bit);
  done->next = int_constant_node(0, ik_long_long);
  expr_node* test = make_operator_node(eok_eq, cached_integer_type(ik_int), done);
  insert_location outer_inner;
  statement_entry* outer = insert_conditional(test, true, location, &outer_inner, nullptr);
  if (then_statement) *then_statement = outer;
  expr_node* acquire = make_nothrow_runtime_routine_call(crr_name(crr_guard_acquire), &guard_routines.acquire,
                                                         cached_integer_type(ik_int), guard_address(*guard));
  statement_entry* acquired = insert_conditional(make_boolean_test(acquire), false, &outer_inner, inner, nullptr);
  expr_node* release = make_nothrow_runtime_routine_call(crr_name(crr_guard_release), &guard_routines.release,
                                                         cached_void_type(), guard_address(*guard));
  // The release goes behind everything the initialization puts at the inner location.
  insert_expr_statement(release, inner);
  set_block_start_insert_location(acquired, inner);
}

}  // namespace

static_init_adapter_hook_table static_init_adapter_hooks;

void pa_record_variable_init_routine(variable_entry* variable, intptr_t value, routine_entry* routine) {
  installed_hook(static_init_adapter_hooks.record_variable_init_routine, "pa_record_variable_init_routine")(variable, value,
                                                                                                          routine);
}

void lower_static_init_routines() {
  while (il_header.file_scope->dynamic_inits) make_next_static_init_routine();
}

void make_next_static_init_routine() {
  std::vector<dynamic_init*> pending;
  for (dynamic_init* record = il_header.file_scope->dynamic_inits; record; record = record->next) pending.push_back(record);
  bool group = false;
  if (pragma_settings.separate_init_routines) {
    group = runtime_address_init(pending.front());
  } else {
    for (dynamic_init* record : pending) group = group || runtime_address_init(record);
  }
  std::vector<dynamic_init*> batch;
  std::vector<dynamic_init*> rest;
  for (dynamic_init* record : pending) {
    bool fits = pragma_settings.separate_init_routines ? batch.empty() : runtime_address_init(record) == group;
    (fits ? batch : rest).push_back(record);
  }
  for (dynamic_init* record : batch) mark_record_in_batch(record, true);

  generated_routine_frame frame;
  insert_location location;
  routine_entry* routine = make_static_init_routine(&frame, &location);
  il_scope* scope = frame.context.scope;
  building_static_init_routine = true;
  if (group) routine->flags[0] |= rf0_runtime_address_group;
  for (dynamic_init* record : batch) {
    if (!record->variable) assertion_failed("make_next_static_init_routine:", "initialization without variable");
    // The initializer's temporaries belong to the routine and end with the initialization.
    initializer_temporaries temporaries;
    if (cplusplus_mode()) {
      bind_initializer_base_temporaries(record);
      end_initializer_temporaries(record, record->variable->header.position, &temporaries);
      // Nothing the routine builds is in effect when one of them throws.
      link_initializer_temporaries(record, nullptr, false, nullptr);
      keep_bound_temporaries_static(record);
      check_initialization_uses_only_c(record);
    }
    init_target target;
    init_target_for_variable(&target, record->variable);
    // Every unit that uses a shared object runs this routine on the one object the link keeps:
    // only the first run initializes it.
    insert_location guarded;
    insert_location* where = &location;
    if (has_origin_mark(record->variable, vom_defined_where_used) &&
        guard_shared_variable_initialization(record->variable, &location, &guarded))
      where = &guarded;
    where->options &= uint8_t(~ilo_position_less);
    if (pragma_settings.init_routines_only_for_needed_variables) pa_record_variable_init_routine(record->variable, 0, routine);
    normalize_dynamic_init_constant(record);
    if (init_statements_pending()) assertion_failed("make_next_static_init_routine:", "init statements pending");
    insert_lowered_statements(temporaries.clears, where);
    lower_dynamic_init(record, &target, nullptr, nullptr, ldi_declaration, false, where, nullptr, nullptr);
    insert_lowered_statements(temporaries.after, where);
    if (init_statements_pending()) {
      if (where->kind != ilk_after_statement)
        assertion_failed("make_next_static_init_routine:", "pending statements without a statement location");
      insert_pending_init_statements(static_cast<statement_entry*>(where->target));
    }
    if (where->kind == ilk_after_statement) attach_context_temporaries(static_cast<statement_entry*>(where->target));
  }
  // Each object of the batch registered its destruction for the program's end as it was built.
  object_lifetime* lifetime = il_header.file_scope->lifetime;
  for (dynamic_init* entry = lifetime ? lifetime->destructions : nullptr; entry; entry = entry->destruction_link)
    if (entry->flags[1] & dif1_in_current_batch)
      assertion_failed("make_next_static_init_routine:", "destruction left at the routine's end");
  finish_generated_routine(&frame, scope);
  building_static_init_routine = false;
  for (dynamic_init* record : batch) mark_record_in_batch(record, false);
  // Nothing refers to the routine (the start-up finds it by its flag): its definition is
  // needed on its own account, or the unneeded-entity removal drops its body.
  if (body_does_work(scope)) {
    mark_as_needed(routine, iek_routine);
    set_routine_definition_needed(routine);
  }
  relink_pending(rest);
}

void guard_static_initialization(variable_entry* variable, insert_location* location, insert_location* inner,
                                 statement_entry** then_statement, variable_entry** guard) {
  // A static is initialized by a statement of its own, or in a static-initialization routine.
  if (location->kind >= ilk_before_expr && location->kind <= ilk_empty_expr)
    assertion_failed("guard_static_initialization:", "guard at an expression location");
  if (guard_settings.thread_safe_guards) {
    guard_thread_safely(variable, location, inner, then_statement, guard);
    return;
  }
  uint8_t kind = guard_settings.guard_int_kind;
  *guard = make_guard_variable(variable, kind);
  expr_node* value = make_variable_node(*guard);
  value->next = int_constant_node(0, kind);
  expr_node* test = make_operator_node(eok_eq, cached_integer_type(ik_int), value);
  statement_entry* then_block = insert_conditional(test, true, location, inner, nullptr);
  if (then_statement) *then_statement = then_block;
  // Without exceptions nothing can leave the initialization half done and the guard is set
  // first; with them it is set once the initialization is complete, so that an initialization
  // an exception left is tried again the next time.
  expr_node* assignment = build_init_assignment(make_variable_lvalue_node(*guard), eok_assign, int_constant_node(1, kind), true);
  insert_expr_statement(assignment, inner);
  if (type_language.exceptions_enabled) set_block_start_insert_location(then_block, inner);
}

void add_guard_abort_cleanup(dynamic_init* record, variable_entry* guard, insert_location* inner) {
  if (!guard_settings.thread_safe_guards || !type_language.exceptions_enabled) return;
  handler_list* list = record->exception_record;
  if (!list || !list->cleanup || list->cleanup->kind != stmk_block)
    assertion_failed("add_guard_abort_cleanup:", "local static without the handler list of its guard");
  expr_node* abort = make_nothrow_runtime_routine_call(crr_name(crr_guard_abort), &guard_routines.abort,
                                                       cached_void_type(), guard_address(guard));
  first_in_block(list->cleanup) = make_expr_statement(abort);
  insert_statement_full(cleanup_state_statement(record), inner, false);
}

bool guard_shared_variable_initialization(variable_entry* variable, insert_location* location, insert_location* inner) {
  // Only this unit can name a static of internal linkage: its routine runs once anyway.
  if (variable->storage_kind == lsk_static) return false;
  variable_entry* guard;
  guard_static_initialization(variable, location, inner, nullptr, &guard);
  return true;
}

void queue_init_statement(variable_entry* variable, dynamic_init* record) {
  statement_entry* statement = alloc_statement(stmk_lowered_init);
  statement->part_a = record;
  record->flags[0] |= dif0_keep_as_statement;
  variable->init_kind = init_dynamic;
  variable->initializer = record;
  if (pending_init_last) pending_init_last->next = statement;
  else pending_init_first = statement;
  pending_init_last = statement;
}

bool init_statements_pending() { return pending_init_first != nullptr; }

void insert_pending_init_statements(statement_entry* statement) {
  if (!pending_init_first) return;
  if (statement->kind != stmk_block) wrap_statement_in_block(statement);
  pending_init_last->next = static_cast<statement_entry*>(statement->part_a);
  statement->part_a = pending_init_first;
  pending_init_first = pending_init_last = nullptr;
}

void static_init_routines_reset_unit() {
  pending_init_first = pending_init_last = nullptr;
  guard_routines = thread_safe_guard_routines{};
}
