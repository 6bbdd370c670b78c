/* Constructor calls for the initializations that construct an object. */
#pragma once

#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/lower_il/init_targets.h"

struct insert_location;

/* Inserts at `location` the call a `dik_constructor` record asks for: the constructor's
   complete-object variant with `this_pointer` (an rvalue pointer to the object), then the
   record's arguments. Returns the call. */
expr_node* add_constructor_call(dynamic_init* record, expr_node* this_pointer, copy_source_descr* source,
                                insert_location* location);
