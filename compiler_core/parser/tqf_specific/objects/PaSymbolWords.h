// The word of each front-end record in which the adapter keeps the record's symbol object.
#pragma once

struct constant_entry;
struct label_entry;
struct routine_entry;
struct symbol_entry;
struct type_entry;
struct variable_entry;

void*& pa_symbol_word(variable_entry* variable);
void*& pa_symbol_word(constant_entry* constant);
void*& pa_symbol_word(routine_entry* routine);
void*& pa_symbol_word(label_entry* label);
// The word of class, struct, union and typedef records.
void*& pa_symbol_word(type_entry* type);
void*& pa_symbol_word(symbol_entry* symbol);
