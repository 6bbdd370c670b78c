/* The body of a class, struct or union definition: the member list between braces, the
   closing brace, and the completion of the class. */
#pragma once

#include "compiler_core/parser/tqf/il/source_position.h"
#include "compiler_core/parser/tqf/types/types.h"

#include <cstdint>

/* Parses the definition at the current token ("{") and completes the class; `closing` (may be
   null) receives the position of the closing brace. Answers whether a body was parsed. */
bool scan_class_definition(type_entry* class_type, bool local_class, source_position* closing);

/* Warning 1644 when the definition that closed at `closing` ends in another file than the
   current token lies in. */
void warn_definition_at_end_of_file(const source_position& closing);
