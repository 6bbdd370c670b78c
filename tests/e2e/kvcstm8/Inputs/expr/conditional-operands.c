/* Pairs conditional operands of different types, where qualifiers, void and null pointer constants
   settle the type of the result. */
typedef signed char int8_t;
int8_t const **pp; void *vp; int *ip; const int *cip; volatile int *vip; const void *cvp;
int (*fp)(void); int f(void); int x;
int *constant_null_first = 1 ? 0 : &x;
void t(int c) {
  void *a = c ? vp : pp;
  const void *b = c ? cvp : ip;
  /* The result points to a type with the qualifiers of both operands, const and volatile. */
  const volatile int *d = c ? cip : vip;
  int *e = c ? ip : 0;
  int *e2 = c ? 0 : ip;
  int (*g)(void) = c ? fp : f;
  int (*h)(void) = c ? 0 : f;
  void *m = c ? 0 : (void *)0;
  const int **q = c ? 0L : &cip;
  /* A literal 0 beside an int pointer takes the pointer's type, so the bound is 1. */
  int sizes[sizeof(c ? 0 : ip) == sizeof(int *) ? 1 : -1];
  int *bad1 = c ? 1 : ip;
  int *bad2 = c ? ip : 1;
  (void)a; (void)b; (void)d; (void)e; (void)e2; (void)g; (void)h; (void)m; (void)q; (void)sizes;
  (void)bad1; (void)bad2;
}
