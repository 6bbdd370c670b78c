/* A redeclared anonymous-union object: each declaration makes a union type of its own, so the
   two are matched by their structure, not by identity. */
#pragma once

#include "compiler_core/parser/tqf/types/types.h"

/* Whether the type, through typedefs, is an unnamed union whose anonymous object was declared. */
bool is_anonymous_union_object_type(type_entry* type);

/* Both must be class types: the same kind and name, the same class qualifiers, and fields that
   agree one by one in name, place, width, flags and type (nested anonymous members by this
   rule again). */
bool class_types_structurally_equal(type_entry* a, type_entry* b);
