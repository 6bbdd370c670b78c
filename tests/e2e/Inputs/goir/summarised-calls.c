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
