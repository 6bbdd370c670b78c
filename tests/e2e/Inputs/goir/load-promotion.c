/* Loops with a trip count known only at run time whose loads the load-promotion test target
   may read a round ahead; main runs each for counts 0 to 9. */
int a[12] = {3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8};
int b[12];

/* A pointer walk: its step goes along with the read ahead. */
int walk(const int *p, unsigned char n) {
  int s = 0;
  for (unsigned char i = 0; i < n; i++) s += *p++;
  return s;
}

/* An array walk: the load's address is linear in the counter. */
int indexed(unsigned char n) {
  int s = 0;
  for (unsigned char i = 0; i < n; i++) s += a[i] * 3;
  return s;
}

/* A constant trip count too large to unroll fully: read ahead in the run-time form. */
int fixed(const int *p) {
  int s = 0;
  for (unsigned char i = 0; i < 11; i++) s += *p++;
  return s;
}

/* A constant trip count under a pragma: unrolled by the factor it names, nothing read ahead. */
int requested(const int *p) {
  int s = 0;
#pragma unroll=3
  for (unsigned char i = 0; i < 9; i++) s += *p++;
  return s;
}

/* The store writes what the next load reads: nothing is read ahead. */
int stored(unsigned char n) {
  int s = 0;
  for (unsigned char i = 0; i < n; i++) {
    b[i + 1] = s + i;
    s += b[i + 1] ^ s;
  }
  return s;
}

/* The store may write what the load reads: nothing is read ahead (q points at g). */
int g;
int through(const int *q, unsigned char n) {
  int s = 0;
  for (unsigned char i = 0; i < n; i++) {
    g = i * 5;
    s += *q;
  }
  return s;
}

/* The pointer is read again after its step: the load behind the step is not read ahead. */
int stepped(const int *p, unsigned char n) {
  int s = 0;
  for (unsigned char i = 0; i < n; i++) {
    s += *p;
    p = p + 1;
    s += *p << 1;
  }
  return s;
}

/* The pointer is read again before its step: the step stays in the body. */
int reread(const int *p, unsigned char n) {
  int s = 0;
  const int *last = p;
  for (unsigned char i = 0; i < n; i++) {
    s += *p;
    last = p;
    p = p + 1;
  }
  return s + *last * 100;
}

/* The load reads only some rounds: nothing is read ahead. */
int guarded(unsigned char n, unsigned char m) {
  int s = 0;
  for (unsigned char i = 0; i < n; i++)
    if (i < m) s += a[i];
  return s;
}

int main(void) {
  int r = 0;
  for (unsigned char k = 0; k < 10; k++) {
    r = r * 7 + walk(a + 12 - k, k);
    r = r * 5 + indexed(k);
    r = r * 3 + fixed(a + (k & 1));
    r = r * 3 + requested(a + (k & 3));
    r = r * 3 + stored(k);
    r = r * 3 + through(&g, k);
    r = r * 3 + stepped(a, k);
    r = r * 3 + reread(a + 1, k);
    r = r * 3 + guarded(k, 4);
  }
  return r & 0x7fff;
}
