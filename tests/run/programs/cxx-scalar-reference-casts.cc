/* peer: none (C++) */
// Scalars cast to references to const of another type in cast notation and by static_cast:
// each reference holds a temporary with the converted value, so a wider type never reads past
// the operand and a narrower one never reads only its first bytes. A reference to the
// operand's own type binds the operand itself; one to a non-const type reads its bytes. The
// values fit 16 bits, so the host's C++ compiler prints the same.
#include "harness.h"

enum Colour { red, green = 300 };

long twice(const long& v) { return v + v; }

int main() {
  int wide = 300;
  long narrow = 1000L;
  signed char small = -5;
  Colour colour = green;
  int* p = &wide;
  long a = static_cast<const long&>(wide);
  long b = (const long&)wide;
  printf("%ld %ld %ld\n", a, b, static_cast<const long&>(wide) + 1);
  printf("%d %d %d\n", (const int&)narrow, (const char&)wide, (const int&)7);
  printf("%d %ld %d\n", (const unsigned char&)small, twice((const long&)small), (const int&)colour);
  printf("%d %d %d\n", &(const int&)wide == &wide, &(const long&)wide == (const long*)&wide,
         (void* const&)p == (void*)&wide);
  printf("%ld\n", static_cast<const long&>(wide) + (const long&)narrow);
  return 0;
}
