/* Questions asked of the open scopes: the pointers block through which an IL scope holds its
   symbols, whether a marked class or routine encloses the current point, and whether a symbol
   is local to a block that is still open. */
#pragma once

#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"

/* The pointers block of an IL scope; null for a scope that is not open (other than file and
   namespace scopes, whose blocks outlive them). */
scope_pointers_block* get_pointers_block_for_scope(il_scope* scope);
/* Whether a class, enumeration or function body between the current point and the innermost
   namespace carries the source-correspondence mark 0x08. */
bool scope_chain_has_marked_entity();
/* A symbol declared in an open block or function body, reached through the parent links, and
   not a member, an extern or a unit-level name. */
bool symbol_is_local_to_open_block(const symbol_entry* symbol);
/* The same for an overload set, which also needs a member that is not a namespace projection. */
bool symbol_set_is_local_to_open_block(const symbol_entry* symbol);
/* Whether the class a class scope belongs to (null for none) is a closure class. */
bool scope_class_is_closure(type_entry* scope_class);
