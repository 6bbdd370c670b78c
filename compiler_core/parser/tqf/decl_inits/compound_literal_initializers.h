/* The braced list of a compound literal, read by the initializer machinery for the
   expression scanner. */
#pragma once

#include "compiler_core/parser/tqf/il_alloc/statements.h"

/* The current token is "{": the list read for `*in_out_type`, whose unknown array bound it
   completes; the literal's initialization, or null for an error. */
dynamic_init* scan_compound_literal_initializer(type_entry** in_out_type, bool static_storage);
