/* C++ direct initializers: `T x(value);` for a type without constructors. */
#pragma once

#include "compiler_core/parser/tqf/decls/decl_parse_state.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"

/* The current token follows the "(" the declarator consumed; the one value is read and
   converted as by "=", and the ")" consumed (error 18 when something else follows the value,
   with recovery at the ")"). Answers the constant, or
   null when the value became a dynamic initialization (in `*out_dynamic_init`); `*out_range`
   ends at the ")". */
constant_entry* scan_direct_scalar_initializer(bool static_storage, type_entry* type, decl_parse_state* state,
                                               dynamic_init** out_dynamic_init, source_range* out_range);
