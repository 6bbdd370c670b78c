/* Loops whose counter bounds let them run at most once, or go round no more than that: the
   start or the limit known only at run time within a small range, tested at the top, at the
   bottom and after code in the header (one reading the counter less one), with 8-bit and
   16-bit counters, a call in the body and a second way through it. Each loop runs for
   x = 0 ... 7 and leaves a trace; main returns a checksum. */
volatile unsigned char sink;
unsigned char bytes[8];
unsigned trace;

static void note(unsigned v) { trace = trace * 31u + v; }

/* At most once: from 2 to below 0 ... 3. */
void top_once(unsigned x) {
  for (unsigned i = 2; i < (x & 3); i++) note(i + 10);
}

/* Never: from 3 to below 0 ... 3. */
void top_never(unsigned x) {
  for (unsigned i = 3; i < (x & 3); i++) note(i + 20);
}

/* At most once from a start of 2 or 3 to below 3, a byte counter. */
void start_once(unsigned x) {
  for (unsigned char i = (unsigned char)((x & 1) + 2); i < 3; i++) {
    bytes[i] += 1;
    sink = i;
  }
}

/* Tested at the bottom: the test after the first run never goes on. */
void bottom_once(unsigned x) {
  unsigned char i = 3;
  do {
    note(i + 30);
    bytes[i & 7] ^= (unsigned char)x;
  } while (++i < (x & 3) + 1);
}

/* The same with a 16-bit counter, whose test reads the stepped counter without a conversion. */
void bottom_wide(unsigned x) {
  unsigned i = 3;
  do note(i + 35);
  while (++i < (x & 3) + 1);
}

/* Tested at the bottom with a second way through the body and a constant count of none. */
void bottom_arms(unsigned x) {
  int i = 0;
  do {
    if (bytes[x & 7] & 1) note(i + 40);
    else sink = (unsigned char)i;
    i++;
  } while (i < 1);
}

/* Code in the header before the test, which never lets the loop go on. */
void header_code(unsigned x) {
  unsigned i = 5;
  for (;;) {
    note(i + 50);
    if (i >= (x & 3) + 2) break;
    i++;
  }
}

/* The test reads the counter less one: it goes on once when x is odd. */
void header_offset(unsigned x) {
  unsigned i = 1;
  for (;;) {
    note(i + 80);
    if (i - 1 >= (x & 1)) break;
    i++;
  }
}

/* Run once exactly, with a call the controller counts. */
void top_entered(unsigned x) {
  for (int i = 0; i < 1; i++) {
    if (x & 2) note((unsigned)i + 60);
    sink = (unsigned char)x;
  }
}

/* A 16-bit counter whose bound is 1 but which runs many times when the count is larger. */
void wide_limit(unsigned x) {
  for (unsigned i = 14; i < (x & 15); i++) note(i + 70);
}

int main(void) {
  for (unsigned x = 0; x < 8; x++) {
    top_once(x);
    top_never(x);
    start_once(x);
    bottom_once(x);
    bottom_wide(x);
    bottom_arms(x);
    header_code(x);
    header_offset(x);
    top_entered(x);
    wide_limit(x + 8);
  }
  for (unsigned k = 0; k < 8; k++) note(bytes[k]);
  return (int)(trace & 0x7fff);
}
