/* Composite types of two pointed-to or referred-to types, shared by the conversions of
   overload resolution, the expression scanner and the lowering: the first type carrying the
   qualifiers of both and the memory attribute of the second. */
#pragma once

#include "compiler_core/parser/tqf/types/types.h"

type_entry* combine_pointed_to_qualifiers(type_entry* t1, type_entry* t2);
/* The plain pointer (no memory attribute of its own) to the combined type. */
type_entry* make_composite_pointer_type(type_entry* t1, type_entry* t2);
/* The lvalue reference to the combination of what `reference` refers to and `t2`. */
type_entry* make_composite_reference_type(type_entry* reference, type_entry* t2);
