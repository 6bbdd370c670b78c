/* Recursion: direct, mutual, with a long result and with deep argument chains. */
#include "harness.h"

/* The recursive call returns long, so n widens before the multiplication; 12! is 479001600, while
   13! would overflow a 32-bit long. */
static long factorial(int n) { return n <= 1 ? 1 : n * factorial(n - 1); }
static int fib(int n) { return n < 2 ? n : fib(n - 1) + fib(n - 2); }
static int ackermann(int m, int n) {
  if (m == 0) return n + 1;
  if (n == 0) return ackermann(m - 1, 1);
  /* The inner call must finish first, as its result is the outer call's n; ackermann(2, 3) ends at
     9. */
  return ackermann(m - 1, ackermann(m, n - 1));
}
static int is_odd(unsigned n);
static int is_even(unsigned n) { return n == 0 ? 1 : is_odd(n - 1); }
static int is_odd(unsigned n) { return n == 0 ? 0 : is_even(n - 1); }
/* The pair (1071, 462) becomes (462, 147), (147, 21), then (21, 0), giving 21. */
static unsigned gcd(unsigned a, unsigned b) { return b == 0 ? a : gcd(b, a % b); }
static long hanoi(unsigned char disks) { return disks == 0 ? 0 : 2 * hanoi(disks - 1) + 1; }

int main(void) {
  printf("%ld %d %d\n", factorial(12), fib(15), ackermann(2, 3));
  printf("%d %d %u %ld\n", is_even(11), is_even(40), gcd(1071, 462), hanoi(20));
  return 0;
}
