/* A function-like macro name without arguments is an ordinary name. */
#define f(x) (x + 1)
int (*p)(int) = f;
int q = f (2);
#define g f
int r = g(3) + g;
