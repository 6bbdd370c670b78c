/* #include with a name that a macro supplies. */
#define HEADER "c09_include_guard.h"
#define MKSTR(x) #x
#define XSTR(x) MKSTR(x)
#include HEADER
#include XSTR(c09_include_guard.h)
int value = GUARDED;
