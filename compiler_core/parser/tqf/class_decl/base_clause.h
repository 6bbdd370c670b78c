/* The base clause of a C++ class head: the base class records of the class being defined. */
#pragma once

#include "compiler_core/parser/tqf/class_decl/class_def_state.h"

#include <cstdint>

/* The access `public`, `protected` or `private` gives; false for any other token. */
bool access_keyword(uint16_t code, uint8_t* access);

/* At ":" after the class head: reads the base specifiers and records the bases (241 for a
   union, 242, 240, 262, 264, 70, 261, 263, 882 in Embedded C++). */
void parse_base_clause(class_def_state* state);
