/* Friend function declarations in a class body: a friend names a function of the enclosing
   namespace (declaring it there when it is new) or a member function of another class, and the
   class befriends it. A friend defined in the class is inline, and its body waits with the
   member function bodies for the class's end. */
#pragma once

#include "compiler_core/parser/tqf/class_decl/class_def_state.h"
#include "compiler_core/parser/tqf/class_decl/deferred_member_bodies.h"
#include "compiler_core/parser/tqf/decls/decl_parse_state.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"

/* One friend function declarator; `definition` says a body follows, which is cached in `fixup`
   (read past when the friend is refused). Answers the befriended function's symbol, or null. */
symbol_entry* friend_function_declaration(class_def_state* class_state, decl_parse_state* state, id_locator* locator,
                                          routine_fixup* fixup, bool definition);
/* The member function among `found` (a member or a member's overload set) whose type is the
   declared one, or null. */
symbol_entry* matching_member_function(symbol_entry* found, type_entry* declared);
