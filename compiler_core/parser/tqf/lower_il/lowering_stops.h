/* Steps of the lowering that later parts of the front end provide: expression and statement
   lowering, class layout, virtual tables, constructor and destructor variants, initializers,
   exception handling, external names and the C99 pass. The frame calls
   them in their places; until their module exists each stops the compilation with
   "<routine>: not built yet". */
#pragma once

#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/object_lifetimes.h"

#include <cstdint>

struct insert_location;

/* Expressions and statements. */
void prepare_destruction_entries(object_lifetime* lifetime, insert_location* location);

/* Types, constants, initializers and locals. */
void fix_enum_constant_list(type_entry* enum_type);
