/* Loops whose header steps a variable right before its first test: a guard in front of the
   loop takes one step and the test, and the step then runs at the end of each round. Each
   loop runs with bounds that skip it and with bounds that enter it. The bounds pass through a
   volatile so that no level can fold them. */
volatile int vbound;

int a[48];
unsigned char bytes[48];

static int bound(int value) {
  vbound = value;
  return vbound;
}

unsigned pre_increment(int n) {
  unsigned s = 1;
  int i = -1;
  while (++i < n) s = s * 3 + a[i];
  return s;
}

/* A run-time start, a step of two, and the counter read after the loop. */
unsigned by_two(int i, int n) {
  unsigned s = 2;
  while ((i += 2) < n) s = s * 5 + a[i];
  return s * 64u + (unsigned)i;
}

unsigned pre_decrement(int i, int low) {
  unsigned s = 3;
  while (--i > low) s = s * 7 + a[i];
  return s + (unsigned)i;
}

/* The stepped variable is not the one tested. */
unsigned other_step(int n) {
  unsigned s = 4;
  int k = 5;
  int i = 0;
  for (;;) {
    k += 3;
    if (i >= n) break;
    s = s * 11 + a[i] + (unsigned)k;
    i++;
  }
  return s + (unsigned)k;
}

unsigned byte_step(unsigned char last) {
  unsigned s = 5;
  unsigned char c = 0;
  while (++c < last) s = s * 13 + bytes[c];
  return s + c;
}

/* The back jump leaves an inner loop: the step must not go there. */
unsigned nested(int n, int m) {
  unsigned s = 6;
  int i = -1;
  while (++i < n) {
    int j = 0;
    while (j < m) {
      s = s * 3 + a[i + j];
      j++;
    }
  }
  return s + (unsigned)i;
}

/* A loop of one block: the step is also its last statement before the back jump. */
unsigned empty_body(int n) {
  int i = -1;
  while (++i < n) {
  }
  return (unsigned)i * 3u;
}

/* Two ways back to the header. */
unsigned two_latches(int n) {
  unsigned s = 7;
  int i = -1;
  while (++i < n) {
    if (a[i] & 1) continue;
    s = s * 17 + a[i];
  }
  return s + (unsigned)i;
}

void fill(void) {
  for (int i = 0; i < 48; i++) {
    a[i] = i * 3 - 7;
    bytes[i] = (unsigned char)(i * 5 + 1);
  }
}

unsigned mix(unsigned h, unsigned v) { return (h ^ v) * 31u + (h >> 9); }

int main(void) {
  fill();
  unsigned h = 0;
  /* The bounds are read one by one: arguments have no order of their own. */
  int b1, b2;
  static const int counts[] = {-3, 0, 1, 9};
  for (int k = 0; k < 4; k++) {
    b1 = bound(counts[k]);
    h = mix(h, pre_increment(b1));
    h = mix(h, other_step(b1));
    h = mix(h, byte_step((unsigned char)(b1 + 3)));
    h = mix(h, two_latches(b1 + 2));
    h = mix(h, empty_body(b1));
    b2 = bound(3);
    h = mix(h, nested(b1, b2));
    h = mix(h, nested(b2, b1));
  }
  b1 = bound(4); b2 = bound(5);
  h = mix(h, by_two(b1, b2));
  b1 = bound(4); b2 = bound(6);
  h = mix(h, by_two(b1, b2));
  b1 = bound(-1); b2 = bound(20);
  h = mix(h, by_two(b1, b2));
  b1 = bound(9); b2 = bound(8);
  h = mix(h, pre_decrement(b1, b2));
  b1 = bound(9); b2 = bound(-1);
  h = mix(h, pre_decrement(b1, b2));
  b1 = bound(2); b2 = bound(7);
  h = mix(h, pre_decrement(b1, b2));
  return (int)(h & 0x7FFF);
}
