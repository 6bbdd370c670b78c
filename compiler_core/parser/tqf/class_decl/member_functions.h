/* Member functions entered in the class being defined: the symbol (joining the overload set of
   the name), the routine entry with the class's access, its special kind, and the class's
   summary of its special members. */
#pragma once

#include "compiler_core/parser/tqf/class_decl/class_def_state.h"
#include "compiler_core/parser/tqf/class_decl/deferred_member_bodies.h"
#include "compiler_core/parser/tqf/decls/decl_parse_state.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"

/* `routine_type` already names the class as its this-class (static members excepted); the
   current scope is the class scope. `implicit` marks a member the compiler declares: inline,
   compiler-declared, never reported as unused. Whether declared `virtual` or not, the member
   is virtual when it overrides a virtual function of a base. `form` holds the declaration's
   fif_defaulted or fif_deleted bit when "= default" or "= delete" follows (the definition and
   inline bits are cleared when the form is refused). */
routine_entry* declare_member_function(class_def_state* class_state, id_locator* locator, type_entry* routine_type,
                                       uint8_t special_kind, bool implicit, bool declared_virtual = false,
                                       uint8_t* form = nullptr, bool declared_explicit = false);

/* Whether two member function types take the same parameters with the same function
   qualifiers, past the hidden ones the lowering puts first: a declaration of one redeclares
   (or overrides) the other. */
bool same_parameter_types(type_entry* a, type_entry* b);

/* A member function declarator of a member declaration in the class body: its checks, and the
   member entered unless it redeclares one (403). A body that follows is cached in `fixup` for
   the class's end; answers whether one did (it ends the declaration). A friend goes to the
   friend function declarations. Conversion functions are not read yet and stop. */
bool declare_declared_member_function(class_def_state* class_state, decl_parse_state* state, id_locator* locator,
                                      routine_fixup* fixup);
