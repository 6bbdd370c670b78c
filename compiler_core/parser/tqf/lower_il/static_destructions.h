/* The destruction of objects of static storage duration: registered, once an object is built,
   with the run-time routine that runs it at the program's end. */
#pragma once

#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/lower_il/init_targets.h"

struct insert_location;

/* Inserts at `location` the registration of the destructor of the record (just constructed
   into the target's variable) and takes the record off its lifetime's destructions. */
void register_static_destruction(dynamic_init* record, init_target* target, insert_location* location);

/* Per-unit reset of the declarations the registrations share. */
void static_destructions_reset_unit();
