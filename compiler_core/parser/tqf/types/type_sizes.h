/* Sizes and alignments of the types the type constructors make: from the target
   configuration for basic types, from the adapter for pointers, multiplied out for arrays.
   Classes are sized by the class layout. */
#pragma once

#include "compiler_core/parser/tqf/types/types.h"

#include <cstdint>

/* The class layout lives above the type core and installs itself here. */
struct type_size_hook_table {
  void (*layout_class_type)(type_entry* type);
};
extern type_size_hook_table type_size_hooks;

/* Computes size and alignment of a type whose size is still 0; answers the size. A complete
   class is laid out. */
uint64_t set_type_size(type_entry* type);
/* 1 when the array got a size, 0 when it was too large and became the error type. */
int set_array_type_size(type_entry* array, bool quiet);
