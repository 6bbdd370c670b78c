/* Routines that ask for no out-of-line body, where something still needs one: a call left as
   a call below the high level (no inlining there, forced or not), a recursive call that no
   level can expand, and an address taken. Only this unit can see them, so the body must be
   here. */
#pragma inline=no_body
static int plus_three(int a) { return a + 3; }
#pragma inline=forced_no_body
static int twice(int a) { return a * 2; }
#pragma inline=no_body
static int count_down(int n) { return n ? count_down(n - 1) + 1 : 0; }
#pragma inline=no_body
static int minus_one(int a) { return a - 1; }
int (*volatile through)(int) = minus_one;
volatile int seed = 5;
int main(void) {
  int n = seed;
  return plus_three(n) * 1000 + twice(n) * 100 + count_down(n) * 10 + through(n);
}
