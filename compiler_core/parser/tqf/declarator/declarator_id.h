/* Declarator-ids: the declared name of a declarator. */
#pragma once

#include "compiler_core/parser/tqf/decls/decl_parse_state.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"

#include <cstdint>

/* The locator of an erroneous declarator-id at `position`: no further messages follow. */
void set_error_locator(id_locator* locator, const source_position& position);

/* Reads the declarator-id at the current token into `locator` (an error locator after an
   error) and consumes it; the out flags tell whether it declares a constructor, a destructor
   or a static data member. */
void scan_declarator_id(decl_parse_state* state, uint32_t options, uint32_t* result_flags, id_locator* locator,
                        type_entry** parent_class, bool* constructor_out, bool* destructor_out,
                        bool* static_member_out, decl_positions* positions);
