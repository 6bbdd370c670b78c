/* GNU assembler names: `asm("name")` after a declarator names the symbol a routine or variable
   is emitted under, or the register that holds a register variable. */
#pragma once

#include "compiler_core/parser/tqf/decls/decl_parse_state.h"

/* Binds the name read by parse_asm_name to a variable; `is_register` for a register variable,
   `already_defined` when an earlier declaration defined it and this one does not. */
void set_variable_asm_name(const char* name, variable_entry* variable, bool is_register,
                           const source_position& position, bool already_defined);
void set_routine_asm_name(const char* name, routine_entry* routine, const source_position& position,
                          bool already_defined);
