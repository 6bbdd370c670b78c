/* Calls of routines defined in the unit: a call touches what the callee's summary names (with
   what the callee's own callees touch), and every global when the callee writes through a
   pointer, calls through one or is not summarised yet (defined after its caller). */
int g, other;
int *where;
void (*hook)(void);
void later(void);

void bump(void) { g = g + 1; }
int bumped(void) { bump(); return g + other; }
int twice(void) { bumped(); return other; }
void store(void) { *where = 1; }
int stored(void) { store(); return other; }
void run(void) { hook(); }
int ran(void) { run(); return other; }
int early(void) { later(); return other; }
void later(void) {}
/* Defined before the callee it keeps: by the third phase the callee's earlier summary answers. */
void afterwards(void);
int first(void) { afterwards(); return other; }
#pragma inline=never
void afterwards(void) { g = 2; }
/* A cycle: each routine of it is summarised before the other is known. */
int pong(int n);
int ping(int n) { return n ? pong(n - 1) : 0; }
int pong(int n) { return n ? ping(n - 1) : 1; }
int rallied(void) { ping(3); return other; }
