/* Routine declarations: one declarator of routine type becomes a routine, merged with an
   earlier declaration of the same routine or reported against it, and the implicit declaration
   of an undeclared name that is called. */
#pragma once

#include "compiler_core/parser/tqf/decls/decl_parse_state.h"
#include "compiler_core/parser/tqf/il/source_position.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"

#include <cstdint>

/* The first routine declared as `main` in the compilation. */
extern routine_entry* main_routine;

/* The state's entity becomes the routine's symbol and its declared type is restored. Answers
   the saved namespace depth of the GNU C++ block-extern adjustment, or -1. */
int32_t decl_routine(id_locator* locator, decl_parse_state* state, func_info* info, uint32_t srk,
                     int32_t* linkage_out, type_entry** type_out, void** template_out,
                     const decl_positions* source_ranges);
void declare_implicit_routine(symbol_entry* symbol);
/* A GNU type attribute written for the whole routine declarator (`int f(void)
   __attribute__((mode(QI)))`, or after its name inside parentheses) meets the routine's type.
   None makes another routine type of it (a mode needs an integer or floating type): after its
   message the routine keeps the type it was declared with. */
void apply_routine_type_attributes(decl_parse_state* state);

void routine_decl_init_for_compilation();
