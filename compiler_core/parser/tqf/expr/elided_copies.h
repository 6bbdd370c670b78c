/* A copy of a temporary into an object of its own class is left out, but in strict mode the
   copy constructor it would have called must still be one the temporary could be given. */
#pragma once

#include "compiler_core/parser/tqf/il/source_position.h"
#include "compiler_core/parser/tqf/types/types.h"

/* In strict mode (or with strict warnings): the copy constructor for an rvalue of the class
   must be unique (290), exist (334), take a temporary (692) and be accessible here (691).
   Answers false after a message of error severity; true outside strict mode. */
bool check_elided_copy_constructor(type_entry* class_type, const source_position& position);
