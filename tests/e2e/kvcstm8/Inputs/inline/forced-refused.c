/* Forced requests the inliner refuses: functions named setjmp and longjmp, at each of their
   calls; and a forced function called from a caller that asks for no inlining into it. */
int sink;
#pragma inline=forced
static int setjmp(int a) { return a + sink; }
#pragma inline=forced
static int longjmp(int a) { return a - sink; }
#pragma inline=forced
static int quick(int a) { return a * 3 + sink; }
#pragma optimize=no_inline
int guarded(int a) { return quick(a) + 1; }
int main(void) {
  int x = setjmp(1);
  x += setjmp(x) + longjmp(x);
  return x + guarded(2) + quick(4);
}
