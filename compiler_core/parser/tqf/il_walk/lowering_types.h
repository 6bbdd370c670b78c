/* Types the lowering of C++ constructs asks for while it builds run-time type information and
   exception tables: arrays without a bound, and the places of a class or of a variable among
   the eleven type-information classes. */
#pragma once

#include "compiler_core/parser/tqf/types/types.h"

#include <cstdint>

inline constexpr int32_t type_info_class_count = 11;

/* The class names in slot order; the start-up declarations of a C++ unit fill the classes. */
extern const char* const type_info_class_names[type_info_class_count];
/* The declared classes, null where the name is not declared. */
extern type_entry* type_info_class_types[type_info_class_count];
/* The variables the lowering creates, one per slot, on first use. */
extern variable_entry* lowered_type_info_variables[type_info_class_count];

type_entry* make_unbounded_array_type(type_entry* element_type);
/* The slot of the class, or type_info_class_count when it is none of them. */
int32_t cached_type_index(const type_entry* type);
/* The slot of the variable, or type_info_class_count when the lowering made it for none. */
int32_t lowered_type_index(const variable_entry* variable);
