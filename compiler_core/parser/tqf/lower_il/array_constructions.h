/* Arrays of class objects built by a run-time routine that loops over the elements and calls
   the constructor on each. */
#pragma once

#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/lower_il/init_targets.h"

struct insert_location;

/* Inserts at `location` the construction of every element the target names (a run of
   repeated elements or a whole array), at `array_address`, by a `dik_constructor` record. */
void add_array_constructor_call(dynamic_init* record, expr_node* array_address, init_target* target,
                                insert_location* location);
