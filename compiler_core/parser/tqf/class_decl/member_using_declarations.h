/* Using-declarations in a class body: `using Base::name;` makes a member of a base class a name
   of the class, with the access in force where the declaration stands; the functions it names
   join the class's own functions of that name. */
#pragma once

#include "compiler_core/parser/tqf/class_decl/class_def_state.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"

/* The current token is `using`; the declaration is read through its ";". */
void member_using_declaration(class_def_state* class_state);

/* Whether `symbol` stands for a base member that a using-declaration made a name of its class. */
bool is_using_declared_member(const symbol_entry* symbol);
