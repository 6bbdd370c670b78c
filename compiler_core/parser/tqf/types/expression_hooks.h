/* The segments that the target's segment and section pragmas declare, as the segment operators
   see them. */
#pragma once

#include "compiler_core/parser/tqf/il_alloc/il_entries.h"

/* The type a segment operator gives segment `name`: a pointer to the segment's type; an
   undeclared name is reported and gives a pointer to void. The adapter installs it; until
   then it stops naming itself. */
extern type_entry* (*pa_segment_type)(const char* name);
