/* The lowering of a C unit: without the full lowering, a lighter pass walks the scopes of one IL
   region and hands the constructs that the back end does not know (complex and imaginary
   values, variable-length arrays, compound literals, statement expressions, static
   initializations in blocks) to the steps that rewrite them. */
#pragma once

#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"

#include <cstdint>

/* Set while the pass lowers a region. */
extern bool c99_lowering_running;

/* The pass has work unless an error was counted. */
bool c99_lowering_needed();
void lower_c99_region(int32_t region);
void lower_c99_scope(il_scope* scope);
void lower_c99_constant(constant_entry* constant);
/* At the front end's start: no current position, and the full lowering is not asked for C. */
void c99_lowering_init_check();
