/* Function pointers: a constant table of them, one passed as an argument, one of a long
   function, and compares of function pointers. */
#include "harness.h"

static int add(int a, int b) { return a + b; }
static int sub(int a, int b) { return a - b; }
static int mul(int a, int b) { return a * b; }
static int (*const ops[])(int, int) = {add, sub, mul};
static int apply(int (*f)(int, int), int a, int b) { return f(a, b); }

typedef long (*long_op)(long);
static long twice(long x) { return 2 * x; }
static long square(long x) { return x * x; }
volatile int pick = 1;

int main(void) {
  int i;
  long_op op = pick ? square : twice;
  for (i = 0; i < 3; ++i) printf("%d,", ops[i](7, 3));
  printf("%d %ld %ld\n", apply(mul, -4, 5), op(300), (op == square ? twice : square)(-21));
  printf("%d %d\n", ops[0] == add, ops[1] == ops[2]);
  return 0;
}
