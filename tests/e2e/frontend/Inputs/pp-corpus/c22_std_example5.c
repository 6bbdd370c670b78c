/* The standard's example with the indirect function call. */
#define f(a) a*g
#define g(a) f(a)
f(2)(9)
