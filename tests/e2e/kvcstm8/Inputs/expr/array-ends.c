/* Works at the end of a three-element array, whose one-past address `&a[3]` may be formed. */
int a[3];
int *p = &a[3];
int f(void) { return a[3]; }
int g(void) { return a[2] + *(a + 3); }
void h(void) { a[3] = 1; }
void k(void) { *(a + 3) = 1; }
int *m(void) { return &*(a + 3) + *(a + 2); }
