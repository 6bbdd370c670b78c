/* Using-declarations and access declarations in a class body: `using Base::name;` (or the older
   `Base::name;`) makes a member of a base class a name of the class, with the access in force where the declaration stands; the functions it names
   join the class's own functions of that name. */
#pragma once

#include "compiler_core/parser/tqf/class_decl/class_def_state.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"

/* The current token is `using`, or with `access_declaration` the qualified name of an access
   declaration (`Base::name;`, which says the same); the declaration is read through its ";". */
void member_using_declaration(class_def_state* class_state, bool access_declaration);
/* Whether a member starting at the current token is an access declaration: a name qualified
   by a class, followed by ";". The qualified name becomes one token. */
bool starts_access_declaration();

/* Whether `symbol` stands for a base member that a using-declaration made a name of its class. */
bool is_using_declared_member(const symbol_entry* symbol);
/* A member a using-declaration of the class made of the name (one of an overload set), or null. */
symbol_entry* using_declared_member_named(type_entry* class_type, const identifier_entry* name);
