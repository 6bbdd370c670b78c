/* The routines that run the dynamic initializations of a unit's file-scope objects, the guards
   that make a static's initialization run once, and the initialization statements queued while
   an expression is lowered and inserted after it. */
#pragma once

#include "compiler_core/parser/tqf/il_alloc/statements.h"

struct insert_location;

/* One routine per batch while file-scope initializations are pending; none without any. */
void lower_static_init_routines();
void make_next_static_init_routine();

/* Builds `if (guard == 0) { guard = 1; ... }` at the location, a statement's (with exceptions
   the guard is set after the initialization); `inner` is where the initialization goes. */
void guard_static_initialization(variable_entry* variable, insert_location* location, insert_location* inner,
                                 statement_entry** then_statement, variable_entry** guard);
/* With thread-safe guards and exceptions, an exception leaving the guarded initialization
   `record` (a local static's, whose handler list the local-destruction walk gave an empty
   cleanup block) gives the guard back unfinished, "__cxa_guard_abort"(&guard), so that the next
   call tries again; the cleanup state at `inner` says so while the initialization runs. */
void add_guard_abort_cleanup(dynamic_init* record, variable_entry* guard, insert_location* inner);
/* A file-scope object every unit using it defines (`location` in a static-initialization
   routine): false when it needs no guard, else the guard is built and `inner` is where its
   initialization goes. */
bool guard_shared_variable_initialization(variable_entry* variable, insert_location* location, insert_location* inner);

void queue_init_statement(variable_entry* variable, dynamic_init* record);
/* The queued statements go in front of `statement` (which becomes a block if it is none). */
void insert_pending_init_statements(statement_entry* statement);
bool init_statements_pending();

/* The guard settings of the target. */
struct guard_settings_record {
  bool thread_safe_guards;
  uint8_t guard_int_kind; /* plain char unless configured */
};
extern guard_settings_record guard_settings;

void static_init_routines_reset_unit();

/* What the target keeps of the static-initialization routines: under the pragma
   "init_routines_only_for_needed_variables" each routine is recorded, with a value, on the list
   of the variable it initializes, so that the routine is kept only when the variable is needed.
   The adapter installs it; a recording asked before then stops the compilation. */
struct static_init_adapter_hook_table {
  void (*record_variable_init_routine)(variable_entry* variable, intptr_t value, routine_entry* routine);
};
extern static_init_adapter_hook_table static_init_adapter_hooks;
void pa_record_variable_init_routine(variable_entry* variable, intptr_t value, routine_entry* routine);
