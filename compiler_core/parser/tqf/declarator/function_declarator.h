/* Function declarators: the parameter list after "(" up to its ")". */
#pragma once

#include "compiler_core/parser/tqf/decls/decl_parse_state.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/types/types.h"

/* Reads the suffix from the token after "(" through ")": the routine type, its return link
   still open. With `info` the parameter symbols stay listed there for a definition; without
   it an identifier list is an error (92). */
type_entry* function_declarator(decl_parse_state* state, func_info* info, id_locator* locator,
                                type_entry* parent_class, bool nonstatic_member, bool is_constructor,
                                bool is_destructor, bool default_args_allowed, bool no_exception_spec, bool in_typedef,
                                decl_positions* positions);
/* Whether the list at the current token (after "(") is a prototype rather than an identifier
   list. */
bool param_list_is_prototype();
routine_supplement* supplement_of(type_entry* routine);

/* `routine_supplement::routine_flags2`: the routine type of a constructor, of a destructor. */
inline constexpr uint8_t rf2_constructor = 0x02;
inline constexpr uint8_t rf2_destructor = 0x04;
