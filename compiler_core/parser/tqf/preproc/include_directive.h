/* #include and #include_next: the header name, written or produced by macros, the include
   aliases, the MISRA checks on banned standard headers, and the search. */
#pragma once

#include "compiler_core/parser/tqf/il/source_position.h"

void include_directive(bool is_next);

/* The standard variable-argument header without a file: va_start, va_arg, va_end (and
   va_copy in C99) become keywords and macros standing for themselves, and va_list is declared
   (in namespace std as well for "cstdarg"). */
void builtin_stdarg_header(bool is_cstdarg, const source_position& directive);

/* Reads a header name as the next token: "<...>" or a quoted name as written, or tokens
   produced by macro expansion (a string literal, or tokens from "<" to ">" joined). The
   current token is a header name afterwards when it answers true. */
bool scan_header_name();

