/* The precompiled-header bookkeeping that every front-end module reports to. This compiler
   has no option that writes or loads a precompiled header, so the modules' tables of saved
   variables are only collected and every question answers that no header is in use. */
#pragma once

#include <cstddef>

/* A module's variables that a precompiled header would save and restore. */
struct pch_saved_variable {
  void* address;
  size_t size;
};
/* Records a module's table; more than 64 tables is an internal error. */
void register_pch_saved_variables(const pch_saved_variable* variables, size_t count);
/* The number of tables recorded since the early set-up. */
size_t pch_saved_variable_table_count();

/* Whether the progress lines of precompiled-header processing are switched off. */
extern bool pch_messages_off;

/* Forgets the recorded tables; run before the modules register theirs. */
void pch_pre_init();
bool precompiled_header_in_use();
bool precompiled_header_loaded();
