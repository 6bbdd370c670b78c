/* The cfront modes' end-of-unit decision which classes and enums of the file scope the output
   needs. Their references leave a class or enum undecided (need state 1); at the end of the unit
   a class is needed when it is an instance, when its references asked for it or when it has
   code of its own to emit, an enum when its references asked for it. What stays undecided is
   needed only when a needed variable or routine of the file scope uses it. A needed class needs
   what its members use: their types, its bases and template arguments, and the bodies of its
   member functions. */
#pragma once

struct type_entry;

/* Called by the file scope's wrap-up before it pops, and only in a cfront mode (an internal
   error otherwise). */
void mark_needed_file_scope_types();

/* A class, struct, union or enum whose need is still to be decided (any other type is an
   internal error). */
bool type_awaits_need_decision(const type_entry* type);
/* Whether the class has something to emit: static data members, member functions that are not
   deleted (with extern inline functions, any member function), or a nested class that has. */
bool class_has_needed_code(const type_entry* class_type);
