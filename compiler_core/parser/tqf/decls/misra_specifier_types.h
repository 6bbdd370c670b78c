/* The MISRA C checks of a declaration's specifier type: plain `char` (2246), and a basic
   arithmetic type named directly instead of through a typedef that gives its size and
   signedness (2245). A type named by a typedef name passes both. */
#pragma once

#include "compiler_core/parser/tqf/il/source_position.h"

struct type_entry;

/* A typedef is where a basic type may be named: only plain char is refused. */
void misra_check_typedef_specifier_type(type_entry* type, const source_position* position);
void misra_check_specifier_type(type_entry* type, const source_position* position);
