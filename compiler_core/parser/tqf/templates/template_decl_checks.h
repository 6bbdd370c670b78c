/* Checks on the declaration that follows a template's headers: whether it is a class head,
   the specifiers that may stand before a class key, and whether a routine's definition
   follows its declarator. */
#pragma once

#include "compiler_core/parser/tqf/templates/template_decl_context.h"

/* Whether the cached declaration is a class key and name followed by ":", "{" or ";" (after
   "friend", a memory attribute and the specifiers a class template declaration may not
   carry). */
bool declaration_is_class_head(const token_cache* cache);
/* Whether the class name of such a head carries template arguments (a partial specialization). */
bool class_head_names_specialization(const token_cache* cache);
/* Whether a token is one of those specifiers ("const", "extern", "static", "typedef",
   "volatile", "inline" or the target's qualifier and memory keywords). */
bool is_specifier_before_class_template(uint16_t code);
/* The identifier a template declaration declares, read past; at another token 40 is given
   there and the locator is erroneous, without a name. */
id_locator scan_declared_template_name();
/* After a routine's declarator: a body ("{", "try", ":" of a constructor, "= delete",
   "= default") is cached as the template's definition (658 when it is not closed). */
void finish_template_routine_declaration(template_decl_context* ctx);
/* The declaration specifiers and declarator of a routine or object declared after the
   headers (their positions in `positions`); a qualifier repeating a class template's own
   parameters names its class. `member`: declared in a class, where "friend" may begin it;
   `member_class`: the class of a member template's declaration read in its class. */
void scan_template_entity_declarator(decl_parse_state* state, id_locator* locator, func_info* info,
                                     decl_positions* positions, bool member = false,
                                     type_entry* member_class = nullptr);
