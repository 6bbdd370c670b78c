/* Thunks: a table of a base subobject off the primary chain names, for a function its class
   overrides, a routine that moves `this` from that subobject to the overrider's object and
   calls the overrider with it and its own arguments. */
#pragma once

#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/types/types.h"

#include <cstdint>

/* The thunk that adds `adjustment` bytes to `this` before it calls `target` (made once per
   unit for a target and adjustment, chained after the target and its variants). It gets its
   body where the target has one, so the unit that defines a function defines its thunks. */
routine_entry* this_adjusting_thunk(routine_entry* target, int64_t adjustment);
/* The thunk that adds `adjustment` bytes to `this`, which then points at a `virtual_base`
   subobject, then the offset at `slot` of that subobject's table (made once per unit for a
   target and adjustment): the table entry of an overrider reached through a virtual base. */
routine_entry* virtual_adjusting_thunk(routine_entry* target, int64_t adjustment, type_entry* virtual_base,
                                       int32_t slot);
/* The thunk of an overrider whose result points to a class derived from the one the
   overridden function's result points to: `this` moved as above (a null `virtual_base` for no
   table entry), then the result converted to the overridden function's result class (a null
   result kept null). A conversion through a virtual base stops. */
routine_entry* result_adjusting_thunk(routine_entry* target, routine_entry* overridden, int64_t adjustment,
                                      type_entry* virtual_base, int32_t slot);

/* Each unit starts with no thunks. */
void thunks_reset_unit();
