/* #include and #include_next: the header name, written or produced by macros, the include
   aliases, the MISRA checks on banned standard headers, and the search. */
#pragma once

#include <map>
#include <string>

void include_directive(bool is_next);

/* Reads a header name as the next token: "<...>" or a quoted name as written, or tokens
   produced by macro expansion (a string literal, or tokens from "<" to ">" joined). The
   current token is a header name afterwards when it answers true. */
bool scan_header_name();

/* The include aliases of quoted and of system names: a name replaced by another as a whole. */
extern std::map<std::string, std::string> include_aliases[2];
