/* new[] and delete[] of arrays whose elements need construction, destruction or a cookie:
   calls of the array run-time routines, which allocate, write the cookie and loop over the
   elements, or of the class's own allocation function with the cookie written in line. */
#pragma once

#include "compiler_core/parser/tqf/il/expr_nodes.h"

/* The array of `count` elements of `element_type` allocated by `allocation` (a global or class
   operator new[]; `size`, its size argument, is used only for a class's, which is called for
   size plus the cookie) and built by `constructor` (taking `this` alone; null for none);
   `destructor` destroys the elements already built when a constructor throws, and a class's
   allocation then gives the block back by `deallocation` (the operator delete[] matching it;
   null when there is none, and then nothing gives it back). Yields a void pointer in the array's memory (`pointer_type`, the
   element pointer, gives it). */
expr_node* make_array_allocation(type_entry* pointer_type, expr_node* count, expr_node* size,
                                 routine_entry* allocation, routine_entry* constructor, routine_entry* destructor,
                                 routine_entry* deallocation);
/* delete[] of the array at `array` (a reusable element pointer, or one made so): the elements
   destroyed by `destructor` (null when they need none) through the count in the cookie, then
   the block given back by `deallocation`. */
expr_node* make_array_deletion(expr_node* array, type_entry* element_type, routine_entry* destructor,
                               routine_entry* deallocation);
