/* The names of the standard C library, for the MISRA C rules that forbid defining, undefining
   or reusing them. */
#pragma once

/* Whether `name` is a standard library macro, type, object or keyword name (C99 names and
   patterns such as int8_t only in C99 mode). */
bool is_standard_library_name(const char* name);
bool is_standard_library_function_name(const char* name);

/* The check run on the name of a macro being defined for the first time or undefined. */
void check_misra_standard_name(const char* name);
