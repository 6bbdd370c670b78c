/* Static initializers that hold addresses: elements and members of static objects, string
   literals and their characters, one past the end, and differences within one object. */
int a[10];
struct s { char c; int m; int n[3]; } g;
int *p = &a[3];
char *s = "ab" + 1;
char *t = &"hello"[2];
int *end = &a[10];
int *q = a + 2;
int *r = &1[a];
int *back = (a + 4) - 1;
int *gm = &g.m;
int *gn = &g.n[2];
int *n0 = g.n + 1;
char *statics[] = { &g.c + 1, (char *)0, "x" };
/* &a[5] - &a[2] is 3: 3 * 42 fits a signed char, 3 * 86 does not. */
signed char fits = (&a[5] - &a[2]) * 42;
signed char truncated = (&a[5] - &a[2]) * 86;
/* A defined object's address is known: the condition folds. */
int known = &a[1] && 1;
/* An address kept in an integer as wide as the pointer and made a pointer again. */
int *round_trip = (int *)(unsigned)&a[1];
