/* Loops with run-time bounds whose first test may already fail, each run with bounds that
   skip it and with bounds that enter it. The bounds pass through a volatile so that no level
   can fold them. */
volatile int vbound;
volatile unsigned char vbyte;

int a[40];
unsigned char bytes[40];
int limit;

static int bound(int value) {
  vbound = value;
  return vbound;
}

static unsigned char byte(unsigned char value) {
  vbyte = value;
  return vbyte;
}

unsigned up(int first, int last) {
  unsigned s = 1;
  for (int i = first; i < last; i++) s = s * 3 + a[i];
  return s;
}

/* The counter is read after the loop: a skipped loop leaves it at its start. */
unsigned up_after(int first, int last) {
  int i;
  unsigned s = 0;
  for (i = first; i < last; i++) s += a[i];
  return s * 64u + (unsigned)i;
}

/* The start is copied from a variable that changes before the loop begins. */
unsigned start_moved(int k, int last) {
  unsigned s = 5;
  int i = k;
  k += 3;
  for (; i < last; i++) s = s * 5 + a[i] + (unsigned)k;
  return s;
}

unsigned down(int n) {
  unsigned s = 2;
  for (int i = n; i > 0; i--) s = s * 7 + a[i];
  return s;
}

unsigned down_to(int n, int low) {
  unsigned s = 2;
  for (int i = n; i >= low; i--) s = s * 7 + a[i];
  return s;
}

unsigned unsigned_up(unsigned first, unsigned last) {
  unsigned s = 3;
  for (unsigned u = first; u < last; u++) s = s * 11 + a[u];
  return s;
}

unsigned byte_up(unsigned char first, unsigned char last) {
  unsigned s = 4;
  for (unsigned char k = first; k < last; k++) s = s * 13 + bytes[k];
  return s;
}

unsigned negative(int n) {
  unsigned s = 9;
  for (int i = -5; i < n; i++) s = s * 3 + a[i + 5];
  return s;
}

unsigned minus_one(int n) {
  unsigned s = 6;
  for (int i = 0; i < n - 1; i++) s = s * 3 + a[i];
  return s;
}

unsigned pointers(const int* p, const int* end) {
  unsigned s = 8;
  while (p < end) s = s * 3 + *p++;
  return s;
}

/* The inner loop's bound is the outer counter: it is skipped in the first row. */
unsigned triangle(int n) {
  unsigned s = 1;
  for (int i = 0; i < n; i++)
    for (int j = 0; j < i; j++) s = s * 3 + a[j] + (unsigned)i;
  return s;
}

/* The inner loop's bounds are the outer loop's invariants: it is skipped in every row. */
unsigned rows(int n, int first, int last) {
  unsigned s = 1;
  for (int i = 0; i < n; i++) {
    for (int j = first; j < last; j++) s = s * 3 + a[j];
    s += (unsigned)i;
  }
  return s;
}

/* The bound changes inside the loop. */
unsigned moving_limit(int n) {
  unsigned s = 1;
  limit = n;
  for (int i = 0; i < limit; i++) {
    s = s * 3 + a[i];
    if (a[i] > 20) limit = limit - 1;
  }
  return s + (unsigned)limit;
}

/* The bound is read from a volatile in every test. */
unsigned volatile_limit(int n) {
  unsigned s = 1;
  vbound = n;
  for (int i = 0; i < vbound; i++) s = s * 3 + a[i];
  return s;
}

/* A second exit. */
unsigned with_break(int n, int stop) {
  unsigned s = 1;
  for (int i = 0; i < n; i++) {
    if (a[i] == stop) break;
    s = s * 3 + a[i];
  }
  return s;
}

/* An update the loop's count can move out, and an invariant product of the bound. */
unsigned updates(int n, int m) {
  unsigned total = 0;
  int t = 0;
  for (int i = 0; i < n; i++) {
    t += 3;
    total += (unsigned)(a[i] * (m * 5));
  }
  return total * 8u + (unsigned)t;
}

/* The outer loop's back jump leaves the inner loop: the inner test jumps to the outer head,
   so the outer loop has no block of its own to step its pointer in. */
unsigned outer_latch(int n, int m) {
  unsigned s = 0;
  int i = 0;
  while (i < n) {
    s = s * 3 + a[i];
    i++;
    int j = 0;
    while (j < m) {
      s = s * 5 + (unsigned)bytes[j];
      j++;
    }
  }
  return s;
}

unsigned outer_counted(int m) {
  unsigned s = 0;
  for (int i = 0; i < 10; i++) {
    s = s * 3 + a[i * 2];
    for (int j = 0; j < m; j++) s = s * 5 + (unsigned)bytes[j];
  }
  return s;
}

/* Constant starts: the guard tests the entry test, which reads the bound alone. */
unsigned byte_from_zero(unsigned char last) {
  unsigned s = 4;
  for (unsigned char k = 0; k < last; k++) s = s * 13 + bytes[k];
  return s;
}

unsigned down_from_ten(int low) {
  unsigned s = 2;
  for (int i = 10; i > low; i--) s = s * 7 + a[i];
  return s;
}

unsigned not_equal(unsigned n) {
  unsigned s = 3;
  for (unsigned u = 0; u != n; u++) s = s * 11 + a[u];
  return s;
}

unsigned from_base(int n) {
  unsigned s = 8;
  for (int* p = a; p < a + n; p++) s = s * 3 + *p;
  return s;
}

void fill(void) {
  for (int i = 0; i < 40; i++) {
    a[i] = i * 3 - 7;
    bytes[i] = (unsigned char)(i * 5 + 1);
  }
}

unsigned mix(unsigned h, unsigned v) { return (h ^ v) * 31u + (h >> 9); }

int main(void) {
  fill();
  unsigned h = 0;
  /* The bounds are read one by one: arguments have no order of their own. */
  int b1, b2, b3;
  unsigned char c1, c2;
  b1 = bound(5); b2 = bound(5);
  h = mix(h, up(b1, b2));
  b1 = bound(9); b2 = bound(3);
  h = mix(h, up(b1, b2));
  b1 = bound(3); b2 = bound(9);
  h = mix(h, up(b1, b2));
  b1 = bound(7); b2 = bound(2);
  h = mix(h, up_after(b1, b2));
  b1 = bound(2); b2 = bound(7);
  h = mix(h, up_after(b1, b2));
  b1 = bound(4); b2 = bound(5);
  h = mix(h, start_moved(b1, b2));
  b1 = bound(4); b2 = bound(6);
  h = mix(h, start_moved(b1, b2));
  b1 = bound(1); b2 = bound(9);
  h = mix(h, start_moved(b1, b2));
  b1 = bound(0);
  h = mix(h, down(b1));
  b1 = bound(-3);
  h = mix(h, down(b1));
  b1 = bound(12);
  h = mix(h, down(b1));
  b1 = bound(3); b2 = bound(4);
  h = mix(h, down_to(b1, b2));
  b1 = bound(9); b2 = bound(2);
  h = mix(h, down_to(b1, b2));
  b1 = bound(9); b2 = bound(9);
  h = mix(h, down_to(b1, b2));
  b1 = bound(30); b2 = bound(2);
  h = mix(h, unsigned_up((unsigned)b1, (unsigned)b2));
  b1 = bound(2); b2 = bound(30);
  h = mix(h, unsigned_up((unsigned)b1, (unsigned)b2));
  c1 = byte(30); c2 = byte(30);
  h = mix(h, byte_up(c1, c2));
  c1 = byte(31); c2 = byte(3);
  h = mix(h, byte_up(c1, c2));
  c1 = byte(3); c2 = byte(31);
  h = mix(h, byte_up(c1, c2));
  b1 = bound(-5);
  h = mix(h, negative(b1));
  b1 = bound(-9);
  h = mix(h, negative(b1));
  b1 = bound(11);
  h = mix(h, negative(b1));
  b1 = bound(0);
  h = mix(h, minus_one(b1));
  b1 = bound(1);
  h = mix(h, minus_one(b1));
  b1 = bound(2);
  h = mix(h, minus_one(b1));
  b1 = bound(20);
  h = mix(h, minus_one(b1));
  b1 = bound(6); b2 = bound(6);
  h = mix(h, pointers(a + b1, a + b2));
  b1 = bound(8); b2 = bound(2);
  h = mix(h, pointers(a + b1, a + b2));
  b1 = bound(2); b2 = bound(17);
  h = mix(h, pointers(a + b1, a + b2));
  b1 = bound(0);
  h = mix(h, triangle(b1));
  b1 = bound(1);
  h = mix(h, triangle(b1));
  b1 = bound(7);
  h = mix(h, triangle(b1));
  b1 = bound(4); b2 = bound(6); b3 = bound(6);
  h = mix(h, rows(b1, b2, b3));
  b1 = bound(4); b2 = bound(6); b3 = bound(1);
  h = mix(h, rows(b1, b2, b3));
  b1 = bound(3); b2 = bound(1); b3 = bound(6);
  h = mix(h, rows(b1, b2, b3));
  b1 = bound(0); b2 = bound(1); b3 = bound(6);
  h = mix(h, rows(b1, b2, b3));
  b1 = bound(0);
  h = mix(h, moving_limit(b1));
  b1 = bound(30);
  h = mix(h, moving_limit(b1));
  b1 = bound(0);
  h = mix(h, volatile_limit(b1));
  b1 = bound(9);
  h = mix(h, volatile_limit(b1));
  b1 = bound(0); b2 = bound(5);
  h = mix(h, with_break(b1, b2));
  b1 = bound(20); b2 = bound(5);
  h = mix(h, with_break(b1, b2));
  b1 = bound(20); b2 = bound(1000);
  h = mix(h, with_break(b1, b2));
  b1 = bound(0); b2 = bound(3);
  h = mix(h, updates(b1, b2));
  b1 = bound(-4); b2 = bound(3);
  h = mix(h, updates(b1, b2));
  b1 = bound(13); b2 = bound(3);
  h = mix(h, updates(b1, b2));
  b1 = bound(6); b2 = bound(4);
  h = mix(h, outer_latch(b1, b2));
  b1 = bound(6); b2 = bound(0);
  h = mix(h, outer_latch(b1, b2));
  b1 = bound(0); b2 = bound(4);
  h = mix(h, outer_latch(b1, b2));
  b1 = bound(3);
  h = mix(h, outer_counted(b1));
  b1 = bound(0);
  h = mix(h, outer_counted(b1));
  c1 = byte(0);
  h = mix(h, byte_from_zero(c1));
  c1 = byte(17);
  h = mix(h, byte_from_zero(c1));
  b1 = bound(10);
  h = mix(h, down_from_ten(b1));
  b1 = bound(12);
  h = mix(h, down_from_ten(b1));
  b1 = bound(-1);
  h = mix(h, down_from_ten(b1));
  b1 = bound(0);
  h = mix(h, not_equal((unsigned)b1));
  b1 = bound(9);
  h = mix(h, not_equal((unsigned)b1));
  b1 = bound(0);
  h = mix(h, from_base(b1));
  b1 = bound(1);
  h = mix(h, from_base(b1));
  b1 = bound(25);
  h = mix(h, from_base(b1));
  return (int)(h & 0x7FFF);
}
