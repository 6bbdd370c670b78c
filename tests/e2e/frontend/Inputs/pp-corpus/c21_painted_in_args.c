/* A painted name stays painted when passed on as an argument. */
#define lparen (
#define f(x) x
#define g g f
#define h(x) f(x)
g(1) h(g) f(g)(2)
