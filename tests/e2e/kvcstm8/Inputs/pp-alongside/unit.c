#include "defs.h"
#define STR(s) #s
#if defined(TWICE)
int doubled = TWICE(
    21); /* spans two lines */
#else
int never;
#endif
const char *name = STR(hello) " world";
#pragma diag_suppress=Pe177
int f(void) { byte unused; return doubled; } // trailing
_Pragma("diag_default=Pe177") int g(void) { int v; return 0; }
