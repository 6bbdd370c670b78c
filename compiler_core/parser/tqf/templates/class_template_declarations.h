/* The declaration after template headers that is a class head: the class template it declares
   or redeclares, the checks of its name, key and specifiers, and the tokens of its definition
   kept for the prototype class and the instances. */
#pragma once

#include "compiler_core/parser/tqf/templates/template_decl_context.h"

/* The class template declared at the current token (the first after the headers), or null when
   the declaration was dropped. `*defines_existing` tells whether a template declared before was
   defined now. */
symbol_entry* class_template_declaration(template_decl_context* ctx, bool* defines_existing);
/* What the declaration's own scope (the one its headers stand in) declares under the name. */
symbol_entry* lookup_in_declaration_scope(template_decl_context* ctx, id_locator* locator);
