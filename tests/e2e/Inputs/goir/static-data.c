/* Which statics one function uses alone: a file static and a block static of f are, and so is
   the pointer only main reads; one that g uses too is not, nor is one whose address a static
   initializer holds, a volatile one, one kept over a reset, or one visible outside the unit. */
static int mine;
static int shared;
static int held;
static int *const holder = &held;
static volatile int flag;
__no_init static int survivor;
int visible;
int f(int a) {
  static int calls;
  calls += 1;
  mine = a + calls;
  held = mine + flag + survivor + visible;
  return mine + shared + held;
}
int g(void) { return shared++; }
int main(void) {
  int r = f(2);
  r += g();
  return r + *holder;
}
