/* The lowering driver: whether lowering applies, the global lowering state, the walk of one IL
   region's scopes in a fixed order that lowers every entity met (types, constants, variables,
   routines, statements), the flattening of class and namespace scopes into the file scope,
   and the per-run and per-unit set-up of the lowering. */
#pragma once

#include "compiler_core/parser/tqf/il/il_scopes.h"

#include <cstdint>

/* The front end's settings that the lowering reads; all off unless the adapter sets them. */
struct lowering_settings_record {
  /* The adapter asks for its C code to be lowered like C++ code. */
  bool lower_c;
  /* Backslashes in entity names become underscores. */
  bool fix_backslash_names;
  /* A namespace-level variable without storage class and with a complete type is defined. */
  bool define_tentative_definitions;
  /* External variables without an initializer are defined here. */
  bool explicit_init_of_externals;
  /* Run-time type information objects are generated; RTTI needs them. */
  bool type_info_generated;
  /* Destructors of static objects are registered through "__aeabi_atexit", which takes the
     object first, instead of "__cxa_atexit". */
  bool aeabi_atexit;
};
extern lowering_settings_record lowering_settings;

/* The global lowering state. */
extern bool lowering_running;
extern bool lowering_file_scope_pass;
/* Object-lifetime trees survive the lowering for exception handling. */
extern bool keep_lifetimes;
/* The hidden result-pointer parameter of the routine being lowered. */
extern variable_entry* hidden_result_variable;
/* Per unit: the unit's file-scope region has been lowered. */
extern bool unit_lowered;

/* The integer kind that stands for a pointer to a data member (its byte offset, -1 for null). */
uint8_t data_member_pointer_int_kind();
/* C++, or C whose lowering the adapter asked for, and no errors so far. */
bool lowering_is_enabled();
void lower_il_region(int32_t region);
void lower_scope_tree(il_scope* scope);
void lower_routine(routine_entry* routine);
void lower_variable(variable_entry* variable);
/* Links `from`'s list onto the end of `to`'s and empties `from`; a kept tail of `to`'s list
   moves to the new end, so that the next entry appended through it does not cut the list. */
template <class Entry>
void move_list_to_end(Entry*& to, Entry*& from, Entry** kept_tail) {
  if (!from) return;
  Entry** link = &to;
  while (*link) link = &(*link)->next;
  *link = from;
  if (kept_tail) {
    Entry* last = from;
    while (last->next) last = last->next;
    *kept_tail = last;
  }
  from = nullptr;
}
/* The members of local classes go to the unit's routines, where the back end finds them, once
   the unneeded routines and their regions are gone: those of a routine left out go with it. */
void move_local_class_members_to_unit();
void hoist_class_scope_entities(il_scope* scope);
void hoist_namespace_entities(il_scope* scope);
void fix_backslash_names(source_corresp* entity);
/* An entity made or met while lowering is lowered once: this mark is the one new entries get
   while the lowering runs. */
bool is_lowered(const void* entry);
void mark_lowered(void* entry);

void lowering_init_once();
void lowering_register_unit_variables();
void lowering_reset_unit();
/* The lowering's part of the front end's one-time and per-compilation set-up. */
void lower_il_one_time_init();
void lower_il_init_for_compilation();
