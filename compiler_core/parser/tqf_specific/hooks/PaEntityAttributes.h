// Object attributes of routines and variables that the front end asks about by meaning:
// no return, no unwinding, weak definitions.
#pragma once

struct routine_entry;
struct variable_entry;

bool pa_routine_is_noreturn(const routine_entry* routine);
void pa_mark_routine_noreturn(routine_entry* routine);
void pa_mark_routine_nounwind(routine_entry* routine);
// Whether the entity is weak, asked only when its defined state equals `defined`.
bool pa_symbol_is_weak_data(const variable_entry* variable, bool defined);
bool pa_symbol_is_weak_function(const routine_entry* routine, bool defined);
