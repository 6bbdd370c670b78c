/* Calls a two-parameter function with varying arguments and passes a structure by value. */
int two(int, long);
int *p;
struct S { int a; } s;
void g(struct S);
void f(void) { two(1); two(1, 2, 3); two(p, 1); g(s); }
