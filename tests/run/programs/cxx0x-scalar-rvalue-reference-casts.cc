/* peer: none (C++0x) */
// Scalars cast to rvalue references of another type in cast notation and by static_cast: each
// reference holds a temporary with the converted value, so a wider type never reads past the
// operand and a narrower one never reads only its first bytes, and what is changed through it
// is the temporary, not the operand. A cast to the operand's own type designates the operand
// itself. The values fit 16 bits, so the host's C++ compiler prints the same.
#include "harness.h"

long bump(long&& v) {
  v += 1;
  return v;
}

int main() {
  int wide = 300;
  int negative = -5;
  long narrow = 1000L;
  signed char small = -5;
  long a = (long&&)wide;
  long b = static_cast<long&&>(wide);
  printf("%ld %ld %ld %ld\n", a, b, (long&&)negative, static_cast<long&&>(wide) + 1);
  printf("%d %d %ld %ld\n", (int&&)narrow, static_cast<int&&>(narrow), (long&&)7, static_cast<long&&>(7));
  printf("%d %ld %ld\n", (unsigned char&&)small, (const long&&)wide, static_cast<long&&>(wide) + (long&&)narrow);
  printf("%ld %d\n", bump(static_cast<long&&>(wide)), wide);
  long&& held = static_cast<long&&>(wide);
  held = 9;
  int&& same = static_cast<int&&>(wide);
  same += 1;
  printf("%ld %d %d\n", held, wide, &same == &wide);
  return 0;
}
