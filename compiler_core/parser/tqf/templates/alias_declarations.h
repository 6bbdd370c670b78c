/* An alias declaration under a template header: "using" name "=" type-id. The alias template
   is declared with the type-id's tokens kept; its type comes from instantiating them. */
#pragma once

#include "compiler_core/parser/tqf/templates/template_decl_context.h"

/* At "using" (or the internal alias-declaration token): the alias template symbol. */
symbol_entry* scan_alias_declaration(template_decl_context* ctx);
