/* Forced inline requests: a plain function called twice and a variadic one called twice. */
#include <stdarg.h>
int sink;
#pragma inline=forced
static int fast(int a) { return a * 5 + sink; }
#pragma inline=forced
static int sum(int n, ...) {
  va_list ap;
  int s = 0;
  va_start(ap, n);
  while (n-- > 0) s += va_arg(ap, int);
  va_end(ap);
  return s;
}
int main(void) {
  int x = fast(2);
  x += fast(x);
  x += sum(2, 3, 4);
  x += sum(1, 5);
  return x;
}
