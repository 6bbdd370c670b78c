/* Static data members declared in the body of their class. */
#pragma once

#include "compiler_core/parser/tqf/class_decl/class_def_state.h"
#include "compiler_core/parser/tqf/decls/decl_parse_state.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"

/* Enters the declarator of `state` as a static data member of the class (817 in a local class
   or a union), with the value a const integral member is given in the class. */
void declare_static_data_member(id_locator* locator, class_def_state* class_state, decl_parse_state* state);

/* `const int size = 8;` in a class (a nonstandard member constant, 382): the name stands for the
   value converted to its const arithmetic or pointer type, as an enumerator would. */
void declare_member_constant(id_locator* locator, class_def_state* class_state, decl_parse_state* state);
