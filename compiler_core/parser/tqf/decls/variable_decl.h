/* Variable declarations: one parsed object declarator becomes an IL variable with its symbol,
   reusing the variable and symbol of an earlier declaration of the same entity. Also the
   small routines that variable and routine declarations share. */
#pragma once

#include "compiler_core/parser/tqf/decls/decl_parse_state.h"
#include "compiler_core/parser/tqf/il/source_position.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"

#include <cstdint>

/* On return the state holds the variable's symbol, its (composite) type and its storage class
   after the linkage decision. */
void decl_variable(id_locator* locator, decl_parse_state* state, uint32_t flags, int32_t* linkage_out,
                   symbol_entry** external_entity_out, const decl_positions* source_ranges, bool has_initializer);

/* A routine entry made in the file-scope region and listed in the scope at `list_depth`
   (-1: in none). */
routine_entry* make_routine_entry(type_entry* type, uint8_t storage_kind, int32_t list_depth);
void move_to_namespace_variables(variable_entry* variable);
void set_variable_namespace_membership(symbol_entry* symbol, source_corresp* entity);
void reenter_hidden_variable(source_corresp* entity, symbol_entry* symbol);
/* The state's attribute lists applied to the entity of its symbol. */
void apply_declaration_attributes(decl_parse_state* state, bool is_definition);
/* Warning (error for a standard attribute) 1866 for attributes written where no entity takes
   them. */
void report_unattached_attributes(attribute_entry* list);

/* The depth of the namespace scope for entities with linkage: the file scope when the
   namespace depth is 0 or C language linkage is in force. */
int32_t linkage_list_depth(bool c_language_linkage);
