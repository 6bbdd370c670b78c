/* The definition of a static data member outside its class (`int C::n = 1;`, C++). */
#pragma once

#include "compiler_core/parser/tqf/decls/decl_parse_state.h"

/* The locator's qualified name found a member of a class: a static data member is defined
   (its type checked against the class's declaration), anything else is refused and an
   erroneous member is declared in its place. The state's entity becomes the member defined. */
void define_static_data_member(id_locator* locator, decl_parse_state* state, const decl_positions* positions);
/* The same checks on a definition outside a class template, read once for the template's own
   class (each instance's member is defined from it later): true after the message when the
   qualified name found no static data member or the definition's type disagrees with it. */
bool static_member_template_definition_refused(symbol_entry* found, const id_locator& locator, type_entry* type);
