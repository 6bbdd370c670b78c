/* Library routines use stack below their caller's SP that no frame change of the caller
   records: products and quotients of longs, float arithmetic, a block copy, a value-lookup
   switch and, at -Ohz, the pushes and pops of saved virtual registers. Each function's usage
   counts the deepest routine it calls on top of its frame. */
volatile long numerator = 100000, denominator = 7;
volatile float factor = 1.5f;
struct block { char bytes[24]; } source = {{1, 2, 3}};
volatile int selector = 300;

long quotient(long a, long b) {
  volatile char pad[3];
  pad[0] = 1;
  return a * b / (b + pad[0]);
}

float mix(float a, float b) { return a * b + 1.5f; }

struct block copy(void) { return source; }

int pick(int value) {
  switch (value) {
    case 3: return 1;
    case 70: return 2;
    case 300: return 3;
    case 4000: return 4;
    case 9000: return 5;
    default: return 0;
  }
}

int main(void) {
  long n = numerator, d = denominator;
  float f = factor;
  long q = quotient(n, d);
  float m = mix(f, f);
  struct block b = copy();
  return (int)(q % 10) + (int)m + b.bytes[2] + pick(selector);
}
