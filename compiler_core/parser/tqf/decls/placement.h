/* The "@" placement of a declaration: an absolute address, a segment name or a register name,
   and how the placement of a redeclaration meets the earlier one. */
#pragma once

#include "compiler_core/parser/tqf/decls/decl_parse_state.h"

/* What the placement asks of the target adapter: the canonical name of a register the target
   knows (null for any other identifier). A target without register names leaves it empty. */
struct placement_hook_table {
  const char* (*register_name)(const identifier_entry* identifier);
};
extern placement_hook_table placement_hooks;

/* Reads the operand of "@" at the current token; false after an error. */
bool parse_location(location_record* out);
/* True when both placements are set and differ; otherwise an unset `into` takes `from`. */
bool merge_location(const location_record& from, location_record* into);
