/* Element counts of arrays read from their bounds. A size says nothing about them: GNU C++
   gives a class without data members the size 0, and so every array of such elements. */
#pragma once

#include "compiler_core/parser/tqf/types/types.h"

#include <cstdint>

// The innermost elements a type holds: 1 for a type that is no array, 0 for an array without bound.
uint64_t innermost_element_count(type_entry* type);
// An array with a bound of 0 (or none) at some level.
bool array_holds_no_elements(type_entry* type);
