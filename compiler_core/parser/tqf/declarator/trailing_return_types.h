/* The trailing return type of a C++0x function declarator: `auto f(params) -> type`. */
#pragma once

struct decl_parse_state;
struct type_entry;

/* At "->": reads the type with the parameters in scope; it becomes the declaration's type in
   place of the "auto" placeholder (1823 without "auto", 1824 inside a parenthesized
   declarator, 1825 when "auto" is qualified). */
void scan_trailing_return_type(decl_parse_state* state);
/* The type a top-level declarator closes with: the trailing return type when one was read,
   which no pointer operator of the declarator may wrap (1825); else `closed`. */
type_entry* trailing_return_closed_type(decl_parse_state* state, type_entry* closed, type_entry* base);
