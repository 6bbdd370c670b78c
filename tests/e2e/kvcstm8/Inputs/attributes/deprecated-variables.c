/* Deprecated variables are reported where an expression uses them, never at their own
   declarations. */
int old __attribute__((deprecated));
extern int old;
static int hidden __attribute__((deprecated));
int f(void) { return old + hidden; }
int initialized __attribute__((deprecated)) = 1;
void g(void) { static int local __attribute__((deprecated)); int *p = &local; (void)p; }
