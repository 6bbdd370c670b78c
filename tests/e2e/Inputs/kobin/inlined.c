/* A function inlined into its caller at -Ohz: the inlined instance opens and closes inside
   the caller's code. */
static int twice(int v) { return v + v; }
int g;
void f(int x) { g = twice(x) + 1; }
