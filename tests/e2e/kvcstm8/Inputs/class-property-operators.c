/* The class properties of the extended language in C: a structure has no constructor or
   destructor and copies bit by bit. */
struct Plain { int x; };
char plain[!__has_constructor(struct Plain) && !__has_destructor(struct Plain) &&
                   __assignment_by_bitwise_copy_allowed(struct Plain) &&
                   __construction_by_bitwise_copy_allowed(int)
               ? 1
               : -1];
