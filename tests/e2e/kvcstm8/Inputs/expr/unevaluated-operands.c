/* Names inside operands that are never evaluated: referenced, neither read nor set. */
int named_by_sizeof(void) { int i; return sizeof i; }
int read_in_sizeof(void) { int j; return sizeof(j + 1); }
int named_by_alignof(void) { long a; return __alignof__(a); }
int named_by_typeof(void) { int t; __typeof__(t) u = 1; return u; }
int queried(void) { int q; return __builtin_constant_p(q); }
int unchosen(void) { int c = 1; int d; return __builtin_choose_expr(1, c, d); }
int not_set_by_sizeof(void) { int k; return (int)sizeof(k = 1) + k; }
int never_named(void) { int unused; return 0; }
