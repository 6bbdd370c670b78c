/* Turns addresses into integers with `__INTADDR__`, both in array bounds, which need constants,
   and in function results. */
typedef struct { char a; long b; int c; } S;
/* `a` takes 1 byte and `b` takes 4, without padding, so `c` lies at 5. */
int x[__INTADDR__(&((S *)0)->c) == 5 ? 1 : -1];
unsigned o(void) { return __INTADDR__(&((S *)0)->b); }
int y[__INTADDR__(5)];
char buf[4];
unsigned p(void) { return __INTADDR__(&buf[2]); }
int z[__INTADDR__((char *)0 + 3) == 3 ? 1 : -1];
