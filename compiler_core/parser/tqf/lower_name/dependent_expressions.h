/* Values that wait for template arguments, as a function template's prototype writes them in
   an external name (a nontype template argument, an array bound): a template parameter as
   "T_", `sizeof(T)` as "st" and the type, an operation as its operator code and operands,
   an integer as a literal. */
#pragma once

#include "compiler_core/parser/tqf/lower_name/mangling_buffer.h"
#include "compiler_core/parser/tqf/types/types.h"

void mangled_dependent_expression(mangling_state& state, constant_entry* constant);
