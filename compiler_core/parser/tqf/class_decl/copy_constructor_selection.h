/* The copy constructor that copies an object of a class: what an implicit copy constructor
   calls for the bases and members that are not copied bit by bit. */
#pragma once

#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/types/types.h"

/* Among the class's copy constructors, those whose reference binds a source with the
   qualifiers; the best is the least qualified of them. Two equally good ones set `ambiguous`;
   null when none binds. `overload_error` is never set: no argument conversion can fail. */
routine_entry* select_copy_constructor(type_entry* class_type, qualifier_set qualifiers, bool* ambiguous,
                                       bool* overload_error);
