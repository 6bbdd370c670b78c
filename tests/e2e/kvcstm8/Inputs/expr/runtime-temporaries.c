/* Computes values at run time through conditionals without a middle operand, casts to a union,
   compound literals and a statement expression. */
struct P { int x, y; };
union U { int i; char *p; long l; };
int f(int);
/* `f` is called once: its result is both tested and, when nonzero, returned; otherwise the result
   is 5. */
int kept_once(int a) { return f(a) ?: 5; }
int plain_condition(int a) { return a ?: 5; }
union U value_to_union(int v) { return (union U)v; }
/* The cast fills the union member whose type matches `v`, here `l`, so `v` comes back unchanged. */
long long_member(long v) { return ((union U)v).l; }
int scalar_literal(void) { return (int){f(1)}; }
int struct_literal(int a) { return (struct P){a, f(a)}.y; }
int statement_value(int v) { return ({ int t = f(v); t ?: 1; }); }
