/* The rules C++ default arguments follow across a routine's declarations: they stand at the
   end of the parameter list, and a later declaration may add defaults but not repeat one. */
#pragma once

#include "compiler_core/parser/tqf/il/source_position.h"

#include <cstdint>

struct param_type_entry;
struct type_entry;

/* Parameter record flag (flags_a): the parameter has a default argument. */
inline constexpr uint8_t ptf_has_default_argument = 0x10;

bool parameter_has_default(const param_type_entry* param);
/* 307 for a default given again, 306 for one the new list leaves out of place; in a GNU C++
   template declaration scope a repeated default is a warning when `template_scope_allowed`. */
void check_default_argument_redeclaration(type_entry* new_type, type_entry* old_type, bool template_scope_allowed);
/* 306 at `position` when a parameter with a default is followed by one without. */
void check_default_arguments_at_end(param_type_entry* params, const source_position& position);
void check_default_arguments_at_end_of_type(type_entry* routine_type);
/* The scope's part in a default argument read outside function bodies: the scanner finished its
   expression and its temporaries, and no step of the scope's end looks for it, so nothing is
   kept. */
void register_default_argument_with_scope(param_type_entry* param);
/* Each parameter of `kept` without a default takes the one `other`'s parameter has. */
void merge_default_arguments(type_entry* kept, type_entry* other);
