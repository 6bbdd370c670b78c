/* A temporary waiting for its destruction at the end of its full expression, and the guarded
   forms of that destruction. */
#pragma once

#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"

#include <cstdint>

/* A temporary to destroy at the end of its full expression: the destructor call and, for one
   whose construction may not run, the flag its construction sets (null for one always built). */
struct pending_destruction {
  dynamic_init* record;
  expr_node* call;
  variable_entry* flag;
};

/* `flag = value`. */
expr_node* flag_assignment(variable_entry* flag, uint64_t value);
/* What an exception passing destroys of a pending temporary: a copy of its destruction, under
   `if (flag)` for a flagged one. */
statement_entry* cleanup_of(const pending_destruction& taken);
