/* C++ aggregates in initializers: which classes a braced list may initialize, and the members
   such a list leaves out. */
#pragma once

#include "compiler_core/parser/tqf/decl_inits/initializer_scan_state.h"

/* A class without user-declared constructors, private or protected data members, bases and
   virtual functions: a braced list initializes it member by member. */
bool class_is_aggregate(type_entry* class_type);
/* A class, or an array of one, whose objects need a constructor or destructor call; plain old
   data needs none (zero fill or a copy of its bytes does). */
bool needs_class_construction(type_entry* type);

/* The fields of a class or struct level from the cursor's field on, which the list left out:
   plain old data stays zero-filled; once one needs construction, each is appended as an
   element built at run time (answers true: nothing of the level is left over). */
bool default_initialize_remaining_fields(initializer_cursor* cursor);
/* The elements of an array level after `next_index`, which the list left out: plain old data
   stays zero-filled (a class element with a const member leaves that member uninitialized);
   elements whose class needs construction are appended as one construction repeated over
   them (answers true). */
bool default_initialize_remaining_elements(type_entry* array_type, uint64_t next_index,
                                           initializer_scan_state* scan_state, initializer_cursor* cursor);
