/* Two-level nests offered to unroll-and-jam: the first two are jammed (the odd outer count
   leaves its last row to the copy behind); each of the others has one thing the jam would
   reorder or cannot copy, and is left alone. */
unsigned char a[7][6];
unsigned int b[7];
unsigned int g;
volatile unsigned char v;

unsigned int helper(unsigned char x) { return x + 1u; }
unsigned int (*hook)(unsigned char) = helper;

/* A row sum per outer trip in a local set afresh on every trip. */
void rows(void) {
  for (unsigned char i = 0; i < 7; i++) {
    unsigned int t = 0;
    for (unsigned char j = 0; j < 6; j++) t += a[i][j];
    b[i] = t;
  }
}

/* The inner loop reads g, which the outer level writes. */
void shared(void) {
  for (unsigned char i = 0; i < 7; i++) {
    g = i * 5u;
    unsigned int t = 0;
    for (unsigned char j = 0; j < 6; j++) t += a[i][j] + g;
    b[i] = t;
  }
}

/* Two outer statements on one variable: the second iteration's update of s would run
   before the first's store of it. */
void running(void) {
  unsigned int s = 0;
  for (unsigned char i = 0; i < 7; i++) {
    s += i;
    unsigned int t = 0;
    for (unsigned char j = 0; j < 6; j++) t += a[i][j];
    b[i] = t + s;
  }
}

/* t carries over from one outer trip to the next: a renamed copy would start unset. */
void carried(void) {
  unsigned int t = 0;
  for (unsigned char i = 0; i < 7; i++) {
    for (unsigned char j = 0; j < 6; j++) t += a[i][j];
    b[i] = t;
  }
}

/* The inner loop runs i trips: fewer for the first iteration than for the second. */
void triangle(void) {
  for (unsigned char i = 0; i < 7; i++) {
    unsigned int t = 0;
    for (unsigned char j = 0; j < i; j++) t += a[i][j];
    b[i] = t;
  }
}

/* The inner loop starts at i. */
void tail(void) {
  for (unsigned char i = 0; i < 6; i++) {
    unsigned int t = 0;
    for (unsigned char j = i; j < 6; j++) t += a[i][j];
    b[i] = t;
  }
}

/* A call in the inner loop. */
void calling(void) {
  for (unsigned char i = 0; i < 7; i++) {
    unsigned int t = 0;
    for (unsigned char j = 0; j < 6; j++) t += hook(a[i][j]);
    b[i] = t;
  }
}

/* The inner loop stores through a pointer (each row read backwards, so that the nest is not
   collapsed first). */
void pointed(unsigned int* p) {
  for (unsigned char i = 0; i < 7; i++)
    for (unsigned char j = 0; j < 6; j++) *p += a[i][5 - j];
}

/* A volatile store in the outer level. */
void noisy(void) {
  for (unsigned char i = 0; i < 7; i++) {
    unsigned int t = 0;
    for (unsigned char j = 0; j < 6; j++) t += a[i][j];
    v = (unsigned char)t;
  }
}

/* The jammed loop's last test, two steps past 253, would wrap and run on. */
void whole(void) {
  for (unsigned char i = 3; i < 254; i += 2) {
    unsigned int t = 0;
    for (unsigned char j = 0; j < 6; j++) t += a[i % 7][j];
    b[i % 7] = t;
  }
}

/* Two inner loops. */
void twice(void) {
  for (unsigned char i = 0; i < 7; i++) {
    unsigned int t = 0;
    for (unsigned char j = 0; j < 6; j++) t += a[i][j];
    for (unsigned char j = 0; j < 3; j++) t += a[i][j];
    b[i] = t;
  }
}

/* The inner loop holds a loop of its own. */
void deep(void) {
  for (unsigned char i = 0; i < 7; i++) {
    unsigned int t = 0;
    for (unsigned char j = 0; j < 6; j++)
      for (unsigned char k = 0; k < 2; k++) t += a[i][j] + k;
    b[i] = t;
  }
}

unsigned int mix(unsigned int r) {
  for (unsigned char i = 0; i < 7; i++) r = r * 31u + b[i];
  return r;
}

int main(void) {
  unsigned int r = 0;
  unsigned int q = 0;
  for (unsigned char i = 0; i < 7; i++)
    for (unsigned char j = 0; j < 6; j++) a[i][j] = (unsigned char)(i * 7 + j * 3);
  rows();
  r = mix(r);
  shared();
  r = mix(r);
  running();
  r = mix(r);
  carried();
  r = mix(r);
  triangle();
  r = mix(r);
  tail();
  r = mix(r);
  calling();
  r = mix(r);
  pointed(&q);
  noisy();
  whole();
  r = mix(r);
  twice();
  r = mix(r);
  deep();
  r = mix(mix(r) + q);
  return (int)(r & 0x7fff);
}
