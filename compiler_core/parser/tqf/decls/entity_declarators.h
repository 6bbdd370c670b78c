/* The completion of one declarator after the declaration parser has read it: a routine
   declarator becomes a routine declaration (or starts a function definition), an object
   declarator a variable with its placement and initializer, a typedef declarator a typedef
   name. The declaration spine calls them directly. */
#pragma once

#include "compiler_core/parser/tqf/decls/decl_parse_state.h"
#include "compiler_core/parser/tqf/il/source_position.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"

#include <cstdint>

namespace entity_declarators {

/* 0: a declaration, go on with the next declarator; 3: a function definition whose terminator
   the caller consumes; 4: a function definition with nothing more to consume. */
int process_routine_declarator(decl_parse_state* state, func_info* info, id_locator* locator,
                               decl_positions* positions, uint16_t* terminator);
void process_object_declarator(decl_parse_state* state, id_locator* locator, decl_positions* positions);
void process_typedef_declarator(decl_parse_state* state, id_locator* locator, decl_positions* positions);

}  // namespace entity_declarators

void check_main_declaration(func_info* info, type_entry* type, uint8_t storage_class, bool* is_inline,
                            const source_position& position);
void reject_routine_initializer(const source_position& position, symbol_entry* symbol, bool direct);
void check_object_declarator(decl_parse_state* state, id_locator* locator);
void check_implicit_int_of_routine(decl_parse_state* state, func_info* info, id_locator* locator);
