/* The zero of an object holding a pointer to a data member: that pointer's null is -1, so the
   zero is no run of zero bytes and comes from a static copy that spells it out. One object is
   assigned the copy; a run of them is zeroed by a routine of the unit. */
#pragma once

#include "compiler_core/parser/tqf/il/expr_nodes.h"

/* `*address = zero`, the copy a static of the current scope; a base subobject's assignment is
   lowered as a class assignment (it may end short of the class's size). */
expr_node* explicit_zero_assignment(type_entry* type, expr_node* address, bool complete_object);
/* The call zeroing `count` objects of `element` (not an array) from `address` on, `count` of the
   size kind of the address's memory: `zeroing(address, count)` of a routine `void (T* p, size_t n)
   { while (n--) *p++ = zero; }`, made once per element type and memory in a unit. */
expr_node* zeroing_routine_call(type_entry* element, expr_node* address, expr_node* count);
void zeroing_routines_reset_unit();
