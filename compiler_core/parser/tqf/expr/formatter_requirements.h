/* The formatter features a call of a printf- or scanf-like routine needs: the run-time library
   links the smallest formatter that supports every conversion the program's format strings
   use, so each call registers the features of its format (all of them, "unknown", when the
   format is no string literal) under the formatter's name. */
#pragma once

#include "compiler_core/output/requirements/LibraryRequirement.h"

#include <vector>

struct routine_entry;

/* `format` is the text of the call's format string literal. */
const LibraryRequirement* require_format_string_features(bool is_printf, routine_entry* routine, const char* format);
const LibraryRequirement* require_unknown_format_features(bool is_printf, routine_entry* routine);
/* The records of the calls registered since the last take, in their order: the module of the
   unit takes them into its requirements. */
std::vector<const LibraryRequirement*> take_formatter_requirements();
/* One conversion, `*position` just after its "%": its features go to `set` and the position
   moves past it, or becomes null when the conversion is not valid. */
void note_format_directive_features(RequirementValueSet* set, bool is_printf, const char** position);
const char* formatter_requirement_name(routine_entry* routine, bool is_printf);
