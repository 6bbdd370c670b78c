// Narrow locals that widening may or may not make 4-byte variables. Each function returns a
// checked value, so the interpreter sees any difference.
long table[40];
volatile unsigned char port = 7;

// Loaded only under conversions to long inside a loop, stored from converted longs: widened,
// its loads and stores lose their conversions.
long widened_counter(long n) {
  unsigned char i;
  long s = 0;
  for (i = (unsigned char)0L; (long)i < n; i = (unsigned char)((long)i + 1L)) s += table[(long)i] + (long)i;
  return s;
}

// Its address is taken: never widened.
static void bump(unsigned char* p) { ++*p; }
long address_taken(long n) {
  unsigned char i;
  long s = 0;
  for (i = 0; (long)i < n; bump(&i)) s += (long)i;
  return s;
}

// Read in part: never widened.
long partly_read(long n) {
  unsigned short v = 0x1234;
  long s = 0;
  long k;
  for (k = 0; k < n; k++) s += (long)*(unsigned char*)&v + (long)v;
  return s;
}

// Read through a volatile access: never widened.
long volatile_read(long n) {
  volatile unsigned char v = 3;
  long s = 0;
  long k;
  for (k = 0; k < n; k++) s += (long)v;
  return s;
}

struct pair {
  unsigned char a, b;
};
// A structure: never widened.
long structure_read(long n) {
  struct pair p = {1, 2};
  long s = 0;
  long k;
  for (k = 0; k < n; k++) {
    s += (long)p.a;
    p.a = (unsigned char)((long)p.a + 1L);
  }
  return s;
}

// A call's result reaches the widened variable through a temporary of the call's type.
#pragma inline=never
static unsigned char next(unsigned char c) { return (unsigned char)(c + 3); }
long call_result(long n) {
  unsigned char c;
  long s = 0;
  long k, j;
  for (k = 0; k < n; k++) {
    c = next((unsigned char)k);
    for (j = 0; j < 3; j++) s += (long)c * j;
  }
  return s;
}

// Counted in unsigned long and converted down on every store: widened, and it still wraps
// from 255 to 0.
unsigned long wrapping(long n) {
  unsigned char i = 250;
  unsigned long s = 0;
  long k, j;
  for (k = 0; k < n; k++) {
    for (j = 0; j < 2; j++) s += (unsigned long)i;
    i = (unsigned char)((unsigned long)i + 1UL);
  }
  return s;
}

// Used only at its own width: not widened.
unsigned short own_width(unsigned short n) {
  unsigned short v = 0;
  unsigned short k;
  for (k = 0; k < n; k++) v = (unsigned short)(v + k);
  return v;
}

int main(void) {
  long k;
  for (k = 0; k < 40; k++) table[k] = k * 3;
  if (widened_counter(30) != 1740) return 1;
  if (address_taken(10) != 45) return 2;
  if (partly_read(2) != 2 * (0x1234 + 0x12)) return 3;
  if (volatile_read(4) != 12) return 4;
  if (structure_read(3) != 6) return 5;
  if (call_result(4) != 3 * (3 + 4 + 5 + 6)) return 6;
  if (wrapping(10) != 2 * (250 + 251 + 252 + 253 + 254 + 255 + 0 + 1 + 2 + 3)) return 9;
  if (own_width(5) != 10) return 7;
  return port == 7 ? 0 : 8;
}
