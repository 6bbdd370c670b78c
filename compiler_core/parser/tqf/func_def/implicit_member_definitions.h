/* The definitions of the special members the compiler declares: a constructor or destructor of
   a class whose bases or members need construction or destruction is given its body when it is
   first used, as if the user had written it empty in the class. */
#pragma once

struct func_info;
struct routine_entry;

/* Defines the routine when it is a compiler-declared or defaulted constructor, destructor or
   copy assignment operator that does work and has no body yet; answers the routine. */
routine_entry* define_implicit_member_if_needed(routine_entry* routine);

/* A routine of a polymorphic class was defined: when the class's table is defined with it (its
   key function, or without one any constructor or destructor), the table names the class's
   virtual destructor, which the compiler then defines if it declared it. */
void note_routine_defined_for_table(routine_entry* routine);

/* "= default" or "= delete" after the declarator of a definition outside the class (at "="):
   the form is applied to the routine and read past, and a defaulted special member is defined
   at once; the ";" after it is left for the declaration to read. */
void defaulted_or_deleted_definition(routine_entry* routine, func_info* info, bool first_declaration);

/* Makes the use of a routine define it when needed (the hook of mark_routine_used). */
void install_implicit_member_definitions();
