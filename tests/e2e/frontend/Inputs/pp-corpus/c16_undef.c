/* #undef ends a definition; a later one is new. */
#define V 1
int a = V;
#undef V
int b = V;
#define V 2
int c = V;
#undef NEVER_DEFINED
