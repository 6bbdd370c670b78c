/* What the expression scanner asks of the adapter: the type of a segment that a segment
   operator names and the check of its use, the target's verdict on a call, and the error for
   an argument outside its parameter's declared range. The adapter installs them; until then
   each stops naming itself, except the call check, which allows every call. */
#pragma once

#include "compiler_core/parser/tqf/il_alloc/il_entries.h"

/* A pointer to the type of segment `name` (declared by #pragma segment or section); an
   undeclared name is reported and gives a pointer to void. */
extern type_entry* (*pa_segment_type)(const char* name);
/* Records the use of a segment by a segment operator's constant (not of the error type): the
   target checks the segment as declared by its pragma. */
extern void (*pa_check_segment_operand)(constant_entry* constant);

/* The name of the target's variant of the generic intrinsic named by the current identifier
   token that serves `selector` (a type without typedefs); null after the target has reported
   that it has none. */
extern const char* (*pa_generic_intrinsic_name)(type_entry* selector);

/* Whether the target allows a call of `function_type` from `caller` (null outside a routine)
   at `position`, to the routine `called` when the call names one (null for a call through a
   pointer). The target reports a call it refuses. */
extern bool (*pa_check_call)(routine_entry* caller, type_entry* function_type, const source_position* position,
                             routine_entry* called);

/* The error for an argument outside the bounds its parameter declares ("__constrange"), at
   `position`. */
extern void (*pa_report_range_error)(const constant_entry* low, const constant_entry* high,
                                     const source_position* position);
